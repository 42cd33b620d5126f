// GDAL as the engine uses it: set up once, quietly (its errors become the engine's
// reasons, never lines of its own on standard error), with no plug-in loaded from
// anywhere and, on Windows, its data files only from the programs' own folder.
#pragma once

#include <string>

// Sets GDAL up, once for the process; safe from any thread.
void UseGdal();

// The reason of GDAL's last error on this thread, or the text given when it has none.
std::string GdalReason(const std::string& otherwise);
