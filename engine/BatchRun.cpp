#include "BatchRun.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "LineReader.h"

namespace {

constexpr std::size_t kChunkLines = 4096;
constexpr std::size_t kChunkBytes = 1 << 20;
constexpr unsigned kChunksPerWorker = 4;
constexpr long long kShownFailures = 20;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr int kProgressWidth = 40;

// A block of lines of one input, kept in one text, or of the points of a GPX file.
struct Chunk {
    struct Line {
        long long number;
        std::size_t begin, end;  // in text
        bool truncated;
    };
    std::string fileName;
    TRowLayout layout;  // of this input's fields
    std::string text;
    std::vector<Line> lines;
    std::vector<TGpxPoint> points;
    unsigned long long inputDone = 0;  // bytes of all regular inputs read up to here
    std::string output;
    std::vector<std::string> failures;
    long long pointCount = 0;
    bool converted = false;
};

class Pipeline {
  public:
    Pipeline(TBatchOptions options, std::FILE* out, unsigned workers, bool progress,
             unsigned long long totalBytes)
        : options_(std::move(options)),
          out_(out),
          progress_(progress),
          totalBytes_(totalBytes),
          maxInFlight_(workers * kChunksPerWorker) {
        // Rows leave in blocks of their own; a stream buffer would only copy them once more.
        std::setvbuf(out_, nullptr, _IONBF, 0);
        for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
        writer_ = std::thread([this] { Write(); });
    }

    // Hands a full chunk to the workers, waiting while too many are in flight. False once
    // the output could not be written: reading more would be wasted.
    bool Submit(std::shared_ptr<Chunk> chunk) {
        if (writeFailed_.load(std::memory_order_acquire)) return false;
        std::unique_lock<std::mutex> lock(mutex_);
        described_ = true;
        space_.wait(lock, [this] { return inOrder_.size() < maxInFlight_; });
        inOrder_.push_back(chunk);
        work_.push_back(std::move(chunk));
        workReady_.notify_one();
        return true;
    }

    // The kept columns' names, from the first header row before any row is submitted:
    // the output's columns, which every later input's header must give again. False, with
    // the reason, when it does not.
    bool KeepColumns(const std::vector<std::string>& names, std::string& reason) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!described_) {
            options_.keptNames = names;
            described_ = true;
        }
        if (names == options_.keptNames) return true;
        reason = "its header row's other columns are not the first input's";
        return false;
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
        summary_.keptNames = options_.keptNames;
        if (shownFailures_ < summary_.failed)
            std::fprintf(stderr, "sk42batch: %lld more lines failed\n",
                         summary_.failed - shownFailures_);
        return summary_;
    }

  private:
    // A worker's converter is made with its first block, once the columns are known.
    void Work() {
        std::optional<TBatchConverter> converter;
        while (true) {
            std::shared_ptr<Chunk> chunk;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                workReady_.wait(lock, [this] { return !work_.empty() || !reading_; });
                if (work_.empty()) return;
                chunk = std::move(work_.front());
                work_.pop_front();
                // A written block's text, whose room is already there: growing a new one
                // for every block would copy and fault its pages in again and again.
                if (!spareOutputs_.empty()) {
                    chunk->output = std::move(spareOutputs_.back());
                    spareOutputs_.pop_back();
                }
            }
            if (!converter) converter.emplace(options_);
            Convert(*converter, *chunk);
            std::lock_guard<std::mutex> lock(mutex_);
            chunk->converted = true;
            converted_.notify_all();
        }
    }

    static void Convert(TBatchConverter& converter, Chunk& chunk) {
        const std::string_view text = chunk.text;
        for (const Chunk::Line& line : chunk.lines) {
            const TLinePlace place{line.number, chunk.fileName};
            Count(chunk, line.number,
                  line.truncated
                      ? converter.RefuseLine(place, "line too long", chunk.output)
                      : converter.ConvertLine(text.substr(line.begin, line.end - line.begin), place,
                                              chunk.output, chunk.layout));
        }
        for (const TGpxPoint& point : chunk.points)
            Count(chunk, point.line,
                  converter.ConvertGpxPoint(point, {point.line, chunk.fileName}, chunk.output));
        chunk.text = std::string();
        chunk.lines = {};
        chunk.points = {};
    }

    static void Count(Chunk& chunk, long long number, const TBatchLine& result) {
        if (result.isPoint) ++chunk.pointCount;
        if (!result.failure.empty())
            chunk.failures.push_back(chunk.fileName + ":" + std::to_string(number) + ": " +
                                     result.failure);
    }

    // Writes the chunks in input order as they are converted; after a failed write the
    // rest is only drained, so that the reader can stop.
    void Write() {
        bool headerWritten = false;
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
                if (!inOrder_.empty()) {
                    chunk = std::move(inOrder_.front());
                    inOrder_.pop_front();
                }
            }
            // Once a block is converted, or the reading is over, the columns are known.
            if (!headerWritten) WriteOut(BatchHeader(options_));
            headerWritten = true;
            if (!chunk) break;
            space_.notify_one();
            std::string_view rows = chunk->output;
            // The first record of the output has no separator before it.
            if (!recordWritten_ && !rows.empty()) {
                rows.remove_prefix(BatchRecordSeparator(options_).size());
                recordWritten_ = true;
            }
            const bool written = WriteOut(rows);
            if (written) Report(*chunk);
            chunk->output.clear();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                spareOutputs_.push_back(std::move(chunk->output));
            }
            if (!written) continue;
            const auto now = std::chrono::steady_clock::now();
            if (progress_ && now - shown >= kProgressInterval) {
                shown = now;
                ShowProgress(*chunk, std::chrono::duration<double>(now - start).count());
            }
        }
        WriteOut(BatchFooter(options_));
    }

    bool WriteOut(std::string_view text) {
        if (writeFailed_.load(std::memory_order_relaxed)) return false;
        if (std::fwrite(text.data(), 1, text.size(), out_) == text.size()) return true;
        summary_.writeError = std::strerror(errno);
        writeFailed_.store(true, std::memory_order_release);
        return false;
    }

    void Report(const Chunk& chunk) {
        summary_.points += chunk.pointCount;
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

    TBatchOptions options_;  // its keptNames set before the first block
    std::FILE* const out_;
    const bool progress_;
    const unsigned long long totalBytes_;
    const std::size_t maxInFlight_;

    std::mutex mutex_;
    std::condition_variable workReady_, converted_, space_;
    std::deque<std::shared_ptr<Chunk>> work_, inOrder_;
    std::vector<std::string> spareOutputs_;  // empty texts with room, from written blocks
    bool reading_ = true;
    bool described_ = false;  // the kept columns are named

    std::vector<std::thread> workers_;
    std::thread writer_;
    std::atomic<bool> writeFailed_ = false;
    TBatchSummary summary_;  // written by the writer thread only
    long long shownFailures_ = 0;
    bool progressShown_ = false;
    bool recordWritten_ = false;
};

}  // namespace

namespace {

// The chunks of one input as they fill, each handed to the pipeline when full.
class InputChunks {
  public:
    InputChunks(Pipeline& pipeline, const TBatchInput& input, unsigned long long doneBefore)
        : pipeline_(pipeline), input_(input), doneBefore_(doneBefore) {
        Start();
    }

    Chunk& Current() { return *chunk_; }
    // Where this input's fields stand, for its chunks from now on.
    void SetLayout(const TRowLayout& layout) {
        layout_ = layout;
        chunk_->layout = layout;
    }
    bool Taking() const { return taking_; }

    // Hands the current chunk on, bytesRead into the input, and starts another.
    void Pass(unsigned long long bytesRead) {
        chunk_->inputDone = doneBefore_ + bytesRead;
        taking_ = pipeline_.Submit(std::move(chunk_));
        Start();
    }

    // Hands on what is left. False when reading should stop: the pipeline takes no
    // more, or the reader failed (its error, if any, becomes readError).
    bool Finish(const std::string& readerError, std::string& readError) {
        chunk_->inputDone = doneBefore_ + input_.identity.size;
        if (taking_ && !(chunk_->lines.empty() && chunk_->points.empty()))
            taking_ = pipeline_.Submit(std::move(chunk_));
        if (!readerError.empty()) readError = input_.name + ": " + readerError;
        return taking_ && readerError.empty();
    }

  private:
    void Start() {
        chunk_ = std::make_shared<Chunk>();
        chunk_->fileName = input_.name;
        chunk_->layout = layout_;
    }

    Pipeline& pipeline_;
    const TBatchInput& input_;
    const unsigned long long doneBefore_;
    std::shared_ptr<Chunk> chunk_;
    TRowLayout layout_;
    bool taking_ = true;
};

// The --columns positions given as numbers; named ones wait for the header row.
TRowLayout NumberedLayout(const TBatchOptions& options) {
    TRowLayout layout;
    if (options.columns)
        layout.coordinates = {(*options.columns)[0].position, (*options.columns)[1].position};
    return layout;
}

// The records of one input in chunks: a line, or several when a quoted field holds line
// breaks (each reads as a blank), numbered by their first line. The header row, if any,
// names the --columns and --keep fields and is skipped, but keeps its line number.
bool SubmitLines(Pipeline& pipeline, const TBatchInput& input, std::FILE* file,
                 const TBatchOptions& options, unsigned long long doneBefore,
                 std::string& readError) {
    TLineReader reader(file);
    InputChunks chunks(pipeline, input, doneBefore);
    chunks.SetLayout(NumberedLayout(options));
    std::string line, more;
    bool truncated, moreTruncated;
    for (long long number = 1; chunks.Taking() && reader.Next(line, truncated); ++number) {
        const long long first = number;
        while (!truncated && EndsInsideQuotes(line, options.delimiter) &&
               reader.Next(more, moreTruncated)) {
            ++number;
            line.append(1, ' ').append(more);
            truncated |= moreTruncated || line.size() > TLineReader::kLineLimit;
            if (line.size() > TLineReader::kLineLimit) line.resize(TLineReader::kLineLimit);
        }
        if (options.header && first == 1) {
            TRowLayout layout;
            std::vector<std::string> keptNames;
            std::string reason;
            if (!LayoutFromHeader(line, options, layout, keptNames, reason) ||
                (options.keep && !pipeline.KeepColumns(keptNames, reason)))
                return chunks.Finish(reason, readError);
            chunks.SetLayout(layout);
            continue;
        }
        Chunk& chunk = chunks.Current();
        chunk.lines.push_back(
            {first, chunk.text.size(), chunk.text.size() + line.size(), truncated});
        chunk.text += line;
        if (chunk.lines.size() == kChunkLines || chunk.text.size() >= kChunkBytes)
            chunks.Pass(reader.BytesRead());
    }
    return chunks.Finish(reader.Error(), readError);
}

// The points of one GPX input in chunks, as they are parsed.
bool SubmitGpxPoints(Pipeline& pipeline, const TBatchInput& input, std::FILE* file,
                     unsigned long long doneBefore, std::string& readError) {
    TGpxReader reader(file);
    InputChunks chunks(pipeline, input, doneBefore);
    while (chunks.Taking() && reader.Next(chunks.Current().points))
        if (chunks.Current().points.size() >= kChunkLines) chunks.Pass(reader.BytesRead());
    return chunks.Finish(reader.Error(), readError);
}

// A named input opened for its turn; null, with the reason, when it cannot be, or is no
// longer the file that was checked before the run.
std::FILE* OpenInput(const TBatchInput& input, std::string& readError) {
    if (input.file) return input.file;
    std::string reason;
    std::FILE* file = OpenInputFile(input.name, reason);
    TFileIdentity identity;
    if (file && !(IdentifyOpenFile(file, identity) && identity == input.identity)) {
        std::fclose(file);
        file = nullptr;
        reason = "replaced since the run began";
    }
    if (!file) readError = input.name + ": " + reason;
    return file;
}

}  // namespace

TBatchSummary RunBatch(const TBatchOptions& options, const std::vector<TBatchInput>& inputs,
                       std::FILE* out, unsigned workers, bool progress) {
    unsigned long long totalBytes = 0;
    for (const auto& input : inputs) totalBytes += input.identity.size;
    Pipeline pipeline(options, out, workers, progress, totalBytes);
    std::string readError;
    unsigned long long doneBefore = 0;
    for (const auto& input : inputs) {
        std::FILE* file = OpenInput(input, readError);
        if (!file) break;
        const bool more = options.from == TBatchSource::Gpx
                              ? SubmitGpxPoints(pipeline, input, file, doneBefore, readError)
                              : SubmitLines(pipeline, input, file, options, doneBefore, readError);
        if (file != stdin) std::fclose(file);  // the kept ones too: each is read once
        if (!more) break;
        doneBefore += input.identity.size;
    }
    TBatchSummary summary = pipeline.Finish();
    summary.readError = readError;
    return summary;
}
