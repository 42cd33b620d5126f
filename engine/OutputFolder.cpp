#include "OutputFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "OutputFileSystem.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderPrefix = "sk42batch-partial-";
// Inside the folder, where the earlier files wait while the new ones are moved in.
constexpr const char* kEarlierFolder = "earlier";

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
    output_system::RemoveStaleBeside(parent, kFolderPrefix);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // No part of the target's name and no dot: GDAL reads a name holding ".ods" as a
        // path into an archive, and MapInfo's driver a folder with an extension as a file.
        const fs::path folder = parent / (kFolderPrefix + std::to_string(random() % 1000000));
        std::error_code made;
        if (fs::create_directory(folder, made)) {
            // Another run removing its leftovers may take a new folder before it is held.
            if (!output_system::HoldAside(output_system::Utf8FromPath(folder), hold_, error)) {
                fs::remove(folder, made);
                continue;
            }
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
    const fs::path from = output_system::PathFromUtf8(folder_);
    for (const fs::path& name : names) {
        if (!MayReplace(into / name)) {
            error = output_system::Utf8FromPath(name) + ": " + std::strerror(EACCES);
            Abandon();
            return false;
        }
        if (!output_system::SyncNamed(output_system::Utf8FromPath(from / name), error)) {
            Abandon();
            return false;
        }
    }
    const bool moved = MoveIn(names, error);
    Abandon();
    return moved;
}

// The earlier files go into a folder inside this one, the new ones into their places; on
// a failure the new ones that were moved go and the earlier ones come back.
bool TOutputFolder::MoveIn(const std::vector<fs::path>& names, std::string& error) {
    const fs::path into = output_system::PathFromUtf8(targetFolder_);
    const fs::path from = output_system::PathFromUtf8(folder_);
    const fs::path earlier = from / kEarlierFolder;
    std::error_code made;
    fs::create_directory(earlier, made);
    const auto utf8 = [](const fs::path& path) { return output_system::Utf8FromPath(path); };
    std::vector<fs::path> asides, placed;
    std::string ignored;
    const auto undo = [&] {
        for (const fs::path& name : placed) output_system::Remove(utf8(into / name));
        for (const fs::path& name : asides)
            output_system::MoveOver(utf8(earlier / name), utf8(into / name), ignored);
        return false;
    };
    for (const fs::path& name : names) {
        std::error_code status;
        if (!fs::exists(fs::symlink_status(into / name, status))) continue;
        if (made || !output_system::MoveOver(utf8(into / name), utf8(earlier / name), error)) {
            if (made) error = made.message();
            return undo();
        }
        asides.push_back(name);
    }
    for (const fs::path& name : names) {
        if (!output_system::MoveOver(utf8(from / name), utf8(into / name), error)) return undo();
        placed.push_back(name);
    }
    return true;
}

void TOutputFolder::Abandon() {
    if (folder_.empty()) return;
    output_system::RemoveHeld(hold_, folder_);
    folder_.clear();
}
