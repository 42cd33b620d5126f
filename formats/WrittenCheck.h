// Whether a file that a library wrote is whole. GDAL's writers write through calls whose
// failures (a full disk) they do not all report: an ODS workbook that does not unzip, a
// MIF file cut after a few hundred features, both closed without an error. Reading the
// file back to its last record finds what they lost.
#pragma once

#include <string>

// True when GDAL's driver (its name, "ODS") opens path (a file, or a folder of layer
// files) and reads written records from its layers or sheets (a sheet's header row is one:
// GDAL reads sheets without headers here, as the sheets a run reads); false with the
// reason otherwise.
bool ReadsBackWhole(const std::string& path, const char* driver, long long written,
                    std::string& reason);
