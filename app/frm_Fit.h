// frm_Fit: a local system fitted to common points pasted or opened (a key on a known
// plane, a seven-parameter shift to a known geodetic system, or a transverse Mercator on
// one), with each point's residuals updated as points are ticked in or out, and the system
// saved as the system file sk42batch's --fit -o writes, which the window's lists then
// offer.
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
    TFitModel Model() const;
    TFitRequest Request() const;
    void ModelChosen();
    void KnownChosen();
    void Refit();
    QString Summary() const;
    void ShowResiduals();
    void PointTicked();
    void ChoosePoints();
    void ChooseSaveFile();

    std::vector<TEndpoint> known_;    // the known systems the model takes, in the list's order
    std::set<std::string> unticked_;  // names left out of the fit
    std::optional<TFitPoints> points_;
    std::optional<TFitResult> result_;
};
