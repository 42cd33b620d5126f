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

TColumn<SheetRow> CornerColumn(std::string name, double TSheetBounds::*corner, char separator) {
    return {std::move(name), TColumnKind::Real, [=](const SheetRow& row, std::string& out) {
                if (row.found) AppendFixed8(out, row.bounds.*corner, separator);
            }};
}

std::vector<TColumn<SheetRow>> SheetColumns(const TBatchOptions& options) {
    const char separator = options.NumberSeparator();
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

std::string SheetBoundsHeader(const TBatchOptions& options) {
    return CsvHeader(SheetColumns(options), options.delimiter);
}

TBatchLine SheetBoundsLine(std::string_view name, const TBatchOptions& options, std::string& row) {
    SheetRow sheet{name, false, {}, {}};
    std::string reason, cell;
    sheet.found = SheetBoundsFromName(name, sheet.bounds, reason);
    sheet.reason = reason;
    AppendCsvRow(SheetColumns(options), sheet, options.delimiter, cell, row);
    return {true, sheet.found ? std::string() : reason};
}
