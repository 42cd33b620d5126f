#include "GdalLibrary.h"

#include <cpl_conv.h>
#include <cpl_http.h>
#include <cpl_string.h>
#include <cpl_vsi_virtual.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "ProgramData.h"

namespace {

// The virtual file systems that stay within this machine's memory and files, as the
// drivers use them inside a file (a workbook is a zip archive); every other one reaches
// a network.
constexpr std::string_view kLocalFileSystems[] = {
    "/vsimem/",     "/vsizip/",   "/vsigzip/",   "/vsitar/",
    "/vsisubfile/", "/vsistdin/", "/vsistdout/", "/vsistdout_redirect/"};

// A file system that has no file: what a network one is replaced by.
class TNoFileSystem : public VSIFilesystemHandler {
  public:
    VSIVirtualHandle* Open(const char*, const char*, bool setError, CSLConstList) override {
        if (setError) VSIError(VSIE_FileError, "network access is off");
        errno = EACCES;
        return nullptr;
    }
    int Stat(const char*, VSIStatBufL*, int) override {
        errno = ENOENT;
        return -1;
    }
};

// Every request GDAL's HTTP client would make ends here, unmade.
CPLHTTPResult* RefuseRequest(const char*, CSLConstList, GDALProgressFunc, void*,
                             CPLHTTPFetchWriteFunc, void*, void*) {
    auto* result = static_cast<CPLHTTPResult*>(CPLCalloc(1, sizeof(CPLHTTPResult)));
    result->nStatus = 1;
    result->pszErrBuf = CPLStrdup("network access is off");
    return result;
}

// No part of GDAL reaches another machine: its HTTP client answers every request with a
// refusal, the network file systems (/vsicurl/, /vsis3/ ...) have no files, and PROJ
// fetches no grid.
void TurnNetworkOff() {
    CPLHTTPSetFetchCallback(RefuseRequest, nullptr);
    // The handlers replaced are GDAL's own objects, which nothing holds once replaced.
    std::set<VSIFilesystemHandler*> replaced;
    char** prefixes = VSIGetFileSystemsPrefixes();
    for (char** prefix = prefixes; prefix && *prefix; ++prefix) {
        bool local = false;
        for (std::string_view own : kLocalFileSystems) local |= own == *prefix;
        if (local) continue;
        replaced.insert(VSIFileManager::GetHandler(*prefix));
        VSIFileManager::InstallHandler(*prefix, new TNoFileSystem);
    }
    CSLDestroy(prefixes);
    // The files' own handler and the local ones stay (GetHandler gives the files' own for
    // a prefix it does not know).
    replaced.erase(VSIFileManager::GetHandler("/"));
    for (std::string_view own : kLocalFileSystems)
        replaced.erase(VSIFileManager::GetHandler(std::string(own).c_str()));
    for (VSIFilesystemHandler* handler : replaced) delete handler;
    OSRSetPROJEnableNetwork(FALSE);
}

// What a file may make GDAL do beyond reading its own bytes, turned off whatever the
// environment says: a drawing's block references stay points where they are inserted
// (inlined, nested blocks would give geometry exponential in the file's size), and a
// GeoPackage's views and triggers call none of GDAL's own SQL functions (geocoding by
// HTTP, other files' pixels) and reach no other data source through a VirtualOGR table.
void ConfineReading() {
    CPLSetConfigOption("DXF_INLINE_BLOCKS", "FALSE");
    CPLSetConfigOption("ALLOW_VIRTUAL_OGR_FROM_TRIGGER_AND_VIEW", "NO");
    CPLSetConfigOption("ALLOW_OGR_SQL_FUNCTIONS_FROM_TRIGGER_AND_VIEW", "NO");
}

}  // namespace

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
        TurnNetworkOff();
        ConfineReading();
    });
}

std::string GdalReason(const std::string& otherwise) {
    const char* message = CPLGetLastErrorMsg();
    return message && *message ? std::string(message) : otherwise;
}

TGdalErrors::TGdalErrors() { CPLPushErrorHandlerEx(Hear, this); }

TGdalErrors::~TGdalErrors() { CPLPopErrorHandler(); }

void CPL_STDCALL TGdalErrors::Hear(CPLErr level, CPLErrorNum, const char* message) {
    auto* errors = static_cast<TGdalErrors*>(CPLGetErrorHandlerUserData());
    if (level == CE_Debug || level == CE_None || !errors || !errors->first_.empty()) return;
    errors->first_ = message && *message ? message : "GDAL failed without a message";
}
