#include "SheetBounds.h"

#include "FloatFormat.h"
#include "Nomenclature.h"

TBatchLine SheetBoundsLine(std::string_view name) {
    TSheetBounds bounds;
    std::string reason;
    std::string row(name);
    const bool found = SheetBoundsFromName(name, bounds, reason);
    for (double corner : {bounds.south, bounds.west, bounds.north, bounds.east})
        row.append(";").append(found ? FormatFixed8(corner, '.') : std::string());
    row.append(";").append(found ? "ok" : reason);
    return {row, true, found ? std::string() : reason};
}
