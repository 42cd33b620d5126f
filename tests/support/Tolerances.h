// The tolerances of the tests, in real units. A degree of latitude is 111 km, so a
// nanodegree is 0.1 mm on the ground: a datum fault of centimetres is never hidden.
#pragma once

inline constexpr double kNanoDegree = 1e-9;
inline constexpr double kMillimetre = 1e-3;
inline constexpr double kMicrometre = 1e-6;
// For a metre figure from a linear approximation, such as 110574 m to a degree.
inline constexpr double kCentimetre = 1e-2;
// Eight decimals are written, so a degree text lies within 5e-9 of its value.
inline constexpr double kWrittenDegree = 6e-9;
// Degrees, minutes and seconds are written to 0.0001 arc-second.
inline constexpr double kWrittenDmsDegree = 0.0001 / 3600 + kWrittenDegree;
// There and back through the datum shift: the height is dropped between the two steps,
// as PROJ's own cs2cs does, which leaves up to 5 cm.
inline constexpr double kDatumRoundTrip = 5e-7;
