// Where the formats are linked into the programs (Windows), they are always there.
#include "FormatsEntries.h"

const TFormatsModule* FormatsModule(std::string&) { return &FormatsEntries(); }
