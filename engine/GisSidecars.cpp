#include "GisSidecars.h"

#include <memory>
#include <pugixml.hpp>

#include "ProjWkt.h"
#include "RowWriter.h"
#include "SystemFiles.h"
#include "XmlWriting.h"

namespace {

// The "+towgs84=..." of a definition.
std::string ShiftOf(std::string_view definition) {
    const std::size_t start = definition.find("+towgs84=");
    const std::size_t end = definition.find(' ', start);
    return std::string(definition.substr(start, end - start));
}

// A coordinate system of the output, as PROJ defines it and GIS programs show it.
struct TLayerSystem {
    std::string suffix;  // of the layer's name
    std::string definition, name;
    std::string x, y;  // the columns of its point
    int epsg;          // of its geodetic system
};

std::vector<TLayerSystem> LayerSystems(const TJob& job) {
    const TSystem& sk42System = *BuiltInSystems().At(kSk42Id);
    const std::string sk42 = OwnDefinition(sk42System, job.Shift());
    const std::string shiftName = "SK-42, sk42batch shift " + std::string(ShiftWord(job.Shift()));
    std::vector<TLayerSystem> systems = {
        {"", std::string(ProjDefWGS84), "WGS 84", "wgs84_lon", "wgs84_lat",
         BuiltInSystems().At(kWgs84Id)->epsg},
        {"_sk42", sk42, shiftName, "sk42_lon", "sk42_lat", sk42System.epsg}};
    // The plane's layer and system name its zone width, as its columns do: the width the
    // sidecars take, SK-42's 6 degrees, is the one that "gk_easting" means.
    const TZoneWidth width = job.conversion.zoneWidth;
    if (const std::optional<int32_t> zone = job.conversion.zone)
        systems.push_back(
            {"_" + PlaneColumnPrefix(sk42System, width) + "_zone" + std::to_string(*zone),
             MakeGKProjDef(*zone, true) + " " + ShiftOf(sk42),
             shiftName + " / " + std::to_string(WidthDegrees(width)) +
                 "-degree Gauss-Kruger zone " + std::to_string(*zone),
             "gk_easting", "gk_northing", sk42System.epsg});
    return systems;
}

// GDAL's names of the column kinds, quoted, comma-separated, on one line.
std::string CsvtText(const TJob& job) {
    std::string text;
    for (const TRowColumn& column : RowColumns(job)) {
        if (!text.empty()) text += ',';
        text += column.kind == TColumnKind::Integer ? "\"Integer\""
                : column.kind == TColumnKind::Real  ? "\"Real\""
                                                    : "\"String\"";
    }
    return text + '\n';
}

// A quoted name of GDAL's SQL, in which a backslash escapes the next character.
std::string SqlName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// One layer per coordinate system, all of the same CSV file beside it, of the rows that
// have its point.
std::string VrtText(const std::vector<TLayerSystem>& systems, const std::vector<std::string>& wkts,
                    const std::string& csvName, const std::string& layerName) {
    pugi::xml_document document;
    pugi::xml_node source = document.append_child("OGRVRTDataSource");
    for (std::size_t i = 0; i < systems.size(); ++i) {
        pugi::xml_node layer = source.append_child("OGRVRTLayer");
        layer.append_attribute("name") = (layerName + systems[i].suffix).c_str();
        pugi::xml_node data = layer.append_child("SrcDataSource");
        data.append_attribute("relativeToVRT") = "1";
        data.text() = csvName.c_str();
        // A row without the system's values (a failed point, a comment) is left out: GDAL
        // would put its point at 0, 0.
        pugi::xml_node query = layer.append_child("SrcSQL");
        query.append_attribute("dialect") = "OGRSQL";
        query.text() = ("SELECT * FROM " + SqlName(layerName) + " WHERE " + SqlName(systems[i].x) +
                        " IS NOT NULL AND " + SqlName(systems[i].y) + " IS NOT NULL")
                           .c_str();
        layer.append_child("GeometryType").text() = "wkbPoint";
        layer.append_child("LayerSRS").text() = wkts[i].c_str();
        pugi::xml_node geometry = layer.append_child("GeometryField");
        geometry.append_attribute("encoding") = "PointFromColumns";
        geometry.append_attribute("x") = systems[i].x.c_str();
        geometry.append_attribute("y") = systems[i].y.c_str();
    }
    std::string text;
    TXmlStringWriter writer(text);
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return text;
}

}  // namespace

namespace {

constexpr std::string_view kCsvExtension = ".csv";

// The file's name, without its folders.
std::string_view FileName(std::string_view path) {
    const std::size_t separator = path.find_last_of(kPathSeparators);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

bool HasExtension(const std::string& path, std::string_view extension) {
    const std::string_view name = FileName(path);
    return name.size() > extension.size() &&
           SameIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

bool IsCsvPath(const std::string& path) { return HasExtension(path, kCsvExtension); }

bool GisSidecars(const TJob& job, const std::string& csvPath, std::vector<TSidecarFile>& files,
                 std::string& reason) {
    const TProjContext context = NewProjContext();
    const std::vector<TLayerSystem> systems = LayerSystems(job);
    std::vector<std::string> wkts;
    for (const TLayerSystem& system : systems) {
        wkts.push_back(
            LayerWkt(context.get(), system.definition, system.epsg, system.name, PJ_WKT1_GDAL));
        if (wkts.back().empty()) {
            reason = "PROJ cannot write the coordinate system " + system.definition;
            return false;
        }
    }
    // Names are UTF-8 texts, on every system.
    const std::string base = csvPath.substr(0, csvPath.size() - kCsvExtension.size());
    const auto beside = [&](const char* extension) { return base + extension; };
    const std::string name(FileName(csvPath));
    files = {{beside(".csvt"), CsvtText(job)},
             {beside(".vrt"),
              VrtText(systems, wkts, name, name.substr(0, name.size() - kCsvExtension.size()))}};
    if (job.conversion.zone) files.push_back({beside(".prj"), wkts.back() + '\n'});
    return true;
}
