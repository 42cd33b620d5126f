#include "GdalLibrary.h"

// GDAL's own folder, where the system's package keeps its data files.
std::string GdalDataFolder() { return {}; }
