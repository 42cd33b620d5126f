// The cleaning pass of an angle text exactly as its rules read, one deletion at a time:
// the reference that the linear pass is checked against (tests and fuzzing).
#pragma once

#include <string>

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
