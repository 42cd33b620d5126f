// What the tests ask of the system's loader beside the programs: the process id, an
// entry point of a loaded library and the file it came from, whether a library is
// mapped, and the texts the loader gives.
#pragma once

#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>

#include "WindowsText.h"
#else
#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#endif

inline int TestProcessId() {
#if defined(_WIN32)
    return _getpid();
#else
    return getpid();
#endif
}

inline void* TestLibraryEntry(void* handle, const char* name) {
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
#else
    return dlsym(handle, name);
#endif
}

// The library file that holds the code at this address.
inline std::filesystem::path LibraryFileOf(const void* address) {
#if defined(_WIN32)
    HMODULE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        static_cast<LPCWSTR>(address), &module);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
#else
    Dl_info info{};
    dladdr(address, &info);
    return info.dli_fname ? info.dli_fname : "";
#endif
}

// Whether the library file is mapped into this process now.
inline bool LibraryMapped(const std::filesystem::path& library) {
#if defined(_WIN32)
    return GetModuleHandleW(std::filesystem::absolute(library).wstring().c_str()) != nullptr;
#else
    std::ifstream maps("/proc/self/maps");
    const std::string path = std::filesystem::canonical(library).string();
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= path.size() &&
            line.compare(line.size() - path.size(), path.size(), path) == 0)
            return true;
    return false;
#endif
}

#if defined(_WIN32)
// The system's message for a loader's error code, as the error box shows it.
inline std::string ShownSystemMessage(DWORD code) {
    std::string text = SystemMessage(code);
    while (!text.empty() && (text.back() == '.' || static_cast<unsigned char>(text.back()) <= ' '))
        text.pop_back();
    return text;
}
#endif

// The loader's text when the library lacks the entry point: Linux's names it, Windows
// gives its message for ERROR_PROC_NOT_FOUND.
inline std::string MissingEntryText([[maybe_unused]] const std::string& entry) {
#if defined(_WIN32)
    return ShownSystemMessage(ERROR_PROC_NOT_FOUND);
#else
    return "undefined symbol: " + entry;
#endif
}

// The loader's text when the library file is missing: Linux's names the file, looked for
// by its full path in the library folder beside the running program; Windows gives its
// message for ERROR_MOD_NOT_FOUND.
inline std::string MissingLibraryText([[maybe_unused]] const std::string& file) {
#if defined(_WIN32)
    return ShownSystemMessage(ERROR_MOD_NOT_FOUND);
#else
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path path = program.parent_path() / SK42_PLUGINS_FROM_BINDIR / file;
    return path.lexically_normal().string() +
           ": cannot open shared object file: No such file or directory";
#endif
}

// Whether the loader's text names the file or entry point that failed.
#if defined(_WIN32)
inline constexpr bool kLoaderTextNamesWhatFailed = false;
#else
inline constexpr bool kLoaderTextNamesWhatFailed = true;
#endif
