// Where the programs keep the magnetic model: a folder fixed by the program's own place
// (never the current folder or the environment). Empty when the program's place cannot
// be had.
#pragma once

#include <string>

// In the narrow encoding the C++ library opens files with (UTF-8 on Linux, the ANSI code
// page on Windows), as GeographicLib opens the model's files by narrow name.
std::string MagneticModelFolder();
