// The meridian convergence of a zone's plane: the angle from true north to grid north at a
// point, from the engine's own projection, so that the sheet card and sk42batch's columns
// give the same number.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Proj4.h"
#include "Systems.h"

// Degrees, positive where grid north lies east of true north (east of the central
// meridian in the northern hemisphere), at a geodetic point (degrees) of the system on the
// plane of the zone of the width; false where the projection library could not project.
bool MeridianConvergence(const TSystem& system, TZoneWidth width, int32_t zone, bool north,
                         double lon, double lat, double& degrees);

// The same for many points on one thread: each plane's projection is made once and kept
// while the meter lives, which the projection library must outlive loaded.
class TConvergenceMeter {
  public:
    bool Convergence(const TSystem& system, TZoneWidth width, int32_t zone, bool north, double lon,
                     double lat, double& degrees);

  private:
    std::map<std::pair<std::string, std::string>, std::unique_ptr<TProjTransformer>> planes_;
};
