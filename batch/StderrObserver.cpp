/*
 * Reports a run on standard error: Failed prints up to kShownFailures lines, Progress rewrites one
 * line in place at most every 100 ms, and Finish clears that line and tells how many failures went
 * unprinted.
 */
#include "StderrObserver.h"

#include <cstdio>

#include "Process.h"

namespace {

constexpr long long kShownFailures = 20;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr int kProgressWidth = 40;

}  // namespace

TStderrObserver::TStderrObserver(bool showProgress)
    : showProgress_(showProgress), start_(std::chrono::steady_clock::now()), shown_(start_) {}

void TStderrObserver::Failed(const std::string& fileName, long long line, const TReason& reason) {
    // After 20 shown, further failures print nothing; Finish reports the difference from the total
    // it is given.
    if (shownFailures_ == kShownFailures) return;
    ClearProgress();
    std::fprintf(stderr, "%s:%lld: %s\n", fileName.c_str(), line, EnglishText(reason).c_str());
    ++shownFailures_;
}

void TStderrObserver::Progress(const TRunProgress& progress) {
    const auto now = std::chrono::steady_clock::now();
    if (!showProgress_ || now - shown_ < kProgressInterval) return;
    shown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // Example: 25 of 100 bytes done shows 25.0%; when the total is zero it shows 100%.
    const double percent =
        progress.bytesInAll ? 100.0 * progress.bytesDone / progress.bytesInAll : 100.0;
    std::fprintf(stderr, "\r%5.1f%%  %.0f points/s   ", percent,
                 seconds > 0 ? progress.points / seconds : 0.0);
    std::fflush(stderr);
    progressShown_ = true;
}

void TStderrObserver::Placing() { OutlastInterrupts(); }

void TStderrObserver::Finish(long long failed) {
    ClearProgress();
    if (shownFailures_ < failed)
        std::fprintf(stderr, "sk42batch: %lld more lines failed\n", failed - shownFailures_);
}

// A failure line never shares its line with the progress.
void TStderrObserver::ClearProgress() {
    if (!progressShown_) return;
    // Writes 40 spaces between two carriage returns, so the next text starts at the beginning of a
    // blanked line.
    std::fprintf(stderr, "\r%*s\r", kProgressWidth, "");
    progressShown_ = false;
}
