// Reading a system file up to its bound of 64 KiB: a WKT over many short lines and a
// projection line of many terms, at a quarter, a half and the whole of the bound. Time per
// byte stays the same as the text grows (linear reading); a longer text is refused at once.
#include <benchmark/benchmark.h>

#include <string>

#include "Proj4.h"
#include "SystemFile.h"

namespace {

// A file of about the given size: a WKT whose lines after its first are mostly blank.
std::string WktText(std::size_t bytes) {
    std::string text = "name: Long WKT\nbase: gsk2011\nwkt: PROJCS[\"Test MSK\",\n";
    const std::string rest =
        "GEOGCS[\"unknown\",DATUM[\"unknown\",SPHEROID[\"unknown\",6378136.5,298.2564151]],"
        "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],"
        "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"latitude_of_origin\",0],"
        "PARAMETER[\"central_meridian\",38.48333333333],PARAMETER[\"scale_factor\",1],"
        "PARAMETER[\"false_easting\",1250000],PARAMETER[\"false_northing\",-5412900.566],"
        "UNIT[\"metre\",1]]\n";
    while (text.size() + rest.size() + 3 < bytes) text += "  \n";
    return text + rest;
}

// A file of about the given size whose projection line repeats a term.
std::string ProjectionText(std::size_t bytes) {
    std::string text = "name: Long line\nbase: gsk2011\nprojection: +proj=tmerc";
    while (text.size() + 5 < bytes) text += " +k=1";
    return text + "\n";
}

void ReadText(benchmark::State& state, std::string (*make)(std::size_t)) {
    LoadProjLibrary(ProjLibFileName, true);
    const std::string text = make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ReadSystemText(text, "long.sys"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void LongWkt(benchmark::State& state) { ReadText(state, WktText); }
void LongProjectionLine(benchmark::State& state) { ReadText(state, ProjectionText); }

BENCHMARK(LongWkt)->Arg(16 << 10)->Arg(32 << 10)->Arg(64 << 10)->Arg(2 << 20);
BENCHMARK(LongProjectionLine)->Arg(16 << 10)->Arg(32 << 10)->Arg(64 << 10)->Arg(2 << 20);

}  // namespace
