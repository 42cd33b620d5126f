// u_CoordFromStr: reading typed numbers and angles. Texts are single-byte, code page
// 1251 (see Cp1251.h for bringing window text there); nothing here knows a toolkit.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A typed number too large for a double. The message is "Floating point overflow".
class EOverflow : public std::overflow_error {
  public:
    EOverflow() : std::overflow_error("Floating point overflow") {}
};

// The process-wide decimal separator: the first character of the user's locale's decimal
// point, "." when that cannot be read. It is read when the program starts; call
// ReadDecimalSeparator again, on the main thread, when the locale changes.
char DecimalSeparator();
void ReadDecimalSeparator();

// Number syntax, read from the first character to the end of the text:
//   number   := blank* [sign] digit* [separator digit*] [exponent] blank*
//   exponent := ("E" | "e") [sign] digit*     (reading stops once it reaches 500)
// with at least one digit or separator before the exponent. A blank is the space only;
// the separator is "," if the text holds one, else "." if it holds one, else
// DecimalSeparator(). So "55,5", " 55.5 ", ".", "5e", "5E+3" are numbers; "", "+", "e5",
// "- 5", "1 234", "1,234.5", "5<tab>" are not.
// The value is formed at extended precision and rounded to the nearest double, ties to
// even; a value beyond the extended range ("1e4999") is no number.
//
// TryStrToFloatAuto: true and the value for a number; false and 0 for anything else.
// StrToFloatAuto: the value, 0 for a text that is no number.
// Both throw EOverflow for a number beyond the double range ("1e400").
bool TryStrToFloatAuto(std::string_view text, double& value);
double StrToFloatAuto(std::string_view text);

// A typed plane coordinate in metres: TryStrToFloatAuto, except that a text without any
// digit (".", "-.", ","), which would read as 0, is refused too, and that the whole part
// may be grouped by thousands with one blank or no-break space (byte 0xA0) between groups:
// "6 181 692,69" reads 6181692.69 when the first group has one to three digits and every
// later one three ("6181 692" and "6 18 692" are refused). Throws EOverflow.
bool TryReadPlaneCoordinate(std::string_view text, double& value);

// The cleaning pass of an angle text, in one linear pass: every byte other than a digit,
// blank, "+", ",", "-" or "." becomes a blank; then no blank leads, none doubles, every
// blank follows a digit, and a comma followed by a blank is dropped, so that blanks
// separate the components. One blank may remain at the end.
std::string CleanCoordText(std::string_view working);

// The rules by which an angle text is refused; the English wording of each, with the
// numbers or the text it names as %1 and %2.
enum class TAngleRule {
    None,
    Empty,                  // "empty"
    NoDigit,                // "no digit"
    UnknownWord,            // "a word that is no hemisphere"
    EastWestInLatitude,     // "east or west in a latitude"
    NorthSouthInLongitude,  // "north or south in a longitude"
    OppositeHemispheres,    // "two opposite hemispheres"
    SignInside,             // "a sign inside the angle"
    MoreThanThreeNumbers,   // "more than degrees, minutes and seconds"
    NumberAfterFraction,    // "a number after a decimal fraction"
    BeyondDoubleRange,      // "a number beyond the double range"
    NotANumber,             // "not a number: %1", the component's first 20 bytes
    DegreesBeyond,          // "%1 degrees > %2"
    MinutesBeyond,          // "%1 minutes > %2"
    SecondsBeyond,          // "%1 seconds > %2"
    DegreesInAllBeyond,     // "%1 degrees in all > %2"
    MinutesAfterMinutes,    // "minutes after minutes"
    MinutesAfterSeconds,    // "minutes after seconds"
    SecondsAfterSeconds,    // "seconds after seconds"
    NumberAfterSeconds,     // "a number after seconds"
};
struct TAngleRefusal {
    TAngleRefusal(TAngleRule rule = TAngleRule::None, std::string first = {},
                  std::string second = {})
        : rule(rule), first(std::move(first)), second(std::move(second)) {}
    TAngleRule rule;
    std::string first, second;  // %1 and %2
};
std::string_view AngleWording(TAngleRule rule);
// The wording with its numbers: "84 minutes > 60".
std::string EnglishText(const TAngleRefusal& refusal);

// Reads a latitude (isLatitude) or a longitude in degrees, typed as one number
// ("55.7558", "-33,8688", "1e-05") or as degrees, minutes and seconds separated by blanks
// or any marks, with a decimal comma or point, and the hemisphere by a sign or a word
// anywhere. The only words a text may hold, in either case: N NORTH С СШ, S SOUTH Ю ЮШ,
// E EAST В ВД, W WEST З ЗД, and Ш Д (as in "с. ш.", "в. д."); "-" or a southern or
// western word makes the value negative.
// A minute mark (' or ’, and ′ ʹ brought to ') or a second mark (" or ”, ″ ʺ brought to ",
// or '') after a number, blanks between allowed, gives that number its unit; once any
// number carries one, an unmarked number takes the unit after the previous number's (the
// first: degrees), and the units must strictly descend to seconds.
//   "30'" is 0.5, "45'21\"" is 0.75583333, "55°21″" is 55.00583333; "55 45 30'" is refused.
//   accepted: "55 45 30N", "55°45'30''S", "N55°45.123'", "37.6173 East", "33°52′ ю. ш."
//   refused:  "55.7558 Moscow", "55 E" (latitude), "55 N S", "55.5 30" (a number after a
//             fraction), "55 45 21 99" (a fourth number), "55 -30" (a sign inside)
// Also false for an empty text (value untouched), a text without any digit, a component
// that holds a digit but is no number, a number beyond the double range, degrees beyond
// 90 (latitude) or 180 (longitude), minutes or seconds beyond 60, or a latitude beyond 90
// in all. On false, value holds the sum of the components read and
// reason the rule that failed, or its English text ("84 minutes > 60").
bool CoordFromStr(std::string_view text, bool isLatitude, double& value, TAngleRefusal& reason);
bool CoordFromStr(std::string_view text, bool isLatitude, double& value, std::string& reason);
bool CoordFromStr(std::string_view text, bool isLatitude, double& value);
