// Loading the classic projection library at run time: dlopen/dlsym/dlclose stand for the
// system loader, a mutex guards loading and unloading, and an atomic flag gives the
// loaded library to every later call without the lock.
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Proj4Internal.h"

namespace {

// The loader's text without trailing blanks, control characters and full stops, so
// that an error display can end the sentence itself.
std::string TrimmedOSText(std::string text) {
    auto keep = std::find_if(text.rbegin(), text.rend(),
                             [](unsigned char c) { return c > ' ' && c != '.'; });
    text.erase(keep.base(), text.end());
    return text;
}

// The loader names what failed but sets no error number, so the code is fixed by the
// kind of failure: a file it could not find, one it could not load, an entry point.
[[noreturn]] void RaiseLoadError() {
    const char* text = dlerror();
    const std::string osText = text ? text : "";
    const bool notFound = osText.find(std::strerror(ENOENT)) != std::string::npos;
    throw EOSError(notFound ? ProjLibNotFoundCode : ProjLibUnusableCode, osText);
}

void* GetProjProc(const char* entryName, bool raiseOnError) {
    dlerror();
    void* address = dlsym(ProjLibHandle, entryName);
    if (!address && raiseOnError) {
        const char* text = dlerror();
        throw EOSError(ProjEntryNotFoundCode, text ? text : entryName);
    }
    return address;
}

// Unloads the library when the program ends, after everything that ran in main; the
// lock, defined before it, outlives it.
struct ProjLibModule {
    ~ProjLibModule() { UnloadProjLibrary(); }
};

}  // namespace

EOSError::EOSError(int code, const std::string& osText)
    : std::runtime_error("System Error.  Code: " + std::to_string(code) + ".\n" +
                         TrimmedOSText(osText)),
      code_(code) {}

void* ProjLibHandle = nullptr;
std::array<void*, ProjEntryCount> ProjEntryPoints{};
std::atomic<bool> ProjLibLoaded{false};
std::mutex ProjLibLock;
static ProjLibModule projLibModule;

bool LoadProjLibrary(const std::string& fileName, bool raiseOnError) {
    if (ProjLibLoaded.load(std::memory_order_acquire)) return true;
    std::lock_guard<std::mutex> guard(ProjLibLock);
    if (ProjLibLoaded.load(std::memory_order_acquire)) return true;
    if (!ProjLibHandle) {
        dlerror();
        ProjLibHandle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!ProjLibHandle && raiseOnError) RaiseLoadError();
    }
    if (ProjLibHandle) {
        for (std::size_t slot = 0; slot < ProjEntryCount; ++slot)
            ProjEntryPoints[slot] = GetProjProc(ProjEntryNames[slot], raiseOnError);
    }
    bool loaded =
        ProjLibHandle != nullptr && std::none_of(ProjEntryPoints.begin(), ProjEntryPoints.end(),
                                                 [](void* entry) { return entry == nullptr; });
    ProjLibLoaded.store(loaded, std::memory_order_release);
    return loaded;
}

void UnloadProjLibrary() {
    std::lock_guard<std::mutex> guard(ProjLibLock);
    ProjLibLoaded.store(false, std::memory_order_release);
    if (ProjLibHandle) {
        dlclose(ProjLibHandle);
        ProjLibHandle = nullptr;
    }
    ProjEntryPoints.fill(nullptr);
}
