/*
 * Builds the CSV output of sheet bounds. Each call rebuilds the column list (sheet, four corners,
 * status) with the job's decimal separator, then fills one row from what SheetBoundsFromName
 * returns. Corners are written only when the name is a sheet. Otherwise they stay empty and the
 * status cell holds the reason.
 */
#include "SheetBounds.h"

#include "Columns.h"
#include "FloatFormat.h"
#include "Nomenclature.h"

namespace {

// A named sheet's corners, when the name is a sheet, or the reason it is none.
struct SheetRow {
    std::string_view name;
    bool found;
    TSheetBounds bounds;
    std::string_view reason;
};

// The member pointer picks which corner a column prints, so one lambda serves all four corners.
TColumn<SheetRow> CornerColumn(std::string name, double TSheetBounds::*corner, char separator) {
    return {std::move(name), TColumnKind::Real, [=](const SheetRow& row, std::string& out) {
                if (row.found) AppendFixed8(out, row.bounds.*corner, separator);
            }};
}

std::vector<TColumn<SheetRow>> SheetColumns(const TJob& job) {
    const char separator = job.NumberSeparator();
    return {{"sheet", TColumnKind::Text,
             [](const SheetRow& row, std::string& out) { out += row.name; }},
            CornerColumn("south", &TSheetBounds::south, separator),
            CornerColumn("west", &TSheetBounds::west, separator),
            CornerColumn("north", &TSheetBounds::north, separator),
            CornerColumn("east", &TSheetBounds::east, separator),
            {"status", TColumnKind::Text, [](const SheetRow& row, std::string& out) {
                 out += row.found ? std::string_view("ok") : row.reason;
             }}};
}

}  // namespace

std::string SheetBoundsHeader(const TJob& job) {
    return CsvHeader(SheetColumns(job), job.input.delimiter);
}

bool SheetBoundsLine(std::string_view name, const TJob& job, std::string& row,
                     std::string& reason) {
    SheetRow sheet{name, false, {}, {}};
    std::string cell;
    sheet.found = SheetBoundsFromName(name, sheet.bounds, reason);
    // The row only views the caller's reason string, which stays alive through the AppendCsvRow
    // call that reads it.
    sheet.reason = reason;
    AppendCsvRow(SheetColumns(job), sheet, job.input.delimiter, cell, row);
    return sheet.found;
}
