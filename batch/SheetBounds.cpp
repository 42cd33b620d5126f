#include "SheetBounds.h"

#include "FloatFormat.h"
#include "Nomenclature.h"

TBatchLine SheetBoundsLine(std::string_view name, std::string& row) {
    TSheetBounds bounds;
    std::string reason;
    row.append(name);
    const bool found = SheetBoundsFromName(name, bounds, reason);
    for (double corner : {bounds.south, bounds.west, bounds.north, bounds.east})
        row.append(";").append(found ? FormatFixed8(corner, '.') : std::string());
    row.append(";").append(found ? "ok" : reason).append("\n");
    return {true, found ? std::string() : reason};
}
