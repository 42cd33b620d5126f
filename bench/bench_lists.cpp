// The lists-and-files window's job over a file, offscreen: the wall time of converting it
// into the results table and of saving it as CSV (what sk42batch does with the same
// choices), and the longest pause of the window's event loop meanwhile, seen as the
// longest gap between the ticks of a timer that asks to run every millisecond, and the
// process's peak memory once the results table holds every row. Run by lists_window.sh
// beside sk42batch.
// Usage: bench_lists POINTS.txt OUT.csv
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <charconv>
#include <cstdio>
#include <string>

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
    const bool converted = Time(
        lists, [&] { return lists.Convert(); }, convert, convertPause);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    if (!converted || !Time(
                          lists, [&] { return lists.SaveAs(QString::fromLocal8Bit(argv[2])); },
                          save, savePause)) {
        std::fprintf(stderr, "%s\n", lists.ui.lblStatus->text().toLocal8Bit().constData());
        return 1;
    }
    // The window's process runs in the user's locale: numbers written with a point.
    const auto fixed = [](double value, int decimals) {
        char text[32];
        return std::string(
            text,
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
    };
    std::printf("convert %s s, longest pause %s ms\nsave %s s, longest pause %s ms\n",
                fixed(convert, 3).c_str(), fixed(convertPause, 1).c_str(), fixed(save, 3).c_str(),
                fixed(savePause, 1).c_str());
    std::printf("memory %ld kB peak, %d rows\n", usage.ru_maxrss, lists.Results().rowCount());
    return 0;
}
