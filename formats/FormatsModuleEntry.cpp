// The entry point of the module. Its copy of the engine must be the program's: where the
// program did not export its symbols, the module would have a table of systems of its
// own, whose systems are other objects than those the program's jobs name.
#include "FormatsEntries.h"

extern "C" __attribute__((visibility("default"))) const TFormatsModule* sk42_formats(
    const void* programSystems) {
    return programSystems == &BuiltInSystems() ? &FormatsEntries() : nullptr;
}
