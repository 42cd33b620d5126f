// The map sheets of one SK-42 point at all nine scales, as sk42batch --sheets writes them.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Nomenclature.h"

namespace {

void BM_SheetNamesAtAllScales(benchmark::State& state) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lat(41.2, 77.7), lon(19.6, 180);
    std::vector<std::pair<double, double>> points(1024);
    for (auto& [y, x] : points) y = lat(random), x = lon(random);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [y, x] = points[next++ % points.size()];
        for (int scale = 0; scale < SheetScaleCount; ++scale)
            benchmark::DoNotOptimize(SheetName(y, x, static_cast<TSheetScale>(scale)));
    }
}

}  // namespace

BENCHMARK(BM_SheetNamesAtAllScales)->Repetitions(9)->ReportAggregatesOnly();
