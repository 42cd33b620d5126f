// The definition lines that the transcript writes before each transform, as a reader of
// the log sees them: written out here, never taken from the definitions they check.
#pragma once

#include <string>

inline const std::string kWGS84Line = ">+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs";
inline const std::string kSK42Line =
    ">+proj=longlat +ellps=krass +towgs84=23.92,-141.27,-80.9,-0,0.35,0.82,-0.12 +no_defs";

// The northern Gauss-Kruger line of a zone east of Greenwich (1 to 30).
inline std::string GKLine(int zone) {
    return ">+proj=tmerc +lat_0=0 +lon_0=" + std::to_string(zone * 6 - 3) +
           " +k=1 +x_0=" + std::to_string(zone * 1000000 + 500000) +
           " +y_0=0 +ellps=krass +units=m +no_defs";
}
