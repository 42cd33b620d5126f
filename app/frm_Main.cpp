#include "frm_Main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QIcon>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QValidator>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "ErrorBox.h"
#include "OpenedSystems.h"
#include "Proj4.h"
#include "SystemCaptions.h"
#include "WindowReasons.h"
#include "u_CoordFromStr.h"

TfrmMain* frmMain = nullptr;

namespace {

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

// The captions of the systems the window offers (the built-in table's), where lupdate
// finds them for the translators.
[[maybe_unused]] constexpr const char* kSystemCaptions[] = {
    QT_TRANSLATE_NOOP("TfrmMain", "SK-42"),
    QT_TRANSLATE_NOOP("TfrmMain", "SK-42 (Geodetic)"),
    QT_TRANSLATE_NOOP("TfrmMain", "SK-42 (Gauss-Kruger)"),
    QT_TRANSLATE_NOOP("TfrmMain", "From SK-42"),
    QT_TRANSLATE_NOOP("TfrmMain", "SK-95"),
    QT_TRANSLATE_NOOP("TfrmMain", "SK-95 (Geodetic)"),
    QT_TRANSLATE_NOOP("TfrmMain", "SK-95 (Gauss-Kruger)"),
    QT_TRANSLATE_NOOP("TfrmMain", "From SK-95"),
    QT_TRANSLATE_NOOP("TfrmMain", "GSK-2011"),
    QT_TRANSLATE_NOOP("TfrmMain", "GSK-2011 (Geodetic)"),
    QT_TRANSLATE_NOOP("TfrmMain", "GSK-2011 (Gauss-Kruger)"),
    QT_TRANSLATE_NOOP("TfrmMain", "From GSK-2011"),
};

// The widths of the zone-width list, in its order.
constexpr TZoneWidth kZoneWidths[] = {TZoneWidth::Six, TZoneWidth::Three};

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
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/sk42conv-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    auto* singleLine = new TSingleLineValidator(this);
    for (QLineEdit* field : {ui.edtLat, ui.edtLon, ui.edtsk42Lat, ui.edtsk42Lon, ui.edtGKX,
                             ui.edtGKY, ui.edtHeight, ui.edtsk42Height})
        field->setValidator(singleLine);
    SetUpPairs();
    connect(ui.btnSheet, &QPushButton::clicked, this, &TfrmMain::btnSheetClick);
    connect(ui.btnLists, &QPushButton::clicked, this, [this] { OpenLists(); });
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
            [this] { OpenLists(); });
    setAcceptDrops(true);

    // The zone list completes typed text itself and keeps no typed entries.
    ui.cbbZone->setCompleter(nullptr);
    ui.cbbZone->lineEdit()->setMaxLength(2147483647);
    connect(ui.cbbZone->lineEdit(), &QLineEdit::textEdited, this, &TfrmMain::CompleteZone);
    for (const TSystemPtr& system : BuiltInSystems().All())
        if (system->inWindow) {
            systems_.push_back(system);
            ui.cbbSystem->addItem(NameCaption(*system));
        }
    // After the systems: entries that open a system file or fit one, for the time the
    // program runs.
    ui.cbbSystem->addItem(tr("Open a system..."));
    ui.cbbSystem->addItem(tr("Fit a local system..."));
    for (const TSystemPtr& system : TOpenedSystems::Instance().All()) AddSystem(system);
    connect(&TOpenedSystems::Instance(), &TOpenedSystems::Added, this, &TfrmMain::AddSystem);
    ui.cbbZoneWidth->addItems({QStringLiteral("6°"), QStringLiteral("3°")});
    connect(ui.cbbSystem, &QComboBox::currentIndexChanged, this, &TfrmMain::SystemChosen);
    connect(ui.cbbZoneWidth, &QComboBox::currentIndexChanged, this, &TfrmMain::ZoneWidthChanged);
    connect(ui.btn1, &QPushButton::clicked, this, &TfrmMain::btn1Click);
    connect(ui.btn2, &QPushButton::clicked, this, &TfrmMain::btn2Click);
    connect(ui.btn3, &QPushButton::clicked, this, &TfrmMain::btn3Click);
    FitToFont();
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
    const int32_t zones = ZoneCount(GetZoneWidth());
    ui.cbbZone->clear();
    for (int32_t zone = kFirstZone; zone <= zones; ++zone)
        ui.cbbZone->addItem(QString::number(zone));
    ui.cbbZone->setCurrentIndex(index >= 0 && index < zones ? index : 0);
}

// The entries after the systems open a window; the system chosen before stays chosen.
void TfrmMain::SystemChosen(int index) {
    const int systems = static_cast<int>(systems_.size());
    if (index < systems) {
        chosen_ = index;
        SystemChanged();
        return;
    }
    {
        const QSignalBlocker blocker(ui.cbbSystem);
        ui.cbbSystem->setCurrentIndex(chosen_);
    }
    if (index == systems + 1) return OpenFit();
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open a system"), {}, tr("System files (*.sys *.txt);;All files (*)"));
    if (!path.isEmpty()) OpenSystem(path);
}

void TfrmMain::OpenSystem(const QString& path) {
    TSystemPtr opened;
    if (const auto reason = TOpenedSystems::Instance().Open(path, opened)) {
        ShowErrorBox(this, std::runtime_error(reason->toStdString()));
        return;
    }
    const auto at = std::find(systems_.begin(), systems_.end(), opened);
    ui.cbbSystem->setCurrentIndex(static_cast<int>(at - systems_.begin()));
}

// An opened system after the others, or in place of one of its file's name.
void TfrmMain::AddSystem(const TSystemPtr& system) {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (UserFileOf(*systems_[i]) && systems_[i]->id == system->id) {
            systems_[i] = system;
            ui.cbbSystem->setItemText(static_cast<int>(i),
                                      QString::fromStdString(system->captions.name));
            if (static_cast<int>(i) == ui.cbbSystem->currentIndex()) SystemChanged();
            return;
        }
    const QSignalBlocker blocker(ui.cbbSystem);
    ui.cbbSystem->insertItem(static_cast<int>(systems_.size()),
                             QString::fromStdString(system->captions.name));
    systems_.push_back(system);
}

void TfrmMain::OpenFit() {
    if (!fit_) fit_ = new TfrmFit(this);
    fit_->show();
    fit_->raise();
    fit_->activateWindow();
}

// The numbers of the right-hand groups belong to the system and width they were made in:
// after a change they are emptied, saying why, rather than left for the copy button, the
// card or the next press to take as the new ones'. WGS84's stay.
void TfrmMain::SystemChanged() {
    ShowSystem();
    if (ClearFields({TEditField::edtsk42Lat, TEditField::edtsk42Lon, TEditField::edtsk42Height,
                     TEditField::edtGKX, TEditField::edtGKY}))
        ui.lblStatus->setText(
            tr("Another system: its fields were cleared, convert the point again"));
    ui.lblSheet->clear();
    point_.reset();
    if (card_) card_->ShowPoint(point_);
}

// The geodetic point and its sheet stay; the card shows it in the zone of the new width.
void TfrmMain::ZoneWidthChanged() {
    FillZones();
    if (ClearFields({TEditField::edtGKX, TEditField::edtGKY}))
        ui.lblStatus->setText(
            tr("Another zone width: the plane fields were cleared, convert the point again"));
    if (!point_) return;
    point_->width = GetZoneWidth();
    point_->zone = ZoneFromLon(point_->lon, point_->width);
    if (card_) card_->ShowPoint(point_);
}

// Empties the fields; whether any held text.
bool TfrmMain::ClearFields(std::initializer_list<TEditField> fields) {
    bool held = false;
    for (TEditField field : fields) {
        held |= !Edit(field)->text().isEmpty();
        SetText(field, u"");
    }
    return held;
}

// The groups and the button name the chosen system.
void TfrmMain::ShowSystem() {
    const TSystem& system = *GetSystem();
    ui.grpSK42->setTitle(GeodeticCaption(system));
    ui.grpGK->setTitle(PlaneCaption(system));
    ui.btn3->setText(ButtonCaption(system));
}

TSystemPtr TfrmMain::GetSystem() const {
    return systems_[static_cast<std::size_t>(std::max(ui.cbbSystem->currentIndex(), 0))];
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

// Fusion pads fields, lists and check boxes more than the original toolkit did, and its
// lists are wider than their entries need; the layout is the original's at Tahoma 8 pt.
// These controls therefore take the original's heights, a line of text and their frame,
// and the two short lists 2 pixels less than Fusion's width, which still holds their
// entries; at a larger font they grow with it. The sheet label holds two lines, the first
// the widest name's part before its blank (a quadrupled sheet's), which does not break.
void TfrmMain::FitToFont() {
    const int text = qRound(QFontMetricsF(font()).lineSpacing());
    for (QWidget* field : std::initializer_list<QWidget*>{
             ui.edtLat, ui.edtLon, ui.edtsk42Lat, ui.edtsk42Lon, ui.edtGKX, ui.edtGKY, ui.cbbSystem,
             ui.cbbZoneWidth, ui.cbbZone})
        field->setFixedHeight(text + 8);
    for (QWidget* line :
         std::initializer_list<QWidget*>{ui.chkAutoClearLog, ui.chkDms, ui.btnLists, ui.lblStatus})
        line->setFixedHeight(text + 4);
    // North and the sheet button share a row of the box, a little tighter still.
    ui.chkIsNorth->setFixedHeight(text + 3);
    ui.btnSheet->setFixedHeight(text + 7);
    ui.cbbZoneWidth->setFixedWidth(ui.cbbZoneWidth->sizeHint().width() - 2);
    // The system list keeps the width of the built-in systems' captions; its popup shows
    // the longer entries (a file's system, "Open a system...") whole.
    QComboBox builtIn;
    builtIn.setFont(ui.cbbSystem->font());
    for (const TSystemPtr& system : systems_)
        if (!UserFileOf(*system)) builtIn.addItem(NameCaption(*system));
    ui.cbbSystem->setFixedWidth(builtIn.sizeHint().width() - 2);
    ui.cbbSystem->view()->setMinimumWidth(ui.cbbSystem->view()->sizeHintForColumn(0) + 8);
    // The lists button shares the short row of the DMS box: its caption and its margins.
    ui.btnLists->setMinimumWidth(2 * style()->pixelMetric(QStyle::PM_ButtonMargin) +
                                 ui.btnLists->fontMetrics().horizontalAdvance(ui.btnLists->text()) +
                                 8);
    ui.lblSheet->setMinimumSize(fontMetrics().horizontalAdvance("U-10-133,134,135,136"), 2 * text);
}

void TfrmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
    if (event->type() == QEvent::FontChange) FitToFont();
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
        case TEditField::edtHeight:
            return ui.edtHeight;
        case TEditField::edtsk42Height:
            return ui.edtsk42Height;
    }
    return nullptr;
}

QCheckBox* TfrmMain::Box(TCheckBox box) const {
    return box == TCheckBox::chkIsNorth ? ui.chkIsNorth : ui.chkAutoClearLog;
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

void TfrmMain::OpenLists(const QStringList& files) {
    if (!lists_) lists_ = new TfrmLists(this);
    if (!files.isEmpty() && !lists_->Running()) lists_->OpenFiles(files);
    lists_->show();
    lists_->raise();
    lists_->activateWindow();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Files dropped onto the window are converted in the lists-and-files window.
void TfrmMain::dropEvent(QDropEvent* event) {
    QStringList files = DroppedFiles(*event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    // A system file joins the system list; the others are points.
    for (qsizetype i = files.size() - 1; i >= 0; --i)
        if (IsSystemFile(files[i])) OpenSystem(files.takeAt(i));
    if (!files.isEmpty()) OpenLists(files);
}

int TfrmMain::GetZoneIndex() const { return ui.cbbZone->currentIndex(); }
void TfrmMain::SetZoneIndex(int index) { ui.cbbZone->setCurrentIndex(index); }
bool TfrmMain::GetChecked(TCheckBox box) const { return Box(box)->isChecked(); }
void TfrmMain::SetChecked(TCheckBox box, bool checked) { Box(box)->setChecked(checked); }

void TfrmMain::SetSheet(const std::string& name) {
    ui.lblSheet->setText(QString::fromStdString(name));
}
void TfrmMain::ClearLog() { ui.mmoLog->clear(); }
void TfrmMain::ShowReason(const TReason& reason) {
    ui.lblStatus->setText(TranslatedReason(reason));
}
void TfrmMain::AppendLog(const std::u16string& line) {
    ui.mmoLog->appendPlainText(QString::fromStdU16String(line));
}

#include "frm_Main.moc"
