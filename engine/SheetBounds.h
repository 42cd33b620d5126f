// sk42batch --sheet-bounds: the SK-42 corners of named map sheets, one row each.
#pragma once

#include <string>
#include <string_view>

#include "Job.h"

// "sheet;south;west;north;east;status" with the job's delimiter, and its line end.
std::string SheetBoundsHeader(const TJob& job);

// The row of one name (UTF-8): its corners in degrees with eight decimals and "ok", or
// empty corners and the reason it is no sheet, appended to row with its line end; false,
// with that reason, for a name that is no sheet. The job gives the delimiter and the
// decimal separator.
bool SheetBoundsLine(std::string_view name, const TJob& job, std::string& row, std::string& reason);
