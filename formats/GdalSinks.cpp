#include "GdalSinks.h"

#include <cpl_conv.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "Describe.h"
#include "GdalLibrary.h"
#include "OutputAbout.h"
#include "ProjWkt.h"
#include "WrittenCheck.h"
#include "XlsxSink.h"

namespace {

struct TFeatureDeleter {
    void operator()(OGRFeature* feature) const { OGRFeature::DestroyFeature(feature); }
};
using TFeature = std::unique_ptr<OGRFeature, TFeatureDeleter>;

const char* DriverName(TOutputFormat format) {
    switch (format) {
        case TOutputFormat::Ods:
            return "ODS";
        case TOutputFormat::Gpkg:
            return "GPKG";
        case TOutputFormat::Shapefile:
            return "ESRI Shapefile";
        case TOutputFormat::MapInfoTab:
        case TOutputFormat::MapInfoMif:
            return "MapInfo File";
        default:
            return "DXF";
    }
}

// A format that keeps each layer in files of its own: its dataset is a folder.
bool LayerPerFile(TOutputFormat format) {
    return format == TOutputFormat::Shapefile || format == TOutputFormat::MapInfoTab ||
           format == TOutputFormat::MapInfoMif;
}

bool MapInfo(TOutputFormat format) {
    return format == TOutputFormat::MapInfoTab || format == TOutputFormat::MapInfoMif;
}

// A definition whose shift's scale has the other sign. GDAL's MapInfo writer turns the
// scale's sign in the CoordSys line, which MapInfo (and GDAL's reader) take as it stands,
// so handing it the opposite one writes the file right.
std::string MapInfoShift(std::string definition) {
    std::size_t at = definition.find("+towgs84=");
    for (int comma = 0; at != std::string::npos && comma < 6; ++comma)
        at = definition.find(',', at + 1);
    if (at == std::string::npos) return definition;
    if (definition[at + 1] == '-')
        definition.erase(at + 1, 1);
    else
        definition.insert(at + 1, "-");
    return definition;
}

// The field of a column. Integers have 64 bits, as a line number may pass 32; MapInfo's
// have 32, so there they are decimals of no places. Files that keep numbers as text get
// room for ten digits and eight decimals.
std::unique_ptr<OGRFieldDefn> FieldOf(const std::string& name, TColumnKind kind,
                                      TOutputFormat format) {
    const bool narrow = LayerPerFile(format);
    const bool mapInfo = format == TOutputFormat::MapInfoTab || format == TOutputFormat::MapInfoMif;
    const OGRFieldType integer = mapInfo ? OFTReal : OFTInteger64;
    auto field =
        std::make_unique<OGRFieldDefn>(name.c_str(), kind == TColumnKind::Integer ? integer
                                                     : kind == TColumnKind::Real  ? OFTReal
                                                                                  : OFTString);
    if (narrow && kind == TColumnKind::Real) field->SetWidth(20), field->SetPrecision(8);
    if (narrow && kind == TColumnKind::Integer) field->SetWidth(10), field->SetPrecision(0);
    if (narrow && kind == TColumnKind::Text) field->SetWidth(254);
    return field;
}

// A layer of points and where its rows' points stand among the cells.
struct TLayer {
    std::string name;  // the drawing's layer of a DXF file's points
    OGRLayer* layer = nullptr;
    TFeature feature;
    std::size_t x = 0, y = 0;
};

// The cells of a plane output's zone, hemisphere, easting and northing.
struct TPlaneCells {
    std::size_t output;
    std::size_t zone, north, easting, northing;
};

// "SK-95, sk42batch / 6-degree Gauss-Kruger zone 7 south", "MSK-50, msk50.sys": the name
// GIS programs show.
std::string SystemName(const TEndpoint& endpoint, TZoneWidth width, int32_t zone, bool north) {
    if (endpoint.plane && endpoint.system->local)
        return endpoint.system->captions.name + ", " + endpoint.system->local->file;
    std::string name = endpoint.system->captions.name + ", sk42batch";
    if (endpoint.plane)
        name += " / " + std::to_string(WidthDegrees(width)) + "-degree Gauss-Kruger zone " +
                std::to_string(zone) + (north ? "" : " south");
    return name;
}

// A plane's reach from its false origin, in metres, for MapInfo's bounds: a sixth of a
// turn of the equator either way, and a meridian's length either way.
constexpr double kReachEast = 1113195, kReachNorth = 10002000;

// The false easting and northing of a PROJ definition, 0 where it has none.
std::pair<double, double> FalseOrigin(const std::string& definition) {
    const auto term = [&](std::string_view name) {
        const std::size_t at = definition.find(name);
        double value = 0;
        if (at != std::string::npos)
            std::from_chars(definition.data() + at + name.size(),
                            definition.data() + definition.size(), value);
        return value;
    };
    return {term("+x_0="), term("+y_0=")};
}

// A drawing's layer names stand in it as given, and AutoCAD, nanoCAD and GDAL read them in
// the code page that its header names: the names go in code page 1251, under GDAL's header
// template with that code page, kept in GDAL's memory files while the drawing is written.
// (GDAL writes the labels' Cyrillic as \U+ escapes, which any code page carries.)
class TDxfHeader {
  public:
    TDxfHeader() = default;
    TDxfHeader(const TDxfHeader&) = delete;
    TDxfHeader& operator=(const TDxfHeader&) = delete;
    ~TDxfHeader() {
        if (!path_.empty()) VSIUnlink(path_.c_str());
    }
    bool Make(const void* owner, std::string& reason);
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

bool TDxfHeader::Make(const void* owner, std::string& reason) {
    const char* templatePath = CPLFindFile("gdal", "header.dxf");
    GByte* bytes = nullptr;
    vsi_l_offset size = 0;
    if (!templatePath || !VSIIngestFile(nullptr, templatePath, &bytes, &size, 1 << 20)) {
        reason = "GDAL has no header.dxf";
        return false;
    }
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    VSIFree(bytes);
    const std::size_t key = text.find("$DWGCODEPAGE");
    const std::size_t page = text.find("ANSI_", key);
    if (key == std::string::npos || page == std::string::npos) {
        reason = "GDAL's header.dxf names no code page";
        return false;
    }
    text.replace(page, text.find_first_of("\r\n", page) - page, "ANSI_1251");
    char address[32];
    const auto end =
        std::to_chars(address, address + sizeof address, reinterpret_cast<std::uintptr_t>(owner));
    path_ = "/vsimem/sk42_header_" + std::string(address, end.ptr) + ".dxf";
    VSILFILE* file = VSIFOpenL(path_.c_str(), "wb");
    const bool written = file && VSIFWriteL(text.data(), 1, text.size(), file) == text.size();
    if ((file && VSIFCloseL(file) != 0) || !written) {
        reason = "cannot keep the drawing's header";
        return false;
    }
    return true;
}

// A name in code page 1251, as the drawing's header says; "?" for a character it lacks.
std::string DrawingName(const std::string& name) {
    char* recoded = CPLRecode(name.c_str(), CPL_ENC_UTF8, "CP1251");
    std::string text = recoded ? recoded : "";
    CPLFree(recoded);
    return text;
}

class TGdalSink : public TTableSink {
  public:
    explicit TGdalSink(const TJob& job)
        : TTableSink(job), conversion_(job.PointConversion()), stem_(OutputAbout(job).layer) {}
    ~TGdalSink() override { Drop(); }

  private:
    bool Begin(std::string& reason) override;
    bool Row(const std::vector<TTableCell>& cells, std::string& reason) override;
    bool End(std::string& reason) override;
    void Drop() override;

    bool Layers() const { return IsLayerFormat(Job().output.format); }
    bool Dxf() const { return Job().output.format == TOutputFormat::Dxf; }
    bool FindCells();
    bool AddWholeLayer(std::size_t output, std::string& reason);
    std::unique_ptr<OGRSpatialReference> Srs(const TEndpoint& endpoint, int32_t zone, bool north,
                                             std::string& reason);
    bool AddLayer(const std::string& name, OGRSpatialReference* srs, const std::string& bounds,
                  TLayer& layer, std::string& reason);
    TLayer* PlaneLayer(const TPlaneCells& plane, int32_t zone, bool north, std::string& reason);
    bool Add(TLayer& layer, const std::vector<TTableCell>& cells, std::string& reason);
    bool AddDxf(TLayer& layer, const std::vector<TTableCell>& cells, std::string& reason);
    bool WritePrjFiles(std::string& reason) const;

    const TConversion conversion_;
    const std::string stem_;
    TDxfHeader dxfHeader_;  // outlives the dataset, which reads it as it closes
    GDALDatasetUniquePtr dataset_;
    std::vector<std::string> fields_;
    // A layer per geodetic output and system file's plane; the sheet of ODS.
    std::vector<TLayer> geodetic_;
    std::vector<TPlaneCells> planes_;
    std::map<std::tuple<std::size_t, int32_t, bool>, TLayer> planeLayers_;
    // The WKT1 of each layer's system, by layer name, for the .prj files of Shapefiles, and
    // that of the system Srs made last.
    std::vector<std::pair<std::string, std::string>> prjTexts_;
    std::string shapefileWkt_;
    std::optional<std::size_t> nameCell_;  // the kept name column, DXF's labels
    unsigned sheets_ = 1, sheetRows_ = 1;
    long long written_ = 0;  // features (a sheet's rows, a drawing's points and labels)
};

bool TGdalSink::FindCells() {
    const auto& columns = Columns();
    const auto find = [&](std::size_t output,
                          TCoordinate coordinate) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].coordinate == coordinate && columns[i].output == output) return i;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].part == TColumnPart::Kept &&
            SameIgnoringCase(columns[i].name, Job().input.nameColumn) && !nameCell_)
            nameCell_ = i;
    for (std::size_t output = 0; output < conversion_.to.size(); ++output) {
        if (!conversion_.to[output].plane || conversion_.to[output].system->local) continue;
        const auto zone = find(output, TCoordinate::Zone), north = find(output, TCoordinate::North),
                   easting = find(output, TCoordinate::Easting),
                   northing = find(output, TCoordinate::Northing);
        if (!zone || !north || !easting || !northing) return false;
        planes_.push_back({output, *zone, *north, *easting, *northing});
    }
    return true;
}

std::unique_ptr<OGRSpatialReference> TGdalSink::Srs(const TEndpoint& endpoint, int32_t zone,
                                                    bool north, std::string& reason) {
    auto srs = std::make_unique<OGRSpatialReference>();
    srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (endpoint.system->id == kWgs84Id && !endpoint.plane) {
        srs->importFromEPSG(4326);
        const char* const wkt1[] = {"FORMAT=WKT1_GDAL", nullptr};
        char* wkt = nullptr;
        srs->exportToWkt(&wkt, wkt1);
        shapefileWkt_ = wkt ? wkt : "";
        CPLFree(wkt);
        return srs;
    }
    const std::optional<std::string> definition =
        LayerDefinition(conversion_, endpoint, zone, north);
    const std::string name = SystemName(endpoint, conversion_.width, zone, north);
    const TProjContext context = NewProjContext();
    std::string wkt;
    // MapInfo's coordinate systems have no EPSG codes, and GDAL would give an EPSG datum
    // MapInfo's own shift: its layers keep sk42batch's system with the shift.
    if (definition && MapInfo(Job().output.format))
        wkt = NamedWkt(context.get(), MapInfoShift(*definition), name, PJ_WKT2_2019);
    else if (definition)
        wkt = LayerWkt(context.get(), *definition, endpoint.system->epsg, name, PJ_WKT2_2019);
    if (definition && Job().output.format == TOutputFormat::Shapefile)
        shapefileWkt_ =
            LayerWkt(context.get(), *definition, endpoint.system->epsg, name, PJ_WKT1_GDAL);
    if (wkt.empty() || srs->importFromWkt(wkt.c_str()) != OGRERR_NONE) {
        reason = "no coordinate system of one shift to WGS84 gives the rows of " + name;
        return nullptr;
    }
    return srs;
}

bool TGdalSink::AddLayer(const std::string& name, OGRSpatialReference* srs,
                         const std::string& bounds, TLayer& layer, std::string& reason) {
    const TOutputFormat format = Job().output.format;
    CPLStringList options;
    // MapInfo keeps a point as two 32-bit integers over the layer's bounds, which so fix
    // its resolution: a zone's are the finest that hold all its points.
    if (format == TOutputFormat::MapInfoTab || format == TOutputFormat::MapInfoMif) {
        options.SetNameValue("BOUNDS", bounds.c_str());
        options.SetNameValue("ENCODING", "CP1251");
    }
    if (format == TOutputFormat::Gpkg)
        options.SetNameValue("DESCRIPTION", AboutText(OutputAbout(Job())).c_str());
    if (format == TOutputFormat::Shapefile) options.SetNameValue("ENCODING", "UTF-8");
    layer.layer =
        dataset_->CreateLayer(name.c_str(), srs, srs || Dxf() ? wkbPoint : wkbNone, options.List());
    if (!layer.layer) {
        reason = GdalReason("cannot make the layer " + name);
        return false;
    }
    if (!Dxf()) {
        const auto& columns = Columns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto field = FieldOf(fields_[i], columns[i].kind, format);
            if (layer.layer->CreateField(field.get()) != OGRERR_NONE) {
                reason = GdalReason("cannot make the field " + fields_[i]);
                return false;
            }
        }
    }
    layer.feature.reset(OGRFeature::CreateFeature(layer.layer->GetLayerDefn()));
    if (Dxf()) layer.name = DrawingName(name);
    if (srs && format == TOutputFormat::Shapefile) prjTexts_.emplace_back(name, shapefileWkt_);
    return true;
}

bool TGdalSink::Begin(std::string& reason) {
    UseGdal();
    const TOutputFormat format = Job().output.format;
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(DriverName(format));
    if (!driver) {
        reason = std::string("GDAL has no driver ") + DriverName(format);
        return false;
    }
    CPLStringList options;
    if (format == TOutputFormat::MapInfoMif) options.SetNameValue("FORMAT", "MIF");
    if (format == TOutputFormat::Dxf) {
        if (!dxfHeader_.Make(this, reason)) return false;
        options.SetNameValue("HEADER", dxfHeader_.Path().c_str());
    }
    // MapInfo keeps a table's text in one code page: Windows Cyrillic, as Russian offices
    // open it.
    if (format == TOutputFormat::MapInfoTab || format == TOutputFormat::MapInfoMif)
        options.SetNameValue("ENCODING", "CP1251");
    const std::string path = LayerPerFile(format) ? Folder().Folder() : Folder().Path();
    dataset_.reset(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, options.List()));
    if (!dataset_) {
        reason = GdalReason("GDAL cannot make the file");
        return false;
    }
    std::vector<std::string> names;
    std::vector<bool> kept;
    for (const TRowColumn& column : Columns()) {
        names.push_back(column.name);
        kept.push_back(column.part == TColumnPart::Kept);
    }
    fields_ = LayerPerFile(format) ? ShortFieldNames(names, kept) : names;
    if (!FindCells()) {
        reason = "the rows have no plane columns";
        return false;
    }
    if (format == TOutputFormat::Ods) {
        geodetic_.emplace_back();
        return AddLayer(SheetName(1), nullptr, {}, geodetic_.back(), reason);
    }
    dataset_->StartTransaction();
    for (std::size_t output = 0; output < conversion_.to.size(); ++output) {
        const TEndpoint& endpoint = conversion_.to[output];
        const bool local = endpoint.plane && endpoint.system->local;
        // A drawing holds the first plane's points: a system file's plane's, all in one
        // drawing layer, or those of the zone asked for.
        if (Dxf() && endpoint.plane) return !local || AddWholeLayer(output, reason);
        if (!Dxf() && (!endpoint.plane || local) && !AddWholeLayer(output, reason)) return false;
    }
    return true;
}

// The layer of an output whose rows all have one coordinate system: a geodetic one, or a
// system file's plane, whose bounds are its false origin's reach, a sixth of a turn east
// and west and a meridian north and south.
bool TGdalSink::AddWholeLayer(std::size_t output, std::string& reason) {
    const TEndpoint& endpoint = conversion_.to[output];
    const auto& columns = Columns();
    TLayer layer;
    const TCoordinate x = endpoint.plane ? TCoordinate::Easting : TCoordinate::Lon;
    const TCoordinate y = endpoint.plane ? TCoordinate::Northing : TCoordinate::Lat;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].output == output && columns[i].coordinate == x)
            layer.x = i;
        else if (columns[i].output == output && columns[i].coordinate == y)
            layer.y = i;
    const std::string name = !endpoint.plane && endpoint.system->id == kWgs84Id
                                 ? stem_
                                 : stem_ + "_" + endpoint.system->columnWord;
    layer.name = name;
    std::string bounds = "-180,-90,180,90";
    if (endpoint.plane) {
        const auto [falseEasting, falseNorthing] = FalseOrigin(endpoint.system->local->projection);
        bounds = std::to_string(std::llround(falseEasting - kReachEast)) + "," +
                 std::to_string(std::llround(falseNorthing - kReachNorth)) + "," +
                 std::to_string(std::llround(falseEasting + kReachEast)) + "," +
                 std::to_string(std::llround(falseNorthing + kReachNorth));
    }
    std::unique_ptr<OGRSpatialReference> srs;
    if (!Dxf() && !(srs = Srs(endpoint, 0, true, reason))) return false;
    if (!AddLayer(name, srs.get(), bounds, layer, reason)) return false;
    geodetic_.push_back(std::move(layer));
    return true;
}

TLayer* TGdalSink::PlaneLayer(const TPlaneCells& plane, int32_t zone, bool north,
                              std::string& reason) {
    const auto key = std::make_tuple(plane.output, zone, north);
    if (const auto found = planeLayers_.find(key); found != planeLayers_.end())
        return &found->second;
    const TEndpoint& endpoint = conversion_.to[plane.output];
    TLayer layer;
    layer.x = plane.easting;
    layer.y = plane.northing;
    const std::string name = stem_ + "_" + PlaneColumnPrefix(*endpoint.system, conversion_.width) +
                             "_zone" + std::to_string(zone) + (north ? "" : "_south");
    layer.name = name;
    const long long west = static_cast<long long>(zone) * GKMetresPerZoneDigit;
    const std::string bounds = std::to_string(west) + ",0," +
                               std::to_string(west + GKMetresPerZoneDigit) + "," +
                               std::to_string(GKSouthernFalseNorthing);
    if (Dxf()) {
        if (!AddLayer(name, nullptr, bounds, layer, reason)) return nullptr;
    } else {
        const auto srs = Srs(endpoint, zone, north, reason);
        if (!srs || !AddLayer(name, srs.get(), bounds, layer, reason)) return nullptr;
    }
    return &planeLayers_.emplace(key, std::move(layer)).first->second;
}

bool TGdalSink::Add(TLayer& layer, const std::vector<TTableCell>& cells, std::string& reason) {
    OGRFeature& feature = *layer.feature;
    const auto& columns = Columns();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const TTableCell& cell = cells[i];
        const int field = static_cast<int>(i);
        if (cell.empty)
            feature.SetFieldNull(field);
        else if (columns[i].kind == TColumnKind::Integer)
            feature.SetField(field, static_cast<GIntBig>(cell.number));
        else if (columns[i].kind == TColumnKind::Real)
            feature.SetField(field, cell.number);
        else
            feature.SetField(field, std::string(cell.text).c_str());
    }
    if (Layers())
        feature.SetGeometryDirectly(new OGRPoint(cells[layer.x].number, cells[layer.y].number));
    feature.SetFID(OGRNullFID);
    if (layer.layer->CreateFeature(&feature) != OGRERR_NONE) {
        reason = GdalReason("GDAL cannot add the row");
        return false;
    }
    ++written_;
    return true;
}

// A plane point, and its name as a label of the same place.
bool TGdalSink::AddDxf(TLayer& layer, const std::vector<TTableCell>& cells, std::string& reason) {
    OGRFeature& feature = *layer.feature;
    const double x = cells[layer.x].number, y = cells[layer.y].number;
    feature.SetField("Layer", layer.name.c_str());
    feature.SetGeometryDirectly(new OGRPoint(x, y));
    feature.SetStyleString(nullptr);
    feature.SetFID(OGRNullFID);
    if (layer.layer->CreateFeature(&feature) != OGRERR_NONE) {
        reason = GdalReason("GDAL cannot add the point");
        return false;
    }
    ++written_;
    if (!nameCell_ || cells[*nameCell_].empty) return true;
    std::string text(cells[*nameCell_].text);
    for (char& c : text)
        if (c == '"' || c == '\\') c = '\'';
    feature.SetGeometryDirectly(new OGRPoint(x, y));
    feature.SetStyleString(("LABEL(f:\"Arial\",t:\"" + text + "\",s:2g)").c_str());
    feature.SetFID(OGRNullFID);
    if (layer.layer->CreateFeature(&feature) != OGRERR_NONE) {
        reason = GdalReason("GDAL cannot add the label");
        return false;
    }
    ++written_;
    return true;
}

bool TGdalSink::Row(const std::vector<TTableCell>& cells, std::string& reason) {
    if (Job().output.format == TOutputFormat::Ods) {
        if (sheetRows_ == kSheetRows) {
            geodetic_.emplace_back();
            if (!AddLayer(SheetName(++sheets_), nullptr, {}, geodetic_.back(), reason))
                return false;
            sheetRows_ = 1;
        }
        ++sheetRows_;
        return Add(geodetic_.back(), cells, reason);
    }
    for (TLayer& layer : geodetic_)
        if (!cells[layer.x].empty && !cells[layer.y].empty &&
            !(Dxf() ? AddDxf(layer, cells, reason) : Add(layer, cells, reason)))
            return false;
    if (Dxf() && !geodetic_.empty()) return true;
    for (const TPlaneCells& plane : planes_) {
        if (cells[plane.zone].empty || cells[plane.north].empty || cells[plane.easting].empty ||
            cells[plane.northing].empty)
            continue;
        const auto zone = static_cast<int32_t>(cells[plane.zone].number);
        if (Dxf() && (zone != *Job().conversion.zone || &plane != &planes_.front())) continue;
        TLayer* layer = PlaneLayer(plane, zone, cells[plane.north].number != 0, reason);
        if (!layer || !(Dxf() ? AddDxf(*layer, cells, reason) : Add(*layer, cells, reason)))
            return false;
    }
    return true;
}

// Shapefiles' .prj files in GDAL's WKT1, which keeps the shift that ESRI's drops.
bool TGdalSink::WritePrjFiles(std::string& reason) const {
    for (const auto& [name, wkt] : prjTexts_) {
        const std::string path = Folder().Folder() + "/" + name + ".prj";
        VSILFILE* file = VSIFOpenL(path.c_str(), "wb");
        const bool written = file && VSIFWriteL(wkt.data(), 1, wkt.size(), file) == wkt.size();
        if ((file && VSIFCloseL(file) != 0) || !written) {
            reason = "cannot write " + name + ".prj";
            return false;
        }
    }
    return true;
}

bool TGdalSink::End(std::string& reason) {
    if (!dataset_) return false;
    if (dataset_->GetAccess() == GA_Update && Job().output.format == TOutputFormat::Gpkg &&
        dataset_->CommitTransaction() != OGRERR_NONE) {
        reason = GdalReason("GDAL cannot finish the file");
        return false;
    }
    CPLErrorReset();
    geodetic_.clear();
    planeLayers_.clear();
    dataset_.reset();
    if (CPLGetLastErrorType() == CE_Failure) {
        reason = GdalReason("GDAL cannot finish the file");
        return false;
    }
    // SQLite reports every failed write of a GeoPackage itself; the other drivers do not
    // all report theirs (ODS and MIF files were closed cut on a full disk without an error).
    const TOutputFormat format = Job().output.format;
    const std::string path = LayerPerFile(format) ? Folder().Folder() : Folder().Path();
    const long long headers = format == TOutputFormat::Ods ? sheets_ : 0;
    return (format == TOutputFormat::Gpkg ||
            ReadsBackWhole(path, DriverName(format), written_ + headers, reason)) &&
           WritePrjFiles(reason);
}

void TGdalSink::Drop() {
    geodetic_.clear();
    planeLayers_.clear();
    dataset_.reset();
}

}  // namespace

std::unique_ptr<TTableSink> MakeGdalSink(const TJob& job) {
    return std::make_unique<TGdalSink>(job);
}
