// The EGM96 grid of --heights egm96 (PROJ's egm96_15.gtx): which file the classic library
// will read, and whether it is the whole 15-minute world grid, so that a truncated or
// altered copy in one of PROJ's data folders stops the run with the reason rather than
// moving every height or failing every row.
#pragma once

#include <string>

struct TGeoidGrid {
    std::string path;     // UTF-8; the file found, even where it is refused
    std::string refusal;  // empty for the whole grid; else why it cannot be used
};

// The grid in the folders the classic library looks in, in its order (on Windows the
// programs' folder, elsewhere PROJ's data folders: the user's, PROJ_DATA's, the
// system's), never the current directory; checked by Egm96GridRefusal.
TGeoidGrid FindEgm96Grid();

// Why the file is no EGM96 15-minute world grid in the GTX format: a 40-byte big-endian
// header (lower-left latitude and longitude, latitude and longitude steps, degrees as
// doubles; rows and columns as 32-bit integers) that must be -90, -180, 0.25, 0.25, 721,
// 1440, then rows x columns 32-bit floats and nothing more. Empty for such a file.
std::string Egm96GridRefusal(const std::string& path);
