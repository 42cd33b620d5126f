// The built-in systems by their words, for tables of cases.
#pragma once

#include <string_view>

#include "Systems.h"

inline TSystemPtr Sys(std::string_view id) { return BuiltInSystems().At(id); }
