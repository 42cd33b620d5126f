#include "BatchRun.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "LineReader.h"

namespace {

constexpr std::size_t kChunkLines = 4096;
constexpr std::size_t kChunkBytes = 1 << 20;
constexpr unsigned kChunksPerWorker = 4;
constexpr long long kShownFailures = 20;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr int kProgressWidth = 40;

struct Chunk {
    std::string fileName;
    std::vector<long long> numbers;
    std::vector<std::string> lines;
    std::vector<bool> truncated;
    std::size_t bytes = 0;
    unsigned long long inputDone = 0;  // bytes of all regular inputs read up to here
    std::string output;
    std::vector<std::string> failures;
    long long points = 0;
    bool converted = false;
};

class Pipeline {
  public:
    Pipeline(const TBatchOptions& options, std::FILE* out, unsigned workers, bool progress,
             unsigned long long totalBytes)
        : options_(options),
          out_(out),
          progress_(progress),
          totalBytes_(totalBytes),
          maxInFlight_(workers * kChunksPerWorker) {
        for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
        writer_ = std::thread([this] { Write(); });
    }

    // Hands a full chunk to the workers, waiting while too many are in flight. False once
    // the output could not be written: reading more would be wasted.
    bool Submit(std::shared_ptr<Chunk> chunk) {
        if (writeFailed_.load(std::memory_order_acquire)) return false;
        std::unique_lock<std::mutex> lock(mutex_);
        space_.wait(lock, [this] { return inOrder_.size() < maxInFlight_; });
        inOrder_.push_back(chunk);
        work_.push_back(std::move(chunk));
        workReady_.notify_one();
        return true;
    }

    TBatchSummary Finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            reading_ = false;
        }
        workReady_.notify_all();
        converted_.notify_all();
        for (auto& worker : workers_) worker.join();
        writer_.join();
        ClearProgress();
        if (shownFailures_ < summary_.failed)
            std::fprintf(stderr, "sk42batch: %lld more lines failed\n",
                         summary_.failed - shownFailures_);
        return summary_;
    }

  private:
    void Work() {
        TBatchConverter converter(options_);
        while (true) {
            std::shared_ptr<Chunk> chunk;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                workReady_.wait(lock, [this] { return !work_.empty() || !reading_; });
                if (work_.empty()) return;
                chunk = std::move(work_.front());
                work_.pop_front();
            }
            Convert(converter, *chunk);
            std::lock_guard<std::mutex> lock(mutex_);
            chunk->converted = true;
            converted_.notify_all();
        }
    }

    static void Convert(TBatchConverter& converter, Chunk& chunk) {
        for (std::size_t i = 0; i < chunk.lines.size(); ++i) {
            const TBatchConverter::TLinePlace place{chunk.numbers[i], chunk.fileName};
            const TBatchLine result = chunk.truncated[i]
                                          ? converter.RefuseLine(place, "line too long")
                                          : converter.ConvertLine(chunk.lines[i], place);
            chunk.output += result.row;
            chunk.output += '\n';
            if (result.isPoint) ++chunk.points;
            if (!result.failure.empty())
                chunk.failures.push_back(chunk.fileName + ":" + std::to_string(chunk.numbers[i]) +
                                         ": " + result.failure);
        }
        chunk.lines.clear();
    }

    // Writes the chunks in input order as they are converted; after a failed write the
    // rest is only drained, so that the reader can stop.
    void Write() {
        WriteOut(BatchHeader(options_) + '\n');
        const auto start = std::chrono::steady_clock::now();
        auto shown = start;
        while (true) {
            std::shared_ptr<Chunk> chunk;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                converted_.wait(lock, [this] {
                    return (!inOrder_.empty() && inOrder_.front()->converted) ||
                           (inOrder_.empty() && !reading_);
                });
                if (inOrder_.empty()) return;
                chunk = std::move(inOrder_.front());
                inOrder_.pop_front();
            }
            space_.notify_one();
            if (!WriteOut(chunk->output)) continue;
            Report(*chunk);
            const auto now = std::chrono::steady_clock::now();
            if (progress_ && now - shown >= kProgressInterval) {
                shown = now;
                ShowProgress(*chunk, std::chrono::duration<double>(now - start).count());
            }
        }
    }

    bool WriteOut(const std::string& text) {
        if (writeFailed_.load(std::memory_order_relaxed)) return false;
        if (std::fwrite(text.data(), 1, text.size(), out_) == text.size()) return true;
        summary_.writeError = std::strerror(errno);
        writeFailed_.store(true, std::memory_order_release);
        return false;
    }

    void Report(const Chunk& chunk) {
        summary_.points += chunk.points;
        summary_.failed += static_cast<long long>(chunk.failures.size());
        if (!chunk.failures.empty() && shownFailures_ < kShownFailures) ClearProgress();
        for (const auto& failure : chunk.failures) {
            if (shownFailures_ == kShownFailures) break;
            std::fprintf(stderr, "%s\n", failure.c_str());
            ++shownFailures_;
        }
    }

    void ShowProgress(const Chunk& chunk, double seconds) {
        const double percent = totalBytes_ ? 100.0 * chunk.inputDone / totalBytes_ : 100.0;
        std::fprintf(stderr, "\r%5.1f%%  %.0f points/s   ", percent,
                     seconds > 0 ? summary_.points / seconds : 0.0);
        std::fflush(stderr);
        progressShown_ = true;
    }

    // A failure line never shares its line with the progress.
    void ClearProgress() {
        if (!progressShown_) return;
        std::fprintf(stderr, "\r%*s\r", kProgressWidth, "");
        progressShown_ = false;
    }

    const TBatchOptions options_;
    std::FILE* const out_;
    const bool progress_;
    const unsigned long long totalBytes_;
    const std::size_t maxInFlight_;

    std::mutex mutex_;
    std::condition_variable workReady_, converted_, space_;
    std::deque<std::shared_ptr<Chunk>> work_, inOrder_;
    bool reading_ = true;

    std::vector<std::thread> workers_;
    std::thread writer_;
    std::atomic<bool> writeFailed_ = false;
    TBatchSummary summary_;  // written by the writer thread only
    long long shownFailures_ = 0;
    bool progressShown_ = false;
};

}  // namespace

TBatchSummary RunBatch(const TBatchOptions& options, const std::vector<TBatchInput>& inputs,
                       std::FILE* out, unsigned workers, bool progress) {
    unsigned long long totalBytes = 0;
    for (const auto& input : inputs) totalBytes += input.size;
    Pipeline pipeline(options, out, workers, progress, totalBytes);
    std::string readError;
    bool writing = true;
    unsigned long long doneBefore = 0;
    for (const auto& input : inputs) {
        TLineReader reader(input.file);
        auto chunk = std::make_shared<Chunk>();
        chunk->fileName = input.name;
        std::string line;
        bool truncated;
        for (long long number = 1; writing && reader.Next(line, truncated); ++number) {
            chunk->bytes += line.size();
            chunk->numbers.push_back(number);
            chunk->lines.push_back(std::move(line));
            chunk->truncated.push_back(truncated);
            if (chunk->lines.size() == kChunkLines || chunk->bytes >= kChunkBytes) {
                chunk->inputDone = doneBefore + reader.BytesRead();
                writing = pipeline.Submit(std::exchange(chunk, std::make_shared<Chunk>()));
                chunk->fileName = input.name;
            }
        }
        doneBefore += input.size;
        chunk->inputDone = doneBefore;
        if (writing && !chunk->lines.empty()) writing = pipeline.Submit(std::move(chunk));
        if (!reader.Error().empty()) {
            readError = input.name + ": " + reader.Error();
            break;
        }
        if (!writing) break;
    }
    TBatchSummary summary = pipeline.Finish();
    summary.readError = readError;
    return summary;
}
