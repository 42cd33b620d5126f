#include "MeridianConvergence.h"

#include <cmath>
#include <numbers>

namespace {

// The meridian's direction on the plane at the point, from the projection of two points
// on it 2 x 1e-4 degrees (22 m) apart: the bearing of grid north from true north is the
// meridian's bearing from grid north with its sign changed. The central difference is
// exact to far below 1e-8 degrees at this step.
constexpr double kMeridianStepDegrees = 1e-4;

double FromMeridianPoints(double southEasting, double southNorthing, double northEasting,
                          double northNorthing) {
    return -std::atan2(northEasting - southEasting, northNorthing - southNorthing) * 180 /
           std::numbers::pi;
}

// The plane carries no shift, so the system's own definition projects without one.
std::string GeodeticDefinition(const TSystem& system) { return DefinitionToPz9011(system).Text(); }

}  // namespace

bool MeridianConvergence(const TSystem& system, TZoneWidth width, int32_t zone, bool north,
                         double lon, double lat, double& degrees) {
    const std::string geodetic = GeodeticDefinition(system);
    const std::string plane = PlaneDefinition(system, zone, width, north);
    double southEasting, southNorthing, northEasting, northNorthing;
    if (!GeodeticToProjected(geodetic, plane, lon, lat - kMeridianStepDegrees, southEasting,
                             southNorthing) ||
        !GeodeticToProjected(geodetic, plane, lon, lat + kMeridianStepDegrees, northEasting,
                             northNorthing))
        return false;
    degrees = FromMeridianPoints(southEasting, southNorthing, northEasting, northNorthing);
    return true;
}

bool TConvergenceMeter::Convergence(const TSystem& system, TZoneWidth width, int32_t zone,
                                    bool north, double lon, double lat, double& degrees) {
    const std::string geodetic = GeodeticDefinition(system);
    const std::string plane = PlaneDefinition(system, zone, width, north);
    std::unique_ptr<TProjTransformer>& transformer = planes_[{geodetic, plane}];
    if (!transformer)
        transformer = std::make_unique<TProjTransformer>(geodetic, TCoordKind::Geodetic, plane,
                                                         TCoordKind::Projected);
    if (!transformer->Ready()) return false;
    double southEasting = lon, southNorthing = lat - kMeridianStepDegrees;
    double northEasting = lon, northNorthing = lat + kMeridianStepDegrees;
    if (!transformer->Transform(southEasting, southNorthing).Ok() ||
        !transformer->Transform(northEasting, northNorthing).Ok())
        return false;
    degrees = FromMeridianPoints(southEasting, southNorthing, northEasting, northNorthing);
    return true;
}
