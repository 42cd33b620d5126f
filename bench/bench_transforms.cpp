// Warm cost of one press's transforms: each call makes and frees its two projection
// objects, as the window does.
#include <benchmark/benchmark.h>

#include "Proj4.h"

namespace {

void LoadOnce() { LoadProjLibrary(ProjLibFileName, true); }

void BM_WGS84ToSK42(benchmark::State& state) {
    LoadOnce();
    for (auto _ : state) {
        double lon = 37.62, lat = 55.75;
        benchmark::DoNotOptimize(WGS84ToSK42(lon, lat));
        benchmark::DoNotOptimize(lon);
    }
}

void BM_SK42ToWGS84(benchmark::State& state) {
    LoadOnce();
    for (auto _ : state) {
        double lon = 37.62, lat = 55.75;
        benchmark::DoNotOptimize(SK42ToWGS84(lon, lat));
        benchmark::DoNotOptimize(lon);
    }
}

void BM_SK42ToGK(benchmark::State& state) {
    LoadOnce();
    for (auto _ : state) {
        double x = 0, y = 0;
        benchmark::DoNotOptimize(SK42ToGK(37.62, 55.75, x, y));
        benchmark::DoNotOptimize(x);
    }
}

void BM_GKToSK42(benchmark::State& state) {
    LoadOnce();
    for (auto _ : state) {
        double lon = 0, lat = 0;
        benchmark::DoNotOptimize(GKToSK42(7, true, 7412345.5, 6182345.25, lon, lat));
        benchmark::DoNotOptimize(lon);
    }
}

BENCHMARK(BM_WGS84ToSK42)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();
BENCHMARK(BM_SK42ToWGS84)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();
BENCHMARK(BM_SK42ToGK)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();
BENCHMARK(BM_GKToSK42)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

}  // namespace
