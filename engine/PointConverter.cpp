#include "PointConverter.h"

#include <charconv>
#include <cmath>

namespace {

std::string Number(double value) {
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// In place of an output's index: a reason that names no output (about the input, or a
// shift between geodetic points).
constexpr std::size_t kUnnamed = static_cast<std::size_t>(-1);

}  // namespace

struct TPointConverter::TLink {
    std::string from, to;
    std::optional<std::string> pipeline;
    TCoordKind fromKind, toKind;
    std::unique_ptr<TProjTransformer> transformer;  // made on the first point
};

// One step of a route between two systems' geodetic points, with the endpoints it names.
struct TPointConverter::TLeg {
    TLink* link;
    const TEndpoint* from;
    const TEndpoint* to;
};

TPointConverter::TPointConverter(TConversion conversion)
    : conversion_(std::move(conversion)),
      fromGeodetic_{conversion_.from.system, false},
      fromPlane_{conversion_.from.system, true},
      sameSystemAs_(conversion_.to.size()),
      towards_(conversion_.to.size()) {
    for (const TEndpoint& output : conversion_.to)
        outputGeodetic_.push_back({output.system, false});
    for (std::size_t i = 0; i < conversion_.to.size(); ++i)
        for (std::size_t earlier = 0; earlier < i && !sameSystemAs_[i]; ++earlier)
            if (conversion_.to[earlier].system == conversion_.to[i].system)
                sameSystemAs_[i] = earlier;
}

TPointConverter::~TPointConverter() = default;

void TPointConverter::Start(TStepListener* listener, TConvertedValues& values) {
    listener_ = listener;
    values.Reset(conversion_.to.size());
}

void TPointConverter::FromGeodetic(double lon, double lat, std::optional<double> height,
                                   TConvertedValues& values, TStepListener* listener) {
    Start(listener, values);
    TSystemPoint& input = given_;
    input.Clear();
    input.lat = lat;
    input.lon = lon;
    input.height = height;
    if (height && !HeightInRange(*height)) {
        ShowInput(input, values);
        return Fail(values, Reason(TReasonCode::HeightOutOfRange), kUnnamed);
    }
    ToOutputs(input, values);
}

bool TPointConverter::ResolvePlaneZone(double& easting, int32_t& zone, TReason& reason) const {
    const int32_t digits = ZoneDigitsOfX(easting);
    zone = digits;
    if (conversion_.zone && digits == 0 && easting >= 0) {
        zone = *conversion_.zone;
        easting += static_cast<double>(zone) * GKMetresPerZoneDigit;
    } else if (!ZoneInRange(digits, conversion_.width)) {
        reason = PlaneInputReason(TReasonCode::ZoneOutOfRange, {});
        return false;
    } else if (conversion_.zone && digits != *conversion_.zone) {
        reason = PlaneInputReason(TReasonCode::EastingInOtherZone,
                                  {std::to_string(digits), std::to_string(*conversion_.zone)});
        return false;
    }
    return true;
}

// The input's geodetic point from its plane, which must lie near the zone's central
// meridian and project back to itself; then every output from that point.
void TPointConverter::FromPlane(double easting, double northing, std::optional<double> height,
                                TConvertedValues& values, TStepListener* listener) {
    Start(listener, values);
    // The input's own output shows the numbers as read, whatever becomes of the point, so
    // that a failed row says which point it was.
    TSystemPoint& input = given_;
    input.Clear();
    input.easting = easting;
    input.northing = northing;
    ShowInput(input, values);
    if (height && !HeightInRange(*height))
        return Fail(values, Reason(TReasonCode::HeightOutOfRange), kUnnamed);
    if (conversion_.from.system->local) return FromLocalPlane(input, values);
    int32_t zone;
    TReason reason;
    if (!ResolvePlaneZone(easting, zone, reason)) return Fail(values, std::move(reason), kUnnamed);
    input.easting = easting;
    input.zone = zone;
    input.north = !conversion_.south;
    ShowInput(input, values);
    const TSystem& system = *conversion_.from.system;
    TLink& inverse = PlaneLink(system, false, zone, *input.north);
    const TStep step{fromPlane_, fromGeodetic_, inverse.from, inverse.to, nullptr};
    if (listener_) listener_->BeforeStep(step);
    double lon = easting, lat = northing;
    if (Run(inverse, lon, lat, reason))
        reason = PlacedInZone(zone, *input.north, easting, northing, lon, lat);
    if (!reason.Failed()) {
        input.lat = lat;
        input.lon = lon;
        input.height = height;
    }
    if (listener_) listener_->AfterStep(step, input, reason);
    if (reason.Failed()) return Fail(values, std::move(reason), kUnnamed);
    ToOutputs(input, values);
}

// Why an inverse-projected plane point is no point of its zone, if it is not one: far
// from the central meridian (axes swapped), not mapping back to the typed numbers, or
// beyond the equator from the hemisphere given.
TReason TPointConverter::PlacedInZone(int32_t zone, bool north, double easting, double northing,
                                      double lon, double lat) {
    if (!LonWithinZone(zone, conversion_.width, lon))
        return BeyondZone(zone, north, easting, northing);
    double x = lon, y = lat;
    TReason ignored;
    if (!Run(PlaneLink(*conversion_.from.system, true, zone, north), x, y, ignored) ||
        !RoundTripHolds(easting, northing, x, y))
        return PlaneInputReason(TReasonCode::NotAPointOfZone, {std::to_string(zone)});
    if (north ? lat < 0 : lat > 0)
        return PlaneInputReason(
            north ? TReasonCode::NorthingSouthOfEquator : TReasonCode::NorthingNorthOfEquator, {});
    return {};
}

// Why a plane point lies beyond its zone. Where the plane's zones of the width have another
// false easting on the central meridian than Gauss-Kruger's usual one (GSK-2011's 3-degree
// zones: 250,000 m), an easting made for the usual one lands a quarter of a zone away;
// when read so it lies in the zone, the reason names both and the width, else it asks
// whether the axes are swapped.
TReason TPointConverter::BeyondZone(int32_t zone, bool north, double easting, double northing) {
    const TZoneWidth width = conversion_.width;
    const TSystem& system = *conversion_.from.system;
    const double own = system.plane.value_or(TPlaneRule{}).CentralEasting(width);
    if (own != GKCentralFalseEasting) {
        double lon = easting + own - GKCentralFalseEasting, lat = northing;
        TReason ignored;
        if (Run(PlaneLink(system, false, zone, north), lon, lat, ignored) &&
            LonWithinZone(zone, width, lon))
            return PlaneInputReason(
                TReasonCode::OtherCentralEasting,
                {std::to_string(zone), std::to_string(WidthDegrees(width)),
                 std::to_string(std::llround(own)), std::to_string(GKCentralFalseEasting)});
    }
    return PlaneInputReason(TReasonCode::AxesSwapped,
                            {std::to_string(zone), Number(MostDegreesFromCentralMeridian(width))});
}

void TPointConverter::ShowInput(const TSystemPoint& input, TConvertedValues& values) const {
    for (std::size_t i = 0; i < conversion_.to.size(); ++i)
        if (conversion_.to[i] == conversion_.from) values.outputs[i] = input;
}

// A normal height made a height above the input system's ellipsoid: the typed height
// plus the geoid's undulation where the point lies in WGS 84, less the separation of the
// two ellipsoids there, which the chain towards WGS 84 gives for the typed height (so that
// the chain's scale acts on the small difference only). False, with the reason in values,
// where a step failed.
bool TPointConverter::EllipsoidalHeight(TSystemPoint& input, TConvertedValues& values) {
    const double typed = *input.height;
    double lon = *input.lon, lat = *input.lat, wgs84Height = typed;
    TReason reason;
    if (conversion_.from.system->id != kWgs84Id)
        for (const TLeg& leg : Route(BuiltInSystems().At(kWgs84Id)))
            if (!Run(*leg.link, lon, lat, reason, &wgs84Height)) {
                Fail(values, std::move(reason), kUnnamed);
                return false;
            }
    double aboveEllipsoid = typed;
    if (!Run(GeoidLink(false), lon, lat, reason, &aboveEllipsoid)) {
        Fail(values, std::move(reason), kUnnamed);
        return false;
    }
    input.height = typed + (aboveEllipsoid - wgs84Height);
    return true;
}

// The normal height of the point of the first WGS 84 output.
void TPointConverter::NormalHeight(TConvertedValues& values) {
    for (std::size_t i = 0; i < conversion_.to.size(); ++i) {
        if (conversion_.to[i].system->id != kWgs84Id) continue;
        const TSystemPoint& point = values.outputs[i];
        if (!point.height) return;
        double lon = *point.lon, lat = *point.lat, height = *point.height;
        TReason reason;
        if (Run(GeoidLink(true), lon, lat, reason, &height))
            values.normalHeight = height;
        else
            Fail(values, std::move(reason), kUnnamed);
        return;
    }
}

// Each output's geodetic point from the input's, then its plane point; with normal heights
// the input's made ellipsoidal first, and the point's given back at the end.
void TPointConverter::ToOutputs(const TSystemPoint& typed, TConvertedValues& values) {
    if (!conversion_.normalHeights || !typed.height) return ToEachOutput(typed, values);
    TSystemPoint input = typed;
    if (!EllipsoidalHeight(input, values)) return;
    ToEachOutput(input, values);
    if (!values.Failed()) NormalHeight(values);
}

void TPointConverter::ToEachOutput(const TSystemPoint& input, TConvertedValues& values) {
    const TEndpoint& from = conversion_.from;
    for (std::size_t i = 0; i < conversion_.to.size(); ++i) {
        const TEndpoint& output = conversion_.to[i];
        TSystemPoint& point = values.outputs[i];
        if (output == from) {
            point = input;
            continue;
        }
        if (output.system == from.system) {
            point.lat = input.lat;
            point.lon = input.lon;
            point.height = input.height;
        } else if (sameSystemAs_[i]) {
            // The numbers taken, not the optional values, whose copies would wait on the
            // stores that have just set them.
            const TSystemPoint& earlier = values.outputs[*sameSystemAs_[i]];
            if (!earlier.lat || !earlier.lon) continue;
            point.lat = *earlier.lat;
            point.lon = *earlier.lon;
            point.height = earlier.height;
        } else {
            if (!towards_[i]) towards_[i] = &Route(output.system);
            if (!RunRoute(*towards_[i], input, point, values)) continue;
        }
        if (output.plane && output.system->local)
            ToLocalPlane(i, point, values);
        else if (output.plane)
            ToPlane(i, point, values);
    }
}

// The plane point in the point's own zone or the one the conversion names, which must not
// be far from the point.
void TPointConverter::ToPlane(std::size_t output, TSystemPoint& point, TConvertedValues& values) {
    const TEndpoint& endpoint = conversion_.to[output];
    const TZoneWidth width = conversion_.width;
    const int32_t zone = conversion_.zone ? *conversion_.zone : ZoneFromLon(*point.lon, width);
    const bool north = GKNorthFromLat(*point.lat);
    if (!ZoneInRange(zone, width) || !LonWithinZone(zone, width, *point.lon))
        return Fail(values, Reason(TReasonCode::OutsideZone, {std::to_string(zone)}), output);
    TLink& link = PlaneLink(*endpoint.system, true, zone, north);
    const TStep step{outputGeodetic_[output], endpoint, link.from, link.to, nullptr};
    if (listener_) listener_->BeforeStep(step);
    double x = *point.lon, y = *point.lat;
    TReason reason;
    // Set one by one in the point itself: a copy of a point just set so would wait on
    // those stores, for every point converted.
    if (Run(link, x, y, reason)) {
        point.easting = x;
        point.northing = y;
        point.zone = zone;
        point.north = north;
    }
    if (listener_) listener_->AfterStep(step, point, reason);
    if (reason.Failed()) Fail(values, std::move(reason), output);
}

bool TPointConverter::Run(TLink& link, double& x, double& y, TReason& reason, double* height) {
    if (!link.transformer)
        link.transformer =
            std::make_unique<TProjTransformer>(link.from, link.fromKind, link.to, link.toKind);
    const TTransformOutcome outcome =
        height ? link.transformer->Transform(x, y, *height) : link.transformer->Transform(x, y);
    switch (outcome.Kind()) {
        case TTransformOutcome::TKind::Done:
            return true;
        case TTransformOutcome::TKind::DefinitionRefused:
            reason = Reason(TReasonCode::DefinitionRefused);
            break;
        case TTransformOutcome::TKind::NotANumber:
            reason = Reason(TReasonCode::ResultNotANumber);
            break;
        case TTransformOutcome::TKind::LibraryFailed:
            reason = Reason(TReasonCode::TransformFailed, {outcome.Reason()});
            break;
    }
    return false;
}

// The first reason stays; one about an output's plane names it where the conversion
// names its outputs.
void TPointConverter::Fail(TConvertedValues& values, TReason reason, std::size_t output) const {
    if (values.Failed()) return;
    if (output != kUnnamed && conversion_.namesOutputs) {
        reason.subject = conversion_.to[output].Word();
        reason.subjectIsOutput = true;
    }
    values.reason = std::move(reason);
}

TReason TPointConverter::PlaneInputReason(TReasonCode code,
                                          std::vector<std::string> arguments) const {
    TReason reason = Reason(code, std::move(arguments));
    if (conversion_.from.system->planeNamedInReasons) reason.subject = conversion_.from.Word();
    return reason;
}

// The legs from the input's system to another: a user datum's own shift to its base,
// the pair of the two systems (or bases), and the other datum's shift from its base.
const std::vector<TPointConverter::TLeg>& TPointConverter::Route(const TSystemPtr& to) {
    std::vector<TLeg>& route = routes_[to.get()];
    if (!route.empty()) return route;
    const TSystemPtr& from = conversion_.from.system;
    const TSystemPtr& start = from->datum ? from->datum->base : from;
    const TSystemPtr& end = to->datum ? to->datum->base : to;
    if (from->datum)
        route.push_back(
            {&DatumLink(*from, true), &GeodeticEndpoint(from), &GeodeticEndpoint(start)});
    if (start != end)
        route.push_back(
            {&PairLink(*start, *end), &GeodeticEndpoint(start), &GeodeticEndpoint(end)});
    if (to->datum)
        route.push_back({&DatumLink(*to, false), &GeodeticEndpoint(end), &GeodeticEndpoint(to)});
    return route;
}

// Runs the legs, each reported: the last one's values go to the point (cleared before),
// an earlier one's to a point of its own. A route of more than one leg carries the height
// between them even for a point without one, as one pipeline would, and drops it at the
// end.
bool TPointConverter::RunRoute(const std::vector<TLeg>& route, const TSystemPoint& input,
                               TSystemPoint& point, TConvertedValues& values) {
    const bool carried = input.height || route.size() > 1;
    double lon = *input.lon, lat = *input.lat, height = input.height.value_or(0);
    for (std::size_t i = 0; i < route.size(); ++i) {
        const TLeg& leg = route[i];
        const TStep step{*leg.from, *leg.to, leg.link->from, leg.link->to,
                         leg.link->pipeline ? &*leg.link->pipeline : nullptr};
        if (listener_) listener_->BeforeStep(step);
        TReason reason;
        TSystemPoint& result = i + 1 == route.size() ? point : legPoint_;
        if (&result == &legPoint_) legPoint_.Clear();
        // Each value set from the number, not copied from the other point's just set.
        if (Run(*leg.link, lon, lat, reason, carried ? &height : nullptr)) {
            result.lat = lat;
            result.lon = lon;
            // The height that a point without one comes back with is the two
            // ellipsoids' separation, no height of the point: it is dropped.
            if (input.height) result.height = height;
        }
        if (listener_) listener_->AfterStep(step, result, reason);
        if (reason.Failed()) {
            Fail(values, std::move(reason), kUnnamed);
            return false;
        }
    }
    return true;
}

const TEndpoint& TPointConverter::GeodeticEndpoint(const TSystemPtr& system) {
    TEndpoint& endpoint = geodeticEndpoints_[system.get()];
    endpoint = {system, false};
    return endpoint;
}

TPointConverter::TLink& TPointConverter::PairLink(const TSystem& from, const TSystem& to) {
    std::unique_ptr<TLink>& slot = pairs_[{&from, &to}];
    if (!slot) {
        const TGeodeticPair pair = GeodeticPair(from, to, conversion_.shift);
        slot = std::make_unique<TLink>(TLink{
            pair.From(), pair.To(),
            pair.Frame() == TFrame::Pz9011 ? std::optional(ChainPipeline(from, to)) : std::nullopt,
            TCoordKind::Geodetic, TCoordKind::Geodetic, nullptr});
    }
    return *slot;
}

TPointConverter::TLink& TPointConverter::DatumLink(const TSystem& system, bool toBase) {
    std::unique_ptr<TLink>& slot = datums_[{&system, toBase}];
    if (!slot) {
        TDatumDefinitions definitions = DatumDefinitions(system);
        std::string& from = toBase ? definitions.datum : definitions.base;
        std::string& to = toBase ? definitions.base : definitions.datum;
        slot = std::make_unique<TLink>(TLink{std::move(from), std::move(to), std::nullopt,
                                             TCoordKind::Geodetic, TCoordKind::Geodetic, nullptr});
    }
    return *slot;
}

TPointConverter::TLink& TPointConverter::GeoidLink(bool toGeoid) {
    std::unique_ptr<TLink>& slot = toGeoid ? toGeoid_ : fromGeoid_;
    if (!slot) {
        std::string ellipsoid(ProjDefWGS84), geoid(ProjDefWGS84Egm96);
        slot = std::make_unique<TLink>(TLink{toGeoid ? ellipsoid : geoid,
                                             toGeoid ? geoid : ellipsoid, std::nullopt,
                                             TCoordKind::Geodetic, TCoordKind::Geodetic, nullptr});
    }
    return *slot;
}

// The step between a system's geodetic definition and its plane's, either way.
std::unique_ptr<TPointConverter::TLink> TPointConverter::PlaneStep(std::string geodetic,
                                                                   std::string plane,
                                                                   bool toPlane) {
    if (toPlane)
        return std::make_unique<TLink>(TLink{std::move(geodetic), std::move(plane), std::nullopt,
                                             TCoordKind::Geodetic, TCoordKind::Projected, nullptr});
    return std::make_unique<TLink>(TLink{std::move(plane), std::move(geodetic), std::nullopt,
                                         TCoordKind::Projected, TCoordKind::Geodetic, nullptr});
}

TPointConverter::TLink& TPointConverter::PlaneLink(const TSystem& system, bool toPlane,
                                                   int32_t zone, bool north) {
    const std::size_t zones = static_cast<std::size_t>(ZoneCount(conversion_.width)) + 1;
    std::vector<std::unique_ptr<TLink>>& slots = planes_[&system];
    if (slots.empty()) slots.resize(4 * zones);
    std::unique_ptr<TLink>& slot = slots[(toPlane * 2 + north) * zones + zone];
    if (!slot) {
        std::string geodetic = OwnDefinition(system, conversion_.shift);
        std::string plane = PlaneDefinition(system, zone, conversion_.width, north);
        slot = PlaneStep(std::move(geodetic), std::move(plane), toPlane);
    }
    return *slot;
}

// Why a user's plane point lies too far from its plane's central meridian, if it does: as
// a Gauss-Kruger plane's, such a point was typed with its axes swapped.
TReason TPointConverter::WithinLocalReach(const TLocalPlane& local, double lon) const {
    const double most = MostDegreesFromCentralMeridian(local.key ? local.width : TZoneWidth::Six);
    const double off = std::remainder(lon - local.centralMeridian, 360.0);
    if (std::abs(off) <= most) return {};
    return PlaneInputReason(TReasonCode::LocalAxesSwapped, {Number(most)});
}

// A user's plane point to its geodetic point: through the key to the key's base plane and
// from there, or by the inverse of its projection.
void TPointConverter::FromLocalPlane(const TSystemPoint& given, TConvertedValues& values) {
    const TSystem& system = *conversion_.from.system;
    TSystemPoint input = given;
    double x = *input.easting, y = *input.northing;
    TReason reason;
    const TEndpoint* from = &fromPlane_;
    if (system.local->key) {
        TEndpoint& base = keyBases_[&system];
        base = {system.local->base, true};
        const std::string& key = keyTexts_[&system] = system.local->key->ProjAffine();
        const TStep step{fromPlane_, base, key, noDefinition_, nullptr};
        if (listener_) listener_->BeforeStep(step);
        TSystemPoint onBase;
        if (RunKey(system, false, x, y, reason)) onBase.easting = x, onBase.northing = y;
        onBase.zone = system.local->zone;
        onBase.north = system.local->north;
        if (listener_) listener_->AfterStep(step, onBase, reason);
        if (reason.Failed()) return Fail(values, std::move(reason), kUnnamed);
        from = &base;
    }
    TLink& inverse = LocalLink(system, false);
    const TStep step{*from, fromGeodetic_, inverse.from, inverse.to, nullptr};
    if (listener_) listener_->BeforeStep(step);
    if (Run(inverse, x, y, reason)) {
        input.lon = x, input.lat = y;
        reason = WithinLocalReach(*system.local, x);
    }
    if (listener_) listener_->AfterStep(step, input, reason);
    if (reason.Failed()) return Fail(values, std::move(reason), kUnnamed);
    ToOutputs(input, values);
}

// A geodetic point of a user's system to its plane: its projection, or the key's base
// plane and the key.
void TPointConverter::ToLocalPlane(std::size_t output, TSystemPoint& point,
                                   TConvertedValues& values) {
    const TEndpoint& endpoint = conversion_.to[output];
    const TSystem& system = *endpoint.system;
    TLink& link = LocalLink(system, true);
    const TEndpoint* to = &endpoint;
    if (system.local->key) {
        TEndpoint& base = keyBases_[&system];
        base = {system.local->base, true};
        to = &base;
    }
    const TStep step{outputGeodetic_[output], *to, link.from, link.to, nullptr};
    if (listener_) listener_->BeforeStep(step);
    double x = *point.lon, y = *point.lat;
    TSystemPoint result = point;
    TReason reason;
    if (Run(link, x, y, reason)) result.easting = x, result.northing = y;
    if (system.local->key) result.zone = system.local->zone, result.north = system.local->north;
    if (listener_) listener_->AfterStep(step, result, reason);
    if (!reason.Failed() && system.local->key) {
        const std::string& key = keyTexts_[&system] = system.local->key->ProjAffine();
        const TStep keyStep{*to, endpoint, noDefinition_, key, nullptr};
        if (listener_) listener_->BeforeStep(keyStep);
        result.zone.reset();
        result.north.reset();
        if (RunKey(system, true, x, y, reason)) result.easting = x, result.northing = y;
        if (listener_) listener_->AfterStep(keyStep, result, reason);
    }
    if (reason.Failed()) return Fail(values, std::move(reason), output);
    point = result;
}

bool TPointConverter::RunKey(const TSystem& system, bool forward, double& x, double& y,
                             TReason& reason) const {
    const TPlaneKey& key = *system.local->key;
    const std::array<double, 2> value = forward ? key.Forward(x, y) : key.Inverse(x, y);
    if (!std::isfinite(value[0]) || !std::isfinite(value[1])) {
        reason = Reason(TReasonCode::ResultNotANumber);
        return false;
    }
    x = value[0];
    y = value[1];
    return true;
}

TPointConverter::TLink& TPointConverter::LocalLink(const TSystem& system, bool toPlane) {
    std::unique_ptr<TLink>& slot = locals_[{&system, toPlane}];
    if (!slot) {
        const TLocalPlane& local = *system.local;
        std::string geodetic = OwnDefinition(system, conversion_.shift);
        std::string plane = local.key
                                ? PlaneDefinition(*local.base, local.zone, local.width, local.north)
                                : local.projection;
        slot = PlaneStep(std::move(geodetic), std::move(plane), toPlane);
    }
    return *slot;
}
