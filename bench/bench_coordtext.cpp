// Angle and number reading: a typical typed angle, and a pasted megabyte that must not
// freeze the window. Number writing: the six numbers of a batch row.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "FloatFormat.h"
#include "u_CoordFromStr.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

void BM_CoordFromStrDMS(benchmark::State& state) {
    const std::string text =
        "55\xB0"
        "45'30.5''N";
    for (auto _ : state) {
        double value;
        benchmark::DoNotOptimize(CoordFromStr(text, true, value));
        benchmark::DoNotOptimize(value);
    }
}

// Rows of random points in Russia as sk42batch writes them from WGS84: two pairs of degrees
// (longitudes of two and three digits), then an easting of seven or eight digits and a
// northing of seven; varied as in a file, so that no branch learns one number.
void BM_AppendFixed8Rows(benchmark::State& state) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> lat(41.2, 77.7), lon(19.6, 180), metres(0, 500000);
    std::vector<double> numbers;
    for (int i = 0; i < 4096; ++i) {
        const double la = lat(random), lo = lon(random);
        const double zone = std::floor(lo / 6) + 1;
        numbers.insert(numbers.end(), {la, lo, la + 1e-4, lo - 1e-3,
                                       zone * 1e6 + 250000 + metres(random), la * 111000});
    }
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (double number : numbers) AppendFixed8(out, number, '.');
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * numbers.size()));
}

void BM_StrToFloatAutoPlane(benchmark::State& state) {
    const std::string text = "7412345.5";
    for (auto _ : state) benchmark::DoNotOptimize(StrToFloatAuto(text));
}

// A page of angles, words and marks, pasted into one field.
std::string PastedMegabyte() {
    const std::string pieces[] = {"55\xB0", "45'", "30.5''", " N ",          "-",        ",",
                                  "  ",     ". ",  "text ",  "\xF1. \xF8. ", "1,234.5 ", "e"};
    std::mt19937 random(1);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string text;
    while (text.size() < kMegabyte) text += pieces[pick(random)];
    text.resize(kMegabyte);
    return text;
}

void BM_CoordFromStrPastedMegabyte(benchmark::State& state) {
    const std::string text = PastedMegabyte();
    for (auto _ : state) {
        double value;
        benchmark::DoNotOptimize(CoordFromStr(text, true, value));
    }
}

void BM_CoordFromStrMegabyteOfBlanksAndDigits(benchmark::State& state) {
    std::string text(kMegabyte, ' ');
    for (std::size_t i = 0; i < text.size(); i += 7) text[i] = '5';
    for (auto _ : state) {
        double value;
        benchmark::DoNotOptimize(CoordFromStr(text, false, value));
    }
}

void BM_Cp1251FromUtf16PastedMegabyte(benchmark::State& state) {
    const std::u16string text(kMegabyte, u'\u0441');
    for (auto _ : state) benchmark::DoNotOptimize(Cp1251FromUtf16(text));
}

BENCHMARK(BM_CoordFromStrDMS)->Repetitions(9)->ReportAggregatesOnly();
BENCHMARK(BM_StrToFloatAutoPlane)->Repetitions(9)->ReportAggregatesOnly();
BENCHMARK(BM_AppendFixed8Rows)->Repetitions(9)->ReportAggregatesOnly();
BENCHMARK(BM_CoordFromStrPastedMegabyte)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK(BM_CoordFromStrMegabyteOfBlanksAndDigits)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK(BM_Cp1251FromUtf16PastedMegabyte)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace
