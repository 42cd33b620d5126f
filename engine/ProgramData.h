// Where the programs' data files lie: on Windows their own folder, which holds PROJ's
// database and GDAL's data files (in "gdal"); elsewhere the system's packages' folders,
// which PROJ and GDAL find by themselves.
#pragma once

#include <string>

// The programs' own folder, UTF-8; empty where PROJ and GDAL use the system's.
std::string ProgramDataFolder();
