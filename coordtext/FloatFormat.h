// Writing numbers into fields and logs as "%.8f" does here: fixed-point, eight decimals.
#pragma once

#include <string>

#include "u_CoordFromStr.h"

// The value taken to 18 significant digits (nearest), then rounded half-up at the eighth
// decimal; "-" only when the rounded value is not zero; no grouping; the integer part
// in full, whatever its size ("55.75000000", "0.00000000" for -1e-9, "1234567.00000000").
// NaN and infinities, which no transform gives, are written "NAN", "INF", "-INF".
// Every finite result reads back through StrToFloatAuto to a number written the same way.
std::string FormatFixed8(double value, char separator = DecimalSeparator());

// FormatFixed8's text appended to out, without a string of its own.
void AppendFixed8(std::string& out, double value, char separator);
