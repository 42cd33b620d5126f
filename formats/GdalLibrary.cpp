#include "GdalLibrary.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <mutex>
#include <string>

#include "ProgramData.h"

void UseGdal() {
    static std::once_flag once;
    std::call_once(once, [] {
        CPLSetErrorHandler(CPLQuietErrorHandler);
        // Drivers built into the library only: a plug-in folder named by the environment
        // would load code from wherever it points.
        CPLSetConfigOption("GDAL_DRIVER_PATH", "disable");
        // A spreadsheet is read as its rows of text cells: its first row is taken as a
        // header only when the job says so, and a cell's text is read as a field's.
        for (const char* format : {"XLSX", "ODS", "XLS"}) {
            CPLSetConfigOption(("OGR_" + std::string(format) + "_HEADERS").c_str(), "DISABLE");
            CPLSetConfigOption(("OGR_" + std::string(format) + "_FIELD_TYPES").c_str(), "STRING");
        }
        if (const std::string folder = ProgramDataFolder(); !folder.empty()) {
            CPLSetConfigOption("GDAL_DATA", (folder + "/gdal").c_str());
            const char* const paths[] = {folder.c_str(), nullptr};
            OSRSetPROJSearchPaths(paths);
        }
        GDALAllRegister();
    });
}

std::string GdalReason(const std::string& otherwise) {
    const char* message = CPLGetLastErrorMsg();
    return message && *message ? std::string(message) : otherwise;
}
