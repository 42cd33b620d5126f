// A press of each button with a pasted megabyte in its first field, on the offscreen
// platform: a page of marks and words (refused), and a number followed by a megabyte of
// blanks (accepted, so the megabyte is echoed into the log). Target: within a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <random>

#include "frm_Main.h"

namespace {

QString PastedMegabyte() {
    const QString pieces[] = {"55\u00B045'30\" N ", "-",       ",", "  ", "text ",
                              "\u0441. \u0448. ",   "1,234.5 "};
    std::mt19937 random(7);
    QString page;
    while (page.size() < (1 << 20)) page += pieces[random() % std::size(pieces)];
    return page;
}

void BM_PressWithAPastedMegabyte(benchmark::State& state) {
    TfrmMain window;
    window.show();
    QLineEdit* first[] = {window.ui.edtLat, window.ui.edtsk42Lat, window.ui.edtGKX};
    QLineEdit* second[] = {window.ui.edtLon, window.ui.edtsk42Lon, window.ui.edtGKY};
    QPushButton* buttons[] = {window.ui.btn1, window.ui.btn3, window.ui.btn2};
    const int which = static_cast<int>(state.range(0));
    const bool accepted = state.range(1);
    const QString number = which == 2 ? "7412345.5" : "55.75";
    first[which]->setText(accepted ? number + QString(1 << 20, ' ') : PastedMegabyte());
    second[which]->setText(which == 2 ? "6182345.25" : "37.62");
    window.ui.cbbZone->setCurrentIndex(6);
    for (auto _ : state) buttons[which]->click();
}

BENCHMARK(BM_PressWithAPastedMegabyte)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"button", "accepted"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
