/*
 * Finds the EGM96 grid file that the classic PROJ library would read and checks that it is the
 * whole 15-minute world grid. FindEgm96Grid walks GridFolders in order, stops at the first folder
 * where the file opens, and passes that path to Egm96GridRefusal. Egm96GridRefusal checks that the
 * file is regular, that it has exactly kGridBytes bytes, and that its big-endian header matches
 * the expected grid. Each refusal is a text that starts with the path; an empty text means the
 * grid can be used.
 */
#include "GeoidGrid.h"

#include <proj.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "ProgramData.h"
#include "Proj4.h"
#include "SystemFiles.h"

namespace {

// The GTX header holds four doubles and two 32-bit integers: 4*8 + 2*4 = 40 bytes.
constexpr std::size_t kHeaderBytes = 40;
// EGM96 on a 15-minute grid: 721 parallels from the south pole to the north pole, 1440
// meridians from 180 degrees west.
constexpr double kSouth = -90, kWest = -180, kStep = 0.25;
constexpr std::int32_t kRows = 721, kColumns = 1440;
// For example, 40 + 4*721*1440 = 40 + 4,152,960 = 4,153,000 bytes, with one 32-bit float per grid
// node and nothing after them.
constexpr unsigned long long kGridBytes =
    kHeaderBytes + 4ull * static_cast<unsigned long long>(kRows) * kColumns;

// The bytes are copied first, so an unaligned header position is never read as T. They are
// reversed only on little-endian hosts and then reinterpreted with bit_cast.
template <typename T>
T BigEndian(const unsigned char* bytes) {
    std::array<unsigned char, sizeof(T)> ordered;
    std::memcpy(ordered.data(), bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::little)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(ordered[i], ordered[sizeof(T) - 1 - i]);
    return std::bit_cast<T>(ordered);
}

std::string HeaderRefusal(const unsigned char* header) {
    const double south = BigEndian<double>(header), west = BigEndian<double>(header + 8),
                 latStep = BigEndian<double>(header + 16), lonStep = BigEndian<double>(header + 24);
    const std::int32_t rows = BigEndian<std::int32_t>(header + 32),
                       columns = BigEndian<std::int32_t>(header + 36);
    // Exact comparison works because -90, -180 and 0.25 are exactly representable as doubles.
    if (south != kSouth || west != kWest || latStep != kStep || lonStep != kStep || rows != kRows ||
        columns != kColumns)
        return "its header describes no EGM96 15-minute world grid (-90, -180, steps of "
               "0.25 degrees, 721 rows of 1440)";
    return {};
}

// The folders the classic library reads a bare grid name from, in its order.
std::vector<std::string> GridFolders() {
    // When the program has its own data folder, that folder is the only one searched.
    if (std::string own = ProgramDataFolder(); !own.empty()) return {own};
    std::vector<std::string> folders;
    const char* paths = proj_info().searchpath;
    const std::string list = paths ? paths : "";
    std::size_t start = 0;
    while (start < list.size()) {
        // find gives npos for the last piece, and min clamps it to the end. Empty pieces are
        // skipped, so "a::b" gives "a" and "b".
        const std::size_t colon = std::min(list.find(':', start), list.size());
        if (colon > start) folders.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    return folders;
}

}  // namespace

std::string Egm96GridRefusal(const std::string& path) {
    std::string reason;
    std::FILE* file = OpenInputFile(path, reason);
    if (!file) return path + ": " + reason;
    TFileIdentity identity;
    unsigned char header[kHeaderBytes];
    // Identity and header are both taken before the file is closed. A short read is reported only
    // after the size check, so a truncated file is refused for its size.
    const bool known = IdentifyOpenFile(file, identity);
    const bool read = std::fread(header, 1, kHeaderBytes, file) == kHeaderBytes;
    std::fclose(file);
    if (!known || !identity.regular) return path + ": not a regular file";
    if (identity.size != kGridBytes)
        return path + ": " + std::to_string(identity.size) + " bytes, not the " +
               std::to_string(kGridBytes) + " of the EGM96 15-minute grid (truncated or altered)";
    if (!read) return path + ": its header cannot be read";
    if (std::string refusal = HeaderRefusal(header); !refusal.empty()) return path + ": " + refusal;
    return {};
}

TGeoidGrid FindEgm96Grid() {
    for (const std::string& folder : GridFolders()) {
        // As the classic library does, the first that can be read.
        const std::string path = folder + '/' + std::string(kEgm96GridFile);
        std::string unreadable;
        std::FILE* file = OpenInputFile(path, unreadable);
        // Only whether the file opens decides the folder. A refused copy is still returned rather
        // than skipped for a later folder, just as the library would read it.
        if (!file) continue;
        std::fclose(file);
        return {path, Egm96GridRefusal(path)};
    }
    // When no folder holds the file, both path and refusal are empty.
    return {};
}
