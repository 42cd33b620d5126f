// sk42batch --sheet-bounds: the SK-42 corners of named map sheets, one row each.
#pragma once

#include <string>
#include <string_view>

#include "BatchConverter.h"

// "sheet;south;west;north;east;status" with the options' delimiter, and its line end.
std::string SheetBoundsHeader(const TBatchOptions& options);

// The row of one name (UTF-8): its corners in degrees with eight decimals and "ok", or
// empty corners and the reason it is no sheet, appended to row with its line end. The
// options give the delimiter and the decimal separator.
TBatchLine SheetBoundsLine(std::string_view name, const TBatchOptions& options, std::string& row);
