#include "CoordPair.h"

#include <string>

#include "u_CoordFromStr.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kStrongRules = "\t\r\n;";
constexpr std::string_view kWeakRules = " ,";

bool IsIn(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

bool Reads(std::string_view text, TPairKind kind, bool first) {
    if (text.empty()) return false;
    try {
        double value;
        return kind == TPairKind::Geodetic ? CoordFromStr(text, first, value)
                                           : TryReadPlaneCoordinate(text, value);
    } catch (const EOverflow&) {
        return false;
    }
}

// The text between two positions without its leading and trailing blanks.
std::pair<std::size_t, std::size_t> Trimmed(std::string_view text, std::size_t begin,
                                            std::size_t end) {
    while (begin < end && IsIn(text[begin], kBlanks)) ++begin;
    while (end > begin && IsIn(text[end - 1], kBlanks)) --end;
    return {begin, end};
}

}  // namespace

std::optional<TPairSplit> SplitCoordPair(std::string_view text, TPairKind kind) {
    const auto [begin, end] = Trimmed(text, 0, text.size());
    const std::string_view whole = text.substr(begin, end - begin);
    if (whole.empty() || whole.size() > kLongestPair || Reads(whole, kind, true))
        return std::nullopt;
    const bool strong = whole.find_first_of(kStrongRules) != std::string_view::npos;
    const std::string_view rules = strong ? kStrongRules : kWeakRules;

    std::optional<TPairSplit> found;
    for (std::size_t at = begin; at < end;) {
        if (!IsIn(text[at], rules)) {
            ++at;
            continue;
        }
        std::size_t ruleEnd = at;
        while (ruleEnd < end && (IsIn(text[ruleEnd], rules) || IsIn(text[ruleEnd], kBlanks)))
            ++ruleEnd;
        const auto [firstBegin, firstEnd] = Trimmed(text, begin, at);
        const auto [secondBegin, secondEnd] = Trimmed(text, ruleEnd, end);
        if (Reads(text.substr(firstBegin, firstEnd - firstBegin), kind, true) &&
            Reads(text.substr(secondBegin, secondEnd - secondBegin), kind, false)) {
            if (found) return std::nullopt;
            found = TPairSplit{firstBegin, firstEnd, secondBegin, secondEnd};
        }
        at = ruleEnd;
    }
    return found;
}
