// The floor for sk42batch from WGS84: the same PROJ operations that the classic library
// builds for it, made once, with nothing else. Reads "lat;lon" lines from standard input
// with from_chars, transforms WGS84 to SK-42 and SK-42 to the point's Gauss-Kruger zone
// (through degrees, as the program's transforms hand their results on), and writes the
// header and the rows of sk42batch, line numbers included, with to_chars. No checks:
// it is only a yardstick, run beside sk42batch by batch_floor.sh and batch_vs_cs2cs.sh.
#include <proj.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kZones = 60;
// The program's factors, at extended precision, each product rounded to double once.
constexpr long double kRadiansPerDegree = 0.0174532925199432958L;
constexpr long double kDegreesPerRadian = 57.29577951308232L;
constexpr const char* kHeader =
    "line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_easting;gk_northing;status\n";

double Radians(double degrees) { return static_cast<double>(degrees * kRadiansPerDegree); }
double Degrees(double radians) { return static_cast<double>(radians * kDegreesPerRadian); }

// What pj_transform runs for the two definitions: geocentric, the inverse of SK-42's
// shift to WGS84, geodetic on the Krassowsky ellipsoid.
constexpr const char* kDatumStep =
    "+proj=pipeline +step +proj=cart +a=6378137 +rf=298.257223563 +step +inv +proj=helmert "
    "+x=23.92 +y=-141.27 +z=-80.9 +rx=-0 +ry=0.35 +rz=0.82 +s=-0.12 "
    "+convention=position_vector +step +inv +proj=cart +a=6378245 +rf=298.3";

// Eight decimals, correctly rounded. sk42batch rounds half up at the ninth decimal of
// 18 significant digits, so in about one row in 200 one of its numbers ends one unit
// higher.
char* Fixed8(char* out, double value) {
    out = std::to_chars(out, out + 64, value, std::chars_format::fixed, 8).ptr;
    *out = ';';
    return out + 1;
}

}  // namespace

int main() {
    PJ_CONTEXT* context = proj_context_create();
    PJ* datum = proj_create(context, kDatumStep);
    std::array<PJ*, kZones + 1> zones{};
    for (int zone = 1; zone <= kZones; ++zone) {
        const std::string definition =
            "+proj=tmerc +lat_0=0 +lon_0=" + std::to_string(zone * 6 - 3 - (zone > 30 ? 360 : 0)) +
            " +k=1 +x_0=" + std::to_string(zone * 1000000 + 500000) +
            " +y_0=0 +ellps=krass +units=m +no_defs";
        zones[zone] = proj_create(context, definition.c_str());
    }
    if (!datum || !zones[1]) return 2;

    static char input[1 << 16], output[1 << 16];
    std::setvbuf(stdin, input, _IOFBF, sizeof input);
    std::setvbuf(stdout, output, _IOFBF, sizeof output);
    std::fputs(kHeader, stdout);
    char line[256];
    for (long long number = 1; std::fgets(line, sizeof line, stdin); ++number) {
        const char* end = line + std::strlen(line);
        double lat = 0, lon = 0;
        const char* next = std::from_chars(line, end, lat).ptr;
        std::from_chars(next + 1, end, lon);
        const PJ_COORD c = proj_trans(datum, PJ_FWD, proj_coord(Radians(lon), Radians(lat), 0, 0));
        const double skLon = Degrees(c.lp.lam), skLat = Degrees(c.lp.phi);
        const int zone = static_cast<int>(std::floor(skLon / 6)) + 1;
        const PJ_COORD xy =
            proj_trans(zones[zone], PJ_FWD, proj_coord(Radians(skLon), Radians(skLat), 0, 0));
        char row[256];
        char* out = std::to_chars(row, row + 24, number).ptr;
        *out++ = ';';
        out = Fixed8(out, lat);
        out = Fixed8(out, lon);
        out = Fixed8(out, skLat);
        out = Fixed8(out, skLon);
        out = std::to_chars(out, out + 4, zone).ptr;
        out = std::strcpy(out, ";1;") + 3;
        out = Fixed8(out, xy.xy.x);
        out = Fixed8(out, xy.xy.y);
        std::memcpy(out, "ok\n", 3);
        std::fwrite(row, 1, out + 3 - row, stdout);
    }
    return 0;
}
