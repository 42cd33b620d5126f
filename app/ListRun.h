// A job run for the lists-and-files window on a thread of its own, so that the window
// stays responsive: what the run's observer hears reaches the window through queued
// calls (its progress at most every tenth of a second), and Cancel stops the run within
// a block of rows.
#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "Run.h"

class TListRun : public QObject {
    Q_OBJECT

  public:
    explicit TListRun(QObject* parent = nullptr) : QObject(parent) {}
    // A run still going is cancelled and waited for.
    ~TListRun() override;

    // Starts the job over the inputs into the sink; false while another run is going.
    bool Start(const TJob& job, std::vector<TRunInput> inputs, std::shared_ptr<TByteSink> sink);
    void Cancel() { cancelled_.store(true); }
    bool Running() const { return thread_.joinable(); }

  signals:
    // seconds: since the run began.
    void Progressed(const TRunProgress& progress, double seconds);
    // The run is over (completed, cancelled or failed); the thread is joined.
    void Finished(const TRunSummary& summary, std::shared_ptr<TByteSink> sink);

  private:
    std::thread thread_;
    std::atomic<bool> cancelled_ = false;
};
