// Angle text parsing: a text that is one plain number is read as it stands; any other
// text has its words checked and blanked (only hemisphere words may stand in it), a
// cleaning pass leaves blank-separated components, their shape is checked, and up to
// three of them are read as degrees, minutes and seconds, or in the units their marks
// give.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "u_CoordFromStr.h"

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool IsKept(char c) {
    return c == ' ' || c == '+' || c == ',' || c == '-' || c == '.' || IsDigit(c);
}

// Letters of a word: ASCII ones, and the Russian letters of code page 1251 (А..я, Ё, ё).
constexpr bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 || c == 0xB8;
}

// Capital of a letter in either script.
constexpr unsigned char Capital(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c >= 0xE0) return c - 0x20;
    if (c == 0xB8) return 0xA8;
    return c;
}

// What a word says, as flags, so that the words of one text add up.
enum WordMeaning : unsigned {
    NoHemisphere = 0,
    North = 1,
    South = 2,
    East = 4,
    West = 8,
    UnknownWord = 16
};

// The words a coordinate may carry, by their capitals: English names and letters, and the
// Russian abbreviations "с. ш.", "ю. ш.", "в. д.", "з. д." with their run-together forms.
struct WordEntry {
    std::string_view word;
    WordMeaning meaning;
};
constexpr WordEntry kWords[] = {
    {"N", North},
    {"NORTH", North},
    {"\xD1", North},      // С
    {"\xD1\xD8", North},  // СШ
    {"S", South},
    {"SOUTH", South},
    {"\xDE", South},      // Ю
    {"\xDE\xD8", South},  // ЮШ
    {"E", East},
    {"EAST", East},
    {"\xC2", East},      // В
    {"\xC2\xC4", East},  // ВД
    {"W", West},
    {"WEST", West},
    {"\xC7", West},          // З
    {"\xC7\xC4", West},      // ЗД
    {"\xD8", NoHemisphere},  // Ш
    {"\xC4", NoHemisphere},  // Д
};
constexpr std::size_t kLongestWord = 5;

WordMeaning MeaningOf(std::string_view word) {
    if (word.size() > kLongestWord) return UnknownWord;
    char capitals[kLongestWord];
    for (std::size_t i = 0; i < word.size(); ++i)
        capitals[i] = static_cast<char>(Capital(static_cast<unsigned char>(word[i])));
    const std::string_view key(capitals, word.size());
    for (const auto& entry : kWords)
        if (entry.word == key) return entry.meaning;
    return UnknownWord;
}

// The working text: the text with every word blanked, byte for byte. Refused (reason
// set) when a word is no hemisphere word, names the other axis's hemisphere, or
// contradicts another one; negative is set by a "-" or a southern or western word.
bool BlankWords(std::string_view text, bool isLatitude, std::string& working, bool& negative,
                TAngleRefusal& reason) {
    working.assign(text);
    unsigned named = NoHemisphere;
    bool minus = false;
    for (std::size_t i = 0; i < working.size();) {
        const auto c = static_cast<unsigned char>(working[i]);
        if (!IsLetter(c)) {
            minus |= c == '-';
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < working.size() && IsLetter(static_cast<unsigned char>(working[end]))) ++end;
        const WordMeaning meaning = MeaningOf(std::string_view(working).substr(i, end - i));
        if (meaning == UnknownWord) {
            reason = {TAngleRule::UnknownWord};
            return false;
        }
        named |= meaning;
        working.replace(i, end - i, end - i, ' ');
        i = end;
    }
    if (named & (isLatitude ? East | West : North | South)) {
        reason = {isLatitude ? TAngleRule::EastWestInLatitude : TAngleRule::NorthSouthInLongitude};
        return false;
    }
    constexpr unsigned kNorthSouth = North | South, kEastWest = East | West;
    if ((named & kNorthSouth) == kNorthSouth || (named & kEastWest) == kEastWest) {
        reason = {TAngleRule::OppositeHemispheres};
        return false;
    }
    negative = minus || (named & (South | West));
    return true;
}

bool HasDigit(std::string_view text) {
    for (char c : text)
        if (IsDigit(c)) return true;
    return false;
}

bool HasFraction(std::string_view component) {
    for (std::size_t i = 0; i + 1 < component.size(); ++i)
        if ((component[i] == ',' || component[i] == '.') && IsDigit(component[i + 1])) return true;
    return false;
}

constexpr int kMostComponents = 3;

// The unit of a component, which indexes kUnits and kDivisors.
enum TUnit : int { Unmarked = -1, Degrees = 0, Minutes = 1, Seconds = 2 };
// The marks after the first components, and after one more, whose number is refused.
using TMarks = TUnit[kMostComponents + 1];

// A cleaned text reads as degrees, minutes and seconds only when no fourth number
// follows, no number follows one with a fraction ("55.5 30"), and a sign stands only at
// the very start ("55 -30" is no angle).
bool WellFormedComponents(std::string_view cleaned, TAngleRefusal& reason) {
    bool fractionBefore = false;
    for (int index = 0; !cleaned.empty() || index == 0; ++index) {
        const std::size_t blank = cleaned.find(' ');
        const std::string_view component = cleaned.substr(0, blank);
        cleaned = blank == std::string_view::npos ? std::string_view() : cleaned.substr(blank + 1);
        const std::size_t sign = component.find_first_of("+-", index == 0 ? 1 : 0);
        if (sign != std::string_view::npos) {
            reason = {TAngleRule::SignInside};
            return false;
        }
        if (!HasDigit(component)) continue;
        if (index >= kMostComponents || fractionBefore) {
            reason = {index >= kMostComponents ? TAngleRule::MoreThanThreeNumbers
                                               : TAngleRule::NumberAfterFraction};
            return false;
        }
        fractionBefore = HasFraction(component);
    }
    return true;
}

constexpr double kLatitudeLimit = 90, kLongitudeLimit = 180, kMinuteSecondLimit = 60;
constexpr double kDivisors[] = {1, 60, 3600};
// "84 minutes > 60": the magnitude and the limit.
TAngleRefusal OutOfRange(double magnitude, TAngleRule rule, double limit) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, std::fabs(magnitude)).ptr;
    return {rule, std::string(digits, end), std::to_string(static_cast<int>(limit))};
}

constexpr std::size_t kQuotedLength = 20;
constexpr TAngleRule kBeyond[] = {TAngleRule::DegreesBeyond, TAngleRule::MinutesBeyond,
                                  TAngleRule::SecondsBeyond};

// Whether an exponent marker, if the text has one, is followed by a digit (after an
// optional sign): "5.5E1" is a number, "37.62E" a number and an east word.
// One plain pass: find_first_of would call memchr for every character of every angle.
bool ExponentHasDigits(std::string_view text) {
    const auto marker =
        std::find_if(text.begin(), text.end(), [](char c) { return c == 'E' || c == 'e'; });
    if (marker == text.end()) return true;
    std::size_t digit = static_cast<std::size_t>(marker - text.begin()) + 1;
    if (digit < text.size() && (text[digit] == '+' || text[digit] == '-')) ++digit;
    return digit < text.size() && IsDigit(text[digit]);
}

// A text that is one number, exponent included ("1e-05", "-33.8688"): true with result
// set; false when the text is something else. Beyond the double range it is refused.
bool ReadPlainNumber(std::string_view text, bool isLatitude, double& value, bool& result,
                     TAngleRefusal& reason) {
    if (!ExponentHasDigits(text)) return false;
    double number;
    try {
        if (!TryStrToFloatAuto(text, number)) return false;
    } catch (const EOverflow&) {
        reason = {TAngleRule::BeyondDoubleRange};
        result = false;
        return true;
    }
    value = number + 0.0;  // "-0" reads as 0
    const double limit = isLatitude ? kLatitudeLimit : kLongitudeLimit;
    result = std::fabs(number) <= limit;
    if (!result) reason = OutOfRange(number, TAngleRule::DegreesBeyond, limit);
    return true;
}

}  // namespace

namespace {

constexpr bool IsNumberEnd(char c) { return IsDigit(c) || c == ',' || c == '.'; }

// The unit a mark at text[at] gives the number before it: minutes for ' and its
// typographic form, seconds for " and its typographic form and for two ' in a row (the
// second of them then stands after a mark, not after a number, and gives nothing).
TUnit MarkAt(std::string_view text, std::size_t at) {
    switch (static_cast<unsigned char>(text[at])) {
        case '\'':
            return at + 1 < text.size() && text[at + 1] == '\'' ? Seconds : Minutes;
        case 0x92:  // ’
            return Minutes;
        case '"':
        case 0x94:  // ”
            return Seconds;
        default:
            return Unmarked;
    }
}

// The deletion rules of the pass, as they apply to the character at some position:
// a blank that is first or last, a blank before a blank that is not the last but one,
// a blank after a non-digit, a comma before a blank that is not the last but one. A
// replaced byte re-tries them on the character before it; the result equals deleting
// one character at a time and stepping back after every change.
// On the way, a mark that stands after a number (a run of kept characters that holds a
// digit and ends in a digit or a separator; blanks between allowed) is noted as the unit of
// the component that holds the number: the component the output ends in, or the one
// before a blank it ends with.
std::string CleanAndMark(std::string_view working, TMarks* marks) {
    std::string out;
    out.reserve(working.size());
    char lastNonBlank = ' ';
    bool numberDigit = false;  // whether the last run of kept characters holds a digit
    bool afterBlank = false;
    std::size_t blanks = 0;  // in out, each ending a component
    for (std::size_t next = 0; next < working.size();) {
        char c = working[next++];
        const std::size_t rest = working.size() - next;  // characters after c
        const bool blankNext = rest > 0 && working[next] == ' ';
        if (marks && c == ' ') {
            afterBlank = true;
        } else if (marks) {
            const TUnit mark = IsKept(c) ? Unmarked : MarkAt(working, next - 1);
            if (mark != Unmarked && numberDigit && IsNumberEnd(lastNonBlank)) {
                const std::size_t component = blanks - (out.back() == ' ' ? 1 : 0);
                if (component < std::size(*marks)) (*marks)[component] = mark;
            }
            numberDigit = IsKept(c) && ((numberDigit && !afterBlank) || IsDigit(c));
            lastNonBlank = c;
            afterBlank = false;
        }
        if (!IsKept(c)) {
            c = ' ';
            // Of the rules re-tried on the character before, only the comma's can change
            // the outcome: a blank there and the new blank collapse into one either way.
            if (!out.empty() && out.back() == ',' && rest >= 1) out.pop_back();
        }
        const bool drop =
            c == ' ' ? out.empty() || rest == 0 || (rest >= 2 && blankNext) || !IsDigit(out.back())
                     : c == ',' && rest >= 2 && blankNext;
        if (drop) continue;
        out.push_back(c);
        blanks += c == ' ';
    }
    return out;
}

// The unit of each component that holds a digit: the one its mark gives, or for an
// unmarked component the unit after the previous one's (degrees for the first), so that
// texts without marks read degrees, minutes and seconds. Units must strictly descend to
// seconds.
bool ComponentUnits(std::string_view cleaned, const TMarks& marks, TUnit (&units)[kMostComponents],
                    TAngleRefusal& reason) {
    int previous = -1;
    for (int index = 0; index < kMostComponents; ++index) {
        const std::size_t blank = cleaned.find(' ');
        const std::string_view component = cleaned.substr(0, blank);
        cleaned = blank == std::string_view::npos ? std::string_view() : cleaned.substr(blank + 1);
        const int next = previous + 1;
        int unit = marks[index] != Unmarked ? marks[index] : next;
        if (!HasDigit(component)) {
            unit = std::min(next, int{Seconds});  // reads as nothing
        } else if (unit < next || unit > Seconds) {
            reason = {unit > Seconds        ? TAngleRule::NumberAfterSeconds
                      : unit == Seconds     ? TAngleRule::SecondsAfterSeconds
                      : previous == Seconds ? TAngleRule::MinutesAfterSeconds
                                            : TAngleRule::MinutesAfterMinutes};
            return false;
        }
        units[index] = static_cast<TUnit>(unit);
        previous = unit;
    }
    return true;
}

}  // namespace

std::string CleanCoordText(std::string_view working) { return CleanAndMark(working, nullptr); }

bool CoordFromStr(std::string_view text, bool isLatitude, double& value, TAngleRefusal& reason) {
    // Cleared in place, its texts' room kept: every angle read comes here.
    reason.rule = TAngleRule::None;
    reason.first.clear();
    reason.second.clear();
    if (text.empty()) {
        reason = {TAngleRule::Empty};
        return false;
    }
    value = 0;
    if (!HasDigit(text)) {
        reason = {TAngleRule::NoDigit};
        return false;
    }
    bool result = true;
    if (ReadPlainNumber(text, isLatitude, value, result, reason)) return result;
    std::string working;
    bool negative;
    if (!BlankWords(text, isLatitude, working, negative, reason)) return false;
    TMarks marks = {Unmarked, Unmarked, Unmarked, Unmarked};
    const std::string cleaned = CleanAndMark(working, &marks);
    if (!WellFormedComponents(cleaned, reason)) return false;
    TUnit units[kMostComponents];
    if (!ComponentUnits(cleaned, marks, units, reason)) return false;

    std::string_view rest = cleaned;
    try {
        for (int index = 0;; ++index) {
            const TUnit unit = units[index];
            const std::size_t blank = rest.find(' ');
            const std::string_view component = rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            double f;
            // A component without a digit ("", ".", "-") reads as nothing.
            if (!TryStrToFloatAuto(component, f) && HasDigit(component)) {
                reason = {TAngleRule::NotANumber, std::string(component.substr(0, kQuotedLength))};
                return false;
            }
            const double limit = unit != Degrees ? kMinuteSecondLimit
                                 : isLatitude    ? kLatitudeLimit
                                                 : kLongitudeLimit;
            if (std::fabs(f) > limit) {
                result = false;
                reason = OutOfRange(f, kBeyond[unit], limit);
            }
            const long double part = static_cast<long double>(f) / kDivisors[unit];
            value = static_cast<double>(value >= 0 ? value + part : value - part);
            if (negative && value > 0) value = -value;
            if (result && isLatitude && std::fabs(value) > kLatitudeLimit) {
                result = false;
                reason = OutOfRange(value, TAngleRule::DegreesInAllBeyond, kLatitudeLimit);
            }
            if (blank == std::string_view::npos || index + 1 == kMostComponents || !result) break;
        }
    } catch (const EOverflow&) {
        reason = {TAngleRule::BeyondDoubleRange};
        return false;
    }
    return result;
}

bool CoordFromStr(std::string_view text, bool isLatitude, double& value, std::string& reason) {
    TAngleRefusal refusal;
    const bool read = CoordFromStr(text, isLatitude, value, refusal);
    reason = read ? std::string() : EnglishText(refusal);
    return read;
}

bool CoordFromStr(std::string_view text, bool isLatitude, double& value) {
    TAngleRefusal reason;
    return CoordFromStr(text, isLatitude, value, reason);
}

std::string_view AngleWording(TAngleRule rule) {
    switch (rule) {
        case TAngleRule::None:
            return "";
        case TAngleRule::Empty:
            return "empty";
        case TAngleRule::NoDigit:
            return "no digit";
        case TAngleRule::UnknownWord:
            return "a word that is no hemisphere";
        case TAngleRule::EastWestInLatitude:
            return "east or west in a latitude";
        case TAngleRule::NorthSouthInLongitude:
            return "north or south in a longitude";
        case TAngleRule::OppositeHemispheres:
            return "two opposite hemispheres";
        case TAngleRule::SignInside:
            return "a sign inside the angle";
        case TAngleRule::MoreThanThreeNumbers:
            return "more than degrees, minutes and seconds";
        case TAngleRule::NumberAfterFraction:
            return "a number after a decimal fraction";
        case TAngleRule::BeyondDoubleRange:
            return "a number beyond the double range";
        case TAngleRule::NotANumber:
            return "not a number: %1";
        case TAngleRule::DegreesBeyond:
            return "%1 degrees > %2";
        case TAngleRule::MinutesBeyond:
            return "%1 minutes > %2";
        case TAngleRule::SecondsBeyond:
            return "%1 seconds > %2";
        case TAngleRule::DegreesInAllBeyond:
            return "%1 degrees in all > %2";
        case TAngleRule::MinutesAfterMinutes:
            return "minutes after minutes";
        case TAngleRule::MinutesAfterSeconds:
            return "minutes after seconds";
        case TAngleRule::SecondsAfterSeconds:
            return "seconds after seconds";
        case TAngleRule::NumberAfterSeconds:
            return "a number after seconds";
    }
    return "";
}

std::string EnglishText(const TAngleRefusal& refusal) {
    std::string text;
    const std::string_view wording = AngleWording(refusal.rule);
    for (std::size_t i = 0; i < wording.size(); ++i) {
        if (wording[i] == '%' && i + 1 < wording.size() &&
            (wording[i + 1] == '1' || wording[i + 1] == '2')) {
            text += wording[i + 1] == '1' ? refusal.first : refusal.second;
            ++i;
        } else {
            text += wording[i];
        }
    }
    return text;
}
