// Writing angles as degrees, minutes and seconds: sk42batch's --dms columns and the
// window's degrees-minutes-seconds display.
#pragma once

#include <string>

// "55 45 30.0000N": degrees, minutes, seconds to four decimals, hemisphere letter last;
// reads back through CoordFromStr to the value rounded to 0.0001 arc-second. An angle
// written as zero is northern or eastern ("0 00 00.0000N"), also -0 and -1e-9.
std::string FormatDms(double degrees, bool isLatitude, char separator = '.');

// "55°45′21.5600″N": the same with the marks people write (UTF-8), seconds to the given
// number of decimals (0 to 4, and no separator for 0); reads back through CoordFromStr once
// the window text is brought to its code page.
std::string FormatDmsMarks(double degrees, bool isLatitude, int secondDecimals = 4,
                           char separator = '.');
