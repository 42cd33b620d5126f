#include "ConversionWorkflows.h"

#include "Cp1251.h"
#include "CsvFields.h"
#include "Describe.h"
#include "FloatFormat.h"
#include "Nomenclature.h"
#include "Proj4.h"
#include "u_CoordFromStr.h"

namespace {

constexpr bool kLatitude = true, kLongitude = false;

// The engine's text (file and system names, definitions, written numbers) as the log's
// UTF-16: UTF-8 decoded, a byte that is no UTF-8 taken as the code page 1251 character it
// is, as the engine reads such names.
std::u16string Widen(std::string_view text) {
    const std::string utf8 = Utf8WithCp1251Bytes(text);
    std::u16string wide;
    wide.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0xFFFD;
        const std::size_t length = Utf8SequenceAt(utf8, at, c);
        at += length ? length : 1;
        if (c < 0x10000) {
            wide += static_cast<char16_t>(c);
        } else {
            wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return wide;
}

// A definition line, built by appending: g++ 12 warns falsely (-Wrestrict) on operator+
// with a literal first and a temporary second.
std::u16string DefinitionLine(std::string_view definition) {
    return std::u16string(u">").append(Widen(definition));
}

// The window's own wording where it has one; the rest reads as sk42batch words it.
constexpr std::pair<TReasonCode, const char*> kWindowWordings[] = {
    {TReasonCode::LatitudeRefused, "Latitude: %1"},
    {TReasonCode::LongitudeRefused, "Longitude: %1"},
    {TReasonCode::EastingNotRead, "X: not a number"},
    {TReasonCode::NorthingNotRead, "Y: not a number"},
    {TReasonCode::HeightNotRead, "Height: not a number"},
    {TReasonCode::HeightOutOfRange, "Height: outside -12 km to +100 km"},
    {TReasonCode::NoZoneChosen, "No zone chosen"},
    {TReasonCode::ZoneOutOfRange, "X is in no zone"},
    {TReasonCode::EastingInOtherZone, "X is in zone %1, not zone %2"},
    {TReasonCode::AxesSwapped,
     "More than %2 degrees from the central meridian of zone %1: are X and Y swapped?"},
    {TReasonCode::LocalAxesSwapped,
     "More than %1 degrees from the central meridian of the plane: are X and Y swapped?"},
    {TReasonCode::OtherCentralEasting,
     "X is beyond zone %1: %2-degree zones here have %3 m on the central meridian, not %4 m"},
    {TReasonCode::NotAPointOfZone,
     "Not a point of zone %1: the result does not map back to X and Y"},
    {TReasonCode::NorthingSouthOfEquator, "Y is south of the equator, but North is ticked"},
    {TReasonCode::NorthingNorthOfEquator, "Y is north of the equator, but North is not ticked"},
    {TReasonCode::DefinitionRefused, "PROJ could not convert the point"},
    {TReasonCode::TransformFailed, "PROJ could not convert the point"},
    {TReasonCode::ResultNotANumber, "PROJ could not convert the point"},
};

}  // namespace

std::string WindowWording(const TReason& reason) {
    for (const auto& [code, wording] : kWindowWordings)
        if (code == reason.code) return wording;
    return std::string(Wording(reason.code));
}

std::string WindowText(const TReason& reason) {
    return WithArguments(WindowWording(reason), reason.arguments);
}

void TConversionWorkflows::btn1Click() {
    OpenSection("From WGS84");
    ConvertFromWGS84();
}

void TConversionWorkflows::btn2Click() {
    OpenSection("From Gauss-Kruger");
    ConvertFromGK();
}

void TConversionWorkflows::btn3Click() {
    OpenSection("From " + controls_.GetSystem()->captions.name);
    ConvertFromSK42();
}

// The chosen system as the middle station: WGS84 and its plane are never converted into
// each other directly.
void TConversionWorkflows::ConvertFromWGS84() {
    double lon, lat;
    std::optional<double> height;
    if (!ReadGeodetic(TEditField::edtLat, TEditField::edtLon, lon, lat) ||
        !ReadHeight(TEditField::edtHeight, height))
        return;
    LogPoint(u"WGS84: ", TEditField::edtLat, TEditField::edtLon,
             height ? std::optional(TEditField::edtHeight) : std::nullopt);
    TPointConverter converter(PressConversion(Wgs84(), {System(false), System(true)}));
    TConvertedValues values;
    converter.FromGeodetic(lon, lat, height, values, this);
    Remember(converter, values);
}

// A failed projection still leaves the shift to WGS84 to be made.
void TConversionWorkflows::ConvertFromSK42() {
    double lon, lat;
    std::optional<double> height;
    if (!ReadGeodetic(TEditField::edtsk42Lat, TEditField::edtsk42Lon, lon, lat) ||
        !ReadHeight(TEditField::edtsk42Height, height))
        return;
    LogPoint(SystemPrefix(), TEditField::edtsk42Lat, TEditField::edtsk42Lon,
             height ? std::optional(TEditField::edtsk42Height) : std::nullopt);
    TPointConverter converter(PressConversion(System(false), {System(true), Wgs84()}));
    TConvertedValues values;
    converter.FromGeodetic(lon, lat, height, values, this);
    Remember(converter, values);
}

void TConversionWorkflows::ConvertFromGK() {
    double x, y;
    int32_t zone;
    if (!ReadPlane(x, y, zone)) return;
    TConversion conversion = PressConversion(System(true), {System(false), Wgs84()});
    conversion.zone = zone;
    conversion.south = !controls_.GetChecked(TCheckBox::chkIsNorth);
    TPointConverter converter(std::move(conversion));
    // An X without zone digits is an easting in the chosen zone, and gets them; a user's
    // plane has no zones.
    const double typed = x;
    TReason reason;
    if (!controls_.GetSystem()->local && !converter.ResolvePlaneZone(x, zone, reason)) {
        Refuse(reason);
        return;
    }
    if (x != typed) WriteNumber(TEditField::edtGKX, x);
    LogPoint(PlanePrefix(), TEditField::edtGKX, TEditField::edtGKY);
    TConvertedValues values;
    converter.FromPlane(x, y, values, this);
    Remember(converter, values);
}

std::string TConversionWorkflows::LastTransformation() const {
    return last_ ? ConversionPipelines(*last_) : std::string();
}

// The press's conversion with the zone and hemisphere its plane point was shown in.
void TConversionWorkflows::Remember(const TPointConverter& converter,
                                    const TConvertedValues& values) {
    if (values.Failed()) return;
    TConversion conversion = converter.Conversion();
    for (const TSystemPoint& point : values.outputs)
        if (point.zone && point.north) {
            conversion.zone = point.zone;
            conversion.south = !*point.north;
        }
    last_ = std::move(conversion);
}

// Every step shows the definitions it hands the library and, between two systems joined
// through PZ-90.11, the pipeline that runs.
void TConversionWorkflows::BeforeStep(const TStep& step) {
    Log(DefinitionLine(step.fromDefinition));
    Log(u">+to");
    Log(DefinitionLine(step.toDefinition));
    Log(u"");
    if (!step.pipeline) return;
    Log(u"Pipeline: " + Widen(*step.pipeline));
    Log(u"");
}

// The step's result in the fields of its system, with their log lines.
void TConversionWorkflows::AfterStep(const TStep& step, const TSystemPoint& point,
                                     const TReason& reason) {
    if (reason.Failed()) {
        if (reason.code == TReasonCode::TransformFailed) WriteLibraryFailure(reason.arguments[0]);
        Refuse(reason);
        return;
    }
    if (step.to.plane && step.to.system != controls_.GetSystem()) return LogKeyBase(step, point);
    if (step.to.plane) return ShowPlane(point);
    if (step.to.system != controls_.GetSystem() && step.to.system->id != kWgs84Id)
        return LogDatumBase(step, point);
    if (step.from.plane) ShowSheet(point);
    if (step.to.system == controls_.GetSystem())
        ShowGeodetic(SystemPrefix(), TEditField::edtsk42Lat, TEditField::edtsk42Lon,
                     TEditField::edtsk42Height, point);
    else
        ShowGeodetic(u"WGS84: ", TEditField::edtLat, TEditField::edtLon, TEditField::edtHeight,
                     point);
}

TConversion TConversionWorkflows::PressConversion(TEndpoint from, std::vector<TEndpoint> to) const {
    TConversion conversion;
    conversion.from = std::move(from);
    conversion.to = std::move(to);
    conversion.width = controls_.GetZoneWidth();
    return conversion;
}

TEndpoint TConversionWorkflows::Wgs84() const { return {BuiltInSystems().At(kWgs84Id), false}; }
TEndpoint TConversionWorkflows::System(bool plane) const { return {controls_.GetSystem(), plane}; }

// The longitude is read first, as the projection library takes it first.
bool TConversionWorkflows::ReadGeodetic(TEditField latField, TEditField lonField, double& lon,
                                        double& lat) {
    return ReadAngle(lonField, kLongitude, lon) && ReadAngle(latField, kLatitude, lat);
}

// A height in metres, read as a plane coordinate is; an empty field is no height. A number
// beyond the double range is refused as any other height no point can have, in the
// status line, where X and Y raise EOverflow.
bool TConversionWorkflows::ReadHeight(TEditField field, std::optional<double>& height) {
    const std::string text = ReadBytes(field);
    if (TrimBlanks(text).empty()) return true;
    double value;
    try {
        if (!TryReadPlaneCoordinate(text, value)) return Refuse(Reason(TReasonCode::HeightNotRead));
    } catch (const EOverflow&) {
        return Refuse(Reason(TReasonCode::HeightOutOfRange));
    }
    if (!HeightInRange(value)) return Refuse(Reason(TReasonCode::HeightOutOfRange));
    height = value;
    return true;
}

bool TConversionWorkflows::ReadAngle(TEditField field, bool isLatitude, double& value) {
    TAngleRefusal refusal;
    if (CoordFromStr(ReadBytes(field), isLatitude, value, refusal)) return true;
    return Refuse(AngleReason(isLatitude, refusal));
}

// A plane text without a number or no zone chosen is refused like a bad angle rather than
// converted as 0. Both texts are read first, so a number beyond the double range in
// either raises EOverflow.
bool TConversionWorkflows::ReadPlane(double& x, double& y, int32_t& zone) {
    const bool xRead = TryReadPlaneCoordinate(ReadBytes(TEditField::edtGKX), x);
    const bool yRead = TryReadPlaneCoordinate(ReadBytes(TEditField::edtGKY), y);
    if (!xRead) return Refuse(Reason(TReasonCode::EastingNotRead));
    if (!yRead) return Refuse(Reason(TReasonCode::NorthingNotRead));
    zone = 0;
    if (controls_.GetSystem()->local) return true;
    const int zoneIndex = controls_.GetZoneIndex();
    if (zoneIndex < 0) return Refuse(Reason(TReasonCode::NoZoneChosen));
    zone = ZoneFromListIndex(zoneIndex);
    return true;
}

bool TConversionWorkflows::Refuse(const TReason& reason) {
    controls_.ShowReason(reason);
    return false;
}

void TConversionWorkflows::OpenSection(std::string_view title) {
    if (controls_.GetChecked(TCheckBox::chkAutoClearLog)) controls_.ClearLog();
    controls_.ShowReason({});
    last_.reset();
    Log(u"########## " + Widen(title) + u" ##########");
    Log(u"");
    // A user's system is named by its file, whose definition the log shows.
    if (const TUserFile* local = UserFileOf(*controls_.GetSystem())) {
        Log(Widen(local->file) + u":");
        std::size_t start = 0;
        while (start < local->definition.size()) {
            const std::size_t end = local->definition.find('\n', start);
            Log(u"  " + Widen(local->definition.substr(start, end - start)));
            start = end + 1;
        }
        Log(u"");
    }
}

std::string TConversionWorkflows::ReadBytes(TEditField field) const {
    return Cp1251FromUtf16(controls_.GetText(field));
}

void TConversionControls::SetNumber(TEditField field, double value) {
    SetText(field, Widen(FormatFixed8(value)));
}

void TConversionWorkflows::WriteNumber(TEditField field, double value) {
    controls_.SetNumber(field, value);
}

void TConversionWorkflows::Log(std::u16string_view line) {
    controls_.AppendLog(std::u16string(line));
}

// The field texts as they stand now: the input as typed, or the number just written.
// The field texts as they stand now, and the height's where the point has one.
void TConversionWorkflows::LogPoint(std::u16string_view prefix, TEditField first, TEditField second,
                                    std::optional<TEditField> height) {
    std::u16string line =
        std::u16string(prefix) + controls_.GetText(first) + u"; " + controls_.GetText(second);
    if (height) line += u"; h " + controls_.GetText(*height) + u" m";
    Log(line);
    Log(u"");
}

// A point without a height empties the group's height field, which held another point's.
void TConversionWorkflows::ShowGeodetic(std::u16string_view prefix, TEditField latField,
                                        TEditField lonField, TEditField heightField,
                                        const TSystemPoint& point) {
    WriteNumber(latField, *point.lat);
    WriteNumber(lonField, *point.lon);
    if (point.height)
        WriteNumber(heightField, *point.height);
    else if (!controls_.GetText(heightField).empty())
        controls_.SetText(heightField, u"");
    LogPoint(prefix, latField, lonField, point.height ? std::optional(heightField) : std::nullopt);
}

// The plane point, the zone and hemisphere it was computed in, and the map sheet of the
// same point.
void TConversionWorkflows::ShowPlane(const TSystemPoint& point) {
    WriteNumber(TEditField::edtGKX, *point.easting);
    WriteNumber(TEditField::edtGKY, *point.northing);
    if (point.zone) controls_.SetZoneIndex(ZoneListIndex(*point.zone));
    if (point.north) controls_.SetChecked(TCheckBox::chkIsNorth, *point.north);
    ShowSheet(point);
    Log(u"X: " + controls_.GetText(TEditField::edtGKX));
    Log(u"Y: " + controls_.GetText(TEditField::edtGKY));
    Log(u"");
}

// The sheet of the point in the chosen system, and the point itself for what follows it.
void TConversionWorkflows::ShowSheet(const TSystemPoint& point) {
    controls_.SetSheet(SheetName(*point.lat, *point.lon, TSheetScale::S100k));
    const TZoneWidth width = controls_.GetZoneWidth();
    controls_.SetPoint({controls_.GetSystem(), width, *point.lat, *point.lon,
                        point.zone.value_or(ZoneFromLon(*point.lon, width)),
                        point.north.value_or(GKNorthFromLat(*point.lat))});
}

// The point of a key's base plane, between the geodetic point and the key: in the log
// only, the plane fields being the user's plane's.
void TConversionWorkflows::LogKeyBase(const TStep& step, const TSystemPoint& point) {
    std::u16string prefix = Widen(step.to.Word());
    for (char16_t& c : prefix)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    Log(prefix + u" zone " + Widen(std::to_string(*point.zone)) + u": " +
        Widen(FormatFixed8(*point.easting)) + u"; " + Widen(FormatFixed8(*point.northing)));
    Log(u"");
}

// The geodetic point of a user datum's base, which its shift leads to and the base's steps
// go on from: in the log only, the fields being the chosen system's and WGS 84's.
void TConversionWorkflows::LogDatumBase(const TStep& step, const TSystemPoint& point) {
    std::u16string line = Widen(step.to.system->transcriptName) + u": " +
                          Widen(FormatFixed8(*point.lat)) + u"; " + Widen(FormatFixed8(*point.lon));
    if (point.height) line += u"; " + Widen(FormatFixed8(*point.height));
    Log(line);
    Log(u"");
}

// "SK42: ", "SK95: ", "GSK2011: ".
std::u16string TConversionWorkflows::SystemPrefix() const {
    return Widen(controls_.GetSystem()->transcriptName) + u": ";
}

// The plane as sk42batch names it, in capitals as the log writes its systems: "GK: " for
// SK-42, "SK95-GK: ", "GSK2011-GK: ".
std::u16string TConversionWorkflows::PlanePrefix() const {
    std::u16string prefix = Widen(controls_.GetSystem()->planeWord);
    for (char16_t& c : prefix)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return prefix + u": ";
}
