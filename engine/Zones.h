// Gauss-Kruger zones of either width: which zone a longitude lies in, where its central
// meridian is, the zone digits of an easting, and how far from the central meridian a
// point of the zone may lie. The window's six-degree rules (GKZoneFromLon and the false
// easting and northing of MakeGKProjDef) are in Proj4.h; these extend them to three
// degrees and are the only place the widths' numbers are written.
#pragma once

#include <cstdint>

#include "Proj4.h"

enum class TZoneWidth { Six, Three };

// Six-degree zones are numbered 1 to 60 (zone 1 from Greenwich eastward); three-degree
// zones 1 to 120 (zone 120 centred on Greenwich, zone 1 on 3 degrees east).
inline constexpr int32_t kSixDegreeZones = GKMaxZone, kThreeDegreeZones = 120;
inline constexpr int32_t kFirstZone = GKMinZone;

// Zones are 6 or 3 degrees wide: a plane point farther than 4 or 2 degrees from the
// central meridian was typed for another zone or with its axes swapped.
inline constexpr double kMostDegreesFromSixDegreeMeridian = 4;
inline constexpr double kMostDegreesFromThreeDegreeMeridian = 2;

// Plane coordinates projected back from their geodetic result must agree with the typed
// ones within this on both axes; numbers that are no point of the zone (a northing of
// 1e10) do not come back.
inline constexpr double kRoundTripMetres = 0.001;

int32_t ZoneCount(TZoneWidth width);
int WidthDegrees(TZoneWidth width);
double MostDegreesFromCentralMeridian(TZoneWidth width);
constexpr bool ZoneInRange(int32_t zone, TZoneWidth width) {
    return zone >= kFirstZone &&
           zone <= (width == TZoneWidth::Six ? kSixDegreeZones : kThreeDegreeZones);
}

// A list of all zones (the window's) holds them in order, the first zone at position 0.
constexpr int ZoneListIndex(int32_t zone) { return zone - kFirstZone; }
constexpr int32_t ZoneFromListIndex(int index) { return index + kFirstZone; }

// The zone of a longitude in degrees, -180 to 180: six degrees by GKZoneFromLon; three
// degrees, a border lying in the zone east of it.
int32_t ZoneFromLon(double lon, TZoneWidth width);

// The central meridian of a zone in whole degrees, less 360 west of Greenwich; the
// zone's range is not tested.
int32_t CentralMeridian(int32_t zone, TZoneWidth width);

// The zone digits of a plane easting: the integer part of X / GKMetresPerZoneDigit (0
// when X has none, negative below 0), saturating where no 32-bit integer fits.
int32_t ZoneDigitsOfX(double x);

// Whether a longitude lies within MostDegreesFromCentralMeridian of the zone's central
// meridian, around the globe.
bool LonWithinZone(int32_t zone, TZoneWidth width, double lon);

// Whether a plane point projected back agrees with the typed one within kRoundTripMetres.
bool RoundTripHolds(double typedX, double typedY, double projectedX, double projectedY);
