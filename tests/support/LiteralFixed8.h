// "%.8f" written the slow, literal way, as the reference for the fast writer: the 18
// significant digits as a digit list, rounded at the ninth decimal digit by digit.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace literal_fixed8 {
constexpr int kSignificantDigits = 18;
constexpr int kDecimals = 8;
}  // namespace literal_fixed8

inline std::string LiteralFixed8(double value, char separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";

    // d.ddddddddddddddddde+XX: the 18 significant digits and the decimal exponent of the
    // first, so the digit at index k weighs 10^(exponent - k).
    char scientific[40];
    const auto written =
        std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                      std::chars_format::scientific, literal_fixed8::kSignificantDigits - 1);
    std::string significant(1, scientific[0]);
    significant.append(scientific + 2, scientific + 1 + literal_fixed8::kSignificantDigits);
    // to_chars ends no string: the exponent is read up to where it stopped writing.
    const char* exponentText = std::find(scientific, written.ptr, 'e') + 1;
    int exponent = 0;
    std::from_chars(exponentText + (*exponentText == '+'), written.ptr, exponent);

    // The digits from the highest weight (at least 10^0) down to 10^-9, the rounding digit.
    const int highest = std::max(exponent, 0);
    std::vector<char> digits;
    for (int weight = highest; weight >= -(literal_fixed8::kDecimals + 1); --weight) {
        const int k = exponent - weight;
        digits.push_back(k >= 0 && k < literal_fixed8::kSignificantDigits ? significant[k] - '0'
                                                                          : 0);
    }
    const bool roundUp = digits.back() >= 5;
    digits.pop_back();
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == 9) digits[--i] = 0;
        if (i == 0)
            digits.insert(digits.begin(), 1);
        else
            ++digits[i - 1];
    }

    std::string text;
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char d) { return d == 0; });
    if (value < 0 && !zero) text += '-';
    const std::size_t integerDigits = digits.size() - literal_fixed8::kDecimals;
    std::size_t first = 0;
    while (first + 1 < integerDigits && digits[first] == 0) ++first;
    for (std::size_t i = first; i < digits.size(); ++i) {
        if (i == integerDigits) text += separator;
        text += static_cast<char>('0' + digits[i]);
    }
    return text;
}
