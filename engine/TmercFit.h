// A transverse Mercator's own parameters fitted to points known in its plane and as
// geodetic points of its datum: the central meridian, the scale on it and the false
// easting and northing (the latitude of origin 0, whose change is a false northing's), by
// nonlinear least squares (Eigen's Levenberg-Marquardt) on PROJ's own tmerc.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TTmercParameters {
    double centralMeridian = 0;  // degrees
    double scale = 1;
    double falseEasting = 0, falseNorthing = 0;  // metres
    // "+proj=tmerc +lat_0=0 +lon_0=... +k=... +x_0=... +y_0=...", each number as it reads
    // back, without the ellipsoid.
    std::string Definition() const;
};

// The projection of geodetic points (degrees) on an ellipsoid (PROJ terms, "+ellps=krass").
class TTmercProjection {
  public:
    TTmercProjection(const std::string& ellipsoid, const TTmercParameters& parameters);
    ~TTmercProjection();
    TTmercProjection(const TTmercProjection&) = delete;
    TTmercProjection& operator=(const TTmercProjection&) = delete;
    // Easting and northing in metres; non-finite values where PROJ gives none.
    std::array<double, 2> Forward(double lon, double lat) const;

  private:
    struct TState;
    std::unique_ptr<TState> state_;
};

// A point of the fit: its geodetic longitude and latitude (degrees) and its easting and
// northing in the plane (metres).
struct TTmercPoint {
    double lon = 0, lat = 0, easting = 0, northing = 0;
};

// The parameters that fit the points best, started from their mean longitude, scale 1 and
// the false origin that gives their mean; none where the minimisation fails (at least two
// points are needed, four numbers for four unknowns).
std::optional<TTmercParameters> FitTmerc(const std::string& ellipsoid,
                                         const std::vector<TTmercPoint>& points);

// The derivatives of the points' projected eastings and northings (two rows a point, in
// the points' order) by the central meridian (degrees), the scale and the false easting
// and northing, at the parameters: the fit's linearisation at its solution.
std::vector<std::array<double, 4>> TmercJacobian(const std::string& ellipsoid,
                                                 const std::vector<TTmercPoint>& points,
                                                 const TTmercParameters& parameters);
