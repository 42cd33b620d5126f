/*
 * Builds a similarity key from scale and rotation and applies a key's matrix about its two
 * origins: forward directly, backward through the determinant. AffineTerms folds the origins into
 * offsets, which ProjAffine prints for PROJ.
 */
#include "PlaneKey.h"

#include <charconv>
#include <cmath>

namespace {

std::string Number(double value) {
    char text[32];
    // to_chars without a precision writes the shortest text that reads back as the same double.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

TPlaneKey TPlaneKey::Similarity(std::array<double, 2> origin, std::array<double, 2> localOrigin,
                                double scale, double rotation) {
    TPlaneKey key;
    key.origin = origin;
    key.localOrigin = localOrigin;
    // For scale 2 and rotation pi/2, p is about 0 and q is 2: the matrix {0, -2, 2, 0} takes a
    // step of 1 m east to 2 m north.
    const double p = scale * std::cos(rotation), q = scale * std::sin(rotation);
    key.matrix = {p, -q, q, p};
    return key;
}

double TPlaneKey::Scale() const {
    // a = m cos t and c = m sin t, so their hypotenuse is m.
    if (model == TKeyModel::Similarity) return std::hypot(matrix[0], matrix[2]);
    return std::sqrt(std::abs(matrix[0] * matrix[3] - matrix[1] * matrix[2]));
}

double TPlaneKey::Rotation() const { return std::atan2(matrix[2], matrix[0]); }

std::array<double, 2> TPlaneKey::Forward(double easting, double northing) const {
    const double dE = easting - origin[0], dN = northing - origin[1];
    return {localOrigin[0] + matrix[0] * dE + matrix[1] * dN,
            localOrigin[1] + matrix[2] * dE + matrix[3] * dN};
}

std::array<double, 2> TPlaneKey::Inverse(double easting, double northing) const {
    const double de = easting - localOrigin[0], dn = northing - localOrigin[1];
    const double det = matrix[0] * matrix[3] - matrix[1] * matrix[2];
    return {origin[0] + (matrix[3] * de - matrix[1] * dn) / det,
            origin[1] + (-matrix[2] * de + matrix[0] * dn) / det};
}

std::array<double, 6> TPlaneKey::AffineTerms() const {
    // Expanding e = e0 + a (E - E0) + b (N - N0) leaves the constant e0 - a E0 - b N0; n likewise.
    const double xoff = localOrigin[0] - matrix[0] * origin[0] - matrix[1] * origin[1];
    const double yoff = localOrigin[1] - matrix[2] * origin[0] - matrix[3] * origin[1];
    return {xoff, yoff, matrix[0], matrix[1], matrix[2], matrix[3]};
}

std::string TPlaneKey::ProjAffine() const {
    const std::array<double, 6> terms = AffineTerms();
    return "+proj=affine +xoff=" + Number(terms[0]) + " +yoff=" + Number(terms[1]) +
           " +s11=" + Number(terms[2]) + " +s12=" + Number(terms[3]) + " +s21=" + Number(terms[4]) +
           " +s22=" + Number(terms[5]);
}
