#include "frm_Main.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QValidator>
#include <algorithm>
#include <exception>

#include "ErrorBox.h"
#include "FieldPairs.h"
#include "Proj4.h"
#include "Reasons.h"
#include "u_CoordFromStr.h"

TfrmMain* frmMain = nullptr;

namespace {

// The log keeps these distances to the left, top, right and bottom edges; the status
// line stands between it and the bottom edge.
constexpr int kLogLeft = 8, kLogTop = 176, kLogRight = 6, kLogBottom = 4;
constexpr int kStatusHeight = 17;
constexpr int kGroupMargin = 3;

// The contents of a group box stand below its caption with a margin, in their order.
// The layout holds their places for a caption of the original toolkit's height; the
// style in use decides where its caption ends.
void PlaceBelowCaption(QGroupBox* group) {
    const auto children = group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    int top = group->height();
    for (const QWidget* child : children) top = std::min(top, child->y());
    const int shift = group->contentsRect().top() + kGroupMargin - top;
    for (QWidget* child : children) child->move(child->x(), child->y() + shift);
}

// Keeps a single-line field on one line: a pasted line break becomes a blank, so that
// the field's text stays one line of the log.
class TSingleLineValidator : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input.replace("\r\n", " ");
        for (QChar& c : input)
            if (c == '\n' || c == '\r' || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                c = ' ';
        return Acceptable;
    }
};

// What names the chosen system in the two right-hand groups and on the button that
// converts from it, in the order of the system list (the order of TStateSystem).
struct TSystemCaptions {
    const char *name, *geodetic, *plane, *button;
};
constexpr TSystemCaptions kSystemCaptions[] = {
    {QT_TRANSLATE_NOOP("TfrmMain", "SK-42"), QT_TRANSLATE_NOOP("TfrmMain", "SK-42 (Geodetic)"),
     QT_TRANSLATE_NOOP("TfrmMain", "SK-42 (Gauss-Kruger)"),
     QT_TRANSLATE_NOOP("TfrmMain", "From SK-42")},
    {QT_TRANSLATE_NOOP("TfrmMain", "SK-95"), QT_TRANSLATE_NOOP("TfrmMain", "SK-95 (Geodetic)"),
     QT_TRANSLATE_NOOP("TfrmMain", "SK-95 (Gauss-Kruger)"),
     QT_TRANSLATE_NOOP("TfrmMain", "From SK-95")},
    {QT_TRANSLATE_NOOP("TfrmMain", "GSK-2011"),
     QT_TRANSLATE_NOOP("TfrmMain", "GSK-2011 (Geodetic)"),
     QT_TRANSLATE_NOOP("TfrmMain", "GSK-2011 (Gauss-Kruger)"),
     QT_TRANSLATE_NOOP("TfrmMain", "From GSK-2011")},
};
// The widths of the zone-width list, in its order.
constexpr TZoneWidth kZoneWidths[] = {TZoneWidth::Six, TZoneWidth::Three};

// Each group's two fields in the order people paste them (latitude, longitude; northing X,
// easting Y), and how their values are read.
struct TGroupFields {
    TEditField first, second;
    TPairKind kind;
};
constexpr TGroupFields kGroupFields[] = {
    {TEditField::edtLat, TEditField::edtLon, TPairKind::Geodetic},
    {TEditField::edtsk42Lat, TEditField::edtsk42Lon, TPairKind::Geodetic},
    {TEditField::edtGKY, TEditField::edtGKX, TPairKind::Plane},
};
constexpr TEditField kEditFields[] = {TEditField::edtLat,     TEditField::edtLon,
                                      TEditField::edtsk42Lat, TEditField::edtsk42Lon,
                                      TEditField::edtGKX,     TEditField::edtGKY};

bool IsGeodetic(TEditField field) { return field <= TEditField::edtsk42Lon; }
bool IsLatitude(TEditField field) {
    return field == TEditField::edtLat || field == TEditField::edtsk42Lat;
}
int FieldIndex(TEditField field) { return static_cast<int>(field); }

// Two overlapping sheets, drawn at the screen's resolution.
QIcon CopyIcon(const QPalette& palette, qreal ratio) {
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::ButtonText), 1.2));
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRoundedRect(QRectF(2.5, 1.5, 8, 10), 1, 1);
    painter.drawRoundedRect(QRectF(5.5, 4.5, 8, 10), 1, 1);
    return QIcon(pixmap);
}

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }
std::u16string FromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace

// The icons sit in this static library, which the linker would otherwise drop.
static void InitResources() { Q_INIT_RESOURCE(sk42conv); }

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent) {
    InitResources();
    ui.setupUi(this);
    // Tahoma at 8 points at 96 pixels per inch where present, else a plain sans-serif of
    // Tahoma's width, so that every caption fits its control.
    QFont font;
    font.setFamilies({"Tahoma", "Liberation Sans", "Arial", "DejaVu Sans Condensed"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    for (QGroupBox* group : {ui.grpWGS84, ui.grpSK42, ui.grpGK, ui.grpZoneInfo})
        PlaceBelowCaption(group);
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/sk42conv-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    auto* singleLine = new TSingleLineValidator(this);
    for (TEditField field : kEditFields) {
        Edit(field)->setValidator(singleLine);
        Edit(field)->installEventFilter(this);
    }
    const QIcon copyIcon = CopyIcon(palette(), devicePixelRatioF());
    const std::pair<QToolButton*, TFieldGroup> copyButtons[] = {
        {ui.btnCopyWGS84, TFieldGroup::Wgs84},
        {ui.btnCopySK42, TFieldGroup::System},
        {ui.btnCopyGK, TFieldGroup::Plane}};
    for (const auto& [button, group] : copyButtons) {
        button->setIcon(copyIcon);
        button->setToolTip(tr("Copy the pair of the group above"));
        button->setAccessibleName(tr("Copy the pair"));
        connect(button, &QToolButton::clicked, this, [this, group = group] { CopyPair(group); });
    }
    connect(ui.chkDms, &QCheckBox::toggled, this, &TfrmMain::ShowDms);
    connect(ui.btnSheet, &QPushButton::clicked, this, &TfrmMain::btnSheetClick);

    // The zone list completes typed text itself and keeps no typed entries.
    ui.cbbZone->setCompleter(nullptr);
    ui.cbbZone->lineEdit()->setMaxLength(2147483647);
    connect(ui.cbbZone->lineEdit(), &QLineEdit::textEdited, this, &TfrmMain::CompleteZone);
    for (const TSystemCaptions& captions : kSystemCaptions)
        ui.cbbSystem->addItem(tr(captions.name));
    ui.cbbZoneWidth->addItems({QStringLiteral("6°"), QStringLiteral("3°")});
    connect(ui.cbbSystem, &QComboBox::currentIndexChanged, this, &TfrmMain::ShowSystem);
    connect(ui.cbbZoneWidth, &QComboBox::currentIndexChanged, this, &TfrmMain::FillZones);
    connect(ui.btn1, &QPushButton::clicked, this, &TfrmMain::btn1Click);
    connect(ui.btn2, &QPushButton::clicked, this, &TfrmMain::btn2Click);
    connect(ui.btn3, &QPushButton::clicked, this, &TfrmMain::btn3Click);
}

void TfrmMain::btn1Click() { RunPress(&TConversionWorkflows::btn1Click); }
void TfrmMain::btn2Click() { RunPress(&TConversionWorkflows::btn2Click); }
void TfrmMain::btn3Click() { RunPress(&TConversionWorkflows::btn3Click); }

// An error that leaves a press is shown, and the window goes on as before.
void TfrmMain::RunPress(void (TConversionWorkflows::*press)()) {
    try {
        (workflows_.*press)();
    } catch (const std::exception& error) {
        ShowErrorBox(this, error);
    }
}

void TfrmMain::FormShow() { FillZones(); }

// The zones of the chosen width; the chosen zone stays where the list still holds it.
void TfrmMain::FillZones() {
    const int index = ui.cbbZone->currentIndex();
    const int32_t zones = StateMaxZone(GetZoneWidth());
    ui.cbbZone->clear();
    for (int32_t zone = GKMinZone; zone <= zones; ++zone)
        ui.cbbZone->addItem(QString::number(zone));
    ui.cbbZone->setCurrentIndex(index >= 0 && index < zones ? index : 0);
}

// The groups and the button name the chosen system.
void TfrmMain::ShowSystem() {
    const TSystemCaptions& captions = kSystemCaptions[ui.cbbSystem->currentIndex()];
    ui.grpSK42->setTitle(tr(captions.geodetic));
    ui.grpGK->setTitle(tr(captions.plane));
    ui.btn3->setText(tr(captions.button));
}

TStateSystem TfrmMain::GetSystem() const {
    return static_cast<TStateSystem>(std::max(ui.cbbSystem->currentIndex(), 0));
}
TZoneWidth TfrmMain::GetZoneWidth() const {
    return kZoneWidths[std::max(ui.cbbZoneWidth->currentIndex(), 0)];
}

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt shows the window again when it is restored from minimised; the list is filled
    // on the first show only.
    if (shown_) return;
    shown_ = true;
    move(screen()->availableGeometry().center() - rect().center());
    FormShow();
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    const int width = size.width() - kLogLeft - kLogRight;
    const int statusTop = size.height() - kLogBottom - kStatusHeight;
    ui.mmoLog->setGeometry(kLogLeft, kLogTop, width, statusTop - kLogTop);
    ui.lblStatus->setGeometry(kLogLeft, statusTop, width, kStatusHeight);
}

void TfrmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
    QWidget::changeEvent(event);
}

// Inline completion: the first entry that begins with the typed text is selected and its
// rest is selected in the text, to be typed over; text that begins no entry selects none.
void TfrmMain::CompleteZone(const QString& typed) {
    QComboBox* zones = ui.cbbZone;
    QLineEdit* text = zones->lineEdit();
    const int index = typed.isEmpty() ? -1 : zones->findText(typed, Qt::MatchStartsWith);
    zones->setCurrentIndex(index);
    if (index < 0) {
        text->setText(typed);
        return;
    }
    text->setText(zones->itemText(index));
    text->setSelection(typed.size(), zones->itemText(index).size() - typed.size());
}

QLineEdit* TfrmMain::Edit(TEditField field) const {
    switch (field) {
        case TEditField::edtLat:
            return ui.edtLat;
        case TEditField::edtLon:
            return ui.edtLon;
        case TEditField::edtsk42Lat:
            return ui.edtsk42Lat;
        case TEditField::edtsk42Lon:
            return ui.edtsk42Lon;
        case TEditField::edtGKX:
            return ui.edtGKX;
        case TEditField::edtGKY:
            return ui.edtGKY;
    }
    return nullptr;
}

QCheckBox* TfrmMain::Box(TCheckBox box) const {
    return box == TCheckBox::chkIsNorth ? ui.chkIsNorth : ui.chkAutoClearLog;
}

// A geodetic field still showing what a press wrote gives the number written.
std::u16string TfrmMain::GetText(TEditField field) const {
    const QString shown = Edit(field)->text();
    const int index = FieldIndex(field);
    if (IsGeodetic(field) && !writtenText_[index].isEmpty() && shown == shownText_[index])
        return FromQString(writtenText_[index]);
    return FromQString(shown);
}
void TfrmMain::SetText(TEditField field, const std::u16string& text) {
    if (!IsGeodetic(field)) return Edit(field)->setText(ToQString(text));
    const int index = FieldIndex(field);
    writtenText_[index] = ToQString(text);
    shownText_[index] = Displayed(field);
    Edit(field)->setText(shownText_[index]);
}

QString TfrmMain::Displayed(TEditField field) const {
    const QString& written = writtenText_[FieldIndex(field)];
    return ui.chkDms->isChecked() ? DmsDisplay(written, IsLatitude(field)) : written;
}

// The fields that still show a written number show it in the chosen form; typed text
// stays as typed.
void TfrmMain::ShowDms() {
    for (TEditField field : kEditFields) {
        const int index = FieldIndex(field);
        if (!IsGeodetic(field) || writtenText_[index].isEmpty() ||
            Edit(field)->text() != shownText_[index])
            continue;
        shownText_[index] = Displayed(field);
        Edit(field)->setText(shownText_[index]);
    }
}

void TfrmMain::CopyPair(TFieldGroup group) {
    const TGroupFields& fields = kGroupFields[static_cast<int>(group)];
    QGuiApplication::clipboard()->setText(
        PairText(Edit(fields.first)->text(), Edit(fields.second)->text()));
}

// The latitude fields and both plane fields take a pair.
bool TfrmMain::PastePair(QLineEdit* field, const QString& text) {
    for (const TGroupFields& fields : kGroupFields) {
        const bool takesPair = Edit(fields.first) == field ||
                               (fields.kind == TPairKind::Plane && Edit(fields.second) == field);
        if (!takesPair) continue;
        const auto pair = SplitPastedPair(text, fields.kind);
        if (!pair) return false;
        Edit(fields.first)->setText(pair->first);
        Edit(fields.second)->setText(pair->second);
        return true;
    }
    return false;
}

// Paste, from the keyboard or the field's menu, fills a group from a pair; the menu also
// copies the group's pair.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
        return PastePair(field, QGuiApplication::clipboard()->text());
    if (field && event->type() == QEvent::ContextMenu) {
        ShowFieldMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::ShowFieldMenu(QLineEdit* field, const QPoint& at) {
    QMenu* menu = field->createStandardContextMenu();
    // The standard menu names its paste action only by the shortcut shown after its text.
    const QString pasteKey =
        '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* paste : menu->actions()) {
        if (!paste->text().endsWith(pasteKey)) continue;
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, field, [this, field] {
            if (!PastePair(field, QGuiApplication::clipboard()->text())) field->paste();
        });
    }
    for (int group = 0; group < static_cast<int>(std::size(kGroupFields)); ++group) {
        const TGroupFields& fields = kGroupFields[group];
        if (Edit(fields.first) != field && Edit(fields.second) != field) continue;
        menu->addSeparator();
        connect(menu->addAction(tr("Copy the pair")), &QAction::triggered, this,
                [this, group] { CopyPair(static_cast<TFieldGroup>(group)); });
    }
    menu->exec(at);
    delete menu;
}

void TfrmMain::SetPoint(const TConvertedPoint& point) {
    point_ = point;
    if (card_) card_->ShowPoint(point_);
}

void TfrmMain::btnSheetClick() {
    if (!card_) card_ = new TfrmSheetCard(this);
    card_->ShowPoint(point_);
    card_->show();
    card_->raise();
    card_->activateWindow();
}
int TfrmMain::GetZoneIndex() const { return ui.cbbZone->currentIndex(); }
void TfrmMain::SetZoneIndex(int index) { ui.cbbZone->setCurrentIndex(index); }
bool TfrmMain::GetChecked(TCheckBox box) const { return Box(box)->isChecked(); }
void TfrmMain::SetChecked(TCheckBox box, bool checked) { Box(box)->setChecked(checked); }

void TfrmMain::SetSheet(const std::string& name) {
    ui.lblSheet->setText(QString::fromStdString(name));
}
void TfrmMain::ClearLog() { ui.mmoLog->clear(); }
void TfrmMain::ShowReason(const std::string& reason) {
    ui.lblStatus->setText(TranslatedReason(reason));
}
void TfrmMain::AppendLog(const std::u16string& line) {
    ui.mmoLog->appendPlainText(ToQString(line));
}

#include "frm_Main.moc"
