#include "Cp1251.h"

#include <array>
#include <utility>

namespace {

// Unicode of the bytes 0x80 to 0xFF of code page 1251; 0 for the one unassigned byte.
constexpr char16_t kUpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // 0xF8
};

constexpr char kMissing = '?';
// Dashes that pasted text carries in place of a hyphen-minus: hyphen, non-breaking hyphen,
// figure dash, en dash, em dash, horizontal bar, minus sign, small and full-width
// hyphen-minus.
constexpr char32_t kDashes[] = {0x2010, 0x2011, 0x2012, 0x2013, 0x2014,
                                0x2015, 0x2212, 0xFE63, 0xFF0D};

constexpr bool IsDash(char32_t codePoint) {
    for (char32_t dash : kDashes)
        if (codePoint == dash) return true;
    return false;
}
// The angle marks the code page lacks, as the marks it has: prime and modifier prime
// for a minute mark, double prime and modifier double prime for a second mark; and the
// Russian locale's digit group separator, the narrow no-break space, as the no-break space.
constexpr std::pair<char32_t, char> kSubstitutes[] = {
    {0x2032, '\''}, {0x02B9, '\''}, {0x2033, '"'}, {0x02BA, '"'}, {0x202F, '\xA0'}};
constexpr char32_t kTableEnd = 0x2200;  // above every code point of the upper half

// Byte for every code point below kTableEnd, 0 where the code page has none: the code
// page's own, then the dashes and the substitutes above.
constexpr std::array<unsigned char, kTableEnd> MakeReverseTable() {
    std::array<unsigned char, kTableEnd> table{};
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte)
        if (char16_t unit = kUpperHalf[byte - 0x80]) table[unit] = static_cast<unsigned char>(byte);
    for (char32_t dash : kDashes)
        if (dash < kTableEnd) table[dash] = '-';
    for (const auto& [codePoint, byte] : kSubstitutes)
        table[codePoint] = static_cast<unsigned char>(byte);
    return table;
}
constexpr auto kReverse = MakeReverseTable();

}  // namespace

char32_t CodePointOfCp1251(unsigned char byte) {
    return byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
}

char Cp1251FromCodePoint(char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<char>(codePoint);
    if (codePoint < kTableEnd)
        return kReverse[codePoint] ? static_cast<char>(kReverse[codePoint]) : kMissing;
    return IsDash(codePoint) ? '-' : kMissing;
}

std::string Cp1251FromUtf16(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
        if (highSurrogate && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            ++i;  // a character beyond the basic plane, which the code page lacks
            bytes += kMissing;
            continue;
        }
        bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        bytes += surrogate ? kMissing : Cp1251FromCodePoint(unit);
    }
    return bytes;
}

std::string Cp1251WithPlainDashes(std::string_view text) {
    std::string bytes(text);
    for (char& c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && IsDash(kUpperHalf[byte - 0x80])) c = '-';
    }
    return bytes;
}

std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    const std::size_t length = lead >= 0xF8   ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    if (length == 0 || at + length > text.size()) return 0;
    codePoint = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool Cp1251FromUtf8(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t ascii = i;
        while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
        out.append(text.substr(i, ascii - i));
        i = ascii;
        if (i == text.size()) break;
        char32_t codePoint;
        const std::size_t length = Utf8SequenceAt(text, i, codePoint);
        if (length == 0) return false;
        out += Cp1251FromCodePoint(codePoint);
        i += length;
    }
    return true;
}

std::string Utf8WithCp1251Bytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint;
        std::size_t length = Utf8SequenceAt(text, i, codePoint);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        codePoint = CodePointOfCp1251(static_cast<unsigned char>(text[i++]));
        if (codePoint == 0) codePoint = 0xFFFD;  // the one unassigned byte
        const auto put = [&](unsigned v) { out += static_cast<char>(v); };
        if (codePoint < 0x800) {
            put(0xC0 | codePoint >> 6);
        } else {
            put(0xE0 | codePoint >> 12);
            put(0x80 | (codePoint >> 6 & 0x3F));
        }
        put(0x80 | (codePoint & 0x3F));
    }
    return out;
}
