#include "GdalRows.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "CsvFields.h"
#include "GdalLibrary.h"
#include "GdalOpen.h"
#include "GisSidecars.h"
#include "LineReader.h"

namespace {

// The field separator of the lines made, as the job reads and writes them.
char Separator(const TJob& job) { return OutputDelimiter(job.input.delimiter); }

void AppendNumber(std::string& line, double value) {
    char digits[32];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The EPSG codes of the datums of the systems, as layers name them.
int DatumCode(const std::string& system) {
    if (system == "sk42") return 6284;
    if (system == "sk95") return 6200;
    if (system == "gsk2011") return 1159;
    if (system == "pz90.11") return 1158;
    if (system == "wgs84") return 6326;
    return 0;
}

// "SK-42 Gauss-Kruger, 6-degree zone 7", "SK-42 Gauss-Kruger, 3-degree zones", "WGS 84
// geodetic": the system a job reads, in words.
std::string JobSystemText(const TJob& job) {
    const TEndpoint& from = job.conversion.from;
    std::string text = from.system->captions.name;
    if (!from.plane) return text + " geodetic";
    text += " Gauss-Kruger, " + std::to_string(WidthDegrees(job.conversion.zoneWidth)) + "-degree ";
    return text + (job.conversion.zone ? "zone " + std::to_string(*job.conversion.zone) : "zones");
}

// Whether a layer names a datum other than the job's by its EPSG code: any other code for
// one of the systems (Pulkovo 1942(58) and (83) share SK-42's ellipsoid and are other
// datums); for a local system, the code of one of the state systems.
bool OtherDatum(const OGRSpatialReference& layer, const std::string& system) {
    const char* code = layer.GetAuthorityCode("DATUM");
    const int datum = code ? std::atoi(code) : 0;
    const int ours = DatumCode(system);
    if (datum == 0 || datum == ours) return false;
    if (ours != 0) return true;
    for (const char* other : {"sk42", "sk95", "gsk2011", "pz90.11", "wgs84"})
        if (datum == DatumCode(other)) return true;
    return false;
}

// The zone a plane layer's points are in for the job: the one it names, or else the one
// the layer's false easting numbers (as a point's easting numbers its zone), or failing
// that the one of the layer's central meridian in zones of the job's width.
int32_t LayerZone(const OGRSpatialReference& layer, const TJob& job) {
    if (job.conversion.zone) return *job.conversion.zone;
    const double easting = layer.GetNormProjParm(SRS_PP_FALSE_EASTING, 0);
    const auto numbered = static_cast<int32_t>(std::floor(easting / 1e6));
    if (numbered >= 1) return numbered;
    const int width = WidthDegrees(job.conversion.zoneWidth);
    const double meridian = layer.GetNormProjParm(SRS_PP_CENTRAL_MERIDIAN, 0);
    const auto zone = static_cast<int32_t>(std::lround((meridian + (width == 6 ? 3 : 0)) / width));
    return zone < 1 ? zone + ZoneCount(job.conversion.zoneWidth) : zone;
}

// Why a layer's system is not the one the job reads; empty when it is, or when nothing
// tells them apart. Compared: geodetic or plane, the ellipsoid, the datum where the layer
// names one by its code, and a plane's central meridian and false easting with those of
// its zone in the job's zone width.
std::string SystemMismatch(const OGRSpatialReference& layer, const TJob& job) {
    const TEndpoint& from = job.conversion.from;
    OGRSpatialReference own;
    own.importFromProj4(OwnDefinition(*from.system, job.Shift()).c_str());
    const char* name = layer.GetName();
    const std::string layerText = std::string(name ? name : "a coordinate system");
    const std::string mismatch =
        "the layer's system is " + layerText + ", not " + JobSystemText(job) + " as --from says";
    if (layer.IsProjected() != from.plane || layer.IsGeographic() == from.plane) return mismatch;
    OGRErr error = OGRERR_NONE;
    const auto near = [](double a, double b, double tolerance) {
        return std::abs(a - b) <= tolerance;
    };
    if (!near(layer.GetSemiMajor(&error), own.GetSemiMajor(), 1e-3) ||
        !near(layer.GetInvFlattening(&error), own.GetInvFlattening(), 1e-6) ||
        OtherDatum(layer, from.system->id))
        return mismatch;
    if (!from.plane) return {};
    const int32_t zone = LayerZone(layer, job);
    if (zone < 1 || zone > ZoneCount(job.conversion.zoneWidth)) return mismatch;
    OGRSpatialReference plane;
    plane.importFromProj4(
        PlaneDefinition(*from.system, zone, job.conversion.zoneWidth, !job.conversion.south)
            .c_str());
    for (const auto& [parameter, tolerance] :
         {std::pair{SRS_PP_CENTRAL_MERIDIAN, 1e-9}, std::pair{SRS_PP_FALSE_EASTING, 1e-3}})
        if (!near(layer.GetNormProjParm(parameter, 0), plane.GetNormProjParm(parameter, 0),
                  tolerance))
            return mismatch;
    return {};
}

// The most points a drawing may give: ten times a large survey's, and a bound on the
// time a drawing of nested blocks or arrays of them could take.
constexpr long long kDrawingPoints = 10'000'000;

// The points of a geometry as GDAL holds them: a curve's vertices, and those of a
// polygon's rings and of a collection's or a compound curve's parts.
long long PointCount(const OGRGeometry& geometry) {
    if (const auto* curve = dynamic_cast<const OGRSimpleCurve*>(&geometry))
        return curve->getNumPoints();
    long long points = 0;
    if (const auto* polygon = dynamic_cast<const OGRCurvePolygon*>(&geometry))
        for (const OGRCurve* ring : *polygon) points += PointCount(*ring);
    else if (const auto* collection = dynamic_cast<const OGRGeometryCollection*>(&geometry))
        for (const OGRGeometry* part : *collection) points += PointCount(*part);
    else if (const auto* compound = dynamic_cast<const OGRCompoundCurve*>(&geometry))
        for (const OGRCurve* part : *compound) points += PointCount(*part);
    else
        points = 1;
    return points;
}

// The names of layers, for a reason: "a, b, c".
std::string LayerNames(const std::vector<OGRLayer*>& layers) {
    std::string names;
    for (OGRLayer* layer : layers)
        names += (names.empty() ? "" : ", ") + std::string(layer->GetName());
    return names;
}

// Whether two layers' rows read alike: the same fields in the same order, in the same
// coordinate system (or both without one), as the folders of a KML file are.
bool SameKind(OGRLayer& a, OGRLayer& b) {
    OGRFeatureDefn& first = *a.GetLayerDefn();
    OGRFeatureDefn& second = *b.GetLayerDefn();
    if (first.GetFieldCount() != second.GetFieldCount()) return false;
    for (int i = 0; i < first.GetFieldCount(); ++i)
        if (std::string_view(first.GetFieldDefn(i)->GetNameRef()) !=
            second.GetFieldDefn(i)->GetNameRef())
            return false;
    const OGRSpatialReference* one = a.GetSpatialRef();
    const OGRSpatialReference* other = b.GetSpatialRef();
    return one && other ? one->IsSame(other) != 0 : one == other;
}

// The layers a job reads of a dataset, or why none: the sheet or layer it names; a sheet
// input's first sheet; a drawing's entities (not its block definitions); every layer of
// any other file, in order, when they read alike, else one must be named (a preview shows
// the first).
bool ChooseLayers(GDALDataset& dataset, const TJob& job, bool drawing, bool preview,
                  std::vector<OGRLayer*>& layers, std::string& reason) {
    const std::string& named = job.input.sheet;
    if (!named.empty() || drawing || job.input.format == TInputFormat::Sheet) {
        OGRLayer* layer = !named.empty() ? dataset.GetLayerByName(named.c_str())
                          : drawing      ? dataset.GetLayerByName("entities")
                                         : dataset.GetLayer(0);
        if (layer) layers = {layer};
        reason = !named.empty() ? "it has no sheet or layer \"" + named + "\"" : "it has no layer";
        return layer != nullptr;
    }
    for (OGRLayer* layer : dataset.GetLayers()) layers.push_back(layer);
    for (OGRLayer* layer : layers)
        if (!SameKind(*layers.front(), *layer)) {
            if (preview) {
                layers.resize(1);
                return true;
            }
            reason = "its layers " + LayerNames(layers) +
                     " have different fields or systems: name one with --layer";
            return false;
        }
    reason = "it has no layer";
    return !layers.empty();
}

}  // namespace

struct TGdalLayerRows::TState {
    GDALDatasetUniquePtr dataset;
    std::vector<OGRLayer*> layers;
    std::size_t current = 0;
    TJob job;
    bool sheet = false, drawing = false;
    long long number = 0, count = 0, points = 0;
    bool headerGiven = false;
    std::string error;
};

TGdalLayerRows::TGdalLayerRows() : state_(std::make_unique<TState>()) {}
TGdalLayerRows::~TGdalLayerRows() = default;

bool TGdalLayerRows::Open(const std::string& path, const TJob& job, std::string& reason,
                          bool checkSystem) {
    TState& state = *state_;
    state.job = job;
    state.sheet = job.input.format == TInputFormat::Sheet;
    state.drawing = HasExtension(path, ".dxf");
    const TGdalErrors errors;
    state.dataset = OpenInputDataset(path, reason);
    if (!state.dataset ||
        !ChooseLayers(*state.dataset, job, state.drawing, !checkSystem, state.layers, reason))
        return false;
    for (OGRLayer* layer : state.layers)
        state.count += std::max<GIntBig>(0, layer->GetFeatureCount(FALSE));
    if (!errors.First().empty()) {
        reason = errors.First();
        return false;
    }
    if (state.sheet) return true;
    const OGRSpatialReference* system = state.layers.front()->GetSpatialRef();
    if (!checkSystem) {
        // Unchecked, the layer's own kind of system names its point.
        if (system && system->IsProjected())
            state.job.conversion.from = {BuiltInSystems().At(kSk42Id), true};
        return true;
    }
    if (system) {
        reason = SystemMismatch(*system, job);
        if (!reason.empty()) return false;
    }
    return true;
}

// The next feature of the layers, or null at their end or at an error (then the reason).
std::unique_ptr<OGRFeature> TGdalLayerRows::NextFeature() {
    TState& state = *state_;
    const TGdalErrors errors;
    std::unique_ptr<OGRFeature> feature;
    while (!feature && state.current < state.layers.size()) {
        feature.reset(state.layers[state.current]->GetNextFeature());
        if (!feature && errors.First().empty()) ++state.current;
        if (!errors.First().empty()) break;
    }
    if (!errors.First().empty()) {
        state.error = errors.First();
        return nullptr;
    }
    const OGRGeometry* geometry = feature ? feature->GetGeometryRef() : nullptr;
    if (state.drawing && geometry && (state.points += PointCount(*geometry)) > kDrawingPoints) {
        state.error = "the drawing gives more than " + std::to_string(kDrawingPoints) + " points";
        return nullptr;
    }
    return feature;
}

bool TGdalLayerRows::Next(std::string& line, long long& number, std::optional<TReason>& refusal) {
    TState& state = *state_;
    const char separator = Separator(state.job);
    line.clear();
    refusal.reset();
    if (!state.error.empty()) return false;
    OGRFeatureDefn& fields = *state.layers.front()->GetLayerDefn();
    if (!state.sheet && !state.headerGiven) {
        state.headerGiven = true;
        const bool plane = state.job.conversion.from.plane;
        const bool northingFirst = state.job.input.northingFirst;
        line = plane ? (northingFirst ? "northing" : "easting") : "lat";
        line.append(1, separator).append(plane ? (northingFirst ? "easting" : "northing") : "lon");
        for (int i = 0; i < fields.GetFieldCount(); ++i) {
            line += separator;
            AppendCsvField(line, fields.GetFieldDefn(i)->GetNameRef(), state.job.input.delimiter);
        }
        number = 0;
        return true;
    }
    const std::unique_ptr<OGRFeature> feature = NextFeature();
    if (!feature) return false;
    number = ++state.number;
    if (!state.sheet) {
        const OGRGeometry* geometry = feature->GetGeometryRef();
        const auto* point = geometry && wkbFlatten(geometry->getGeometryType()) == wkbPoint
                                ? geometry->toPoint()
                                : nullptr;
        if (!point || point->IsEmpty()) {
            refusal = Reason(TReasonCode::NotAPoint,
                             {geometry ? geometry->getGeometryName() : "no geometry"});
            return true;
        }
        const bool plane = state.job.conversion.from.plane;
        const bool xFirst = plane && !state.job.input.northingFirst;
        AppendNumber(line, xFirst ? point->getX() : point->getY());
        line += separator;
        AppendNumber(line, xFirst ? point->getY() : point->getX());
    }
    for (int i = 0; i < fields.GetFieldCount(); ++i) {
        if (i > 0 || !state.sheet) line += separator;
        if (!feature->IsFieldSetAndNotNull(i)) continue;
        const char* text = feature->GetFieldAsString(i);
        // A cell or an attribute is held to a text line's bound, and so is their row.
        if (std::strlen(text) >
            TLineReader::kLineLimit - std::min(line.size(), TLineReader::kLineLimit)) {
            line.clear();
            refusal = Reason(TReasonCode::LineTooLong);
            return true;
        }
        AppendCsvField(line, text, state.job.input.delimiter);
    }
    return true;
}

const std::string& TGdalLayerRows::Error() const { return state_->error; }

double TGdalLayerRows::Done() const {
    const TState& state = *state_;
    return state.count > 0 ? std::min(1.0, static_cast<double>(state.number) / state.count) : 0;
}
