#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>

#include "Cp1251.h"
#include "u_CoordFromStr.h"

namespace {

// The system's own table, as an independent reference (glibc's, or Windows' code page
// 1251): the code point of a code page byte, or 0 where the byte is unassigned.
char32_t CodePointOfByte(unsigned char byte) {
#if defined(_WIN32)
    const char in[1] = {static_cast<char>(byte)};
    wchar_t out[2] = {};
    if (MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, in, 1, out, 2) != 1) return 0;
    // Windows gives an unassigned byte as the C1 control of the same value.
    return byte >= 0x80 && out[0] == byte ? 0 : out[0];
#else
    iconv_t convert = iconv_open("UTF-32LE", "CP1251");
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = 4;
    size_t done = iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(convert);
    if (done == static_cast<size_t>(-1)) return 0;
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
#endif
}

TEST(Cp1251, EveryByteOfTheCodePageComesBackAsItself) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
        char32_t codePoint = CodePointOfByte(static_cast<unsigned char>(byte));
        if (byte != 0 && codePoint == 0) continue;  // 0x98 is unassigned
        SCOPED_TRACE(byte);
        const bool dash = codePoint == 0x2013 || codePoint == 0x2014;
        char expected = dash ? '-' : static_cast<char>(byte);
        EXPECT_EQ(Cp1251FromCodePoint(codePoint), expected);
    }
}

TEST(Cp1251, WindowTextArrivesAsTheBytesTheReadersExpect) {
    EXPECT_EQ(Cp1251FromUtf16(u"55.5 N"), "55.5 N");
    EXPECT_EQ(Cp1251FromUtf16(u"\u042E\u0417\u0412\u0421\u00B0"), "\xDE\xC7\xC2\xD1\xB0");
    EXPECT_EQ(Cp1251FromUtf16(u"\u044E\u0437\u0432\u0441"), "\xFE\xE7\xE2\xF1");
    EXPECT_EQ(Cp1251FromUtf16(u"\u2212"
                              "33.5 \u2013 1"),
              "-33.5 - 1");
    // The primes the code page lacks become the marks it has; other characters it
    // lacks (an emoji, one surrogate pair; a lone surrogate) become "?"; a NUL stays.
    EXPECT_EQ(Cp1251FromUtf16(u"45\u203230\u2033 1\u02B92\u02BA"), "45'30\" 1'2\"");
    EXPECT_EQ(Cp1251FromUtf16(u"1\U0001F600"
                              "2"),
              "1?2");
    EXPECT_EQ(Cp1251FromUtf16(std::u16string(u"1") + char16_t(0xD800) + u"2"), "1?2");
    EXPECT_EQ(Cp1251FromUtf16(std::u16string(u"5\0"
                                             "5",
                                             3)),
              std::string("5\0"
                          "5",
                          3));
}

TEST(Cp1251, Utf8TextAndTextThatIsNotUtf8) {
    std::string out;
    EXPECT_TRUE(
        Cp1251FromUtf8("55\xC2\xB0"
                       "45\xE2\x80\xB2 \xD1\x81. \xD1\x88.",
                       out));
    EXPECT_EQ(out,
              "55\xB0"
              "45' \xF1. \xF8.");
    EXPECT_TRUE(
        Cp1251FromUtf8("\xE2\x88\x92"
                       "33.5 \xF0\x9F\x98\x80",
                       out));
    EXPECT_EQ(out, "-33.5 ?");
    EXPECT_TRUE(Cp1251FromUtf8("", out));
    EXPECT_EQ(out, "");
    const char* invalid[] = {"55\xB0",   "\xD1", "\xC0\xAF", "\xED\xA0\x80",    "\xF4\x90\x80\x80",
                             "\xE2\x88", "\xFF", "\x80",     "\xF8\x90\x80\x80"};
    for (const char* text : invalid) EXPECT_FALSE(Cp1251FromUtf8(text, out)) << text;
}

struct TypedAngle {
    std::u16string text;
    bool isLatitude;
    double value;
};

TEST(Cp1251, TypedAnglesReadThroughTheCodePage) {
    const TypedAngle cases[] = {
        {u"\u221233.5", true, -33.5},
        {u"\u2013 33.5", true, -33.5},
        {u"55\u00B045\u2032 \u0441. \u0448.", true, 55.75},
        {u"33\u00B052\u2032 \u044E. \u0448.", true, -(33 + 52 / 60.)},
        {u"37\u00B037\u203230\u2033 \u0432. \u0434.", false, 37 + 37 / 60. + 30 / 3600.},
        {u"37\u00B037\u2032 \u0417", false, -(37 + 37 / 60.)},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_TRUE(CoordFromStr(Cp1251FromUtf16(c.text), c.isLatitude, value));
        EXPECT_NEAR(value, c.value, 1e-12);
    }
}

}  // namespace
