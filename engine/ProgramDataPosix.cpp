#include "ProgramData.h"

// GDAL's and PROJ's own folders, where the system's packages keep their data.
std::string ProgramDataFolder() { return {}; }
