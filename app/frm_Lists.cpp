/*
 * Converts lists of points in batches. Pasted text or opened or dropped files are previewed from
 * their first bytes, which guess the encoding, delimiter, header row, decimal comma, coordinate
 * columns and whether the values are angles or a plane. The window's choices are gathered into a
 * TJob by Job(), which ShowProblems validates to mark problems beside their controls and to enable
 * Convert and Save. Convert runs the job into a TResultRows shown in the results table; SaveAs
 * runs it into a file sink; TListRun reports progress and the finish. File identities taken at
 * preview, at conversion and before a save keep a changed file from being converted or saved with
 * stale columns or results.
 */
#include "frm_Lists.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <algorithm>

#include "GdalSource.h"
#include "OpenedSystems.h"
#include "SystemFiles.h"
#include "SystemCaptions.h"
#include "TableSink.h"

namespace {

// Enough of a file for many rows, read at once when it is opened.
constexpr std::size_t kHeadBytes = 64 * 1024;
// Rows shown in the preview, and rows read from the head of a GDAL file.
constexpr std::size_t kPreviewRows = 20;
// The zone list's data for its first item, each point's own zone; Job sets no zone for it.
constexpr int kNoZone = 0;
// SK-42's plane in the From list, after WGS84 and SK-42.
constexpr int kFirstPlane = 2;

// The delimiters the list offers, the preview's first.
const std::vector<std::pair<char, const char*>> kDelimiterChoices = {
    {';', QT_TRANSLATE_NOOP("TfrmLists", "; semicolon")},
    {'\t', QT_TRANSLATE_NOOP("TfrmLists", "Tab")},
    {',', QT_TRANSLATE_NOOP("TfrmLists", ", comma")},
    {'|', QT_TRANSLATE_NOOP("TfrmLists", "| bar")},
    {':', QT_TRANSLATE_NOOP("TfrmLists", ": colon")},
};

// The problems of a job that the window can meet, as the translators find them.
[[maybe_unused]] constexpr const char* kProblemTexts[] = {
    QT_TRANSLATE_NOOP("JobProblems", "not with --delimiter ,"),
    QT_TRANSLATE_NOOP("JobProblems", "not with --format geojson, whose numbers have a point"),
    QT_TRANSLATE_NOOP("JobProblems", "not with --format kml, whose numbers have a point"),
    QT_TRANSLATE_NOOP("JobProblems", "only with --format csv and -o FILE.csv"),
    QT_TRANSLATE_NOOP("JobProblems",
                      "not with --dms or --decimal-comma: GIS programs read decimal numbers "
                      "with a point"),
    QT_TRANSLATE_NOOP("JobProblems",
                      "only with the SK-42 columns in 6-degree zones, from wgs84, sk42, gk or gpx"),
    QT_TRANSLATE_NOOP("JobProblems", "only with the delimiter ';', ',' or tab"),
    QT_TRANSLATE_NOOP("JobProblems", "only with --header and --columns"),
    QT_TRANSLATE_NOOP("JobProblems", "dxf needs --zone and a plane among the outputs"),
    QT_TRANSLATE_NOOP("JobProblems", "not with --format gpkg, whose points are numbers"),
    QT_TRANSLATE_NOOP("JobProblems", "not with --format shp, whose points are numbers"),
    QT_TRANSLATE_NOOP("JobProblems", "not with --format tab, whose points are numbers"),
    QT_TRANSLATE_NOOP("JobProblems", "not with --format mif, whose points are numbers"),
    QT_TRANSLATE_NOOP("JobProblems", "not with --format dxf, whose points are numbers"),
    QT_TRANSLATE_NOOP("TfrmMain", "PZ-90.11 (Geodetic)"),
};

// A string_view need not end in a null, so its size is passed.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

QString EncodingName(TTextEncoding encoding) {
    switch (encoding) {
        case TTextEncoding::Ascii:
            return QStringLiteral("ASCII");
        case TTextEncoding::Utf8:
            return QStringLiteral("UTF-8");
        case TTextEncoding::Utf16LE:
            return QStringLiteral("UTF-16 LE");
        case TTextEncoding::Utf16BE:
            return QStringLiteral("UTF-16 BE");
        case TTextEncoding::Cp1251:
            return QStringLiteral("Windows-1251");
    }
    // Reached only for a value outside the enum's listed ones.
    return {};
}

// The first bytes of an input file, or its first rows for a GDAL format.
bool ReadHead(const QString& path, std::string& head, bool& whole, std::string& message) {
    // Set beforehand because the GDAL branch does not report it: a GDAL head always counts as
    // whole. Text formats read at most kHeadBytes and say whether that was the whole file.
    whole = true;
    return GdalInputFormat(Utf8(path))
               ? ReadGdalHead(Utf8(path), kPreviewRows, head, message)
               : ReadInputHead(Utf8(path), kHeadBytes, head, whole, message);
}

// A file's identity now; an empty one for a file that cannot be had.
TFileIdentity IdentityNow(const QString& path) {
    TFileIdentity identity;
    // Reset on failure, so that a missing file compares as the empty identity.
    if (!IdentifyNamedFile(Utf8(path), identity)) identity = {};
    return identity;
}

std::vector<TFileIdentity> IdentitiesNow(const QStringList& paths) {
    std::vector<TFileIdentity> identities;
    for (const QString& path : paths) identities.push_back(IdentityNow(path));
    return identities;
}

void SetProblem(QLabel* label, const QString& text) {
    label->setText(text);
    // An empty problem hides its label, so the layout keeps no room for it.
    label->setVisible(!text.isEmpty());
}

}  // namespace

TfrmLists::TfrmLists(QWidget* parent) : QWidget(parent, Qt::Window) {
    ui.setupUi(this);
    setAcceptDrops(true);
    ui.tblPreview->setModel(&previewModel_);
    ui.tblResults->setModel(&results_);
    // Rows a line of text high, so that the tables show many.
    for (QTableView* table : {ui.tblPreview, ui.tblResults}) {
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    }
    ui.tblResults->verticalHeader()->hide();
    // Every problem label starts red and hidden.
    for (QLabel* label : ProblemLabels()) {
        label->setStyleSheet(QStringLiteral("color: #b00000"));
        SetProblem(label, {});
    }
    // FillLists must run before Preview, whose guess reads from_ and the lists.
    FillLists();

    // A pasted list is read again once the typing pauses.
    auto* pasteTimer = new QTimer(this);
    pasteTimer->setSingleShot(true);
    pasteTimer->setInterval(250);
    connect(pasteTimer, &QTimer::timeout, this, &TfrmLists::Preview);
    connect(ui.edtPaste, &QPlainTextEdit::textChanged, this, [this, pasteTimer] {
        // Typing into the paste box drops the opened files, so the pasted text is what is read;
        // OpenFiles clears this box with its signals blocked so that this does not undo the files.
        if (!ui.edtPaste->document()->isEmpty()) files_.clear();
        pasteTimer->start();
    });
    connect(ui.btnOpen, &QPushButton::clicked, this, &TfrmLists::ChooseFiles);
    connect(ui.btnClear, &QPushButton::clicked, this, [this] {
        // Clearing the box also starts the paste timer, so Preview runs at once and again after
        // the pause.
        files_.clear();
        ui.edtPaste->clear();
        Preview();
    });
    // activated and clicked fire only on the user's own choice, not when ShowPreview sets the
    // delimiter and header from a guess, so a guess does not make the rows be read again.
    connect(ui.cbbDelimiter, &QComboBox::activated, this, &TfrmLists::ReadAgain);
    connect(ui.chkHeader, &QCheckBox::clicked, this, &TfrmLists::ReadAgain);
    // The column guess depends on the From system, since SettlePlaneOrder reads the job built from
    // it.
    connect(ui.cbbFrom, &QComboBox::currentIndexChanged, this, [this] {
        ShowSystemKind();
        ShowGuess();
    });
    connect(ui.cbbZoneWidth, &QComboBox::currentIndexChanged, this, &TfrmLists::FillZones);
    for (QComboBox* list : {ui.cbbFirst, ui.cbbSecond, ui.cbbName, ui.cbbZone, ui.cbbShift})
        connect(list, &QComboBox::currentIndexChanged, this, &TfrmLists::ShowProblems);
    for (QCheckBox* box : {ui.chkSouth, ui.chkDms, ui.chkDecimalComma, ui.chkKeep, ui.chkSidecars})
        connect(box, &QCheckBox::toggled, this, &TfrmLists::ShowProblems);
    connect(ui.btnConvert, &QPushButton::clicked, this, &TfrmLists::Convert);
    connect(ui.btnCancel, &QPushButton::clicked, this, &TfrmLists::CancelRun);
    connect(ui.btnSave, &QPushButton::clicked, this, &TfrmLists::ChooseSaveFile);
    connect(ui.btnCopy, &QPushButton::clicked, this, &TfrmLists::CopySelected);
    // The filter lives in the results model; the window only passes the tick on.
    connect(ui.chkFailedOnly, &QCheckBox::toggled, &results_, &TResultsModel::SetFailedOnly);
    connect(&run_, &TListRun::Progressed, this, &TfrmLists::ShowProgress);
    connect(&run_, &TListRun::Finished, this, &TfrmLists::Finish);
    Preview();
}

// The systems as sk42batch's --from and --to take them, the zones, shifts and scales.
void TfrmLists::FillLists() {
    // Each delimiter is the item's data, read back with toChar().toLatin1() in Job and ReadAgain.
    for (const auto& [delimiter, text] : kDelimiterChoices)
        ui.cbbDelimiter->addItem(tr(text), QChar(delimiter));
    const TSystemTable& systems = BuiltInSystems();
    // WGS84 is From's first item and only as geodetic; it is left out of to_ altogether.
    // kFirstPlane counts on this order.
    from_.push_back({systems.At(kWgs84Id), false});
    for (const TSystemPtr& system : systems.All()) {
        if (system->id == kWgs84Id) continue;
        for (bool plane : {false, true}) {
            if (plane && !system->plane) continue;
            from_.push_back({system, plane});
            to_.push_back({system, plane});
        }
    }
    const auto caption = [](const TEndpoint& endpoint) {
        return EndpointCaption(endpoint);
    };
    for (const TEndpoint& endpoint : from_) ui.cbbFrom->addItem(caption(endpoint));
    // GPX is always the From list's last item: ShowSystemKind, Job and ReadyToRun recognise it as
    // count() - 1, and AddEndpoint inserts before it.
    ui.cbbFrom->addItem(tr("GPX (WGS84)"));
    auto* toMenu = new QMenu(ui.btnTo);
    // Action i of the To menu stands for to_[i]; Job and AddEndpoint rely on this alignment.
    for (const TEndpoint& endpoint : to_) toMenu->addAction(caption(endpoint))->setCheckable(true);
    ui.btnTo->setMenu(toMenu);
    auto* sheetMenu = new QMenu(ui.btnSheets);
    // Action i of the sheet menu stands for TSheetScale i, which Job reads back.
    for (int scale = 0; scale < SheetScaleCount; ++scale)
        sheetMenu->addAction(FromUtf8(SheetScaleName(static_cast<TSheetScale>(scale))))
            ->setCheckable(true);
    ui.btnSheets->setMenu(sheetMenu);
    for (QMenu* menu : {toMenu, sheetMenu})
        connect(menu, &QMenu::triggered, this, &TfrmLists::ShowChoices);
    // The user's systems opened in the main window, now and while the program runs.
    for (const TSystemPtr& system : TOpenedSystems::Instance().All()) AddSystem(system);
    // Systems opened later reach AddSystem through the Added signal.
    connect(&TOpenedSystems::Instance(), &TOpenedSystems::Added, this, &TfrmLists::AddSystem);
    ui.cbbZoneWidth->addItems({QStringLiteral("6°"), QStringLiteral("3°")});
    FillZones();
    for (TShift shift : kShifts) ui.cbbShift->addItem(FromUtf8(ShiftWord(shift)));
    ShowChoices();
}

// A user's system in both lists, before GPX in the From list: its plane, and a datum's
// geodetic system before it; one of a file's name already there is replaced.
void TfrmLists::AddSystem(const TSystemPtr& system) {
    for (bool plane : {false, true})
        if (plane || system->datum) AddEndpoint({system, plane});
    ShowChoices();
    ShowSystemKind();
}

void TfrmLists::AddEndpoint(const TEndpoint& endpoint) {
    const QString caption =
        FromUtf8(endpoint.system->captions.name) + " (" + FromUtf8(endpoint.Word()) + ")";
    // A user file's endpoint with the same Word as the new one is replaced in place, in To and in
    // every From entry with that Word, so indices and the menu stay aligned and no duplicate
    // appears.
    for (std::size_t i = 0; i < to_.size(); ++i)
        if (UserFileOf(*to_[i].system) && to_[i].Word() == endpoint.Word()) {
            to_[i] = endpoint;
            ui.btnTo->menu()->actions()[static_cast<int>(i)]->setText(caption);
            for (std::size_t j = 0; j < from_.size(); ++j)
                if (from_[j].Word() == endpoint.Word()) {
                    from_[j] = endpoint;
                    ui.cbbFrom->setItemText(static_cast<int>(j), caption);
                }
            return;
        }
    {
        // Inserted before GPX, at from_'s end; blocked so that the insertion runs none of the From
        // list's handlers.
        const QSignalBlocker blocker(ui.cbbFrom);
        ui.cbbFrom->insertItem(static_cast<int>(from_.size()), caption);
    }
    from_.push_back(endpoint);
    to_.push_back(endpoint);
    // Appended last, matching to_'s new last entry.
    ui.btnTo->menu()->addAction(caption)->setCheckable(true);
}

// The chosen systems and scales on their buttons.
void TfrmLists::ShowChoices() {
    const auto chosen = [](const QToolButton* button) {
        QStringList names;
        for (const QAction* action : button->menu()->actions())
            if (action->isChecked()) names << action->text();
        return names.join(QStringLiteral(", "));
    };
    const QString to = chosen(ui.btnTo), sheets = chosen(ui.btnSheets);
    // No checked system means the job's default columns, as the text says.
    ui.btnTo->setText(to.isEmpty() ? tr("SK-42 and its plane (the default columns)") : to);
    ui.btnSheets->setText(sheets.isEmpty() ? tr("none") : sheets);
    ShowProblems();
}

// The width chosen in the zone-width list, which holds 6° and then 3°.
TZoneWidth TfrmLists::ChosenWidth() const {
    return ui.cbbZoneWidth->currentIndex() == 1 ? TZoneWidth::Three : TZoneWidth::Six;
}

void TfrmLists::FillZones() {
    // The old index is kept when the new list is long enough; since item k is zone kFirstZone + k
    // - 1 in either width, the zone number survives the switch when the new width has it, else the
    // choice falls back to each point's own.
    const int zone = ui.cbbZone->currentIndex();
    const TZoneWidth width = ChosenWidth();
    // Blocked so that refilling runs ShowProblems for no single item; ShowGuess below runs once
    // instead.
    const QSignalBlocker blocker(ui.cbbZone);
    ui.cbbZone->clear();
    ui.cbbZone->addItem(tr("each point's own"), kNoZone);
    for (int32_t z = kFirstZone; z <= ZoneCount(width); ++z)
        ui.cbbZone->addItem(QString::number(z), z);
    ui.cbbZone->setCurrentIndex(zone < ui.cbbZone->count() ? std::max(zone, 0) : 0);
    ShowGuess();
}

void TfrmLists::ChooseFiles() {
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Open points"), {},
        tr("Points (*.csv *.txt *.tsv *.gpx *.xlsx *.xls *.ods *.gpkg *.shp *.tab *.mif *.dxf "
           "*.kml *.geojson *.fgb);;All files (*)"));
    if (!paths.isEmpty()) OpenFiles(paths);
}

void TfrmLists::OpenFiles(const QStringList& paths) {
    files_ = paths;
    {
        const QSignalBlocker blocker(ui.edtPaste);
        ui.edtPaste->clear();
    }
    Preview();
}

// Reads the first bytes of the input and finds how its text is written.
void TfrmLists::Preview() {
    std::string message;
    wholeHead_ = true;
    // Taken before the bytes are read: a change while they are read is a later one.
    previewed_ = files_.isEmpty() ? TFileIdentity() : IdentityNow(files_.front());
    if (files_.isEmpty()) {
        head_ = Utf8(ui.edtPaste->toPlainText());
        const QString pasted = ui.edtPaste->toPlainText();
        // A last line without a newline still counts: "a\nb" and "a\nb\n" both give two lines.
        const int lines = static_cast<int>(pasted.count('\n')) + (pasted.endsWith('\n') ? 0 : 1);
        ui.lblInput->setText(head_.empty() ? QString() : tr("Pasted text: %n line(s)", "", lines));
    } else if (!ReadHead(files_.front(), head_, wholeHead_, message)) {
        // A failed read previews nothing, and its reason takes the input label.
        head_.clear();
        ui.lblInput->setText(FromUtf8(message));
    } else {
        QStringList names;
        for (const QString& path : files_) names << QFileInfo(path).fileName();
        ui.lblInput->setText(tr("%n file(s): %1", "", static_cast<int>(files_.size()))
                                 .arg(names.join(QStringLiteral(", "))));
    }
    // The guesses rest on this head alone: at most kHeadBytes of text, or the first kPreviewRows
    // rows of a GDAL file.
    preview_ = PreviewInput(head_, wholeHead_, kPreviewRows);
    const bool gpx = preview_.format == TInputFormat::Gpx;
    // GPX, or WGS84 for angles and SK-42's plane for metres unless the chosen system is
    // of that kind already.
    const int from = ui.cbbFrom->currentIndex();
    // fits is false when nothing is chosen or GPX is, since the GPX index lies past from_.
    const bool fits = from >= 0 && from < static_cast<int>(from_.size()) &&
                      from_[from].plane == preview_.guess.plane;
    // Setting the From index here runs its handlers, ShowSystemKind and ShowGuess, before
    // ShowPreview below refills the column lists.
    if (gpx)
        ui.cbbFrom->setCurrentIndex(ui.cbbFrom->count() - 1);
    else if (!fits)
        ui.cbbFrom->setCurrentIndex(preview_.guess.plane ? kFirstPlane : 0);
    ui.chkDecimalComma->setChecked(preview_.decimalComma);
    // Keep is ticked for a header row, never for GPX.
    ui.chkKeep->setChecked(preview_.header && !gpx);
    ShowPreview();
}

// The user's delimiter or header row: the rows read again, the guesses made anew.
void TfrmLists::ReadAgain() {
    // Works on head_ as already read; the file is not read again.
    const char delimiter = ui.cbbDelimiter->currentData().toChar().toLatin1();
    preview_ = PreviewLines(head_, wholeHead_, kPreviewRows, delimiter, ui.chkHeader->isChecked());
    ShowPreview();
}

void TfrmLists::ShowPreview() {
    const bool gpx = preview_.format == TInputFormat::Gpx;
    QStringList found = {EncodingName(preview_.encoding)};
    if (gpx) found = {tr("GPX")};
    if (preview_.decimalComma) found << tr("decimal comma");
    if (preview_.header && !gpx) found << tr("header row");
    ui.lblFound->setText(head_.empty() ? tr("No points yet")
                                       : tr("Found: %1").arg(found.join(QStringLiteral(", "))));
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui.cbbDelimiter, ui.chkHeader, ui.lblDelimiter})
        control->setEnabled(!gpx);
    // A delimiter the list lacks leaves the list's choice as it was.
    for (int i = 0; i < ui.cbbDelimiter->count(); ++i)
        if (ui.cbbDelimiter->itemData(i).toChar() == QChar(preview_.delimiter))
            ui.cbbDelimiter->setCurrentIndex(i);
    // setChecked does not emit clicked, so this does not run ReadAgain.
    ui.chkHeader->setChecked(preview_.header);

    // The widest of the header and the rows, so that a row longer than the header still gets named
    // columns.
    std::size_t width = preview_.names.size();
    for (const auto& row : preview_.rows) width = std::max(width, row.size());
    previewModel_.clear();
    previewModel_.setColumnCount(static_cast<int>(width));
    QStringList headers;
    // Unnamed columns are numbered from 1: a third column with an empty name is "Column 3".
    for (std::size_t i = 0; i < width; ++i)
        headers << (i < preview_.names.size() && !preview_.names[i].empty()
                        ? FromUtf8(preview_.names[i])
                        : tr("Column %1").arg(i + 1));
    previewModel_.setHorizontalHeaderLabels(headers);
    for (const auto& row : preview_.rows) {
        QList<QStandardItem*> items;
        for (const std::string& cell : row) items << new QStandardItem(FromUtf8(cell));
        previewModel_.appendRow(items);
    }
    FillColumnLists();
    ShowGuess();
}

void TfrmLists::FillColumnLists() {
    const int columns = previewModel_.columnCount();
    for (QComboBox* list : {ui.cbbFirst, ui.cbbSecond, ui.cbbName}) {
        const QSignalBlocker blocker(list);
        list->clear();
        // Items carry 1-based column numbers; 0 is the name list's "(none)", and a blank list's
        // data also reads 0.
        if (list == ui.cbbName) list->addItem(tr("(none)"), 0);
        for (int i = 0; i < columns; ++i)
            list->addItem(previewModel_.horizontalHeaderItem(i)->text(), i + 1);
    }
}

// The guessed columns in the lists, and what the guess rests on.
void TfrmLists::ShowGuess() {
    // A copy, so that settling the plane order for one system leaves the preview's own guess
    // intact for the next system chosen.
    TInputPreview settled = preview_;
    const int from = ui.cbbFrom->currentIndex();
    if (from >= 0 && from < static_cast<int>(from_.size())) {
        const TJob job = Job();
        // Only with an entry of from_ chosen, not GPX and not nothing.
        SettlePlaneOrder(job, settled);
    }
    const TFieldGuess& guess = settled.guess;
    // Latitude then longitude; for a plane the easting and the northing, in either order.
    const bool plane = guess.plane;
    const int easting = guess.northingFirst ? guess.coordinates[1] : guess.coordinates[0];
    const int northing = guess.northingFirst ? guess.coordinates[0] : guess.coordinates[1];
    // Example: a plane guess with northingFirst and coordinates {3, 5} puts column 5 under Easting
    // and column 3 under Northing; Job then swaps them back to {3, 5} and sets northingFirst.
    const int first = plane ? easting : guess.coordinates[0];
    const int second = plane ? northing : guess.coordinates[1];
    const bool ask = guess.basis == TGuessBasis::None || guess.orderUnknown;
    {
        const QSignalBlocker firstBlocker(ui.cbbFirst), secondBlocker(ui.cbbSecond),
            nameBlocker(ui.cbbName);
        // With no basis or an unknown order both lists are left blank, so ReadyToRun refuses until
        // the user picks the columns.
        ui.cbbFirst->setCurrentIndex(ask ? -1 : ui.cbbFirst->findData(first));
        ui.cbbSecond->setCurrentIndex(ask ? -1 : ui.cbbSecond->findData(second));
        // A guessed name column that is not listed falls back to "(none)".
        ui.cbbName->setCurrentIndex(std::max(ui.cbbName->findData(guess.name), 0));
    }
    QString why;
    switch (guess.basis) {
        case TGuessBasis::None:
            why =
                head_.empty() ? QString() : tr("No two columns hold numbers: choose the columns.");
            break;
        case TGuessBasis::Names:
            why = tr("The columns are guessed from the header's names: check them.");
            break;
        case TGuessBasis::Values:
            why = tr("The columns are guessed from the values of the first rows: check them.");
            break;
        case TGuessBasis::Positions:
            why = tr("The first two columns that hold numbers were taken: check them.");
            break;
    }
    // An unknown order outweighs the basis's text, since the columns were left blank.
    if (guess.orderUnknown)
        why =
            tr("Which column is the northing? The values fit either order (X and Y are "
               "written either way round): choose the easting and the northing.");
    ui.lblGuess->setText(why);
    ShowSystemKind();
}

// The column lists and the zone controls name what the chosen system reads.
void TfrmLists::ShowSystemKind() {
    const int from = ui.cbbFrom->currentIndex();
    const bool gpx = from == ui.cbbFrom->count() - 1;
    // The GPX index lies past from_, so from_ is read only for the other items.
    const bool plane = !gpx && from >= 0 && from_[from].plane;
    ui.lblFirst->setText(plane ? tr("Easting:") : tr("Latitude:"));
    ui.lblSecond->setText(plane ? tr("Northing:") : tr("Longitude:"));
    ui.chkSouth->setEnabled(plane);
    // Unticked when disabled, so a job from angles never has south set.
    if (!plane) ui.chkSouth->setChecked(false);
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui.cbbFirst, ui.cbbSecond, ui.cbbName, ui.chkKeep})
        control->setEnabled(!gpx);
    ShowProblems();
}

// Built from the controls alone; ShowProblems and ShowGuess call it with no path, which turns
// sidecars off.
TJob TfrmLists::Job(TOutputFormat format, const QString& path) const {
    TJob job;
    const int from = ui.cbbFrom->currentIndex();
    const bool gpx = from == ui.cbbFrom->count() - 1;
    if (gpx) job.input.format = TInputFormat::Gpx;
    if (!gpx && from >= 0) job.conversion.from = from_[from];
    job.conversion.zoneWidth = ChosenWidth();
    // The first zone item's kNoZone leaves the zone unset, each point then taking its own.
    if (const int zone = ui.cbbZone->currentData().toInt(); zone != kNoZone)
        job.conversion.zone = zone;
    job.conversion.south = ui.chkSouth->isChecked();
    const QList<QAction*> targets = ui.btnTo->menu()->actions();
    for (int i = 0; i < targets.size(); ++i)
        if (targets[i]->isChecked()) job.conversion.to.push_back(to_[i]);
    // A spreadsheet's rows are chosen as lines' fields; a layer's point is its own.
    const std::optional<TInputFormat> gdal =
        files_.isEmpty() ? std::nullopt : GdalInputFormat(Utf8(files_.front()));
    if (!gpx && gdal) job.input.format = *gdal;
    // A layer holds its points itself, so it takes no coordinate columns and gives its name column
    // by the header text; gdal == Layer is false when gdal is empty.
    if (!gpx && gdal == TInputFormat::Layer) {
        job.input.delimiter = ui.cbbDelimiter->currentData().toChar().toLatin1();
        job.input.keep = ui.chkKeep->isChecked();
        const int name = ui.cbbName->currentData().toInt();
        job.input.nameColumn = name > 0 ? Utf8(ui.cbbName->currentText()) : std::string();
    } else if (!gpx) {
        job.input.delimiter = ui.cbbDelimiter->currentData().toChar().toLatin1();
        job.input.header = ui.chkHeader->isChecked();
        int first = ui.cbbFirst->currentData().toInt(),
            second = ui.cbbSecond->currentData().toInt();
        // A plane pair is read easting first, or northing first when its column comes first.
        if (job.conversion.from.plane && second < first) {
            // Example: easting in column 5 and northing in column 2 become columns {2, 5} read
            // northing first.
            std::swap(first, second);
            job.input.northingFirst = true;
        }
        job.input.columns = {{{first, {}}, {second, {}}}};
        job.input.keep = ui.chkKeep->isChecked();
        const int name = ui.cbbName->currentData().toInt();
        // Without a header row there is no column name to give, so the name column is dropped.
        job.input.nameColumn =
            name > 0 && job.input.header ? Utf8(ui.cbbName->currentText()) : std::string();
    }
    // The shift is a choice only where a step joins SK-42 and WGS84.
    if (job.UsesShift()) job.conversion.shift = kShifts[std::max(ui.cbbShift->currentIndex(), 0)];
    job.output.format = format;
    job.output.path = Utf8(path);
    job.output.dms = ui.chkDms->isChecked();
    job.output.decimalComma = ui.chkDecimalComma->isChecked();
    // Sidecars need a file to sit beside, so a job without a path has none.
    job.output.sidecars = !path.isEmpty() && ui.chkSidecars->isChecked();
    // A column naming each point's file is added when more than one file is read.
    job.output.fileColumn = files_.size() > 1;
    const QList<QAction*> scales = ui.btnSheets->menu()->actions();
    for (int i = 0; i < scales.size(); ++i)
        if (scales[i]->isChecked()) job.output.sheets.push_back(static_cast<TSheetScale>(i));
    return job;
}

std::vector<QLabel*> TfrmLists::ProblemLabels() const {
    return {ui.lblDelimiterProblem, ui.lblColumnsProblem, ui.lblZoneProblem,
            ui.lblSouthProblem,     ui.lblToProblem,      ui.lblDecimalCommaProblem,
            ui.lblKeepProblem,      ui.lblSidecarsProblem};
}

// Each problem of the job beside the control it concerns; the sidecars' as a CSV file
// would have them.
void TfrmLists::ShowProblems() {
    // All labels are cleared first, so a mended choice loses its mark.
    for (QLabel* label : ProblemLabels()) SetProblem(label, {});
    const std::vector<std::pair<std::string, QLabel*>> places = {
        {"--delimiter", ui.lblDelimiterProblem},
        {"--header", ui.lblColumnsProblem},
        {"--columns", ui.lblColumnsProblem},
        {"--zone", ui.lblZoneProblem},
        {"--south", ui.lblSouthProblem},
        {"--to", ui.lblToProblem},
        {"--decimal-comma", ui.lblDecimalCommaProblem},
        {"--keep", ui.lblKeepProblem},
        {"--sidecars", ui.lblSidecarsProblem}};
    QStringList others;
    // Validated as a CSV to points.csv, so the choices' problems show whatever format is later
    // saved; SaveAs checks the real format again.
    for (const TJobProblem& problem :
         Job(TOutputFormat::Csv, QStringLiteral("points.csv")).Validate()) {
        const QString text = QCoreApplication::translate("JobProblems", problem.text.c_str());
        const auto place = std::find_if(places.begin(), places.end(),
                                        [&](const auto& p) { return p.first == problem.option; });
        // Only the first problem for a label is shown, and --header and --columns share one label;
        // problems whose option has no label go to the status line.
        if (place != places.end() && place->second->text().isEmpty())
            SetProblem(place->second, text);
        else if (place == places.end())
            others << text;
    }
    // The job as a conversion runs it, without a path.
    const TJob job = Job();
    ui.cbbShift->setEnabled(job.UsesShift());
    QString why;
    const bool ready = ReadyToRun(job, why);
    ui.btnConvert->setEnabled(ready && !Running());
    ui.btnSave->setEnabled(ready && !Running());
    // While a run goes the status line shows its progress text and is left alone.
    if (!Running()) ui.lblStatus->setText(ready ? others.join(QStringLiteral("; ")) : why);
}

// Whether a run can start; else why not.
bool TfrmLists::ReadyToRun(const TJob& job, QString& why) const {
    // Checks go from the input to the choices, and the first one unmet gives the reason.
    if (head_.empty() && files_.isEmpty()) {
        why = tr("Paste points or open files first.");
        return false;
    }
    const bool gpx = ui.cbbFrom->currentIndex() == ui.cbbFrom->count() - 1;
    // The GPX choice and a GPX input must come together: GPX chosen for text, or text chosen for a
    // GPX file, is refused.
    if (gpx != (preview_.format == TInputFormat::Gpx)) {
        why =
            gpx ? tr("GPX is read from GPX files only.") : tr("A GPX file is read as GPX (WGS84).");
        return false;
    }
    const int first = ui.cbbFirst->currentData().toInt(),
              second = ui.cbbSecond->currentData().toInt();
    // 0 is a blank or missing list choice.
    if (!gpx && (first == 0 || second == 0 || first == second)) {
        why = tr("Choose two different columns for the coordinates.");
        return false;
    }
    for (const TJobProblem& problem : job.Validate())
        if (problem.option != "--sidecars") {
            why = tr("Mend the choice marked in red first.");
            return false;
        }
    return true;
}

bool TfrmLists::Inputs(std::vector<TRunInput>& inputs, QString& message) const {
    inputs.clear();
    if (files_.isEmpty()) {
        // Pasted text is a single input under a translated name.
        inputs.push_back(TextInput(Utf8(tr("pasted text")), Utf8(ui.edtPaste->toPlainText())));
        return true;
    }
    for (const QString& path : files_) {
        std::string error;
        // The first file that fails its check stops with its error.
        if (!CheckInput(Utf8(path), inputs.emplace_back(), error)) {
            message = FromUtf8(error);
            return false;
        }
    }
    return true;
}

// Whether the first input file is as its preview read it, or changed below an unchanged
// header row only, so that the columns chosen in the preview are still the ones meant;
// otherwise its preview is read again, and why says so.
bool TfrmLists::InputAsPreviewed(QString& why) {
    if (files_.isEmpty()) return true;
    const TFileIdentity now = IdentityNow(files_.front());
    // An unchanged identity means the preview still holds.
    if (now.Unchanged(previewed_)) return true;
    std::string head, message;
    bool whole = true;
    // Only a text file with a header row may change without a new preview, and only when its
    // header, read again, names the same columns; the new identity then becomes the previewed one.
    if (preview_.header && preview_.format == TInputFormat::Lines &&
        !GdalInputFormat(Utf8(files_.front())) && ReadHead(files_.front(), head, whole, message) &&
        PreviewLines(head, whole, kPreviewRows, preview_.delimiter, true).names == preview_.names) {
        previewed_ = now;
        return true;
    }
    // The preview is read anew, which may change the guessed columns, so the user must look again
    // before starting.
    Preview();
    why = tr("%1 has changed since it was previewed: check the columns and start again")
              .arg(QFileInfo(files_.front()).fileName());
    return false;
}

// Whether the files the results table shows converted are as they were converted, so
// that a save writes the points the table shows.
bool TfrmLists::InputsAsConverted(QString& why) const {
    // Only the files the table shows converted are compared; other files or pasted text have no
    // table results to disagree with.
    if (files_.isEmpty() || files_ != convertedFiles_) return true;
    const std::vector<TFileIdentity> now = IdentitiesNow(files_);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (i >= converted_.size() || !now[i].Unchanged(converted_[i])) {
            why = tr("%1 has changed since it was converted: convert it again before saving")
                      .arg(QFileInfo(files_[static_cast<int>(i)]).fileName());
            return false;
        }
    return true;
}

bool TfrmLists::Convert() {
    QString why;
    if (!InputAsPreviewed(why)) {
        ui.lblStatus->setText(why);
        return false;
    }
    // Taken now, before the run, and made the converted identities only when Finish sees the
    // conversion succeed.
    converting_ = IdentitiesNow(files_);
    const TJob job = Job();
    // The conversion writes into a TResultRows, which Finish then gives to the results table.
    return Start(job, std::make_shared<TResultRows>(job.input.delimiter), tr("Converting"));
}

void TfrmLists::ChooseSaveFile() {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save the points"), {},
        tr("CSV (*.csv);;GPX (*.gpx);;KML (*.kml);;GeoJSON (*.geojson);;Excel (*.xlsx);;"
           "OpenDocument (*.ods);;GeoPackage (*.gpkg);;Shapefile (*.shp);;MapInfo TAB (*.tab);;"
           "MapInfo MIF (*.mif);;DXF (*.dxf)"));
    if (!path.isEmpty()) SaveAs(path);
}

bool TfrmLists::SaveAs(const QString& path) {
    // The formats a file is saved in, by the end of its name.
    const std::string suffix = Utf8(QFileInfo(path).suffix().toLower());
    const auto format = std::find_if(kFormatWords.begin(), kFormatWords.end(),
                                     [&](const auto& f) { return f.first == suffix; });
    if (format == kFormatWords.end()) {
        ui.lblStatus->setText(
            tr("Save as .csv, .gpx, .kml, .geojson, .xlsx, .ods, .gpkg, .shp, .tab, .mif or .dxf"));
        return false;
    }
    const TJob job = Job(format->second, path);
    // Validated with the real format and path, unlike ShowProblems; the first problem is shown.
    if (const std::vector<TJobProblem> problems = job.Validate(); !problems.empty()) {
        ui.lblStatus->setText(
            tr("Cannot save %1: %2")
                .arg(QFileInfo(path).fileName(),
                     QCoreApplication::translate("JobProblems", problems.front().text.c_str())));
        return false;
    }
    std::string error, temporary;
    std::vector<TRunInput> inputs;
    QString message;
    TFileIdentity target;
    // The results, the preview and the inputs must all still agree before a file is written.
    if (!InputsAsConverted(message) || !InputAsPreviewed(message) || !Inputs(inputs, message)) {
        ui.lblStatus->setText(message);
        return false;
    }
    // Refused when the output would be written over one of the inputs.
    if (const TInputWrittenOver same = InputWrittenOver(job, inputs); same.input) {
        ui.lblStatus->setText(
            tr("Cannot save over the input file %1").arg(FromUtf8(same.input->name)));
        return false;
    }
    std::shared_ptr<TByteSink> sink = OpenJobOutput(job, error, temporary);
    if (!sink) {
        ui.lblStatus->setText(FromUtf8(error));
        return false;
    }
    // saving_ tells Finish that the run is a save, not a conversion; Start clears it if the run
    // does not begin.
    saving_ = QFileInfo(path).fileName();
    return Start(job, sink, tr("Saving %1").arg(saving_));
}

bool TfrmLists::Start(const TJob& job, std::shared_ptr<TByteSink> sink, const QString& doing) {
    std::vector<TRunInput> inputs;
    QString message;
    // When the inputs cannot be had or the run does not start, the sink is abandoned and saving_
    // cleared.
    if (!Inputs(inputs, message) || !run_.Start(job, std::move(inputs), sink)) {
        ui.lblStatus->setText(message);
        sink->Abandon();
        saving_.clear();
        return false;
    }
    SetRunning(true);
    ui.barProgress->setValue(0);
    ui.lblRate->clear();
    ui.lblStatus->setText(doing + QStringLiteral("..."));
    return true;
}

void TfrmLists::ShowProgress(const TRunProgress& progress, double seconds) {
    // A run with no byte total shows no progress.
    const double done =
        progress.bytesInAll > 0 ? static_cast<double>(progress.bytesDone) / progress.bytesInAll : 0;
    ui.barProgress->setValue(static_cast<int>(done * ui.barProgress->maximum()));
    const double rate = seconds > 0 ? progress.points / seconds : 0;
    QString text = tr("%L1 points, %L2 a second").arg(progress.points).arg(qRound64(rate));
    // The time left scales the time so far: 30 s at a quarter done leaves 30 × 0.75 / 0.25 = 90 s.
    if (done > 0 && done < 1)
        text += tr(", about %n second(s) left", "", qRound(seconds * (1 - done) / done));
    ui.lblRate->setText(text);
}

void TfrmLists::Finish(const TRunSummary& summary, const std::shared_ptr<TByteSink>& sink) {
    SetRunning(false);
    // Copied before clearing, so the next run is a conversion unless SaveAs sets it again.
    const QString saved = saving_;
    saving_.clear();
    QString outcome;
    if (summary.cancelled) {
        outcome = saved.isEmpty() ? tr("Cancelled") : tr("Cancelled: nothing was written");
    } else if (!summary.error.empty()) {
        outcome = FromUtf8(summary.error);
    } else {
        ui.barProgress->setValue(ui.barProgress->maximum());
        if (saved.isEmpty()) {
            // Only a conversion's sink is the TResultRows Convert made; a save leaves the table as
            // it was.
            results_.SetRows(std::static_pointer_cast<const TResultRows>(sink));
            convertedFiles_ = files_;
            // The table's files and their identities are recorded together, for InputsAsConverted.
            converted_ = converting_;
        }
        const QString counts = tr("%L1 points, %L2 failed").arg(summary.points).arg(summary.failed);
        outcome = saved.isEmpty() ? counts : tr("%1: saved, %2").arg(saved, counts);
    }
    // How the run went stays in the status line, before the job's other remarks, until
    // the next change of a choice or the next run.
    ShowProblems();
    // ShowProblems has just written the job's remarks, and the outcome goes in front of them.
    const QString remarks = ui.lblStatus->text();
    ui.lblStatus->setText(remarks.isEmpty() ? outcome : outcome + QStringLiteral("; ") + remarks);
    emit RunFinished();
}

void TfrmLists::SetRunning(bool running) {
    ui.btnCancel->setEnabled(running);
    // Cancel is the only one of these controls on while a run goes.
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui.btnConvert, ui.btnSave, ui.btnOpen, ui.btnClear,
                                         ui.edtPaste, ui.grpConversion, ui.grpPreview})
        control->setEnabled(!running);
}

void TfrmLists::CopySelected() const {
    const QItemSelection selection = ui.tblResults->selectionModel()->selection();
    QGuiApplication::clipboard()->setText(results_.TabSeparated(selection));
}

void TfrmLists::dragEnterEvent(QDragEnterEvent* event) {
    // Drops are refused while a run goes.
    if (event->mimeData()->hasUrls() && !Running()) event->acceptProposedAction();
}

QStringList DroppedFiles(const QMimeData& data) {
    QStringList paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

void TfrmLists::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedFiles(*event->mimeData());
    // A drop with no local file is left unaccepted.
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    OpenFiles(paths);
}

// A run still going is cancelled: a file being saved is then not written.
void TfrmLists::closeEvent(QCloseEvent* event) {
    run_.Cancel();
    QWidget::closeEvent(event);
}
