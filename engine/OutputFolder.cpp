#include "OutputFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "OutputFileSystem.h"

namespace fs = std::filesystem;

namespace {

// A file that nobody may write is refused, as opening it for writing would be: it is not
// replaced behind its mode's back.
bool MayReplace(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return true;
    constexpr fs::perms writable = fs::perms::owner_write | fs::perms::group_write |
                                   fs::perms::others_write;
    return fs::is_regular_file(status) && (status.permissions() & writable) != fs::perms::none;
}

}  // namespace

bool TOutputFolder::Open(const std::string& target, std::string& error) {
    const fs::path path = output_system::PathFromUtf8(target);
    if (!MayReplace(path)) {
        error = std::strerror(EACCES);
        return false;
    }
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // No part of the target's name and no dot: GDAL reads a name holding ".ods" as a
        // path into an archive, and MapInfo's driver a folder with an extension as a file.
        const fs::path folder =
            parent / ("sk42batch-partial-" + std::to_string(random() % 1000000));
        std::error_code made;
        if (fs::create_directory(folder, made)) {
            folder_ = output_system::Utf8FromPath(folder);
            path_ = output_system::Utf8FromPath(folder / path.filename());
            targetFolder_ = output_system::Utf8FromPath(parent);
            return true;
        }
        if (made) {
            error = made.message();
            return false;
        }
    }
    error = std::strerror(EEXIST);
    return false;
}

bool TOutputFolder::Commit(std::string& error) {
    std::error_code listing;
    std::vector<fs::path> names;
    for (const auto& entry :
         fs::directory_iterator(output_system::PathFromUtf8(folder_), listing))
        names.push_back(entry.path().filename());
    if (listing) {
        error = listing.message();
        Abandon();
        return false;
    }
    const fs::path into = output_system::PathFromUtf8(targetFolder_);
    for (const fs::path& name : names)
        if (!MayReplace(into / name)) {
            error = output_system::Utf8FromPath(name) + ": " + std::strerror(EACCES);
            Abandon();
            return false;
        }
    const fs::path from = output_system::PathFromUtf8(folder_);
    for (const fs::path& name : names)
        if (!output_system::MoveOver(output_system::Utf8FromPath(from / name),
                                     output_system::Utf8FromPath(into / name), error)) {
            Abandon();
            return false;
        }
    Abandon();
    return true;
}

void TOutputFolder::Abandon() {
    if (folder_.empty()) return;
    std::error_code ignored;
    fs::remove_all(output_system::PathFromUtf8(folder_), ignored);
    folder_.clear();
}
