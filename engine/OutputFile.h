// The file that sk42batch writes with -o. A regular file (or a new one) is written as a
// temporary file in the same folder and renamed over the final name only when complete,
// so that an interrupted or failed run leaves an earlier file as it was; anything else
// (a device, a pipe) is written in place. The temporary file is held while the run lives;
// opening removes the temporary files of the same target that no live run holds (left by
// a run that was killed).
#pragma once

#include <cstdio>
#include <string>

#include "OutputFileSystem.h"

class TOutputFile {
  public:
    TOutputFile() = default;
    ~TOutputFile() { Abandon(); }
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // Opens for writing; false with the system's reason.
    bool Open(const std::string& path, std::string& error);
    std::FILE* File() const { return file_; }
    // The file written aside until Commit, which a program may remove when interrupted;
    // empty when the target is written in place.
    const std::string& TemporaryPath() const { return temporaryPath_; }

    // Flushes everything to the disk and closes the file, so that only putting it in place
    // is left; false with the reason (the file is abandoned).
    bool Finish(std::string& error);
    // Finishes the file if that is not done and puts it in place; false with the reason.
    bool Commit(std::string& error);

    // Removes the temporary file, if any; the final name is untouched.
    void Abandon();

  private:
    std::FILE* file_ = nullptr;
    std::string finalPath_, temporaryPath_;
    output_system::TAsideHold hold_;
    bool finished_ = false;
};
