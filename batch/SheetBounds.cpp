/*
 * Builds the sheet-bounds output: a header row, and for each name a delimited row of its four
 * corners and status from SheetBoundsFromName.
 */
#include "SheetBounds.h"

#include "FloatFormat.h"
#include "Nomenclature.h"

std::string SheetBoundsHeader(const TBatchOptions& options) {
    std::string header = "sheet";
    for (const char* column : {"south", "west", "north", "east", "status"})
        header.append(1, OutputDelimiter(options.delimiter)).append(column);
    return header + '\n';
}

TBatchLine SheetBoundsLine(std::string_view name, const TBatchOptions& options, std::string& row) {
    const char delimiter = OutputDelimiter(options.delimiter);
    TSheetBounds bounds{};
    std::string reason;
    const bool found = SheetBoundsFromName(name, bounds, reason);
    AppendCsvField(row, name, options.delimiter);
    // For a name that is no sheet the corners stay empty, but their delimiters are still written,
    // so every row has six fields.
    for (double corner : {bounds.south, bounds.west, bounds.north, bounds.east}) {
        row += delimiter;
        if (found) AppendFixed8(row, corner, options.NumberSeparator());
    }
    row += delimiter;
    AppendCsvField(row, found ? std::string_view("ok") : std::string_view(reason),
                   options.delimiter);
    row += '\n';
    // The second member holds the reason only for a name that failed; for a sheet it is empty.
    return {true, found ? std::string() : reason};
}
