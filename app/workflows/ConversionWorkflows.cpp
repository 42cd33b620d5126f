#include "ConversionWorkflows.h"

#include <charconv>

#include "Cp1251.h"
#include "FloatFormat.h"
#include "Nomenclature.h"
#include "Proj4.h"
#include "WorkflowsText.h"
#include "u_CoordFromStr.h"

namespace {

constexpr bool kLatitude = true, kLongitude = false;

using workflows_text::kNotConverted;
using workflows_text::Widen;

// A definition line, built by appending: g++ 12 warns falsely (-Wrestrict) on operator+
// with a literal first and a temporary second.
std::u16string DefinitionLine(std::string_view definition) {
    return std::u16string(u">").append(Widen(definition));
}

std::string Number(double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

}  // namespace

void TConversionWorkflows::btn1Click() {
    OpenSection("From WGS84");
    ConvertFromWGS84();
}

void TConversionWorkflows::btn2Click() {
    OpenSection("From Gauss-Kruger");
    ConvertFromGK();
}

void TConversionWorkflows::btn3Click() {
    OpenSection("From " + std::string(StateSystemName(controls_.GetSystem())));
    ConvertFromSK42();
}

// SK-42 in 6-degree zones; sk42batch runs the same chains of steps (batch/BatchConverter.cpp, FromGeodetic and
// FromPlane); the test Sk42Batch.RowsEqualWhatTheWindowWrites holds the two together.
void TConversionWorkflows::ConvertFromWGS84() {
    if (!WindowSystem()) return StateFromWGS84();
    double lon, lat;
    if (!ReadGeodetic(TEditField::edtLat, TEditField::edtLon, lon, lat)) return;
    LogPoint(u"WGS84: ", TEditField::edtLat, TEditField::edtLon);
    LogDefinitions(ProjDefWGS84, ProjDefSK42);
    if (!WGS84ToSK42(lon, lat)) {
        Refuse(kNotConverted);
        return;
    }

    ShowGeodetic(u"SK42: ", TEditField::edtsk42Lat, TEditField::edtsk42Lon, lon, lat);
    ProjectToPlane(lon, lat);
}

// A failed projection still leaves the shift to WGS84 to be made.
void TConversionWorkflows::ConvertFromSK42() {
    if (!WindowSystem()) return StateFromGeodetic();
    double lon, lat;
    if (!ReadGeodetic(TEditField::edtsk42Lat, TEditField::edtsk42Lon, lon, lat)) return;
    LogPoint(u"SK42: ", TEditField::edtsk42Lat, TEditField::edtsk42Lon);
    ProjectToPlane(lon, lat);
    ShiftToWGS84(lon, lat);
}

void TConversionWorkflows::ConvertFromGK() {
    if (!WindowSystem()) return StateFromPlane();
    double x, y;
    int32_t zone;
    if (!ReadPlane(x, y, zone)) return;
    LogPoint(u"GK: ", TEditField::edtGKX, TEditField::edtGKY);
    const bool north = controls_.GetChecked(TCheckBox::chkIsNorth);
    LogDefinitions(MakeGKProjDef(zone, north), ProjDefSK42);
    double lon, lat;
    if (!GKToSK42(zone, north, x, y, lon, lat)) {
        Refuse(kNotConverted);
        return;
    }
    if (!PlanePointOfZone(zone, north, x, y, lon, lat)) return;

    ShowSheet(lon, lat, zone, north);
    ShowGeodetic(u"SK42: ", TEditField::edtsk42Lat, TEditField::edtsk42Lon, lon, lat);
    ShiftToWGS84(lon, lat);
}

// The SK-42 point in the plane of its own zone and hemisphere: the definitions, then the
// plane fields, the zone, the hemisphere and the sheet with their log lines.
bool TConversionWorkflows::ProjectToPlane(double lon, double lat) {
    LogDefinitions(ProjDefSK42, GetGKProjDef(lon, lat));
    double x, y;
    if (!SK42ToGK(lon, lat, x, y)) return Refuse(kNotConverted);

    WriteNumber(TEditField::edtGKX, x);
    WriteNumber(TEditField::edtGKY, y);
    ShowZone(lon, lat);
    LogPlane();
    return true;
}

// The SK-42 point in WGS84: the definitions, then the fields and their log line.
bool TConversionWorkflows::ShiftToWGS84(double lon, double lat) {
    LogDefinitions(ProjDefSK42, ProjDefWGS84);
    if (!SK42ToWGS84(lon, lat)) return Refuse(kNotConverted);

    ShowGeodetic(u"WGS84: ", TEditField::edtLat, TEditField::edtLon, lon, lat);
    return true;
}

// The longitude is read first, as the projection library takes it first.
bool TConversionWorkflows::ReadGeodetic(TEditField latField, TEditField lonField, double& lon,
                                        double& lat) {
    return ReadAngle(lonField, kLongitude, lon) && ReadAngle(latField, kLatitude, lat);
}

bool TConversionWorkflows::ReadAngle(TEditField field, bool isLatitude, double& value) {
    std::string reason;
    if (CoordFromStr(ReadBytes(field), isLatitude, value, reason)) return true;
    return Refuse((isLatitude ? "Latitude: " : "Longitude: ") + reason);
}

// A plane text without a number, no zone chosen, or an X whose zone digits name another
// zone than the one chosen is refused like a bad angle rather than converted as 0 or in
// the wrong zone. Both texts are read first, so a number beyond the double range in
// either raises EOverflow.
bool TConversionWorkflows::ReadPlane(double& x, double& y, int32_t& zone) {
    const bool xRead = TryReadPlaneCoordinate(ReadBytes(TEditField::edtGKX), x);
    const bool yRead = TryReadPlaneCoordinate(ReadBytes(TEditField::edtGKY), y);
    if (!xRead) return Refuse("X: not a number");
    if (!yRead) return Refuse("Y: not a number");
    const int zoneIndex = controls_.GetZoneIndex();
    if (zoneIndex < 0) return Refuse("No zone chosen");
    zone = GKZoneFromListIndex(zoneIndex);
    // An X without zone digits is an easting in the chosen zone, and gets them.
    if (GKZoneDigitsOfX(x) == 0 && x >= 0) {
        x += zone * GKMetresPerZoneDigit;
        WriteNumber(TEditField::edtGKX, x);
    }
    const int32_t digits = GKZoneDigitsOfX(x);
    if (digits == zone) return true;
    if (digits < GKMinZone || digits > StateMaxZone(controls_.GetZoneWidth()))
        return Refuse("X is in no zone");
    return Refuse("X is in zone " + std::to_string(digits) + ", not zone " + std::to_string(zone));
}

// A point far from the zone (axes swapped) or one that does not project back to the
// typed coordinates is no point of the zone.
bool TConversionWorkflows::PlanePointOfZone(int32_t zone, bool north, double x, double y,
                                            double lon, double lat) {
    const std::string ofZone = "zone " + std::to_string(zone);
    if (!GKLonWithinZone(zone, lon))
        return Refuse("More than " + Number(GKMostDegreesFromCentralMeridian) +
                      " degrees from the central meridian of " + ofZone + ": are X and Y swapped?");
    double backX, backY;
    if (!GeodeticToProjected(std::string(ProjDefSK42), MakeGKProjDef(zone, north), lon, lat, backX,
                             backY) ||
        !GKRoundTripHolds(x, y, backX, backY))
        return Refuse("Not a point of " + ofZone + ": the result does not map back to X and Y");
    return true;
}

bool TConversionWorkflows::Refuse(const std::string& reason) {
    controls_.ShowReason(reason);
    return false;
}

void TConversionWorkflows::OpenSection(std::string_view title) {
    if (controls_.GetChecked(TCheckBox::chkAutoClearLog)) controls_.ClearLog();
    controls_.ShowReason("");
    Log(u"########## " + Widen(title) + u" ##########");
    Log(u"");
}

std::string TConversionWorkflows::ReadBytes(TEditField field) const {
    return Cp1251FromUtf16(controls_.GetText(field));
}

void TConversionWorkflows::WriteNumber(TEditField field, double value) {
    controls_.SetText(field, Widen(FormatFixed8(value)));
}

void TConversionWorkflows::Log(std::u16string_view line) {
    controls_.AppendLog(std::u16string(line));
}

// The field texts as they stand now: the input as typed, or the number just written.
void TConversionWorkflows::LogPoint(std::u16string_view prefix, TEditField first,
                                    TEditField second) {
    Log(std::u16string(prefix) + controls_.GetText(first) + u"; " + controls_.GetText(second));
    Log(u"");
}

void TConversionWorkflows::LogDefinitions(std::string_view from, std::string_view to) {
    Log(DefinitionLine(from));
    Log(u">+to");
    Log(DefinitionLine(to));
    Log(u"");
}

void TConversionWorkflows::ShowGeodetic(std::u16string_view prefix, TEditField latField,
                                        TEditField lonField, double lon, double lat) {
    WriteNumber(latField, lat);
    WriteNumber(lonField, lon);
    LogPoint(prefix, latField, lonField);
}

void TConversionWorkflows::LogPlane() {
    Log(u"X: " + controls_.GetText(TEditField::edtGKX));
    Log(u"Y: " + controls_.GetText(TEditField::edtGKY));
    Log(u"");
}

// The zone and hemisphere by which the plane coordinates were just computed, and the
// map sheet of the same SK-42 point.
void TConversionWorkflows::ShowZone(double sk42Lon, double sk42Lat) {
    const int32_t zone = GKZoneFromLon(sk42Lon);
    const bool north = GKNorthFromLat(sk42Lat);
    controls_.SetZoneIndex(GKZoneListIndex(zone));
    controls_.SetChecked(TCheckBox::chkIsNorth, north);
    ShowSheet(sk42Lon, sk42Lat, zone, north);
}

// The sheet of the point in the chosen system, and the point itself for what follows it.
void TConversionWorkflows::ShowSheet(double lon, double lat, int32_t zone, bool north) {
    controls_.SetSheet(SheetName(lat, lon, TSheetScale::S100k));
    controls_.SetPoint({controls_.GetSystem(), controls_.GetZoneWidth(), lat, lon, zone, north});
}
