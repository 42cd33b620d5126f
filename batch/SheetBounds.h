// sk42batch --sheet-bounds: the SK-42 corners of named map sheets, one row each.
#pragma once

#include <string_view>

#include "BatchConverter.h"

inline constexpr std::string_view kSheetBoundsHeader = "sheet;south;west;north;east;status";

// The row of one name (UTF-8): its corners in degrees with eight decimals and "ok", or
// empty corners and the reason it is no sheet, appended to row with its line end.
TBatchLine SheetBoundsLine(std::string_view name, std::string& row);
