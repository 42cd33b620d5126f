#include "GdalRows.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <charconv>

#include "CsvFields.h"
#include "GdalLibrary.h"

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

// "SK-42 in 6-degree zone 7", "WGS 84 geodetic": the system a job reads, in words.
std::string JobSystemText(const TJob& job) {
    const TEndpoint& from = job.conversion.from;
    std::string text = from.system->captions.name;
    if (!from.plane) return text + " geodetic";
    text += " Gauss-Kruger";
    if (job.conversion.zone)
        text += ", " + std::to_string(WidthDegrees(job.conversion.zoneWidth)) +
                "-degree zone " + std::to_string(*job.conversion.zone);
    return text;
}

// Why a layer's system is not the one the job reads; empty when it is, or when nothing
// tells them apart. Compared: geodetic or plane, the ellipsoid, the datum where the layer
// names one of the systems', and a plane's central meridian and false easting.
std::string SystemMismatch(const OGRSpatialReference& layer, const TJob& job) {
    const TEndpoint& from = job.conversion.from;
    OGRSpatialReference own;
    std::string definition = OwnDefinition(*from.system, job.Shift());
    if (from.plane)
        definition = PlaneDefinition(*from.system, job.conversion.zone.value_or(1),
                                     job.conversion.zoneWidth, !job.conversion.south);
    own.importFromProj4(definition.c_str());
    const char* name = layer.GetName();
    const std::string layerText = std::string(name ? name : "a coordinate system");
    const std::string mismatch =
        "the layer's system is " + layerText + ", not " + JobSystemText(job) + " as --from says";
    if (layer.IsProjected() != from.plane || layer.IsGeographic() == from.plane) return mismatch;
    OGRErr error = OGRERR_NONE;
    const auto near = [](double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; };
    if (!near(layer.GetSemiMajor(&error), own.GetSemiMajor(), 1e-3) ||
        !near(layer.GetInvFlattening(&error), own.GetInvFlattening(), 1e-6))
        return mismatch;
    const char* code = layer.GetAuthorityCode("DATUM");
    const int datum = code ? std::atoi(code) : 0;
    const int ours = DatumCode(from.system->id);
    for (const char* other : {"sk42", "sk95", "gsk2011", "pz90.11", "wgs84"})
        if (datum != 0 && datum == DatumCode(other) && datum != ours) return mismatch;
    if (!from.plane) return {};
    if (!near(layer.GetNormProjParm(SRS_PP_CENTRAL_MERIDIAN, 0), own.GetNormProjParm(SRS_PP_CENTRAL_MERIDIAN, 0), 1e-9) &&
        job.conversion.zone)
        return mismatch;
    if (job.conversion.zone && !near(layer.GetNormProjParm(SRS_PP_FALSE_EASTING, 0),
                                     own.GetNormProjParm(SRS_PP_FALSE_EASTING, 0), 1e-3))
        return mismatch;
    return {};
}

}  // namespace

struct TGdalLayerRows::TState {
    GDALDatasetUniquePtr dataset;
    OGRLayer* layer = nullptr;
    TJob job;
    bool sheet = false;
    long long number = 0, count = 0;
    bool headerGiven = false;
};

TGdalLayerRows::TGdalLayerRows() : state_(std::make_unique<TState>()) {}
TGdalLayerRows::~TGdalLayerRows() = default;

bool TGdalLayerRows::Open(const std::string& path, const TJob& job, std::string& reason,
                          bool checkSystem) {
    UseGdal();
    TState& state = *state_;
    state.job = job;
    state.sheet = job.input.format == TInputFormat::Sheet;
    CPLErrorReset();
    state.dataset.reset(
        GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    if (!state.dataset) {
        reason = GdalReason("GDAL cannot open it");
        return false;
    }
    const std::string& sheet = job.input.sheet;
    state.layer = sheet.empty() ? state.dataset->GetLayer(0)
                                : state.dataset->GetLayerByName(sheet.c_str());
    if (!state.layer) {
        reason = sheet.empty() ? "it has no layer" : "it has no sheet or layer \"" + sheet + "\"";
        return false;
    }
    state.count = state.layer->GetFeatureCount(FALSE);
    if (state.sheet) return true;
    const OGRSpatialReference* system = state.layer->GetSpatialRef();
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

bool TGdalLayerRows::Next(std::string& line, long long& number, std::optional<TReason>& refusal) {
    TState& state = *state_;
    const char separator = Separator(state.job);
    line.clear();
    refusal.reset();
    OGRFeatureDefn& fields = *state.layer->GetLayerDefn();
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
    std::unique_ptr<OGRFeature> feature(state.layer->GetNextFeature());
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
        if (feature->IsFieldSetAndNotNull(i))
            AppendCsvField(line, feature->GetFieldAsString(i), state.job.input.delimiter);
    }
    return true;
}

double TGdalLayerRows::Done() const {
    const TState& state = *state_;
    return state.count > 0 ? std::min(1.0, static_cast<double>(state.number) / state.count) : 0;
}
