// The program's own folder, where the model ships beside the executables.
#include <windows.h>

#include <string>

#include "ModelFolder.h"
#include "WindowsText.h"

namespace {

// A folder whose long name the ANSI code page cannot spell is reached by its short name.
std::wstring ShortPath(const std::wstring& path) {
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0) return path;
    std::wstring shortPath(size, L'\0');
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), size);
    return length == 0 || length >= size ? path : shortPath.substr(0, length);
}

}  // namespace

std::string MagneticModelFolder() {
    const std::wstring program = ProgramPath();
    if (program.empty()) return {};
    const std::wstring folder = ShortPath(program.substr(0, program.find_last_of(L"\\/")));
    const int size = WideCharToMultiByte(CP_ACP, 0, folder.data(), static_cast<int>(folder.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, folder.data(), static_cast<int>(folder.size()), text.data(),
                        size, nullptr, nullptr);
    return text;
}
