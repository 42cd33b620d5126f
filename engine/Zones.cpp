/*
 * Computes zones, central meridians and zone digits for both widths. Six-degree cases go to the
 * Proj4.h rules, and three-degree ones are reckoned here from WidthDegrees.
 */
#include "Zones.h"

#include <cmath>
#include <limits>

int32_t ZoneCount(TZoneWidth width) {
    return width == TZoneWidth::Six ? kSixDegreeZones : kThreeDegreeZones;
}

int WidthDegrees(TZoneWidth width) { return width == TZoneWidth::Six ? 6 : 3; }

double MostDegreesFromCentralMeridian(TZoneWidth width) {
    return width == TZoneWidth::Six ? kMostDegreesFromSixDegreeMeridian
                                    : kMostDegreesFromThreeDegreeMeridian;
}

int32_t ZoneFromLon(double lon, TZoneWidth width) {
    if (width == TZoneWidth::Six) return GKZoneFromLon(lon);
    // Counted from the western border of the zone centred on Greenwich.
    const double half = WidthDegrees(width) / 2.0;
    // The two fmod calls map any longitude into [0, 360). For example, lon -1.6 gives -0.1, then
    // 359.9, which is zone 119. Lon 1.5 gives 3.0, which is zone 1, east of the border.
    const double east = std::fmod(std::fmod(lon + half, 360.0) + 360.0, 360.0);
    const int32_t zone = static_cast<int32_t>(std::floor(east / WidthDegrees(width)));
    // Counted zone 0 is the zone centred on Greenwich, numbered 120. For example, lon 1.4 gives
    // 2.9, which falls in zone 0.
    return zone == 0 ? kThreeDegreeZones : zone;
}

int32_t CentralMeridian(int32_t zone, TZoneWidth width) {
    if (width == TZoneWidth::Six) return GKCentralMeridian(zone);
    const int32_t meridian = WidthDegrees(width) * zone;
    // Zones past 60 lie west of Greenwich. Zone 61 gives 183 - 360 = -177, and zone 120 gives 0.
    return zone > kThreeDegreeZones / 2 ? meridian - 360 : meridian;
}

int32_t ZoneDigitsOfX(double x) {
    // Flooring makes a negative X give negative digits, so X = -1 gives -1. An infinite X
    // saturates below.
    const long double digits = std::floor(x / static_cast<long double>(GKMetresPerZoneDigit));
    if (std::isnan(digits)) return 0;
    if (digits <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (digits >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(digits);
}

bool LonWithinZone(int32_t zone, TZoneWidth width, double lon) {
    const double fromMeridian = lon - CentralMeridian(zone, width);
    // Within half a turn the remainder is the difference itself: remainder, slow, is
    // needed only across the antimeridian, and every converted point is checked.
    const double wrapped =
        std::fabs(fromMeridian) <= 180 ? fromMeridian : std::remainder(fromMeridian, 360.0);
    return std::fabs(wrapped) <= MostDegreesFromCentralMeridian(width);
}

bool RoundTripHolds(double typedX, double typedY, double projectedX, double projectedY) {
    // Each axis is tested on its own, so the bound is a square box, not a distance.
    return std::fabs(projectedX - typedX) <= kRoundTripMetres &&
           std::fabs(projectedY - typedY) <= kRoundTripMetres;
}
