/*
 * Opens the written file again, read-only and with only the named driver, and counts each layer's
 * features; a count other than the one written, or a GDAL failure while reading, marks the file as
 * cut short.
 */
#include "WrittenCheck.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "GdalLibrary.h"

bool ReadsBackWhole(const std::string& path, const char* driver, long long written,
                    std::string& reason) {
    UseGdal();
    const char* drivers[] = {driver, nullptr};
    // Cleared first so the final check sees only failures from this open and read.
    CPLErrorReset();
    const GDALDatasetUniquePtr dataset(
        GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers));
    if (!dataset) {
        reason = GdalReason("the file written does not open") + " (is the disk full?)";
        return false;
    }
    long long read = 0;
    for (OGRLayer* layer : dataset->GetLayers()) {
        layer->ResetReading();
        for (OGRFeature* feature; (feature = layer->GetNextFeature()) != nullptr; ++read)
            OGRFeature::DestroyFeature(feature);
    }
    if (read == written && CPLGetLastErrorType() != CE_Failure) return true;
    reason = "the file written reads back " + std::to_string(read) + " of its " +
             std::to_string(written) + " records (is the disk full?)";
    return false;
}
