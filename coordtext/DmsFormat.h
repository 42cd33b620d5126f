// Writing angles as degrees, minutes and seconds, for sk42batch's --dms columns.
#pragma once

#include <string>

// "55 45 30.0000N": degrees, minutes, seconds to four decimals, hemisphere letter last;
// reads back through CoordFromStr to the value rounded to 0.0001 arc-second.
std::string FormatDms(double degrees, bool isLatitude, char separator = '.');
