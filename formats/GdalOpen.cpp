#include "GdalOpen.h"

#include <cpl_vsi.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>
#include <vector>

#include "GdalLibrary.h"
#include "GisSidecars.h"

namespace {

// The formats of the endings that GDAL reads, each by its own drivers.
struct TEndingDrivers {
    const char* ending;
    const char* format;                // as a reason names it
    std::vector<const char*> drivers;  // null-terminated, as GDALOpenEx takes them
};

const TEndingDrivers kEndingDrivers[] = {
    {".gpkg", "a GeoPackage", {"GPKG", nullptr}},
    {".shp", "a Shapefile", {"ESRI Shapefile", nullptr}},
    {".tab", "a MapInfo TAB file", {"MapInfo File", nullptr}},
    {".mif", "a MapInfo MIF file", {"MapInfo File", nullptr}},
    {".dxf", "a DXF file", {"DXF", nullptr}},
    {".kml", "a KML file", {"LIBKML", "KML", nullptr}},
    {".geojson", "a GeoJSON file", {"GeoJSON", nullptr}},
    {".fgb", "a FlatGeobuf file", {"FlatGeobuf", nullptr}},
    {".xlsx", "an XLSX workbook", {"XLSX", nullptr}},
    {".xls", "an XLS workbook", {"XLS", nullptr}},
    {".ods", "an ODS workbook", {"ODS", nullptr}},
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Why GDAL would take the name for something else than a file of the disk: a virtual file
// system ("/vsicurl/http://...", "/vsizip/a.zip/b.kml"), or a prefix of a connection, a
// URL or a driver ("PG:dbname=x", "http://host/a.kml", "GPKG:a.gpkg:table"), which is
// letters before a colon, more of them than a drive letter's one; empty when it would not.
std::string NameRefusal(const std::string& path) {
    const std::string lower = Lower(path.substr(0, 5));
    if (lower.starts_with("/vsi") || lower.starts_with("\\vsi"))
        return "a virtual file system's name";
    const std::size_t colon = path.find(':');
    const auto plain = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; };
    if (colon != std::string::npos && colon >= 2 &&
        std::all_of(path.begin(), path.begin() + static_cast<long>(colon), plain))
        return "it begins with the prefix " + path.substr(0, colon + 1);
    return {};
}

// A GeoPackage is an SQLite database: its tables are read, but a virtual table other than
// the spatial index's R-tree would have SQLite call a module (a text file's or another
// data source's reader) while GDAL lists its layers. Empty when it has none.
std::string VirtualTableRefusal(const std::string& path) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(raw, sqlite3_close);
    if (opened != SQLITE_OK) return {};  // GDAL's own open says why
    sqlite3_stmt* raw_statement = nullptr;
    sqlite3_prepare_v2(database.get(),
                       "SELECT name, lower(sql) FROM sqlite_master WHERE type = 'table' AND "
                       "lower(sql) LIKE 'create virtual table%'",
                       -1, &raw_statement, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw_statement,
                                                                               sqlite3_finalize);
    if (!statement) return {};
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
        const std::string text = sql ? sql : "";
        const std::size_t using_ = text.find(" using ");
        std::size_t module =
            using_ == std::string::npos ? using_ : text.find_first_not_of(' ', using_ + 7);
        if (module == std::string::npos || text.compare(module, 5, "rtree") != 0 ||
            (module + 5 < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[module + 5])) ||
              text[module + 5] == '_')))
            return std::string("it has the virtual table ") + (name ? name : "") +
                   ", which would read other data";
    }
    return {};
}

// A MapInfo view or seamless table is a list of other tables, which GDAL would open from
// wherever it names them. Empty when the file is a table of its own.
std::string MapInfoRefusal(const std::string& path) {
    VSILFILE* file = VSIFOpenL(path.c_str(), "rb");
    if (!file) return {};
    std::string head(64 * 1024, '\0');
    head.resize(VSIFReadL(head.data(), 1, head.size(), file));
    VSIFCloseL(file);
    head = Lower(head);
    if (head.find("create view") != std::string::npos) return "it is a view of other tables";
    if (head.find("isseamless") != std::string::npos) return "it is a seamless table of others";
    return {};
}

unsigned BigEndian(const unsigned char* bytes) {
    return unsigned{bytes[0]} << 24 | unsigned{bytes[1]} << 16 | unsigned{bytes[2]} << 8 | bytes[3];
}

// A Shapefile's index (.shx) gives each record's place in the .shp file, and GDAL reads the
// records by it: an index out of the records' order would pair a point with another
// record's attributes. Each record of the index must be the .shp's record of its number,
// after the one before. Empty when it is (or when there is no index: GDAL says so).
std::string ShapeIndexRefusal(const std::string& path) {
    const std::string stem = path.substr(0, path.size() - 4);
    VSILFILE* index = VSIFOpenL((stem + ".shx").c_str(), "rb");
    if (!index) index = VSIFOpenL((stem + ".SHX").c_str(), "rb");
    VSILFILE* shapes = index ? VSIFOpenL(path.c_str(), "rb") : nullptr;
    std::string refusal;
    unsigned char entry[8], header[8];
    unsigned long long end = 100;  // the files' headers
    if (shapes && VSIFSeekL(index, 100, SEEK_SET) == 0)
        for (unsigned number = 1; refusal.empty() && VSIFReadL(entry, 1, 8, index) == 8; ++number) {
            const unsigned long long offset = 2ULL * BigEndian(entry);
            const bool read = offset >= end && VSIFSeekL(shapes, offset, SEEK_SET) == 0 &&
                              VSIFReadL(header, 1, 8, shapes) == 8;
            if (!read || BigEndian(header) != number ||
                BigEndian(header + 4) != BigEndian(entry + 4))
                refusal = "its index (.shx) does not give record " + std::to_string(number) +
                          " in its place";
            end = offset + 8 + 2ULL * BigEndian(entry + 4);
        }
    if (shapes) VSIFCloseL(shapes);
    if (index) VSIFCloseL(index);
    return refusal;
}

// A drawing is text, and GDAL's reader of it, given a NUL byte within a line, reads that
// line again for ever. Empty when it has none.
std::string DrawingRefusal(const std::string& path) {
    VSILFILE* file = VSIFOpenL(path.c_str(), "rb");
    if (!file) return {};
    std::string block(64 * 1024, '\0');
    bool nul = false;
    for (std::size_t read; !nul && (read = VSIFReadL(block.data(), 1, block.size(), file)) > 0;)
        nul = std::string_view(block.data(), read).find('\0') != std::string_view::npos;
    VSIFCloseL(file);
    return nul ? "a NUL byte in the drawing's text" : "";
}

std::string ContentRefusal(const std::string& path) {
    if (HasExtension(path, ".dxf")) return DrawingRefusal(path);
    if (HasExtension(path, ".gpkg")) return VirtualTableRefusal(path);
    if (HasExtension(path, ".shp")) return ShapeIndexRefusal(path);
    if (HasExtension(path, ".tab")) return MapInfoRefusal(path);
    return {};
}

}  // namespace

GDALDatasetUniquePtr OpenInputDataset(const std::string& path, std::string& reason) {
    UseGdal();
    const TEndingDrivers* own = nullptr;
    for (const TEndingDrivers& candidate : kEndingDrivers)
        if (HasExtension(path, candidate.ending)) own = &candidate;
    if (!own) {
        reason = "not a file name GDAL may open: no ending of a format it reads";
        return nullptr;
    }
    if (const std::string refusal = NameRefusal(path); !refusal.empty()) {
        reason = "not a file name GDAL may open: " + refusal;
        return nullptr;
    }
    VSIStatBufL status;
    if (VSIStatL(path.c_str(), &status) != 0) {
        reason = "no such file";
        return nullptr;
    }
    if (!VSI_ISREG(status.st_mode)) {
        reason = "not a file";
        return nullptr;
    }
    if (const std::string refusal = ContentRefusal(path); !refusal.empty()) {
        reason = refusal;
        return nullptr;
    }
    CPLErrorReset();
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                                   own->drivers.data(), nullptr, nullptr));
    if (!dataset)
        reason = "not " + std::string(own->format) +
                 (CPLGetLastErrorMsg()[0] ? std::string(": ") + CPLGetLastErrorMsg() : "");
    return dataset;
}
