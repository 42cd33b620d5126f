// What sk42batch shows on standard error while a job runs: the first failed lines as
// "FILE:LINE: reason", on a terminal a progress line of percent and points per second,
// and at the end how many more lines failed.
#pragma once

#include <chrono>

#include "Run.h"

class TStderrObserver : public TRunObserver {
  public:
    explicit TStderrObserver(bool showProgress);

    void Progress(const TRunProgress& progress) override;
    void Failed(const std::string& fileName, long long line, const TReason& reason) override;
    // An interrupt from here on no longer ends the run (OutlastInterrupts).
    void Placing() override;
    // After the run: clears the progress line and counts the failures not shown.
    void Finish(long long failed);

  private:
    void ClearProgress();

    const bool showProgress_;
    const std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point shown_;
    long long shownFailures_ = 0;
    bool progressShown_ = false;
};
