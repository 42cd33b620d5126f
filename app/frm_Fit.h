// frm_Fit: a key of a local system fitted to common points pasted or opened, with each
// point's residuals updated as points are ticked in or out, and the system saved as a
// system file, which the window's lists then offer.
#pragma once

#include <QWidget>
#include <optional>
#include <set>

#include "FitPoints.h"
#include "ui_frm_Fit.h"

class TfrmFit : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmFit(QWidget* parent = nullptr);
    Ui::TfrmFit ui;

    // The fit of the points as they stand, and the last reason there is none.
    const std::optional<TFitResult>& Result() const { return result_; }
    // Writes the system file; the reason when it cannot.
    std::optional<QString> SaveTo(const QString& path);

  private:
    TFitRequest Request() const;
    void Refit();
    void ShowResiduals();
    void PointTicked();
    void ChoosePoints();
    void ChooseSaveFile();

    std::set<std::string> unticked_;  // names left out of the fit
    std::optional<TFitPoints> points_;
    std::optional<TFitResult> result_;
};
