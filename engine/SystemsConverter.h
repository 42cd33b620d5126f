// The conversions of sk42batch beyond the window's: from any input system to the WGS84
// columns and to every system of --to, each value from the input point itself, between
// SK-42 and WGS84 with the run's shift, between any other two along the chain through
// PZ-90.11; planes in 6- or 3-degree zones. One per thread: it keeps its transformations.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "BatchOptions.h"
#include "BatchWriters.h"
#include "Proj4.h"

// One transform of a point's conversion; a failure keeps the first reason in the
// point's status.
bool TransformNotingFailure(const TProjTransformer& transformer, double& x, double& y,
                            TBatchPoint& point);

class TSystemsConverter {
  public:
    explicit TSystemsConverter(const TBatchOptions& options);
    ~TSystemsConverter();

    // A point of the input system, geodetic (degrees) or in its plane (metres, the
    // easting with or without zone digits); the values and any failure go to point.
    void FromGeodetic(double lon, double lat, TBatchPoint& point);
    void FromPlane(double easting, double northing, TBatchPoint& point);

  private:
    using TTransformerPtr = std::unique_ptr<TProjTransformer>;

    void ToTargets(double lon, double lat, TBatchPoint& point);
    bool ToSystem(TStateSystem to, double& lon, double& lat, TBatchPoint& point);
    void ToPlane(std::size_t target, TSystemPoint& values, TBatchPoint& point);
    TProjTransformer& Between(TStateSystem from, TStateSystem to);
    TProjTransformer& Plane(TStateSystem system, bool toPlane, int32_t zone, bool north);

    TBatchOptions options_;
    TBatchSystem source_;
    std::vector<TBatchSystem> targets_;  // --to, or SK-42 and its plane
    std::string sourcePrefix_;           // "gsk2011-gk ", as reasons name the input
    // Made on first use: between two systems, and per system, direction, zone and
    // hemisphere.
    std::map<std::pair<TStateSystem, TStateSystem>, TTransformerPtr> between_;
    std::map<std::tuple<TStateSystem, bool, int32_t, bool>, TTransformerPtr> planes_;
    // The ones every point takes, found without a search: from the input to each system,
    // and per target, hemisphere and zone to its plane.
    std::array<TProjTransformer*, 5> towards_{};
    std::vector<std::array<std::array<TProjTransformer*, 121>, 2>> toPlane_;
};
