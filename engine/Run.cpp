#include "Run.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "ByteSource.h"
#include "CsvFields.h"
#include "GdalSource.h"
#include "GeoidGrid.h"
#include "GisSidecars.h"
#include "LineConverter.h"
#include "LineReader.h"
#include "OutputFileSystem.h"
#include "RowWriter.h"

namespace {

constexpr std::size_t kChunkLines = 4096;
constexpr std::size_t kChunkBytes = 1 << 20;
constexpr unsigned kChunksPerWorker = 4;

// A block of lines of one input, kept in one text, or of the points of a GPX file.
struct Chunk {
    struct Line {
        long long number;
        std::size_t begin, end;  // in text
        bool truncated;
        // A feature that holds no point: where its reason stands in refusals. An index
        // rather than the reason, which would make every line of every block several
        // times larger, to be built, moved and destroyed.
        std::optional<std::size_t> refused = {};
    };
    struct Failure {
        long long line;
        TReason reason;
    };
    std::string fileName;
    TRowLayout layout;  // of this input's fields
    std::string text;
    std::vector<Line> lines;
    std::vector<TReason> refusals;
    std::vector<TGpxPoint> points;
    unsigned long long inputDone = 0;  // bytes of all inputs of known size read up to here
    std::string output;
    std::vector<Failure> failures;
    long long pointCount = 0;
    bool converted = false;
};

// What a worker thread converts with: made with its first block, once the columns are
// known.
struct Worker {
    explicit Worker(const TJob& job) : converter(job), writer(job) {}
    TLineConverter converter;
    TRowWriter writer;
    TPointRecord record;
};

class Pipeline {
  public:
    Pipeline(const TJob& job, TByteSink& sink, TRunObserver& observer, unsigned workers,
             unsigned long long totalBytes)
        : job_(job), sink_(sink), observer_(observer), maxInFlight_(workers * kChunksPerWorker) {
        progress_.bytesInAll = totalBytes;
        for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
        writer_ = std::thread([this] { Write(); });
    }

    // Hands a full chunk to the workers, waiting while too many are in flight. False once
    // the output could not be written or the run was cancelled: reading more would be
    // wasted.
    bool Submit(std::shared_ptr<Chunk> chunk) {
        if (stopped_.load(std::memory_order_acquire) || Cancel()) return false;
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
            job_.output.keptNames = names;
            described_ = true;
        }
        if (names == job_.output.keptNames) return true;
        reason = "its header row's other columns are not the first input's";
        return false;
    }

    TRunSummary Finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            reading_ = false;
        }
        workReady_.notify_all();
        converted_.notify_all();
        for (auto& worker : workers_) worker.join();
        writer_.join();
        summary_.points = progress_.points;
        summary_.failed = progress_.failed;
        summary_.cancelled = cancelled_.load();
        summary_.keptNames = job_.output.keptNames;
        return summary_;
    }

    // The job with the kept columns the run learnt.
    const TJob& Job() const { return job_; }

  private:
    bool Cancel() {
        if (!cancelled_.load() && observer_.Cancelled()) cancelled_.store(true);
        return cancelled_.load();
    }

    void Work() {
        std::optional<Worker> worker;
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
            if (!worker) worker.emplace(job_);
            if (!stopped_.load(std::memory_order_acquire)) Convert(*worker, *chunk);
            std::lock_guard<std::mutex> lock(mutex_);
            chunk->converted = true;
            converted_.notify_all();
        }
    }

    static void Convert(Worker& worker, Chunk& chunk) {
        const std::string_view text = chunk.text;
        TPointRecord& record = worker.record;
        for (const Chunk::Line& line : chunk.lines) {
            const TLinePlace place{line.number, chunk.fileName};
            const std::string_view bytes = text.substr(line.begin, line.end - line.begin);
            if (line.truncated || line.refused) {
                worker.converter.RefuseLine(
                    place,
                    line.refused ? chunk.refusals[*line.refused] : Reason(TReasonCode::LineTooLong),
                    record);
            } else if (!worker.converter.ConvertLine(bytes, place, chunk.layout, record)) {
                worker.writer.CopyThrough(bytes, chunk.output);
                continue;
            }
            Count(chunk, worker, line.number);
        }
        for (const TGpxPoint& point : chunk.points) {
            if (!worker.converter.ConvertGpxPoint(point, {point.line, chunk.fileName}, record)) {
                worker.writer.EndGpxInput(point, chunk.output);
                continue;
            }
            Count(chunk, worker, point.line);
        }
        chunk.text = std::string();
        chunk.lines = {};
        chunk.refusals = {};
        chunk.points = {};
    }

    static void Count(Chunk& chunk, Worker& worker, long long number) {
        worker.writer.Append(worker.record, chunk.output);
        ++chunk.pointCount;
        if (worker.record.Failed()) chunk.failures.push_back({number, worker.record.values.reason});
    }

    // Writes the chunks in input order as they are converted; after a failed write or a
    // cancel the rest is only drained, so that the reader can stop.
    void Write() {
        bool headerWritten = false;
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
            if (!headerWritten) WriteOut(OutputHeader(job_));
            headerWritten = true;
            if (!chunk) break;
            space_.notify_one();
            if (Cancel()) stopped_.store(true, std::memory_order_release);
            std::string_view rows = chunk->output;
            // The first record of the output has no separator before it.
            if (!recordWritten_ && !rows.empty()) {
                rows.remove_prefix(RecordSeparator(job_).size());
                recordWritten_ = true;
            }
            if (WriteOut(rows)) Report(*chunk);
            chunk->output.clear();
            std::lock_guard<std::mutex> lock(mutex_);
            spareOutputs_.push_back(std::move(chunk->output));
        }
        WriteOut(OutputFooter(job_));
    }

    bool WriteOut(std::string_view text) {
        if (stopped_.load(std::memory_order_relaxed)) return false;
        std::string reason;
        if (sink_.Write(text, reason)) return true;
        summary_.error = sink_.WriteFailure(reason);
        stopped_.store(true, std::memory_order_release);
        return false;
    }

    void Report(const Chunk& chunk) {
        progress_.points += chunk.pointCount;
        progress_.failed += static_cast<long long>(chunk.failures.size());
        progress_.bytesDone = chunk.inputDone;
        for (const Chunk::Failure& failure : chunk.failures)
            observer_.Failed(chunk.fileName, failure.line, failure.reason);
        observer_.Progress(progress_);
    }

    TJob job_;  // its kept names set before the first block
    TByteSink& sink_;
    TRunObserver& observer_;
    const std::size_t maxInFlight_;

    std::mutex mutex_;
    std::condition_variable workReady_, converted_, space_;
    std::deque<std::shared_ptr<Chunk>> work_, inOrder_;
    std::vector<std::string> spareOutputs_;  // empty texts with room, from written blocks
    bool reading_ = true;
    bool described_ = false;  // the kept columns are named

    std::vector<std::thread> workers_;
    std::thread writer_;
    // The output takes no more: a write failed, or the run was cancelled.
    std::atomic<bool> stopped_ = false;
    std::atomic<bool> cancelled_ = false;
    TRunSummary summary_;    // written by the writer thread only
    TRunProgress progress_;  // written by the writer thread only
    bool recordWritten_ = false;
};

}  // namespace

namespace {

// Why a file input read to its end is not the file checked before the run: its name now
// names another file or none, or it shrank or grew while it was read (so its last line
// may be cut short); empty when it is the same. A pipe has no size to compare; standard
// input may have been read in part before the run, so only its size counts.
std::string ChangedWhileRead(const TRunInput& input, const TByteSource& source,
                             unsigned long long bytesRead, bool readToItsEnd) {
    TFileIdentity now, named;
    if (!input.identity.regular || !source.IdentifyNow(now)) return {};
    const bool byName = input.stream == nullptr;
    if (byName && !(IdentifyNamedFile(input.name, named) && named == input.identity))
        return "replaced while it was read";
    const bool allRead = !byName || !readToItsEnd || bytesRead == input.identity.size;
    if (now.size == input.identity.size && allRead) return {};
    return "changed while it was read (" + std::to_string(input.identity.size) +
           " bytes when the run began, " + std::to_string(bytesRead) + " read, " +
           std::to_string(now.size) + " at the end)";
}

// The chunks of one input as they fill, each handed to the pipeline when full.
class InputChunks {
  public:
    InputChunks(Pipeline& pipeline, const TRunInput& input, unsigned long long doneBefore)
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

    // Finish for an input whose reader stopped (at its end or at readerError) after
    // bytesRead bytes of source; when the file changed while it was read, nothing more of
    // it is converted and the change is the error.
    bool FinishRead(const TByteSource& source, unsigned long long bytesRead,
                    const std::string& readerError, std::string& readError) {
        const std::string changed =
            taking_ ? ChangedWhileRead(input_, source, bytesRead, readerError.empty()) : "";
        if (changed.empty()) return Finish(readerError, readError);
        readError = input_.name + ": " + changed;
        return false;
    }

  private:
    void Start() {
        chunk_ = std::make_shared<Chunk>();
        chunk_->fileName = input_.name;
        chunk_->layout = layout_;
    }

    Pipeline& pipeline_;
    const TRunInput& input_;
    const unsigned long long doneBefore_;
    std::shared_ptr<Chunk> chunk_;
    TRowLayout layout_;
    bool taking_ = true;
};

// The columns' positions given as numbers; named ones wait for the header row.
TRowLayout NumberedLayout(const TJob& job) {
    TRowLayout layout;
    if (const auto& columns = job.input.columns)
        layout.coordinates = {(*columns)[0].position, (*columns)[1].position};
    if (const auto& height = job.input.heightColumn) layout.height = height->position;
    return layout;
}

// The header row names the columns and kept fields of the rows after it; false, with
// the reason, when it does not name what the job reads.
bool TakeHeader(Pipeline& pipeline, InputChunks& chunks, std::string_view line, const TJob& job,
                std::string& reason) {
    TRowLayout layout;
    std::vector<std::string> keptNames;
    if (!LayoutFromHeader(line, job, layout, keptNames, reason) ||
        (job.input.keep && !pipeline.KeepColumns(keptNames, reason)))
        return false;
    chunks.SetLayout(layout);
    return true;
}

// The records of one input in chunks: a line, or several when a quoted field holds line
// breaks (each reads as a blank), numbered by their first line. The header row, if any,
// names the columns and kept fields and is skipped, but keeps its line number.
bool SubmitLines(Pipeline& pipeline, const TRunInput& input, TByteSource& source, const TJob& job,
                 unsigned long long doneBefore, std::string& readError) {
    TLineReader reader(source);
    InputChunks chunks(pipeline, input, doneBefore);
    chunks.SetLayout(NumberedLayout(job));
    std::string line, more;
    bool truncated, moreTruncated;
    for (long long number = 1; chunks.Taking() && reader.Next(line, truncated); ++number) {
        const long long first = number;
        while (!truncated && EndsInsideQuotes(line, job.input.delimiter) &&
               reader.Next(more, moreTruncated)) {
            ++number;
            line.append(1, ' ').append(more);
            truncated |= moreTruncated || line.size() > TLineReader::kLineLimit;
            if (line.size() > TLineReader::kLineLimit) line.resize(TLineReader::kLineLimit);
        }
        if (job.input.header && first == 1) {
            std::string reason;
            if (!TakeHeader(pipeline, chunks, line, job, reason))
                return chunks.Finish(reason, readError);
            continue;
        }
        Chunk& chunk = chunks.Current();
        chunk.lines.push_back(
            {first, chunk.text.size(), chunk.text.size() + line.size(), truncated});
        chunk.text += line;
        if (chunk.lines.size() == kChunkLines || chunk.text.size() >= kChunkBytes)
            chunks.Pass(reader.BytesRead());
    }
    return chunks.FinishRead(source, reader.BytesRead(), reader.Error(), readError);
}

// The rows of a spreadsheet or a layer in chunks, as GDAL reads them.
bool SubmitGdalRows(Pipeline& pipeline, const TRunInput& input, const TJob& job,
                    unsigned long long doneBefore, std::string& readError) {
    InputChunks chunks(pipeline, input, doneBefore);
    std::string reason;
    const std::unique_ptr<TGdalRows> rows = MakeGdalRows(reason);
    if (!rows || !rows->Open(input.name, job, reason)) return chunks.Finish(reason, readError);
    chunks.SetLayout(NumberedLayout(job));
    std::string line;
    long long number = 0;
    std::optional<TReason> refusal;
    const bool headerFirst = job.input.format == TInputFormat::Layer || job.input.header;
    bool first = true;
    while (chunks.Taking() && rows->Next(line, number, refusal)) {
        if (std::exchange(first, false) && headerFirst) {
            if (!TakeHeader(pipeline, chunks, line, job, reason))
                return chunks.Finish(reason, readError);
            continue;
        }
        Chunk& chunk = chunks.Current();
        std::optional<std::size_t> refused;
        if (refusal) {
            refused = chunk.refusals.size();
            chunk.refusals.push_back(std::move(*refusal));
        }
        chunk.lines.push_back(
            {number, chunk.text.size(), chunk.text.size() + line.size(), false, refused});
        chunk.text += line;
        if (chunk.lines.size() == kChunkLines || chunk.text.size() >= kChunkBytes)
            chunks.Pass(static_cast<unsigned long long>(rows->Done() * input.identity.size));
    }
    return chunks.Finish(rows->Error(), readError);
}

// The points of one GPX input in chunks, as they are parsed.
bool SubmitGpxPoints(Pipeline& pipeline, const TRunInput& input, TByteSource& source,
                     unsigned long long doneBefore, std::string& readError) {
    TGpxReader reader(source);
    InputChunks chunks(pipeline, input, doneBefore);
    while (chunks.Taking() && reader.Next(chunks.Current().points))
        if (chunks.Current().points.size() >= kChunkLines) chunks.Pass(reader.BytesRead());
    return chunks.FinishRead(source, reader.BytesRead(), reader.Error(), readError);
}

// An input opened for its turn; null, with the reason, when it cannot be, or is no longer
// the file that was checked before the run.
std::unique_ptr<TByteSource> OpenInput(const TRunInput& input, std::string& readError) {
    if (input.text) return std::make_unique<TTextSource>(*input.text);
    if (input.stream) return std::make_unique<TFileSource>(input.stream);
    std::string reason;
    std::FILE* file = OpenInputFile(input.name, reason);
    TFileIdentity identity;
    if (file && !(IdentifyOpenFile(file, identity) && identity == input.identity)) {
        std::fclose(file);
        file = nullptr;
        reason = "replaced since the run began";
    }
    if (!file) readError = input.name + ": " + reason;
    return file ? std::make_unique<TFileSource>(file) : nullptr;
}

// Reads every input in turn; the first that cannot be read to its end stops the run.
std::string ReadInputs(Pipeline& pipeline, const TJob& job, const std::vector<TRunInput>& inputs) {
    std::string readError;
    unsigned long long doneBefore = 0;
    const bool gdal =
        job.input.format == TInputFormat::Layer || job.input.format == TInputFormat::Sheet;
    for (const auto& input : inputs) {
        if (gdal) {
            if (!SubmitGdalRows(pipeline, input, job, doneBefore, readError)) break;
            doneBefore += input.identity.size;
            continue;
        }
        std::unique_ptr<TByteSource> source = OpenInput(input, readError);
        if (!source) break;
        const bool more = job.input.format == TInputFormat::Gpx
                              ? SubmitGpxPoints(pipeline, input, *source, doneBefore, readError)
                              : SubmitLines(pipeline, input, *source, job, doneBefore, readError);
        if (!more) break;
        doneBefore += input.identity.size;
    }
    return readError.empty() ? std::string() : "cannot read " + readError;
}

// The output and the files beside it, each written aside, put in place only when every
// one of them is complete; the message of what failed.
std::string Complete(const TJob& job, TByteSink& sink, TRunObserver& observer) {
    std::vector<TSidecarFile> sidecars;
    std::string message, reason;
    if (job.output.sidecars && !GisSidecars(job, job.output.path, sidecars, message))
        return "cannot write the files beside " + job.output.path + ": " + message;
    std::vector<std::unique_ptr<TOutputSink>> beside;
    for (const TSidecarFile& sidecar : sidecars) {
        beside.push_back(std::make_unique<TOutputSink>());
        if (!beside.back()->Open(sidecar.path, message)) return message;
        if (!beside.back()->Write(sidecar.text, reason)) return beside.back()->WriteFailure(reason);
        if (!beside.back()->Finish(message)) return message;
    }
    if (!sink.Finish(message)) return message;
    observer.Placing();
    if (!sink.Commit(message)) return message;
    for (const auto& file : beside)
        if (!file->Commit(message)) return message;
    return {};
}

// Why the job's heights cannot be had: normal heights without the geoid's whole grid,
// which no point may go without (a height of 0 above the ellipsoid would pass for one, and
// a truncated or altered grid would move them).
std::string HeightsRefusal(const TJob& job) {
    if (job.Heights() != THeightKind::Egm96) return {};
    const TGeoidGrid grid = FindEgm96Grid();
    if (!grid.refusal.empty())
        return "--heights egm96: the geoid grid cannot be used: " + grid.refusal;
    const TProjTransformer geoid(std::string(ProjDefWGS84), TCoordKind::Geodetic,
                                 std::string(ProjDefWGS84Egm96), TCoordKind::Geodetic);
    if (!grid.path.empty() && geoid.Ready()) return {};
    return "--heights egm96: PROJ's grid " + std::string(kEgm96GridFile) +
           " (EGM96, not the state quasigeoid) is in none of the folders PROJ reads its data "
           "from (on Debian the package proj-data has it; on Windows it lies beside the "
           "programs)";
}

}  // namespace

bool CheckInput(const std::string& name, TRunInput& input, std::string& message) {
    std::string reason;
    std::FILE* file = name == "-" ? stdin : OpenInputFile(name, reason);
    TFileIdentity identity;
    if (file && !IdentifyOpenFile(file, identity)) reason = std::strerror(errno);
    const bool reopened = file && file != stdin && identity.regular;
    if (reopened) std::fclose(file);
    if (!file || !reason.empty()) {
        message = "cannot read " + name + ": " + reason;
        return false;
    }
    if (identity.directory) {
        message = "cannot read " + name + ": " + std::strerror(EISDIR);
        return false;
    }
    input = {name, identity, reopened ? nullptr : file, std::nullopt};
    return true;
}

TRunInput TextInput(std::string name, std::string text) {
    TRunInput input;
    input.name = std::move(name);
    input.identity.size = text.size();
    input.text = std::move(text);
    return input;
}

const TRunInput* InputThatIs(const TFileIdentity& output, const std::vector<TRunInput>& inputs) {
    if (!output.regular) return nullptr;
    for (const auto& input : inputs)
        if (input.identity == output) return &input;
    return nullptr;
}

namespace {

// The files of one layer, by their extensions, the first naming the set.
using TLayerSet = std::vector<std::string_view>;
const TLayerSet kLayerSets[] = {
    {".shp", ".shx", ".dbf", ".prj", ".cpg"}, {".tab", ".dat", ".map", ".id"}, {".mif", ".mid"}};

const TLayerSet* LayerSetOf(const std::string& name) {
    for (const TLayerSet& set : kLayerSets)
        if (HasExtension(name, set.front())) return &set;
    return nullptr;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The input's file and, for a layer, every member of its set that is there.
std::vector<TFileIdentity> SetIdentities(const TRunInput& input) {
    std::vector<TFileIdentity> identities;
    if (!input.identity.regular) return identities;
    identities.push_back(input.identity);
    const TLayerSet* set = input.text ? nullptr : LayerSetOf(input.name);
    if (!set) return identities;
    const std::string stem = input.name.substr(0, input.name.size() - set->front().size());
    for (std::string_view member : *set)
        for (const std::string& extension : {std::string(member), UpperCase(member)})
            if (TFileIdentity identity; IdentifyNamedFile(stem + extension, identity))
                identities.push_back(identity);
    return identities;
}

// The files of the folder that a layer set output whose layers are named stem and
// stem_... may write.
void LayerFilesBeside(const std::string& path, const TLayerSet& set,
                      std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    const fs::path target = output_system::PathFromUtf8(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string stem = output_system::Utf8FromPath(target.stem());
    std::error_code listing;
    for (const auto& entry : fs::directory_iterator(folder, listing)) {
        const std::string name = output_system::Utf8FromPath(entry.path().filename());
        const std::string_view head = std::string_view(name).substr(0, stem.size() + 1);
        if (!SameIgnoringCase(head.substr(0, stem.size()), stem) ||
            (head.size() > stem.size() && head.back() != '_' && head.back() != '.'))
            continue;
        for (std::string_view extension : set)
            if (HasExtension(name, extension))
                files.push_back(output_system::Utf8FromPath(entry.path()));
    }
}

// The existing files that the job's run may replace.
std::vector<std::string> FilesWritten(const TJob& job) {
    std::vector<std::string> files;
    if (job.output.path.empty()) return files;
    files.push_back(job.output.path);
    std::vector<TSidecarFile> sidecars;
    std::string ignored;
    if (job.output.sidecars && GisSidecars(job, job.output.path, sidecars, ignored))
        for (const TSidecarFile& sidecar : sidecars) files.push_back(sidecar.path);
    if (const TLayerSet* set = LayerSetOf(job.output.path); set && IsLayerFormat(job.output.format))
        LayerFilesBeside(job.output.path, *set, files);
    return files;
}

}  // namespace

TInputWrittenOver InputWrittenOver(const TJob& job, const std::vector<TRunInput>& inputs) {
    std::vector<std::vector<TFileIdentity>> held;
    for (const TRunInput& input : inputs) held.push_back(SetIdentities(input));
    for (const std::string& file : FilesWritten(job)) {
        TFileIdentity identity;
        if (!IdentifyNamedFile(file, identity)) continue;
        for (std::size_t i = 0; i < inputs.size(); ++i)
            if (std::find(held[i].begin(), held[i].end(), identity) != held[i].end())
                return {&inputs[i], file};
    }
    return {};
}

std::optional<std::string> InputWrittenOver(const std::string& output,
                                            const std::vector<std::string>& inputs) {
    TFileIdentity target;
    if (!IdentifyNamedFile(output, target)) return std::nullopt;
    for (const std::string& name : inputs) {
        TRunInput input;
        input.name = name;
        const bool known = name == "-" ? IdentifyOpenFile(stdin, input.identity)
                                       : IdentifyNamedFile(name, input.identity);
        const std::vector<TFileIdentity> set =
            known ? SetIdentities(input) : std::vector<TFileIdentity>{};
        if (std::find(set.begin(), set.end(), target) != set.end()) return name;
    }
    return std::nullopt;
}

TRunSummary RunJob(const TJob& job, const std::vector<TRunInput>& inputs, TByteSink& sink,
                   TRunObserver& observer, unsigned workers) {
    TRunSummary summary;
    try {
        LoadProjLibrary(ProjLibFileName, true);
    } catch (const EOSError& missing) {
        sink.Abandon();
        summary.error = missing.what();
        return summary;
    }
    if (summary.error = HeightsRefusal(job); !summary.error.empty()) {
        sink.Abandon();
        return summary;
    }
    unsigned long long totalBytes = 0;
    for (const auto& input : inputs) totalBytes += input.identity.size;
    const TJob rowsJob = RowsJob(job);
    Pipeline pipeline(rowsJob, sink, observer, std::max(workers, 1u), totalBytes);
    const std::string readError = ReadInputs(pipeline, rowsJob, inputs);
    summary = pipeline.Finish();
    if (summary.error.empty()) summary.error = readError;
    if (summary.error.empty() && !summary.cancelled)
        summary.error = Complete(pipeline.Job(), sink, observer);
    if (!summary.error.empty() || summary.cancelled) sink.Abandon();
    return summary;
}
