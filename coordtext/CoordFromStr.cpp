// Angle text parsing: a working copy is upper-cased and its hemisphere letters noted and
// blanked, a cleaning pass leaves blank-separated components, and up to three of them
// are read as degrees, minutes and seconds.
#include <array>
#include <cmath>

#include "u_CoordFromStr.h"

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool IsKept(char c) {
    return c == ' ' || c == '+' || c == ',' || c == '-' || c == '.' || IsDigit(c);
}

enum class Hemisphere { None, North, South };

// Latin letters after upper-casing; Cyrillic ones by their code page 1251 bytes, small
// and capital alike (Russian writes "с. ш." and "ю. ш.", "в. д." and "з. д.").
constexpr Hemisphere HemisphereOf(unsigned char c) {
    switch (c) {
        case 'N':
        case 'E':
        case 0xC2:  // В
        case 0xD1:  // С
        case 0xE2:  // в
        case 0xF1:  // с
            return Hemisphere::North;
        case 'S':
        case 'W':
        case 0xDE:  // Ю
        case 0xC7:  // З
        case 0xFE:  // ю
        case 0xE7:  // з
            return Hemisphere::South;
        default:
            return Hemisphere::None;
    }
}

// Per byte: its working form (ASCII upper-cased, a hemisphere letter blanked wherever
// it stands, so that "55.5N" keeps its number), whether it makes the value negative
// ("-" or a southern or western letter), and whether cleaning keeps it. Tables keep the
// passes over a pasted page free of unpredictable branches.
struct ByteTables {
    std::array<char, 256> working{};
    std::array<bool, 256> negative{};
    std::array<bool, 256> kept{};
};

constexpr ByteTables MakeByteTables() {
    ByteTables tables;
    for (int byte = 0; byte < 256; ++byte) {
        auto c = static_cast<unsigned char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
        Hemisphere hemisphere = HemisphereOf(c);
        tables.working[byte] = hemisphere == Hemisphere::None ? static_cast<char>(c) : ' ';
        tables.negative[byte] = c == '-' || hemisphere == Hemisphere::South;
        tables.kept[byte] = IsKept(static_cast<char>(byte));
    }
    return tables;
}
constexpr ByteTables kBytes = MakeByteTables();

std::string WorkingText(std::string_view text, bool& negative) {
    std::string working(text.size(), ' ');
    bool anyNegative = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        working[i] = kBytes.working[byte];
        anyNegative |= kBytes.negative[byte];
    }
    negative = anyNegative;
    return working;
}

bool HasDigit(std::string_view text) {
    for (char c : text)
        if (IsDigit(c)) return true;
    return false;
}

constexpr double kLatitudeLimit = 90, kLongitudeLimit = 180, kMinuteSecondLimit = 60;
constexpr double kLastDivisor = 3600;

}  // namespace

// The deletion rules of the pass, as they apply to the character at some position:
// a blank that is first or last, a blank before a blank that is not the last but one,
// a blank after a non-digit, a comma before a blank that is not the last but one. A
// replaced byte re-tries them on the character before it; the result equals deleting
// one character at a time and stepping back after every change.
std::string CleanCoordText(std::string_view working) {
    std::string out;
    out.reserve(working.size());
    for (std::size_t next = 0; next < working.size();) {
        char c = working[next++];
        const std::size_t rest = working.size() - next;  // characters after c
        const bool blankNext = rest > 0 && working[next] == ' ';
        if (!kBytes.kept[static_cast<unsigned char>(c)]) {
            c = ' ';
            // Of the rules re-tried on the character before, only the comma's can change
            // the outcome: a blank there and the new blank collapse into one either way.
            if (!out.empty() && out.back() == ',' && rest >= 1) out.pop_back();
        }
        const bool drop =
            c == ' ' ? out.empty() || rest == 0 || (rest >= 2 && blankNext) || !IsDigit(out.back())
                     : c == ',' && rest >= 2 && blankNext;
        if (!drop) out.push_back(c);
    }
    return out;
}

bool CoordFromStr(std::string_view text, bool isLatitude, double& value) {
    if (text.empty()) return false;
    value = 0;
    if (!HasDigit(text)) return false;
    bool negative;
    const std::string cleaned = CleanCoordText(WorkingText(text, negative));

    bool result = true;
    std::string_view rest = cleaned;
    try {
        for (double divisor = 1;; divisor *= 60) {
            const std::size_t blank = rest.find(' ');
            const std::string_view component = rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            double f;
            // A component without a digit ("", ".", "-") reads as nothing.
            if (!TryStrToFloatAuto(component, f) && HasDigit(component)) return false;
            const double limit = divisor > 1  ? kMinuteSecondLimit
                                 : isLatitude ? kLatitudeLimit
                                              : kLongitudeLimit;
            if (std::fabs(f) > limit) result = false;
            const long double part = static_cast<long double>(f) / divisor;
            value = static_cast<double>(value >= 0 ? value + part : value - part);
            if (negative && value > 0) value = -value;
            if (isLatitude && std::fabs(value) > kLatitudeLimit) result = false;
            if (blank == std::string_view::npos || divisor * 60 > kLastDivisor || !result) break;
        }
    } catch (const EOverflow&) {
        return false;
    }
    return result;
}
