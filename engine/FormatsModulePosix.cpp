// The formats module, loaded from the programs' library folder as the classic library is.
#include <string_view>

#include "Describe.h"
#include "Formats.h"
#include "OutputAbout.h"
#include "ProjWkt.h"
#include "SystemLibrary.h"
#include "XmlWriting.h"

namespace {

constexpr const char* kModuleFile = "libsk42formats.so";

// The engine's parts that only the module calls, held here so that every program that can
// load the module links them: the loader binds the module to the program's engine, and a
// part the program lacks would fail the loading.
// (A program that reads layers only still needs the sinks' base, which OpenJobOutput's
// file holds.)
struct TModuleTakes {
    decltype(&LayerDefinition) layerDefinition;
    decltype(&AboutText) aboutText;
    decltype(&NamedWkt) namedWkt;
    decltype(&LayerWkt) layerWkt;
    decltype(&OpenJobOutput) tableSinks;
    decltype(&XmlCharsOnly) xmlCharsOnly;
};
[[gnu::used]] const TModuleTakes kModuleTakes{&LayerDefinition, &AboutText, &NamedWkt, &LayerWkt,
                                              &OpenJobOutput, &XmlCharsOnly};

struct TLoadedFormats {
    const TFormatsModule* formats = nullptr;
    std::string reason;
};

// Kept loaded for the rest of the process once it is found: its sinks and readers, and
// GDAL's drivers, live as long as the runs that use them.
TLoadedFormats LoadFormats() {
    TSystemError failure;
    void* handle = OpenSystemLibrary(kModuleFile, failure);
    if (!handle) return {nullptr, "cannot load the formats module: " + failure.text};
    const auto entry = reinterpret_cast<decltype(&sk42_formats)>(
        SystemLibraryEntry(handle, "sk42_formats", failure));
    const TFormatsModule* formats = entry ? entry() : nullptr;
    if (!formats || std::string_view(formats->version) != SK42_VERSION) {
        CloseSystemLibrary(handle);
        return {nullptr, std::string("the formats module ") + kModuleFile +
                             " is not this program's own build"};
    }
    return {formats, {}};
}

}  // namespace

const TFormatsModule* FormatsModule(std::string& reason) {
    static const TLoadedFormats loaded = LoadFormats();
    if (!loaded.formats) reason = loaded.reason;
    return loaded.formats;
}
