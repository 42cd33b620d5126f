// PROJ's database for a test's own PROJ context: on Windows it lies beside the programs,
// where they find it (PROJ itself would not look there); elsewhere PROJ finds its own.
#pragma once

#include <proj.h>

#ifdef _WIN32
#include <string>

#include "WindowsText.h"

inline void UseProjDatabase(PJ_CONTEXT* context) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    const std::string folder = Utf8FromWide(path.substr(0, path.find_last_of(L"\\/")));
    const char* paths[] = {folder.c_str()};
    proj_context_set_search_paths(context, 1, paths);
}
#else
inline void UseProjDatabase(PJ_CONTEXT*) {}
#endif
