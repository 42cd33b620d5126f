// LoadLibraryExW/GetProcAddress/FreeLibrary. A bare file name is looked for in the
// program's folder and System32 only, never in the current directory or on the PATH; a
// full path (the tests' fixtures) also finds what it needs in its own folder. The code
// is GetLastError()'s and the text the system's message for it.
#include <windows.h>

#include "SystemLibrary.h"
#include "WindowsText.h"

namespace {

TSystemError LastSystemError() {
    const DWORD code = GetLastError();
    return {static_cast<int>(code), SystemMessage(code)};
}

bool IsBareFileName(const std::wstring& name) {
    return name.find_first_of(L"\\/:") == std::wstring::npos;
}

}  // namespace

void* OpenSystemLibrary(const std::string& fileName, TSystemError& failure) {
    const std::wstring name = WideFromUtf8(fileName);
    DWORD flags = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
    if (!IsBareFileName(name)) flags |= LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR;
    HMODULE module = LoadLibraryExW(name.c_str(), nullptr, flags);
    if (!module) failure = LastSystemError();
    return module;
}

void* SystemLibraryEntry(void* handle, const char* entryName, TSystemError& failure) {
    FARPROC address = GetProcAddress(static_cast<HMODULE>(handle), entryName);
    if (!address) failure = LastSystemError();
    return reinterpret_cast<void*>(address);
}

void CloseSystemLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
