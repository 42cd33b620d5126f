#include "MeridianConvergence.h"

#include <cmath>
#include <numbers>

#include "Proj4.h"

namespace {

// The meridian's direction on the plane at the point, from the projection of two points
// on it 2 x 1e-4 degrees (22 m) apart: the bearing of grid north from true north is the
// meridian's bearing from grid north with its sign changed. The central difference is
// exact to far below 1e-8 degrees at this step.
constexpr double kMeridianStepDegrees = 1e-4;

}  // namespace

bool MeridianConvergence(const TSystem& system, TZoneWidth width, int32_t zone, bool north,
                         double lon, double lat, double& degrees) {
    // The plane carries no shift, so the system's own definition projects without one.
    const std::string geodetic = DefinitionToPz9011(system).Text();
    const std::string plane = PlaneDefinition(system, zone, width, north);
    double southEasting, southNorthing, northEasting, northNorthing;
    if (!GeodeticToProjected(geodetic, plane, lon, lat - kMeridianStepDegrees, southEasting,
                             southNorthing) ||
        !GeodeticToProjected(geodetic, plane, lon, lat + kMeridianStepDegrees, northEasting,
                             northNorthing))
        return false;
    degrees = -std::atan2(northEasting - southEasting, northNorthing - southNorthing) * 180 /
              std::numbers::pi;
    return true;
}
