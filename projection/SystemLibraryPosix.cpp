// dlopen/dlsym/dlclose. A bare file name is made the full path of the file in the
// programs' library folder (the one their RUNPATH names), so that neither an empty
// element of LD_LIBRARY_PATH (the current directory) nor a sanitizer's loader, which
// skips RUNPATH, can choose another file. The loader names what failed but sets no error
// number, so the code is fixed by the kind of failure: a file it could not find, one it
// could not load, an entry point.
#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Proj4.h"
#include "SystemLibrary.h"

namespace {

std::string LoaderText(const char* fallback) {
    const char* text = dlerror();
    return text ? text : fallback;
}

// The programs' library folder, from the running program's own file; empty with the
// reason when the system cannot say which file that is.
std::filesystem::path LibraryFolder(std::error_code& error) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (program.parent_path() / SK42_PLUGINS_FROM_BINDIR).lexically_normal();
}

}  // namespace

void* OpenSystemLibrary(const std::string& fileName, TSystemError& failure) {
    std::string path = fileName;
    if (fileName.find('/') == std::string::npos) {
        std::error_code error;
        const std::filesystem::path folder = LibraryFolder(error);
        if (error) {
            failure = {ProjLibNotFoundCode,
                       fileName + ": the program's own folder is unknown: " + error.message()};
            return nullptr;
        }
        path = (folder / fileName).string();
    }
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
