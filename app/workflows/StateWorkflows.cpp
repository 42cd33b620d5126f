// The three presses in a system other than SK-42 or in 3-degree zones: the same steps as
// the window's own, with the chosen system's definitions, its zone width, and between two
// systems the pipeline through PZ-90.11 that joins them.
#include "ConversionWorkflows.h"
#include "Proj4.h"
#include "WorkflowsText.h"

using workflows_text::kNotConverted;
using workflows_text::Widen;

bool TConversionWorkflows::WindowSystem() const {
    return controls_.GetSystem() == TStateSystem::Sk42 &&
           controls_.GetZoneWidth() == TZoneWidth::Six;
}

// SK-42 keeps the window's definitions towards WGS84; the other systems are joined to
// WGS84 through PZ-90.11.
std::string TConversionWorkflows::SystemDef() const {
    const TStateSystem system = controls_.GetSystem();
    return system == TStateSystem::Sk42 ? std::string(ProjDefSK42) : StateGeodeticDef(system);
}

std::string TConversionWorkflows::Wgs84Def() const {
    return controls_.GetSystem() == TStateSystem::Sk42 ? std::string(ProjDefWGS84)
                                                       : StateGeodeticDef(TStateSystem::Wgs84);
}

std::string TConversionWorkflows::PlaneDef(int32_t zone, bool north) const {
    return StatePlaneDef(controls_.GetSystem(), zone, controls_.GetZoneWidth(), north);
}

// "SK42: ", "SK95: ", "GSK2011: ".
std::u16string TConversionWorkflows::SystemPrefix() const {
    std::u16string prefix;
    for (char c : StateSystemName(controls_.GetSystem()))
        if (c != '-') prefix += static_cast<char16_t>(c);
    return prefix + u": ";
}

// Between WGS84 and a system joined to it through PZ-90.11, the pipeline that runs.
void TConversionWorkflows::LogShift(bool toWgs84) {
    const TStateSystem system = controls_.GetSystem();
    if (system == TStateSystem::Sk42) return;
    const TStateSystem from = toWgs84 ? system : TStateSystem::Wgs84;
    const TStateSystem to = toWgs84 ? TStateSystem::Wgs84 : system;
    Log(u"Pipeline: " + Widen(StatePipeline(from, to)));
    Log(u"");
}

void TConversionWorkflows::StateFromWGS84() {
    double lon, lat;
    if (!ReadGeodetic(TEditField::edtLat, TEditField::edtLon, lon, lat)) return;
    LogPoint(u"WGS84: ", TEditField::edtLat, TEditField::edtLon);
    LogDefinitions(Wgs84Def(), SystemDef());
    LogShift(false);
    if (!TransformGeodetic(Wgs84Def(), SystemDef(), lon, lat)) {
        Refuse(kNotConverted);
        return;
    }
    ShowGeodetic(SystemPrefix(), TEditField::edtsk42Lat, TEditField::edtsk42Lon, lon, lat);
    StateToPlane(lon, lat);
}

void TConversionWorkflows::StateFromGeodetic() {
    double lon, lat;
    if (!ReadGeodetic(TEditField::edtsk42Lat, TEditField::edtsk42Lon, lon, lat)) return;
    LogPoint(SystemPrefix(), TEditField::edtsk42Lat, TEditField::edtsk42Lon);
    StateToPlane(lon, lat);
    StateToWGS84(lon, lat);
}

void TConversionWorkflows::StateFromPlane() {
    double x, y;
    int32_t zone;
    if (!ReadPlane(x, y, zone)) return;
    LogPoint(u"GK: ", TEditField::edtGKX, TEditField::edtGKY);
    const bool north = controls_.GetChecked(TCheckBox::chkIsNorth);
    LogDefinitions(PlaneDef(zone, north), SystemDef());
    double lon, lat;
    if (!ProjectedToGeodetic(PlaneDef(zone, north), SystemDef(), x, y, lon, lat)) {
        Refuse(kNotConverted);
        return;
    }
    if (!StatePlanePointOfZone(zone, north, x, y, lon, lat)) return;

    ShowSheet(lon, lat, zone, north);
    ShowGeodetic(SystemPrefix(), TEditField::edtsk42Lat, TEditField::edtsk42Lon, lon, lat);
    StateToWGS84(lon, lat);
}

// The point in the plane of its own zone of the chosen width and its hemisphere.
bool TConversionWorkflows::StateToPlane(double lon, double lat) {
    const TZoneWidth width = controls_.GetZoneWidth();
    const int32_t zone = StateZoneFromLon(lon, width);
    const bool north = GKNorthFromLat(lat);
    LogDefinitions(SystemDef(), PlaneDef(zone, north));
    double x, y;
    if (!GeodeticToProjected(SystemDef(), PlaneDef(zone, north), lon, lat, x, y))
        return Refuse(kNotConverted);

    WriteNumber(TEditField::edtGKX, x);
    WriteNumber(TEditField::edtGKY, y);
    controls_.SetZoneIndex(GKZoneListIndex(zone));
    controls_.SetChecked(TCheckBox::chkIsNorth, north);
    ShowSheet(lon, lat, zone, north);
    LogPlane();
    return true;
}

bool TConversionWorkflows::StateToWGS84(double lon, double lat) {
    LogDefinitions(SystemDef(), Wgs84Def());
    LogShift(true);
    if (!TransformGeodetic(SystemDef(), Wgs84Def(), lon, lat)) return Refuse(kNotConverted);

    ShowGeodetic(u"WGS84: ", TEditField::edtLat, TEditField::edtLon, lon, lat);
    return true;
}

bool TConversionWorkflows::StatePlanePointOfZone(int32_t zone, bool north, double x, double y,
                                                 double lon, double lat) {
    const TZoneWidth width = controls_.GetZoneWidth();
    const std::string ofZone = "zone " + std::to_string(zone);
    if (!StateLonWithinZone(zone, width, lon))
        return Refuse(std::string("More than ") + (width == TZoneWidth::Six ? "4" : "2") +
                      " degrees from the central meridian of " + ofZone + ": are X and Y swapped?");
    double backX, backY;
    if (!GeodeticToProjected(SystemDef(), PlaneDef(zone, north), lon, lat, backX, backY) ||
        !GKRoundTripHolds(x, y, backX, backY))
        return Refuse("Not a point of " + ofZone + ": the result does not map back to X and Y");
    return true;
}
