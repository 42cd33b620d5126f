// Why a line or a point did not convert: a code and its arguments, so that each face of
// the engine words it in its own language. EnglishText gives sk42batch's wording, the one
// of its status column and its standard error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "u_CoordFromStr.h"

enum class TReasonCode {
    None,
    // The line's text.
    NulByte,               // "NUL byte in the line"
    MixedEncodings,        // "mixed encodings"
    FieldsUnreadable,      // the field splitter's own reason, argument 1
    NotTwoFields,          // "not two fields"
    NoField,               // "no field %1"
    MoreFieldsThanHeader,  // "%1 fields, the header row has %2"
    LineTooLong,           // "line too long"
    NotAPoint,             // "not a point: %1", a feature of that geometry type
    NoLatAttribute,        // "no lat attribute" (GPX)
    NoLonAttribute,        // "no lon attribute"
    LatLonNotUtf8,         // "lat or lon not UTF-8"
    // The coordinates.
    LatitudeRefused,    // "latitude: %1", the angle reader's reason
    LongitudeRefused,   // "longitude: %1"
    EastingNotRead,     // "easting not read"
    NorthingNotRead,    // "northing not read"
    HeightNotRead,      // "height not read"
    HeightOutOfRange,   // "height outside -12 km to +100 km"
    BeyondDoubleRange,  // "number beyond the double range"
    // A plane point: its zone and its place in the zone.
    NoZoneChosen,        // "no zone chosen"
    ZoneOutOfRange,      // "zone out of range"
    EastingInOtherZone,  // "easting is in zone %1, not %2"
    // "outside zone %1: are easting and northing swapped?", %2 the most degrees from the
    // central meridian
    AxesSwapped,
    // "outside zone %1: its %2-degree zones have %3 on the central meridian, not %4": a
    // plane whose zones of the width have another false easting than Gauss-Kruger's usual
    // one, and an easting that lies in the zone when read with the usual one
    OtherCentralEasting,
    // "more than %1 degrees from the plane's central meridian: are easting and northing
    // swapped?": a point of a system file's plane
    LocalAxesSwapped,
    NotAPointOfZone,         // "not a point of zone %1"
    NorthingSouthOfEquator,  // "northing south of the equator in a northern plane"
    NorthingNorthOfEquator,  // "northing north of the equator in a southern plane"
    OutsideZone,             // "outside zone %1": a chosen zone far from the point
    // The projection library.
    DefinitionRefused,  // "definition refused"
    TransformFailed,    // its own text, argument 1
    ResultNotANumber,   // "result is not a number"
};

struct TReason {
    TReasonCode code = TReasonCode::None;
    std::vector<std::string> arguments;
    // What the reason is about, named before it: a plane input ("sk95-gk zone out of
    // range") or an output ("sk95-gk: outside zone 7"); empty when it needs no name.
    std::string subject;
    bool subjectIsOutput = false;
    // A refused latitude or longitude: the angle reader's rule (its English text is the
    // first argument).
    TAngleRefusal angle;

    bool Failed() const { return code != TReasonCode::None; }
    // No reason, the texts' room kept: a converter clears one for every point.
    void Clear() {
        code = TReasonCode::None;
        arguments.clear();
        subject.clear();
        subjectIsOutput = false;
        angle.rule = TAngleRule::None;
        angle.first.clear();
        angle.second.clear();
    }
};

TReason Reason(TReasonCode code, std::vector<std::string> arguments = {});
// A latitude (isLatitude) or longitude the angle reader refused.
TReason AngleReason(bool isLatitude, const TAngleRefusal& refusal);

// sk42batch's wording of a code, its arguments as %1, %2.
std::string_view Wording(TReasonCode code);

// A wording with %1 to %9 replaced by the arguments; one beyond them stays as it is.
std::string WithArguments(std::string_view wording, const std::vector<std::string>& arguments);

// sk42batch's wording: "outside zone 7", "sk95-gk: outside zone 7".
std::string EnglishText(const TReason& reason);
