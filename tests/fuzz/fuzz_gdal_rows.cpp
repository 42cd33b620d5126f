// The GDAL readers of every ending sk42batch reads through GDAL, on any bytes written to a
// file of that ending: no crash, an end to the reading, and no row past a text line's
// bound. The first byte chooses the ending; a Shapefile's or a MapInfo table's files are
// the parts of the rest between the separators "\n--next file--\n", in the order below.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "GdalLibrary.h"
#include "GdalRows.h"
#include "LineReader.h"

namespace {

struct TEnding {
    const char* ending;
    std::vector<const char*> sidecars;  // the other files of the format, in order
};

const TEnding kEndings[] = {{".gpkg", {}},
                            {".shp", {".shx", ".dbf", ".prj"}},
                            {".tab", {".dat", ".map", ".id"}},
                            {".mif", {".mid"}},
                            {".dxf", {}},
                            {".kml", {}},
                            {".geojson", {}},
                            {".fgb", {}},
                            {".xlsx", {}},
                            {".xls", {}},
                            {".ods", {}}};

constexpr std::string_view kSeparator = "\n--next file--\n";

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/fuzz_gdal_rows_XXXXXX";
        return std::string(mkdtemp(name) ? name : "/tmp");
    }();
    return folder;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

// GDAL's drivers, registered once for the process before the inputs, as a program does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseGdal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TEnding& ending = kEndings[data[0] % std::size(kEndings)];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string stem = Folder() + "/input";
    std::vector<std::string> written;
    for (std::size_t part = 0; part <= ending.sidecars.size(); ++part) {
        const std::size_t end = part < ending.sidecars.size() ? rest.find(kSeparator) : rest.npos;
        written.push_back(stem + (part == 0 ? ending.ending : ending.sidecars[part - 1]));
        WriteFile(written.back(), rest.substr(0, end));
        rest = end == rest.npos ? std::string_view() : rest.substr(end + kSeparator.size());
    }
    TJob job;
    job.input.format = *GdalInputFormat(written.front());
    job.input.delimiter = '\t';
    TGdalLayerRows rows;
    std::string reason, line;
    long long number = 0;
    std::optional<TReason> refusal;
    if (rows.Open(written.front(), job, reason, false))
        while (rows.Next(line, number, refusal))
            if (line.size() > TLineReader::kLineLimit + 64) std::abort();  // + the point's text
    for (const std::string& path : written) std::remove(path.c_str());
    return 0;
}
