// Rows of spreadsheets and layers as GDAL reads them (see GdalSource.h).
#pragma once

#include <ogr_feature.h>

#include <memory>

#include "GdalSource.h"

// Reads rows from a file's vector layers through GDAL, behind the TGdalRows interface.
class TGdalLayerRows : public TGdalRows {
  public:
    TGdalLayerRows();
    ~TGdalLayerRows() override;
    TGdalLayerRows(const TGdalLayerRows&) = delete;
    TGdalLayerRows& operator=(const TGdalLayerRows&) = delete;

    bool Open(const std::string& path, const TJob& job, std::string& reason,
              bool checkSystem = true) override;
    bool Next(std::string& line, long long& number, std::optional<TReason>& refusal) override;
    double Done() const override;
    const std::string& Error() const override;

  private:
    std::unique_ptr<OGRFeature> NextFeature();

    // TState is only declared here, so the out-of-line destructor lets unique_ptr delete it where
    // its full type is known; the deleted copies keep one owner.
    struct TState;
    std::unique_ptr<TState> state_;
};
