// Where a run writes: standard output, or the file of -o written aside and put in
// place when complete (TOutputFile).
#pragma once

#include <cstdio>
#include <string>

#include "OutputFile.h"

class TOutputSink {
  public:
    // An empty path is standard output. False with the message to show.
    bool Open(const std::string& path, std::string& message);
    std::FILE* File() const { return file_; }
    // "standard output" or the path, as messages name it.
    const std::string& Name() const { return name_; }
    // The file written aside until Commit; empty for standard output or a device.
    const std::string& TemporaryPath() const { return output_.TemporaryPath(); }

    // Flushes standard output, or puts the file in place. False with the message.
    bool Commit(std::string& message);

    // "cannot write <name>: <reason>".
    std::string WriteFailure(const std::string& reason) const;

  private:
    TOutputFile output_;
    std::FILE* file_ = stdout;
    std::string name_ = "standard output";
};
