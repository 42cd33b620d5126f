// dlopen/dlsym/dlclose. A bare file name is found through the program's RUNPATH; the
// loader names what failed but sets no error number, so the code is fixed by the kind
// of failure: a file it could not find, one it could not load, an entry point.
#include <dlfcn.h>

#include <cerrno>
#include <cstring>

#include "Proj4.h"
#include "SystemLibrary.h"

namespace {

std::string LoaderText(const char* fallback) {
    const char* text = dlerror();
    return text ? text : fallback;
}

}  // namespace

void* OpenSystemLibrary(const std::string& fileName, TSystemError& failure) {
    dlerror();
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        failure.text = LoaderText("");
        const bool notFound = failure.text.find(std::strerror(ENOENT)) != std::string::npos;
        failure.code = notFound ? ProjLibNotFoundCode : ProjLibUnusableCode;
    }
    return handle;
}

void* SystemLibraryEntry(void* handle, const char* entryName, TSystemError& failure) {
    dlerror();
    void* address = dlsym(handle, entryName);
    if (!address) failure = {ProjEntryNotFoundCode, LoaderText(entryName)};
    return address;
}

void CloseSystemLibrary(void* handle) { dlclose(handle); }
