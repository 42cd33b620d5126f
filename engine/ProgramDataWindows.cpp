// GDAL's data files ship in the folder "gdal" beside the programs, PROJ's database
// beside them.
#include <string>

#include "ProgramData.h"
#include "WindowsText.h"

std::string ProgramDataFolder() {
    const std::wstring program = ProgramPath();
    if (program.empty()) return {};
    return Utf8FromWide(program.substr(0, program.find_last_of(L"\\/")));
}
