// The files that a library writes by name (a workbook, a GeoPackage, the files of a
// Shapefile's layers) are written into a new folder beside the target and moved over
// their final names only when all are complete, so that a failed or interrupted run
// leaves the earlier files as they were. The folder is held while the run lives; opening
// removes the folders of runs that no longer live (killed ones) beside the target.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "OutputFileSystem.h"

class TOutputFolder {
  public:
    TOutputFolder() = default;
    ~TOutputFolder() { Abandon(); }
    TOutputFolder(const TOutputFolder&) = delete;
    TOutputFolder& operator=(const TOutputFolder&) = delete;

    // Makes the folder beside target, whose name the library is to write as Path(); false
    // with the system's reason, also when the target is a file that nobody may write.
    bool Open(const std::string& target, std::string& error);
    // Where the library writes the target; its other files go beside it, in Folder().
    const std::string& Path() const { return path_; }
    const std::string& Folder() const { return folder_; }

    // Moves every file of the folder over the file of its name beside the target, each on
    // the disk first; false with the reason, before any is moved when one of them may not
    // be replaced. The earlier files are moved aside first and back when a move fails, so
    // that a failure leaves the earlier set of files whole.
    bool Commit(std::string& error);
    // Removes the folder and what it holds; the targets are untouched.
    void Abandon();

  private:
    bool MoveIn(const std::vector<std::filesystem::path>& names, std::string& error);

    std::string folder_, path_, targetFolder_;
    output_system::TAsideHold hold_;
};
