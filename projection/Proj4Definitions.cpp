// The Gauss-Kruger zone and hemisphere rules and the definition texts built from them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Proj4.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "zone boundaries are computed with a 64-bit significand");

namespace {

// Floor toward minus infinity as a 32-bit integer, saturating where no integer fits.
int32_t FloorToInt32(long double value) {
    if (std::isnan(value)) return 0;
    long double floored = std::floor(value);
    if (floored <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (floored >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(floored);
}

// 32-bit two's-complement arithmetic, wrapping as the machine does, for zone numbers
// whose range nobody tested.
int32_t WrapToInt32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// Zones 1 to 30 lie east of Greenwich, 31 to 60 west of it.
constexpr int32_t kEasternZones = 30;

// floor(value / 6) for 0 <= value < kQuickSixthsBelow, exactly, in doubles: the quotient
// can round up to an integer only from below it, which the exact product q * 6 shows.
// The same as the 64-bit quotient's floor, which is exact there, without its x87 rounding
// mode switch, slow beside the long double arithmetic around it, for every point.
constexpr double kQuickSixthsBelow = 1e6;
int32_t FloorOfSixths(double value) {
    const double q = std::floor(value / 6);
    return static_cast<int32_t>(q * 6 > value ? q - 1 : q);
}

}  // namespace

int32_t GKZoneFromLon(double lon) {
    if (lon >= 0 && lon < kQuickSixthsBelow) return FloorOfSixths(lon) + 1;
    if (lon >= 0) return WrapToInt32(int64_t{FloorToInt32(static_cast<long double>(lon) / 6)} + 1);
    // Just below 0, lon + 180 can round to 180; such a longitude still lies in zone 60.
    int32_t zone =
        WrapToInt32(int64_t{FloorToInt32((static_cast<long double>(lon) + 180) / 6)} + 31);
    return std::min(zone, GKMaxZone);
}

bool GKNorthFromLat(double lat) { return lat > 0; }

int32_t GKCentralMeridian(int32_t zone) {
    const int32_t centralMeridian = WrapToInt32(int64_t{6} * zone - 3);
    return zone > kEasternZones ? WrapToInt32(int64_t{centralMeridian} - 360) : centralMeridian;
}

std::string MakeGKProjDef(int32_t zone, bool north) {
    const int32_t fields[] = {
        GKCentralMeridian(zone),
        WrapToInt32(int64_t{zone} * GKMetresPerZoneDigit + GKCentralFalseEasting),
        north ? 0 : GKSouthernFalseNorthing};
    std::string text;
    std::string_view format = ProjDefGKFormat;
    for (int32_t field : fields) {
        std::size_t at = format.find("%d");
        text.append(format.substr(0, at)).append(std::to_string(field));
        format.remove_prefix(at + 2);
    }
    return text.append(format);
}

std::string GetGKProjDef(double lon, double lat) {
    return MakeGKProjDef(GKZoneFromLon(lon), GKNorthFromLat(lat));
}
