// Bringing window text (UTF-16) to the code-page-1251 bytes that the readers of
// u_CoordFromStr expect.
#pragma once

#include <string>
#include <string_view>

// The byte of a character: its code page 1251 byte; "-" for the dashes that pasted text
// carries in place of a hyphen-minus (U+2010, U+2011, U+2012, U+2013, U+2014, U+2015,
// U+2212, U+FE63, U+FF0D); "'" for the primes the code page lacks (U+2032, U+02B9) and
// '"' for the double primes (U+2033, U+02BA), so that they mark minutes and seconds as
// the apostrophe and the quotation mark do; the no-break space (0xA0) for the narrow
// no-break space (U+202F) that digit groups carry; "?" (no digit, blank, sign, comma or point) for
// a character that the code page lacks.
char Cp1251FromCodePoint(char32_t codePoint);

// The character of a code page 1251 byte; 0 for the one byte the code page leaves
// unassigned (0x98).
char32_t CodePointOfCp1251(unsigned char byte);

// Each character of the text as one byte; a surrogate pair is one character.
std::string Cp1251FromUtf16(std::u16string_view text);

// Code page 1251 text as the readers expect it: its dashes (the en and em dash bytes)
// become "-" as they do in window text; every other byte stays.
std::string Cp1251WithPlainDashes(std::string_view text);

// The length of the UTF-8 sequence that starts at text[at] (at < size), with its code
// point; 0 when no valid sequence starts there.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& codePoint);

// The same for UTF-8 text; false (and out unspecified) when the text is not valid UTF-8:
// an overlong form, a surrogate, a code point beyond U+10FFFF or a broken sequence.
bool Cp1251FromUtf8(std::string_view text, std::string& out);

// Text of unknown encoding as UTF-8: its valid UTF-8 sequences as they stand, every other
// byte as the code page 1251 character it is (U+FFFD for the unassigned 0x98).
std::string Utf8WithCp1251Bytes(std::string_view text);
