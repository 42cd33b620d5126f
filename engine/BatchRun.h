// Converting whole inputs: one reader, a converter per worker thread, and one writer
// that keeps the output in input order. Memory stays bounded: only a few blocks of
// lines are in flight at a time.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "BatchConverter.h"
#include "SystemFiles.h"

// An input as checked before the run. A regular file is opened again only when its turn
// comes, so that any number of them can be read, and must then still be the file that was
// checked; a pipe or a device, which cannot be opened twice, stays open (file).
struct TBatchInput {
    std::string name;           // as given, "-" for standard input
    TFileIdentity identity;     // its size: bytes of a regular file, 0 otherwise
    std::FILE* file = nullptr;  // open until its turn: standard input, a pipe, a device
};

struct TBatchSummary {
    long long points = 0;
    long long failed = 0;
    std::string readError;   // "NAME: reason" of the input that could not be read to its end
    std::string writeError;  // the system's reason when the output could not be written
    std::vector<std::string> keptNames;  // the --keep columns the output has
};

// Writes the header and one row per input line to out; each failed point also goes to
// standard error as "FILE:LINE: reason", the first 20 of them, then a count. With
// progress, a line on standard error shows percent and points per second. Reading stops
// at the first write that fails.
TBatchSummary RunBatch(const TBatchOptions& options, const std::vector<TBatchInput>& inputs,
                       std::FILE* out, unsigned workers, bool progress);
