#include "SystemsConverter.h"

#include "BatchConverter.h"

namespace {

// The definitions of a pair of systems: the window's between SK-42 and WGS84 (with the
// run's shift), the chain's through PZ-90.11 between any other two.
std::pair<std::string, std::string> Definitions(TStateSystem from, TStateSystem to,
                                                TBatchShift shift) {
    using S = TStateSystem;
    const auto window = [shift](S system) {
        return std::string(system == S::Sk42 ? Sk42Definition(shift) : ProjDefWGS84);
    };
    if ((from == S::Sk42 && to == S::Wgs84) || (from == S::Wgs84 && to == S::Sk42))
        return {window(from), window(to)};
    return {StateGeodeticDef(from), StateGeodeticDef(to)};
}

}  // namespace

TSystemsConverter::TSystemsConverter(const TBatchOptions& options)
    : options_(options),
      source_(SourceSystem(options.from)),
      targets_(options.to.empty()
                   ? std::vector<TBatchSystem>{kTargetSystems[0], kTargetSystems[1]}
                   : options.to),
      sourcePrefix_(source_.word + " "),
      toPlane_(targets_.size()) {}

TSystemsConverter::~TSystemsConverter() = default;

void TSystemsConverter::FromGeodetic(double lon, double lat, TBatchPoint& point) {
    ToTargets(lon, lat, point);
}

// The window's rules for a plane point, in the run's zone width: the zone from the
// easting's digits, one the user named must match them, an easting without them is read
// in it; the point must lie near the zone's central meridian and project back to itself.
// The reasons name the system, but for SK-42's plane, whose reasons are the window's.
void TSystemsConverter::FromPlane(double easting, double northing, TBatchPoint& point) {
    const std::string_view what =
        source_.system == TStateSystem::Sk42 ? std::string_view() : std::string_view(sourcePrefix_);
    const TZoneWidth width = options_.zoneWidth;
    const int32_t digits = GKZoneDigitsOfX(easting);
    int32_t zone = digits;
    if (options_.zone && digits == 0 && easting >= 0) {
        zone = *options_.zone;
        easting += zone * GKMetresPerZoneDigit;
    } else if (digits < 1 || digits > StateMaxZone(width)) {
        point.status = std::string(what) + "zone out of range";
        return;
    } else if (options_.zone && digits != *options_.zone) {
        point.status = std::string(what) + "easting is in zone " + std::to_string(digits) + ", not " +
                       std::to_string(*options_.zone);
        return;
    }
    const bool north = !options_.south;
    double lon = easting, lat = northing;
    if (!TransformNotingFailure(Plane(source_.system, false, zone, north), lon, lat, point)) return;
    if (!StateLonWithinZone(zone, width, lon)) {
        point.status = std::string(what) + "outside zone " + std::to_string(zone) +
                       ": are easting and northing swapped?";
        return;
    }
    double x = lon, y = lat;
    if (!Plane(source_.system, true, zone, north).Transform(x, y).Ok() ||
        !GKRoundTripHolds(easting, northing, x, y)) {
        point.status = std::string(what) + "not a point of zone " + std::to_string(zone);
        return;
    }
    ToTargets(lon, lat, point);
}

// The WGS84 columns and every target, each from the input's geodetic point; with the
// window's columns, they are SK-42 and its plane.
void TSystemsConverter::ToTargets(double lon, double lat, TBatchPoint& point) {
    double wgsLon = lon, wgsLat = lat;
    if (source_.system == TStateSystem::Wgs84 || ToSystem(TStateSystem::Wgs84, wgsLon, wgsLat, point)) {
        point.wgsLon = wgsLon;
        point.wgsLat = wgsLat;
    }
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        TSystemPoint& values = point.systems[i];
        double targetLon = lon, targetLat = lat;
        if (targets_[i].system != source_.system &&
            !ToSystem(targets_[i].system, targetLon, targetLat, point))
            continue;
        values.lon = targetLon;
        values.lat = targetLat;
        if (targets_[i].plane) ToPlane(i, values, point);
    }
    if (!options_.to.empty()) return;
    point.skLat = point.systems[0].lat;
    point.skLon = point.systems[0].lon;
    point.zone = point.systems[1].zone;
    point.north = point.systems[1].north;
    point.easting = point.systems[1].easting;
    point.northing = point.systems[1].northing;
}

bool TSystemsConverter::ToSystem(TStateSystem to, double& lon, double& lat, TBatchPoint& point) {
    TProjTransformer*& known = towards_[static_cast<std::size_t>(to)];
    if (!known) known = &Between(source_.system, to);
    return TransformNotingFailure(*known, lon, lat, point);
}

// The plane point in the point's own zone or the one the user named, which must not be
// far from the point. The reasons name the plane, but for the window's columns.
void TSystemsConverter::ToPlane(std::size_t target, TSystemPoint& values, TBatchPoint& point) {
    const TZoneWidth width = options_.zoneWidth;
    const int32_t zone = options_.zone ? *options_.zone : StateZoneFromLon(*values.lon, width);
    const bool north = GKNorthFromLat(*values.lat);
    const auto what = [&] { return options_.to.empty() ? "" : targets_[target].word + ": "; };
    if (!StateLonWithinZone(zone, width, *values.lon)) {
        if (point.status.empty()) point.status = what() + "outside zone " + std::to_string(zone);
        return;
    }
    TProjTransformer*& known = toPlane_[target][north][zone];
    if (!known) known = &Plane(targets_[target].system, true, zone, north);
    double x = *values.lon, y = *values.lat;
    const TTransformOutcome outcome = known->Transform(x, y);
    if (!outcome.Ok()) {
        if (point.status.empty()) point.status = what() + outcome.Reason();
        return;
    }
    values.easting = x;
    values.northing = y;
    values.zone = zone;
    values.north = north;
}

TProjTransformer& TSystemsConverter::Between(TStateSystem from, TStateSystem to) {
    TTransformerPtr& slot = between_[{from, to}];
    if (!slot) {
        const auto [source, destination] = Definitions(from, to, options_.shift);
        slot = std::make_unique<TProjTransformer>(source, TCoordKind::Geodetic, destination,
                                                  TCoordKind::Geodetic);
    }
    return *slot;
}

TProjTransformer& TSystemsConverter::Plane(TStateSystem system, bool toPlane, int32_t zone,
                                           bool north) {
    TTransformerPtr& slot = planes_[{system, toPlane, zone, north}];
    if (!slot) {
        const std::string geodetic = StateGeodeticDef(system);
        const std::string plane = StatePlaneDef(system, zone, options_.zoneWidth, north);
        slot = toPlane ? std::make_unique<TProjTransformer>(geodetic, TCoordKind::Geodetic, plane,
                                                            TCoordKind::Projected)
                       : std::make_unique<TProjTransformer>(plane, TCoordKind::Projected, geodetic,
                                                            TCoordKind::Geodetic);
    }
    return *slot;
}

bool TransformNotingFailure(const TProjTransformer& transformer, double& x, double& y,
                            TBatchPoint& point) {
    const TTransformOutcome outcome = transformer.Transform(x, y);
    if (outcome.Ok()) return true;
    if (point.status.empty()) point.status = outcome.Reason();
    return false;
}
