// The texts the presses share: ASCII widened for the window, and what a failed transform
// shows.
#pragma once

#include <string>
#include <string_view>

namespace workflows_text {

// Headers, definitions and written numbers are ASCII.
inline std::u16string Widen(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

inline constexpr const char* kNotConverted = "PROJ could not convert the point";

}  // namespace workflows_text
