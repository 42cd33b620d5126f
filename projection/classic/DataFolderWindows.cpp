// The folder of this DLL, which is the programs' folder, as PROJ's only search path.
#include <windows.h>

#include <string>

#include "DataFolder.h"
#include "WindowsText.h"

namespace {

std::wstring ModuleFolder() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&ModuleFolder), &self))
        return {};
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/"));
}

}  // namespace

void UseProgramDataFolder(PJ_CONTEXT* context) {
    // PROJ reads its paths as UTF-8.
    const std::string folder = Utf8FromWide(ModuleFolder());
    const char* paths[] = {folder.c_str()};
    if (!folder.empty()) proj_context_set_search_paths(context, 1, paths);
}

std::string FindGridFile(std::string_view name) {
    if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos) return {};
    const std::wstring folder = ModuleFolder();
    if (folder.empty()) return {};
    const std::wstring path = folder + L"\\" + WideFromUtf8(std::string(name));
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return Utf8FromWide(path);
}
