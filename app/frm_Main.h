// frm_Main: the program's only window. It lays out its controls from frm_Main.ui, fills
// the zone list when shown (and for each zone width), names the chosen system in its
// groups, runs a conversion on each button press and shows an error that leaves a press
// in a modal box.
#pragma once

#include <QWidget>

#include "ConversionWorkflows.h"
#include "ui_frm_Main.h"

class TfrmMain : public QWidget, public TConversionControls {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* parent = nullptr);

    // The controls, by the names of the layout.
    Ui::TfrmMain ui;

    void btn1Click();
    void btn2Click();
    void btn3Click();
    void FormShow();

    void ConvertFromWGS84() { workflows_.ConvertFromWGS84(); }
    void ConvertFromSK42() { workflows_.ConvertFromSK42(); }
    void ConvertFromGK() { workflows_.ConvertFromGK(); }

    // TConversionControls over the widgets.
    std::u16string GetText(TEditField field) const override;
    void SetText(TEditField field, const std::u16string& text) override;
    int GetZoneIndex() const override;
    void SetZoneIndex(int index) override;
    bool GetChecked(TCheckBox box) const override;
    void SetChecked(TCheckBox box, bool checked) override;
    void SetSheet(const std::string& name) override;
    void ClearLog() override;
    void AppendLog(const std::u16string& line) override;
    void ShowReason(const std::string& reason) override;
    TStateSystem GetSystem() const override;
    TZoneWidth GetZoneWidth() const override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RunPress(void (TConversionWorkflows::*press)());
    QLineEdit* Edit(TEditField field) const;
    QCheckBox* Box(TCheckBox box) const;
    void CompleteZone(const QString& typed);
    void FillZones();
    void ShowSystem();

    TConversionWorkflows workflows_{*this};
    bool shown_ = false;
};

// The one window of the program; set when it is created.
extern TfrmMain* frmMain;
