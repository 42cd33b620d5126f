// Loading the classic projection library at run time through the system's loader, a
// mutex guarding loading and unloading, and an atomic flag giving the loaded library to
// every later call without the lock.
#include <algorithm>

#include "Proj4Internal.h"
#include "SystemLibrary.h"

namespace {

// The loader's text without trailing blanks, control characters and full stops, so
// that an error display can end the sentence itself.
std::string TrimmedOSText(std::string text) {
    auto keep = std::find_if(text.rbegin(), text.rend(),
                             [](unsigned char c) { return c > ' ' && c != '.'; });
    text.erase(keep.base(), text.end());
    return text;
}

void* GetProjProc(const char* entryName, bool raiseOnError) {
    TSystemError failure;
    void* address = SystemLibraryEntry(ProjLibHandle, entryName, failure);
    if (!address && raiseOnError) throw EOSError(failure.code, failure.text);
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
        TSystemError failure;
        ProjLibHandle = OpenSystemLibrary(fileName, failure);
        if (!ProjLibHandle && raiseOnError) throw EOSError(failure.code, failure.text);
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
        CloseSystemLibrary(ProjLibHandle);
        ProjLibHandle = nullptr;
    }
    ProjEntryPoints.fill(nullptr);
}
