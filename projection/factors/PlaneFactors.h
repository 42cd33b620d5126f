// The meridian convergence of a plane at a point, from PROJ's own factors of the
// projection.
#pragma once

#include <string>

// The angle from true north to grid north at a point (degrees, positive where grid north
// lies east of true north: east of the central meridian in the northern hemisphere) of a
// projection definition ("+proj=tmerc ..."); lon and lat are degrees on its ellipsoid.
// False, and degrees untouched, when PROJ refuses the definition or the point.
bool MeridianConvergence(const std::string& planeDef, double lon, double lat, double& degrees);
