// GDAL's data files ship in the folder "gdal" beside the programs, PROJ's database
// beside them.
#include <windows.h>

#include <string>

#include "GdalLibrary.h"
#include "WindowsText.h"

std::string ProgramDataFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf8FromWide(path.substr(0, path.find_last_of(L"\\/")));
}
