/*
 * Turns a failure's code and arguments into English text. Reason and AngleReason build a TReason.
 * EnglishText looks up the code's wording with Wording, fills in its arguments with WithArguments,
 * and puts the reason's subject in front.
 */
#include "Reasons.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// The wording of each code with its arguments as %1, %2.
constexpr std::array<std::pair<TReasonCode, std::string_view>, 31> kWordings = {{
    {TReasonCode::None, ""},
    {TReasonCode::NulByte, "NUL byte in the line"},
    {TReasonCode::MixedEncodings, "mixed encodings"},
    {TReasonCode::FieldsUnreadable, "%1"},
    {TReasonCode::NotTwoFields, "not two fields"},
    {TReasonCode::NoField, "no field %1"},
    {TReasonCode::MoreFieldsThanHeader, "%1 fields, the header row has %2"},
    {TReasonCode::LineTooLong, "line too long"},
    {TReasonCode::NotAPoint, "not a point: %1"},
    {TReasonCode::NoLatAttribute, "no lat attribute"},
    {TReasonCode::NoLonAttribute, "no lon attribute"},
    {TReasonCode::LatLonNotUtf8, "lat or lon not UTF-8"},
    {TReasonCode::LatitudeRefused, "latitude: %1"},
    {TReasonCode::LongitudeRefused, "longitude: %1"},
    {TReasonCode::EastingNotRead, "easting not read"},
    {TReasonCode::NorthingNotRead, "northing not read"},
    {TReasonCode::HeightNotRead, "height not read"},
    {TReasonCode::HeightOutOfRange, "height outside -12 km to +100 km"},
    {TReasonCode::BeyondDoubleRange, "number beyond the double range"},
    {TReasonCode::NoZoneChosen, "no zone chosen"},
    {TReasonCode::ZoneOutOfRange, "zone out of range"},
    {TReasonCode::EastingInOtherZone, "easting is in zone %1, not %2"},
    {TReasonCode::AxesSwapped, "outside zone %1: are easting and northing swapped?"},
    {TReasonCode::OtherCentralEasting,
     "outside zone %1: its %2-degree zones have %3 on the central meridian, not %4"},
    {TReasonCode::LocalAxesSwapped,
     "more than %1 degrees from the plane's central meridian: are easting and northing "
     "swapped?"},
    {TReasonCode::NotAPointOfZone, "not a point of zone %1"},
    {TReasonCode::NorthingSouthOfEquator, "northing south of the equator in a northern plane"},
    {TReasonCode::NorthingNorthOfEquator, "northing north of the equator in a southern plane"},
    {TReasonCode::OutsideZone, "outside zone %1"},
    {TReasonCode::DefinitionRefused, "definition refused"},
    {TReasonCode::ResultNotANumber, "result is not a number"},
}};

}  // namespace

// A linear search of the table, fine at this size. Any code missing from the table gets "%1", so
// its first argument is the whole text.
std::string_view Wording(TReasonCode code) {
    for (const auto& [known, wording] : kWordings)
        if (known == code) return wording;
    return "%1";  // TransformFailed: the library's own text
}

TReason Reason(TReasonCode code, std::vector<std::string> arguments) {
    TReason reason;
    reason.code = code;
    reason.arguments = std::move(arguments);
    return reason;
}

// The refusal is kept twice: as English text in the one argument, and whole in reason.angle for
// any caller that words it differently.
TReason AngleReason(bool isLatitude, const TAngleRefusal& refusal) {
    TReason reason =
        Reason(isLatitude ? TReasonCode::LatitudeRefused : TReasonCode::LongitudeRefused,
               {EnglishText(refusal)});
    reason.angle = refusal;
    return reason;
}

// Replaces each "%d" with arguments[d-1], e.g. "easting is in zone %1, not %2" with {"7", "8"}
// gives "easting is in zone 7, not 8". Only one digit is read, so at most nine arguments can be
// used.
std::string WithArguments(std::string_view wording, const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        // A '%' with no valid index after it (the last character, a non-digit, '0' (which wraps to
        // a huge unsigned value), or a digit past the argument count) gets arguments.size(), so
        // the '%' is copied as it stands.
        const std::size_t argument = i + 1 < wording.size() && wording[i] == '%'
                                         ? static_cast<std::size_t>(wording[i + 1] - '1')
                                         : arguments.size();
        if (argument < arguments.size()) {
            text += arguments[argument];
            ++i;
        } else {
            text += wording[i];
        }
    }
    return text;
}

std::string EnglishText(const TReason& reason) {
    std::string text;
    // An output's name takes a colon ("sk95-gk: outside zone 7"); any other subject is joined by a
    // space.
    if (!reason.subject.empty()) text = reason.subject + (reason.subjectIsOutput ? ": " : " ");
    return text + WithArguments(Wording(reason.code), reason.arguments);
}
