// The formats' entries, as the module hands them to the programs (see Formats.h).
#pragma once

#include "Formats.h"

const TFormatsModule& FormatsEntries();
