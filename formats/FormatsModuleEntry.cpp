// The entry point of the module, by which the loader finds its formats.
#include "FormatsEntries.h"

extern "C" __attribute__((visibility("default"))) const TFormatsModule* sk42_formats() {
    return &FormatsEntries();
}
