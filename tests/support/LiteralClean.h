// Angle reading exactly as its rules read, one step at a time: the reference that the
// linear cleaning pass and the angle reader are checked against (tests and fuzzing).
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "u_CoordFromStr.h"

// Positions count from 1; after a replacement or a deletion the pass steps back one.
inline std::string LiteralClean(std::string s) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto at = [&](long k) { return s[k - 1]; };
    for (long i = 1; i <= static_cast<long>(s.size()); ++i) {
        char c = at(i);
        if (!(c == ' ' || c == '+' || c == ',' || c == '-' || c == '.' || isDigit(c))) {
            s[i - 1] = ' ';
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
            s.erase(i - 1, 1);
            --i;
        }
    }
    return s;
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
        if (exponentWithDigits && TryStrToFloatAuto(text, number)) {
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

    // Components, and their shape.
    std::vector<std::string> components;
    std::string rest = LiteralClean(working);
    while (true) {
        const std::size_t blank = rest.find(' ');
        components.push_back(rest.substr(0, blank));
        if (blank == std::string::npos) break;
        rest.erase(0, blank + 1);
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

    // Degrees, minutes, seconds.
    bool result = true;
    const double divisors[] = {1, 60, 3600};
    try {
        for (std::size_t k = 0; k < components.size() && k < 3 && result; ++k) {
            double f;
            if (!TryStrToFloatAuto(components[k], f) && hasDigit(components[k])) return false;
            const double limit = k > 0 ? 60 : isLatitude ? 90 : 180;
            if (std::fabs(f) > limit) result = false;
            const long double part = static_cast<long double>(f) / divisors[k];
            value = static_cast<double>(value >= 0 ? value + part : value - part);
            if (negative && value > 0) value = -value;
            if (isLatitude && std::fabs(value) > 90) result = false;
        }
    } catch (const EOverflow&) {
        return false;
    }
    return result;
}
