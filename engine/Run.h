// Running a job over whole inputs: one reader, a converter per worker thread, and one
// writer that keeps the output in input order. Memory stays bounded: only a few blocks of
// lines are in flight at a time. An observer hears the progress and every failed line and
// is asked, block by block, whether to stop.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ByteSink.h"
#include "Job.h"
#include "Reasons.h"
#include "SystemFiles.h"

// An input as checked before the run. A regular file is opened again only when its turn
// comes, so that any number of them can be read, and must then still be the file that was
// checked; a pipe or a device, which cannot be opened twice, stays open (stream); text
// is read from memory.
struct TRunInput {
    std::string name;                 // as given, "-" for standard input
    TFileIdentity identity;           // its size: bytes of a regular file or of the text
    std::FILE* stream = nullptr;      // open until its turn: standard input, a pipe, a device
    std::optional<std::string> text;  // a list in memory, a pasted one
};

// Checks a named input ("-" for standard input) before the run and opens it when it
// cannot be opened twice; false with the message "cannot read NAME: reason".
bool CheckInput(const std::string& name, TRunInput& input, std::string& message);
// A list in memory, named as messages and the file column name it.
TRunInput TextInput(std::string name, std::string text);
// The input that is the same regular file as the output, if any: writing would destroy
// it, or (appending to it) never reach its end.
const TRunInput* InputThatIs(const TFileIdentity& output, const std::vector<TRunInput>& inputs);

// An input that a file of the job's output would replace: the output's file, the files
// beside it, or, for layers written as file sets, any existing file of a layer set the run
// may write (FILE.shp, FILE_sk42.dbf and the rest). Each is held by identity against every
// input and every member of an input's set (a Shapefile's .shp .shx .dbf .prj .cpg, a
// MapInfo table's .tab .dat .map .id, a MIF's .mif .mid). output is the file that meets it.
struct TInputWrittenOver {
    const TRunInput* input = nullptr;
    std::string output;
};
TInputWrittenOver InputWrittenOver(const TJob& job, const std::vector<TRunInput>& inputs);
// The same for one file a command writes (a fit's system file) and the inputs it names
// ("-" standard input): the name of the input that writing output would replace, if any.
std::optional<std::string> InputWrittenOver(const std::string& output,
                                            const std::vector<std::string>& inputs);

struct TRunProgress {
    unsigned long long bytesDone = 0, bytesInAll = 0;  // of the inputs whose size is known
    long long points = 0, failed = 0;
};

// Progress and Failed are called on the run's writer thread, in input order.
class TRunObserver {
  public:
    virtual ~TRunObserver() = default;
    // After each block of rows has been written.
    virtual void Progress(const TRunProgress&) {}
    // A point line that did not convert, as "FILE:LINE" and why.
    virtual void Failed(const std::string& fileName, long long line, const TReason& reason) {
        (void)fileName, (void)line, (void)reason;
    }
    // Asked before each block is read and before it is written, so on the reading thread
    // as well as the writer's; true stops the run.
    virtual bool Cancelled() { return false; }
    // On the calling thread, once the output and the files beside it are finished and just
    // before they are put in place: from here on, what the run did is what its files are.
    virtual void Placing() {}
};

struct TRunSummary {
    long long points = 0;
    long long failed = 0;
    bool cancelled = false;
    // Empty when the output and the files beside it were put in place; else the message
    // to show: an input that could not be read to its end, an output that could not be
    // written.
    std::string error;
    std::vector<std::string> keptNames;  // the kept columns the output has
};

// Converts the inputs in order and writes the job's output to sink, then commits it and
// writes the files beside it (the job's sidecars). A failed or cancelled run commits
// nothing: the target stays as it was and the temporary file is gone. The job itself is
// not changed.
TRunSummary RunJob(const TJob& job, const std::vector<TRunInput>& inputs, TByteSink& sink,
                   TRunObserver& observer, unsigned workers);
