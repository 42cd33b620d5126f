#include "ListRun.h"

#include <QMetaObject>
#include <QThread>
#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// Hands the run's progress to the window's thread, not more often than it can show it.
class TQueuedObserver : public TRunObserver {
  public:
    TQueuedObserver(TListRun& run, std::atomic<bool>& cancelled)
        : run_(run), cancelled_(cancelled), start_(TClock::now()) {}

    void Progress(const TRunProgress& progress) override {
        const TClock::time_point now = TClock::now();
        if (now - lastReport_ < kProgressInterval) return;
        lastReport_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        QMetaObject::invokeMethod(
            &run_, [run = &run_, progress, seconds] { emit run->Progressed(progress, seconds); },
            Qt::QueuedConnection);
    }
    bool Cancelled() override { return cancelled_.load(); }

  private:
    TListRun& run_;
    std::atomic<bool>& cancelled_;
    const TClock::time_point start_;
    TClock::time_point lastReport_{};
};

}  // namespace

TListRun::~TListRun() {
    Cancel();
    if (thread_.joinable()) thread_.join();
}

bool TListRun::Start(const TJob& job, std::vector<TRunInput> inputs,
                     std::shared_ptr<TByteSink> sink) {
    if (Running()) return false;
    cancelled_.store(false);
    thread_ = std::thread([this, job, inputs = std::move(inputs), sink] {
        TQueuedObserver observer(*this, cancelled_);
        // One core stays with the window, so that it keeps drawing while the run works.
        const unsigned cores = std::max(QThread::idealThreadCount() - 1, 1);
        const TRunSummary summary = RunJob(job, inputs, *sink, observer, cores);
        QMetaObject::invokeMethod(
            this,
            [this, summary, sink] {
                thread_.join();
                emit Finished(summary, sink);
            },
            Qt::QueuedConnection);
    });
    return true;
}
