// A key between two planes: the similarity (shift, scale, rotation) or the affine
// transformation that takes a point of one of our planes (easting E with its zone digits,
// northing N, metres) to a local plane (easting e, northing n), about an origin:
//   e = e0 + a (E - E0) + b (N - N0)
//   n = n0 + c (E - E0) + d (N - N0)
// (E0, N0) is a point of the base plane and (e0, n0) the same point in the local plane.
// A similarity has a = d = m cos t, c = -b = m sin t: m the scale, t the rotation,
// counter-clockwise from the base plane's east axis to the local one's.
#pragma once

#include <array>
#include <string>

enum class TKeyModel { Similarity, Affine };

struct TPlaneKey {
    TKeyModel model = TKeyModel::Similarity;
    std::array<double, 2> origin{};            // E0, N0: metres of the base plane
    std::array<double, 2> localOrigin{};       // e0, n0: metres of the local plane
    std::array<double, 4> matrix{1, 0, 0, 1};  // a, b, c, d

    // A similarity of that scale and rotation (radians) about the origins.
    static TPlaneKey Similarity(std::array<double, 2> origin, std::array<double, 2> localOrigin,
                                double scale, double rotation);
    double Scale() const;     // of a similarity m; of an affine key the root of its area's
    double Rotation() const;  // radians: of a similarity t, of an affine key its east axis's

    // The local point of a base point, and back; the inverse of a key whose matrix has no
    // inverse gives non-finite values.
    std::array<double, 2> Forward(double easting, double northing) const;
    std::array<double, 2> Inverse(double easting, double northing) const;

    // The key as one affine step, base to local: e = xoff + s11 E + s12 N,
    // n = yoff + s21 E + s22 N; {xoff, yoff, s11, s12, s21, s22}, metres and factors.
    std::array<double, 6> AffineTerms() const;
    // The key as one PROJ step, "+proj=affine +xoff=... +s11=...", base to local, so that
    // cct and GDAL run the same arithmetic.
    std::string ProjAffine() const;
};
