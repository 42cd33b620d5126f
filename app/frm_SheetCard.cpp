/*
 * Builds the sheet card dialog in code and keeps the last point handed to it, rebuilding the card
 * whenever the point, the scale or the date changes. Refresh is the hub: it makes the card and its
 * compass through the sheet-card functions, then feeds the text label, the drawing view, the save
 * buttons and the bearing boxes from card_. The grid and compass bearing boxes convert into each
 * other through the compass correction, and the true bearing follows the grid bearing and the
 * card's convergence. Saving draws the same scene at a fixed size into a file that is replaced
 * only once it is written whole.
 */
#include "frm_SheetCard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "ErrorBox.h"
#include "SheetCardText.h"
#include "SheetDrawing.h"
#include "WindowReasons.h"

namespace {

// The size the drawing is saved at, in device-independent pixels; PNG at twice as many.
constexpr QSizeF kSavedSize(900, 900);
constexpr qreal kPngRatio = 2;

// A whole-circle bearing in tenths of a degree; with wrapping, stepping up past 359.9 comes round
// to 0, and stepping down from 0 goes to 359.9.
QDoubleSpinBox* BearingBox(QWidget* parent, const char* name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 359.9);
    box->setDecimals(1);
    box->setWrapping(true);
    box->setSuffix("°");
    return box;
}

// Copies the chosen day field by field into the date type the compass is computed for.
TCalendarDate CalendarDate(const QDate& date) { return {date.year(), date.month(), date.day()}; }

}  // namespace

// The drawing, fitted to the widget and painted at the screen's own resolution.
class TSheetView : public QWidget {
  public:
    using QWidget::QWidget;
    // The card to draw, copied from the dialog's on each Refresh; while it is empty only the white
    // background is painted.
    std::optional<TSheetCard> card;

  protected:
    // The scene is rebuilt from the widget's current size on every paint, so a resize redraws the
    // sheet fitted to the new size.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (card) PaintSheetScene(painter, SheetScene(*card, size()));
    }
};

TfrmSheetCard::TfrmSheetCard(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSheetCard");
    // A window takes no font or colours from its parent by itself; the card looks like
    // the window it belongs to.
    if (parent) {
        setFont(parent->font());
        setPalette(parent->palette());
    }
    cbbScale_ = new QComboBox(this);
    cbbScale_->setObjectName("cbbScale");
    // One empty item per scale, so an item's index is the TSheetScale value that Scale and
    // SetScale convert to and from; Retranslate gives the items their captions.
    for (int scale = 0; scale < SheetScaleCount; ++scale) cbbScale_->addItem(QString());
    lblDate_ = new QLabel(this);
    // The compass starts on today's date.
    dteDate_ = new QDateEdit(QDate::currentDate(), this);
    dteDate_->setObjectName("dteDate");
    dteDate_->setDisplayFormat("yyyy-MM-dd");
    dteDate_->setCalendarPopup(true);
    lblDate_->setBuddy(dteDate_);
    lblGridBearing_ = new QLabel(this);
    spnGridBearing_ = BearingBox(this, "spnGridBearing");
    lblGridBearing_->setBuddy(spnGridBearing_);
    lblCompassBearing_ = new QLabel(this);
    spnCompassBearing_ = BearingBox(this, "spnCompassBearing");
    lblCompassBearing_->setBuddy(spnCompassBearing_);
    lblTrueBearing_ = new QLabel(this);
    lblTrueBearing_->setObjectName("lblTrueBearing");
    lblText_ = new QLabel(this);
    lblText_->setObjectName("lblCardText");
    lblText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_ = new TSheetView(this);
    view_->setObjectName("sheetView");
    view_->setMinimumSize(360, 360);
    btnSavePng_ = new QPushButton(this);
    btnSavePng_->setObjectName("btnSavePng");
    btnSaveSvg_ = new QPushButton(this);
    btnSaveSvg_->setObjectName("btnSaveSvg");
    btnClose_ = new QPushButton(this);
    btnClose_->setObjectName("btnClose");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbbScale_);
    buttons->addWidget(lblDate_);
    buttons->addWidget(dteDate_);
    buttons->addStretch();
    for (QPushButton* button : {btnSavePng_, btnSaveSvg_, btnClose_}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(lblText_);
    auto* bearings = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{lblGridBearing_, spnGridBearing_,
                                                           lblCompassBearing_, spnCompassBearing_})
        bearings->addWidget(widget);
    bearings->addWidget(lblTrueBearing_, 1);
    layout->addLayout(bearings);
    layout->addWidget(view_, 1);

    // Set before Refresh is connected, so this starts no refresh; the single Refresh at the end of
    // the constructor shows the starting state once Retranslate has named everything.
    cbbScale_->setCurrentIndex(static_cast<int>(TSheetScale::S100k));
    connect(cbbScale_, &QComboBox::currentIndexChanged, this, &TfrmSheetCard::Refresh);
    connect(dteDate_, &QDateEdit::dateChanged, this, &TfrmSheetCard::Refresh);
    connect(spnGridBearing_, &QDoubleSpinBox::valueChanged, this,
            &TfrmSheetCard::GridBearingChanged);
    connect(spnCompassBearing_, &QDoubleSpinBox::valueChanged, this,
            &TfrmSheetCard::CompassBearingChanged);
    connect(btnSavePng_, &QPushButton::clicked, this, [this] { Save("png"); });
    connect(btnSaveSvg_, &QPushButton::clicked, this, [this] { Save("svg"); });
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::close);
    Retranslate();
    // Retranslate runs first so that the placeholder text Refresh shows is already in the current
    // language.
    Refresh();
}

void TfrmSheetCard::ShowPoint(const std::optional<TConvertedPoint>& point) {
    point_ = point;
    Refresh();
}

TSheetScale TfrmSheetCard::Scale() const {
    // An index of -1, when the list has no current item, is taken as 0, the first scale.
    return static_cast<TSheetScale>(std::max(cbbScale_->currentIndex(), 0));
}

void TfrmSheetCard::SetScale(TSheetScale scale) {
    cbbScale_->setCurrentIndex(static_cast<int>(scale));
}

QDate TfrmSheetCard::Date() const { return dteDate_->date(); }

void TfrmSheetCard::SetDate(const QDate& date) { dteDate_->setDate(date); }

// The card of the point at the chosen scale, with its compass for the chosen day, or why
// there is none.
void TfrmSheetCard::Refresh() {
    // The old card is dropped first, so a missing point, a refused point or an exception all leave
    // no card behind.
    card_.reset();
    QString text = tr("Convert a point to see its sheet.");
    if (point_) {
        TSheetCard card;
        std::string reason;
        try {
            // False when no sheet of the chosen scale holds the point; the translated reason then
            // takes the place of the card's text. After an exception the error box is shown and
            // the placeholder text stays.
            if (MakeSheetCard(*point_, Scale(), card, reason)) {
                // The compass is made from the card's own point and convergence for the date
                // chosen in the date box.
                card.compass = MakeSheetCompass(card.point, card.convergence, CalendarDate(Date()));
                card_ = card;
            } else
                text = TranslatedReason(reason);
        } catch (const std::exception& error) {
            ShowErrorBox(this, error);
        }
    }
    if (card_) text = Text();
    lblText_->setText(text);
    view_->card = card_;
    view_->update();
    // The save buttons work only while there is a card, as SaveDrawing refuses to write without
    // one.
    btnSavePng_->setEnabled(card_.has_value());
    btnSaveSvg_->setEnabled(card_.has_value());
    // The grid bearing stays; the others follow the new card.
    GridBearingChanged();
}

// The compass bearing and the true bearing of the grid bearing typed, or the grid and
// true bearing of the compass bearing typed; the compass needs a declination, the true
// bearing only the convergence.
// The direction correction of the card's compass, where its day has one.
std::optional<double> TfrmSheetCard::Correction() const {
    // No correction without a card, without a compass, or when the compass has no known value for
    // its day; the compass box is then disabled and no conversion between the two boxes is made.
    if (!card_ || !card_->compass || !card_->compass->Known()) return std::nullopt;
    return card_->compass->correction;
}

void TfrmSheetCard::GridBearingChanged() {
    if (const std::optional<double> correction = Correction()) {
        // Blocking the compass box's signals keeps this setValue from calling
        // CompassBearingChanged, which would convert back and overwrite the grid bearing just
        // typed.
        const QSignalBlocker blocker(spnCompassBearing_);
        spnCompassBearing_->setValue(
            CompassFromGridBearing(spnGridBearing_->value(), *correction));
    }
    ShowBearings();
}

void TfrmSheetCard::CompassBearingChanged() {
    if (const std::optional<double> correction = Correction()) {
        // The same guard in the other direction: the grid box is written without calling
        // GridBearingChanged.
        const QSignalBlocker blocker(spnGridBearing_);
        spnGridBearing_->setValue(
            GridFromCompassBearing(spnCompassBearing_->value(), *correction));
    }
    ShowBearings();
}

void TfrmSheetCard::ShowBearings() {
    spnGridBearing_->setEnabled(card_.has_value());
    spnCompassBearing_->setEnabled(Correction().has_value());
    // The true bearing needs only the grid bearing and the convergence, so it is shown even when
    // the compass has no correction.
    lblTrueBearing_->setText(card_ ? tr("True bearing: %1")
                                         .arg(BearingText(TrueFromGridBearing(
                                             spnGridBearing_->value(), card_->convergence)))
                                   : QString());
}

QString TfrmSheetCard::Text() const {
    if (!card_) return QString();
    QStringList rows;
    // Each caption and value is escaped before it goes into the table markup, so a sign such as <
    // in a value shows as written.
    for (const TCardLine& line : SheetCardLines(*card_))
        rows << QString("<tr><td>%1:&nbsp;</td><td>%2</td></tr>")
                    .arg(line.caption.toHtmlEscaped(), line.value.toHtmlEscaped());
    return "<table>" + rows.join("") + "</table>";
}

QString TfrmSheetCard::DrawingFileName(const QString& suffix) const {
    QString name = card_ ? QString::fromStdString(card_->sheet) : QString("sheet");
    // Characters that file names cannot hold, and control characters, become underscores; for
    // example a sheet named M:1 is offered as M_1.png.
    for (QChar& c : name)
        if (QString("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20) c = '_';
    return name + "." + suffix;
}

bool TfrmSheetCard::SaveDrawing(const QString& path, QString* reason) const {
    if (!card_) return false;
    // The scene is drawn at kSavedSize whatever the size of the window, so the same card always
    // gives the same file.
    const TSheetScene scene = SheetScene(*card_, kSavedSize);
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    // Only a .svg suffix, in any case, gives SVG; every other path is written as PNG.
    if (written && path.endsWith(".svg", Qt::CaseInsensitive))
        written = file.write(SheetSceneSvg(scene, QString::fromStdString(card_->sheet))) >= 0;
    else if (written)
        written = QImageWriter(&file, "PNG").write(SheetSceneImage(scene, kPngRatio));
    // Commit is reached only after a successful write; without it QSaveFile drops its temporary
    // file and leaves any existing file as it was.
    written = written && file.commit();
    if (!written && reason) *reason = file.errorString();
    return written;
}

void TfrmSheetCard::Save(const QString& suffix) {
    // The dialog starts in the user's pictures folder, offering the name made from the sheet.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString filter = suffix == "svg" ? tr("SVG drawing (*.svg)") : tr("PNG image (*.png)");
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save the drawing"), folder + "/" + DrawingFileName(suffix), filter);
    QString reason;
    // An empty path means the dialog was cancelled, and nothing is written or shown.
    if (!path.isEmpty() && !SaveDrawing(path, &reason))
        ShowErrorBox(
            this, std::runtime_error(
                      tr("Could not write %1: %2").arg(path, reason).toLocal8Bit().toStdString()));
}

void TfrmSheetCard::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Every change event goes to QDialog first; only a language change also relabels the dialog.
    if (event->type() != QEvent::LanguageChange) return;
    Retranslate();
    // Refreshing after the captions are relabelled rewrites the card lines, the reason text and
    // the true bearing in the new language.
    Refresh();
}

void TfrmSheetCard::Retranslate() {
    setWindowTitle(tr("Sheet"));
    for (int scale = 0; scale < SheetScaleCount; ++scale)
        cbbScale_->setItemText(scale, SheetScaleCaption(static_cast<TSheetScale>(scale)));
    cbbScale_->setAccessibleName(tr("Scale"));
    lblDate_->setText(tr("&Date:"));
    lblGridBearing_->setText(tr("&Grid bearing:"));
    lblCompassBearing_->setText(tr("&Compass bearing:"));
    btnSavePng_->setText(tr("Save PNG..."));
    btnSaveSvg_->setText(tr("Save SVG..."));
    btnClose_->setText(tr("Close"));
}
