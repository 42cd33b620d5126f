// frm_Main: the program's main window. It lays out its controls from frm_Main.ui, fills
// the zone list when shown (and for each zone width), names the chosen system in its
// groups, runs a conversion on each button press and shows an error that leaves a press
// in a modal box. Its groups copy and take pasted pairs, its geodetic fields show degrees,
// minutes and seconds on demand, and the sheet card follows its last point.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "ConversionWorkflows.h"
#include "frm_Fit.h"
#include "frm_Lists.h"
#include "frm_SheetCard.h"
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
    void btnSheetClick();
    void FormShow();

    void ConvertFromWGS84() { workflows_.ConvertFromWGS84(); }
    void ConvertFromSK42() { workflows_.ConvertFromSK42(); }
    void ConvertFromGK() { workflows_.ConvertFromGK(); }

    // TConversionControls over the widgets.
    std::u16string GetText(TEditField field) const override;
    void SetText(TEditField field, const std::u16string& text) override;
    void SetNumber(TEditField field, double value) override;
    int GetZoneIndex() const override;
    void SetZoneIndex(int index) override;
    bool GetChecked(TCheckBox box) const override;
    void SetChecked(TCheckBox box, bool checked) override;
    void SetSheet(const std::string& name) override;
    void ClearLog() override;
    void AppendLog(const std::u16string& line) override;
    void ShowReason(const TReason& reason) override;
    TSystemPtr GetSystem() const override;
    TZoneWidth GetZoneWidth() const override;
    void SetPoint(const TConvertedPoint& point) override;

    // The groups as people copy and paste them: WGS84, the chosen system, its plane.
    enum class TFieldGroup { Wgs84, System, Plane };
    void CopyPair(TFieldGroup group);
    // Fills both fields of the field's group from a pasted pair; false, with nothing
    // changed, for a field that takes no pair or a text that is none.
    bool PastePair(QLineEdit* field, const QString& text);
    // The sheet card, once it has been opened.
    TfrmSheetCard* SheetCard() const { return card_; }
    // Shows the lists-and-files window, with these files as its input when there are any.
    void OpenLists(const QStringList& files = {});
    TfrmLists* Lists() const { return lists_; }
    // Reads a system file into the system list and chooses it; a refused one is shown in
    // an error box with the reason, which names the line.
    void OpenSystem(const QString& path);
    // Shows the window that fits a local system to common points.
    void OpenFit();
    TfrmFit* Fit() const { return fit_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RunPress(void (TConversionWorkflows::*press)());
    void FitToFont();
    QLineEdit* Edit(TEditField field) const;
    QCheckBox* Box(TCheckBox box) const;
    void CompleteZone(const QString& typed);
    void FillZones();
    void SystemChanged();
    void SystemChosen(int index);
    void AddSystem(const TSystemPtr& system);
    void ZoneWidthChanged();
    bool ClearFields(std::initializer_list<TEditField> fields);
    void ShowSystem();
    void SetUpPairs();
    void ShowDms();
    QString Displayed(TEditField field) const;
    void ShowFieldMenu(QLineEdit* field, const QPoint& at);
    void ShowLogMenu(const QPoint& at);

    // What a press wrote into each geodetic field, and what the field shows for it (the
    // same, or its degrees-minutes-seconds), so that the presses and the log read the
    // written number while the field shows it unedited.
    std::array<QString, 6> writtenText_, shownText_;
    // The number behind a written geodetic text, from which its degrees, minutes and
    // seconds are made (the text is rounded already).
    std::array<std::optional<double>, 6> writtenValue_;
    void Write(TEditField field, const std::u16string& text, std::optional<double> value);
    std::optional<TConvertedPoint> point_;
    std::vector<TSystemPtr> systems_;  // of the system list, in its order
    TfrmSheetCard* card_ = nullptr;
    TfrmLists* lists_ = nullptr;
    TfrmFit* fit_ = nullptr;
    int chosen_ = 0;  // the system chosen before an entry that opens a window was
    TConversionWorkflows workflows_{*this};
    bool shown_ = false;
};

// The one window of the program; set when it is created.
extern TfrmMain* frmMain;
