// frm_SheetCard: the sheet card of the last converted point, beside the main window. It
// follows every later conversion while open; the window keeps one card, so the chosen
// scale and date stay while the program runs (the program keeps no settings). Its compass
// is for a date, today's until another is chosen, with a bearing converter under it.
#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

#include "SheetCard.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TSheetView;

class TfrmSheetCard : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmSheetCard(QWidget* parent = nullptr);

    // The point to show, or none before the first conversion.
    void ShowPoint(const std::optional<TConvertedPoint>& point);
    TSheetScale Scale() const;
    void SetScale(TSheetScale scale);
    // The day of the compass.
    QDate Date() const;
    void SetDate(const QDate& date);
    // The card shown, none while there is no point or no sheet of the scale holds it.
    const std::optional<TSheetCard>& Card() const { return card_; }
    // Writes the drawing to a file, PNG or SVG by its suffix, whole or not at all; false
    // when it could not, with the system's reason (Qt's error string) in reason.
    bool SaveDrawing(const QString& path, QString* reason = nullptr) const;
    // The file name the drawing is offered under: the sheet's name, without the characters
    // file names cannot hold.
    QString DrawingFileName(const QString& suffix) const;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    QString Text() const;
    void Refresh();
    void Save(const QString& suffix);
    void Retranslate();
    void GridBearingChanged();
    void CompassBearingChanged();
    void ShowBearings();
    std::optional<double> Correction() const;

    QComboBox* cbbScale_;
    QLabel* lblDate_;
    QDateEdit* dteDate_;
    QLabel* lblGridBearing_;
    QDoubleSpinBox* spnGridBearing_;
    QLabel* lblCompassBearing_;
    QDoubleSpinBox* spnCompassBearing_;
    QLabel* lblTrueBearing_;
    QLabel* lblText_;
    TSheetView* view_;
    QPushButton* btnSavePng_;
    QPushButton* btnSaveSvg_;
    QPushButton* btnClose_;
    std::optional<TConvertedPoint> point_;
    std::optional<TSheetCard> card_;
};
