// The fit of a local system against its point count: the least squares, every point's
// left-out residual and blunder test and the parameters' standard errors, for each model,
// over 100, 1,000 and 10,000 points with centimetre noise.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "SystemFit.h"

namespace {

constexpr const char* kKrassovsky = "+ellps=krass";

// Points spread over 50 km around Moscow: SK-42 zone 7 plane points and a key's local
// ones, geocentric points and their shift, or geodetic ones and their transverse Mercator.
std::vector<TCommonPoint> Points(TFitModel model, int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> across(0, 1);
    std::normal_distribution<double> noise(0, 0.01);
    std::vector<TCommonPoint> points(static_cast<std::size_t>(count));
    const TTmercProjection msk(kKrassovsky, {38.48333, 1, 1250000, -5412900});
    for (int i = 0; i < count; ++i) {
        TCommonPoint& point = points[static_cast<std::size_t>(i)];
        point.name = "P" + std::to_string(i);
        const double lat = 55.5 + 0.45 * across(random), lon = 37.3 + 0.8 * across(random);
        if (model == TFitModel::Helmert7) {
            point.local = GeocentricOf(kKrassovsky, lat, lon, 150);
            point.known = {point.local[0] + 23.6 + noise(random),
                           point.local[1] - 140.9 + noise(random),
                           point.local[2] - 79.8 + noise(random)};
        } else if (model == TFitModel::Tmerc) {
            point.known = {lon, lat, 0};
            const auto plane = msk.Forward(lon, lat);
            point.local = {plane[0] + noise(random), plane[1] + noise(random), 0};
        } else {
            point.known = {7380000 + 50000 * across(random), 6150000 + 50000 * across(random), 0};
            point.local = {0.9999 * point.known[0] - 0.0122 * point.known[1] + noise(random),
                           0.0122 * point.known[0] + 0.9999 * point.known[1] + noise(random), 0};
        }
    }
    return points;
}

void BM_Fit(benchmark::State& state, TFitModel model) {
    const std::vector<TCommonPoint> points = Points(model, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FitSystem(model, points, kKrassovsky));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK_CAPTURE(BM_Fit, similarity, TFitModel::Similarity)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(BM_Fit, affine, TFitModel::Affine)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(BM_Fit, helmert7, TFitModel::Helmert7)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(BM_Fit, tmerc, TFitModel::Tmerc)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
