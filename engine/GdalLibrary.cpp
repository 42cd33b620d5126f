#include "GdalLibrary.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

void UseGdal() {
    static std::once_flag once;
    std::call_once(once, [] {
        CPLSetErrorHandler(CPLQuietErrorHandler);
        // Drivers built into the library only: a plug-in folder named by the environment
        // would load code from wherever it points.
        CPLSetConfigOption("GDAL_DRIVER_PATH", "disable");
        if (const std::string data = GdalDataFolder(); !data.empty())
            CPLSetConfigOption("GDAL_DATA", data.c_str());
        GDALAllRegister();
    });
}

std::string GdalReason(const std::string& otherwise) {
    const char* message = CPLGetLastErrorMsg();
    return message && *message ? std::string(message) : otherwise;
}
