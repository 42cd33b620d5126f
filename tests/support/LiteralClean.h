// Angle reading exactly as its rules read, one step at a time: the reference that the
// linear cleaning pass and the angle reader are checked against (tests and fuzzing). It
// shares nothing with the readers it checks: numbers are recognised by their syntax and
// valued by the C++ library.
#pragma once

#include <cmath>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "u_CoordFromStr.h"

// A character of a text being cleaned, with its position in the text it came from.
struct LiteralChar {
    char c;
    long origin;
};

// Positions count from 1; after a replacement or a deletion the pass steps back one.
inline std::vector<LiteralChar> LiteralCleanChars(std::vector<LiteralChar> s) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto at = [&](long k) { return s[k - 1].c; };
    for (long i = 1; i <= static_cast<long>(s.size()); ++i) {
        char c = at(i);
        if (!(c == ' ' || c == '+' || c == ',' || c == '-' || c == '.' || isDigit(c))) {
            s[i - 1].c = ' ';
            --i;
        }
        if (i < 1) continue;
        const long length = static_cast<long>(s.size());
        c = at(i);
        const bool edgeBlank = c == ' ' && (i == 1 || i == length);
        const bool doubleBlank = c == ' ' && i <= length - 2 && at(i + 1) == ' ';
        const bool blankAfterNonDigit = c == ' ' && i >= 2 && !isDigit(at(i - 1));
        const bool commaBeforeBlank = c == ',' && i <= length - 2 && at(i + 1) == ' ';
        if (edgeBlank || doubleBlank || blankAfterNonDigit || commaBeforeBlank) {
            s.erase(s.begin() + (i - 1));
            --i;
        }
    }
    return s;
}

inline std::string LiteralClean(const std::string& text) {
    std::vector<LiteralChar> chars;
    for (std::size_t k = 0; k < text.size(); ++k) chars.push_back({text[k], static_cast<long>(k)});
    std::string out;
    for (const LiteralChar& c : LiteralCleanChars(chars)) out += c.c;
    return out;
}

// A number as its syntax reads (u_CoordFromStr.h): blanks, a sign, digits, a separator
// and digits, an exponent whose reading stops at 500, blanks. Its value is the nearest
// extended value of those digits, narrowed to double. Throws EOverflow beyond the double
// range; false for a value beyond the extended range.
inline bool LiteralNumber(const std::string& text, double& value) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    value = 0;
    const char separator = text.find(',') != std::string::npos   ? ','
                           : text.find('.') != std::string::npos ? '.'
                                                                 : DecimalSeparator();
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string plain;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    std::string digits;
    while (i < text.size() && isDigit(text[i])) digits += text[i++];
    bool separated = false;
    std::string fraction;
    if (i < text.size() && text[i] == separator) {
        separated = true;
        for (++i; i < text.size() && isDigit(text[i]);) fraction += text[i++];
    }
    if (digits.empty() && !separated) return false;
    long exponent = 0;
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponentNegative = text[i++] == '-';
        while (i < text.size() && isDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size()) return false;

    plain += "0" + digits + "." + fraction + "0e" + (exponentNegative ? "-" : "") +
             std::to_string(exponent);
    std::istringstream stream(plain);
    stream.imbue(std::locale::classic());
    long double extended = 0;
    stream >> extended;
    if (stream.fail() || std::isinf(extended)) return false;
    value = static_cast<double>(extended);
    if (std::isinf(value)) throw EOverflow();
    return true;
}

// The whole reading of an angle text, each rule a step of its own.
inline bool LiteralCoordFromStr(const std::string& text, bool isLatitude, double& value) {
    auto isDigit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    auto hasDigit = [&](const std::string& s) {
        for (unsigned char c : s)
            if (isDigit(c)) return true;
        return false;
    };
    if (text.empty()) return false;
    value = 0;
    if (!hasDigit(text)) return false;

    // One number as a whole, exponent included, where every exponent marker has a digit
    // after it (a sign may stand between).
    bool exponentWithDigits = true;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != 'E' && text[k] != 'e') continue;
        std::size_t after = k + 1;
        if (after < text.size() && (text[after] == '-' || text[after] == '+')) ++after;
        exponentWithDigits = exponentWithDigits && after < text.size() && isDigit(text[after]);
    }
    try {
        double number;
        if (exponentWithDigits && LiteralNumber(text, number)) {
            value = number == 0 ? 0 : number;
            return std::fabs(number) <= (isLatitude ? 90 : 180);
        }
    } catch (const EOverflow&) {
        return false;
    }

    // Words: maximal runs of ASCII or code page 1251 Russian letters; each must be one of
    // the hemisphere words, and becomes blanks.
    auto isLetter = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 ||
               c == 0xB8;
    };
    auto capital = [](unsigned char c) -> char {
        if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
        if (c >= 0xE0) return static_cast<char>(c - 32);
        if (c == 0xB8) return static_cast<char>(0xA8);
        return static_cast<char>(c);
    };
    const std::map<std::string, char> words = {
        {"N", 'N'},        {"NORTH", 'N'},    {"\xD1", 'N'},     {"\xD1\xD8", 'N'}, {"S", 'S'},
        {"SOUTH", 'S'},    {"\xDE", 'S'},     {"\xDE\xD8", 'S'}, {"E", 'E'},        {"EAST", 'E'},
        {"\xC2", 'E'},     {"\xC2\xC4", 'E'}, {"W", 'W'},        {"WEST", 'W'},     {"\xC7", 'W'},
        {"\xC7\xC4", 'W'}, {"\xD8", '0'},     {"\xC4", '0'}};
    std::string working = text;
    std::string named;
    for (std::size_t i = 0; i < working.size(); ++i) {
        if (!isLetter(working[i])) continue;
        std::size_t end = i;
        std::string word;
        while (end < working.size() && isLetter(working[end])) word += capital(working[end++]);
        const auto found = words.find(word);
        if (found == words.end()) return false;
        named += found->second;
        for (std::size_t k = i; k < end; ++k) working[k] = ' ';
        i = end - 1;
    }
    auto names = [&](char h) { return named.find(h) != std::string::npos; };
    if (isLatitude && (names('E') || names('W'))) return false;
    if (!isLatitude && (names('N') || names('S'))) return false;
    if ((names('N') && names('S')) || (names('E') && names('W'))) return false;
    const bool negative = working.find('-') != std::string::npos || names('S') || names('W');

    // Components, each remembering where its characters stood in the working text.
    std::vector<LiteralChar> chars;
    for (std::size_t k = 0; k < working.size(); ++k)
        chars.push_back({working[k], static_cast<long>(k)});
    const std::vector<LiteralChar> cleaned = LiteralCleanChars(chars);
    std::vector<std::string> components(1);
    std::vector<int> componentOf(cleaned.size());
    for (std::size_t k = 0; k < cleaned.size(); ++k) {
        componentOf[k] = static_cast<int>(components.size()) - 1;
        if (cleaned[k].c == ' ')
            components.emplace_back();
        else
            components.back() += cleaned[k].c;
    }
    bool fractionBefore = false;
    for (std::size_t k = 0; k < components.size(); ++k) {
        const std::string& c = components[k];
        for (std::size_t j = 0; j < c.size(); ++j)
            if ((c[j] == '+' || c[j] == '-') && !(k == 0 && j == 0)) return false;
        if (!hasDigit(c)) continue;
        if (k >= 3 || fractionBefore) return false;
        for (std::size_t j = 0; j + 1 < c.size(); ++j)
            if ((c[j] == ',' || c[j] == '.') && isDigit(c[j + 1])) fractionBefore = true;
    }

    // Marks: ' and ’ for minutes; " and ” for seconds, and '' too. A mark after a number
    // (blanks between allowed) is the unit of the component that holds the number, or
    // what is left of it.
    std::vector<int> marked(components.size(), -1);
    for (std::size_t p = 0; p < working.size(); ++p) {
        const unsigned char c = working[p];
        int unit = c == '\'' || c == 0x92 ? 1 : c == '"' || c == 0x94 ? 2 : -1;
        if (unit < 0) continue;
        const std::size_t at = p;
        if (c == '\'' && p + 1 < working.size() && working[p + 1] == '\'') {
            unit = 2;
            ++p;
        }
        long q = static_cast<long>(at) - 1;
        while (q >= 0 && working[q] == ' ') --q;
        if (q < 0 || !(isDigit(working[q]) || working[q] == ',' || working[q] == '.')) continue;
        bool number = false;
        for (long k = q;
             k >= 0 && std::string("+-,.0123456789").find(working[k]) != std::string::npos; --k)
            number = number || isDigit(working[k]);
        if (!number) continue;
        for (long k = static_cast<long>(cleaned.size()) - 1; k >= 0; --k) {
            if (cleaned[k].origin > q) continue;
            marked[componentOf[k]] = unit;
            break;
        }
    }

    // Units: the marked one, or the one after the previous; strictly descending.
    std::vector<int> units(components.size(), 0);
    int previous = -1;
    for (std::size_t k = 0; k < components.size() && k < 3; ++k) {
        units[k] = marked[k] >= 0 ? marked[k] : previous + 1;
        if (!hasDigit(components[k])) continue;
        if (units[k] <= previous || units[k] > 2) return false;
        previous = units[k];
    }

    // Degrees, minutes, seconds.
    bool result = true;
    const double divisors[] = {1, 60, 3600};
    try {
        for (std::size_t k = 0; k < components.size() && k < 3 && result; ++k) {
            if (!hasDigit(components[k])) continue;
            double f;
            if (!LiteralNumber(components[k], f)) return false;
            const double limit = units[k] > 0 ? 60 : isLatitude ? 90 : 180;
            if (std::fabs(f) > limit) result = false;
            const long double part = static_cast<long double>(f) / divisors[units[k]];
            value = static_cast<double>(value >= 0 ? value + part : value - part);
            if (negative && value > 0) value = -value;
            if (isLatitude && std::fabs(value) > 90) result = false;
        }
    } catch (const EOverflow&) {
        return false;
    }
    return result;
}
