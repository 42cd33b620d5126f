// What the sheet card does after each press while it is open: the card of the point at a
// scale, its lines of text, and its drawing painted at the card's size. Offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "SheetCardText.h"
#include "SheetDrawing.h"

namespace {

TConvertedPoint Moscow() {
    TConvertedPoint point;
    point.lat = 55.74996354;
    point.lon = 37.62187323;
    point.zone = 7;
    return point;
}

// Arguments: the scale (4 is 1:50,000, with 16 x 19 grid lines; 8 is 1:2,000).
void BM_CardOfAPoint(benchmark::State& state) {
    const auto scale = static_cast<TSheetScale>(state.range(0));
    for (auto _ : state) {
        TSheetCard card;
        std::string reason;
        benchmark::DoNotOptimize(MakeSheetCard(Moscow(), scale, card, reason));
        benchmark::DoNotOptimize(SheetCardLines(card));
    }
}
BENCHMARK(BM_CardOfAPoint)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_DrawingPainted(benchmark::State& state) {
    TSheetCard card;
    std::string reason;
    MakeSheetCard(Moscow(), static_cast<TSheetScale>(state.range(0)), card, reason);
    QImage image(580, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintSheetScene(painter, SheetScene(card, image.size()));
    }
}
BENCHMARK(BM_DrawingPainted)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
