// The lists-and-files window's job over a file, offscreen: the wall time of converting it
// into the results table and of saving it as CSV (what sk42batch does with the same
// choices), and the longest pause of the window's event loop meanwhile, seen as the
// longest gap between the ticks of a timer that asks to run every millisecond. Run by
// lists_window.sh beside sk42batch.
// Usage: bench_lists POINTS.txt OUT.csv
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <cstdio>

#include "frm_Lists.h"

namespace {

// The longest gap between the ticks of a 1 ms timer while running, milliseconds.
struct TPauseWatch {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;

    TPauseWatch() {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
    }
    void Start() {
        clock.start();
        last = 0;
        longest = 0;
        timer.start();
    }
    double LongestMs() const { return static_cast<double>(longest) / 1e6; }
};

// Seconds of one run to its end, and the longest pause.
bool Time(TfrmLists& lists, const std::function<bool()>& start, double& seconds, double& pause) {
    TPauseWatch watch;
    QSignalSpy finished(&lists, &TfrmLists::RunFinished);
    QElapsedTimer clock;
    clock.start();
    watch.Start();
    if (!start()) return false;
    while (finished.count() == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    pause = watch.LongestMs();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_lists POINTS.txt OUT.csv\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TfrmLists lists;
    lists.show();
    lists.OpenFiles({QString::fromLocal8Bit(argv[1])});
    double convert = 0, convertPause = 0, save = 0, savePause = 0;
    if (!Time(
            lists, [&] { return lists.Convert(); }, convert, convertPause) ||
        !Time(
            lists, [&] { return lists.SaveAs(QString::fromLocal8Bit(argv[2])); }, save,
            savePause)) {
        std::fprintf(stderr, "%s\n", lists.ui.lblStatus->text().toLocal8Bit().constData());
        return 1;
    }
    std::printf("convert %.3f s, longest pause %.1f ms\nsave %.3f s, longest pause %.1f ms\n",
                convert, convertPause, save, savePause);
    return 0;
}
