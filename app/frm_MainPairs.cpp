// The window's pairs of fields: the degrees-minutes-seconds display of the geodetic
// fields, copying a group's pair, and filling a group from a pasted one.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "DmsFormat.h"
#include "FieldPairs.h"
#include "FloatFormat.h"
#include "frm_Main.h"
#include "u_CoordFromStr.h"

namespace {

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

// Two overlapping sheets, drawn for ordinary and high-resolution screens.
QIcon CopyIcon(const QPalette& palette) {
    QIcon icon;
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        QPixmap pixmap(QSize(16, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette.color(QPalette::ButtonText), 1.2));
        painter.setBrush(palette.color(QPalette::Base));
        painter.drawRoundedRect(QRectF(2.5, 1.5, 8, 10), 1, 1);
        painter.drawRoundedRect(QRectF(5.5, 4.5, 8, 10), 1, 1);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }
std::u16string FromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace

// The fields' pasting and menus, the copy buttons and the DMS display.
void TfrmMain::SetUpPairs() {
    for (TEditField field : kEditFields) Edit(field)->installEventFilter(this);
    const QIcon copyIcon = CopyIcon(palette());
    const struct {
        QToolButton* button;
        TFieldGroup group;
        QString name;
    } copyButtons[] = {{ui.btnCopyWGS84, TFieldGroup::Wgs84, tr("Copy the WGS84 pair")},
                       {ui.btnCopySK42, TFieldGroup::System, tr("Copy the geodetic pair")},
                       {ui.btnCopyGK, TFieldGroup::Plane, tr("Copy the plane pair")}};
    for (const auto& copy : copyButtons) {
        copy.button->setIcon(copyIcon);
        copy.button->setToolTip(
            tr("Copy the pair of the group above as shown: in degrees, minutes and seconds "
               "while those are shown"));
        copy.button->setAccessibleName(copy.name);
        connect(copy.button, &QToolButton::clicked, this,
                [this, group = copy.group] { CopyPair(group); });
    }
    connect(ui.chkDms, &QCheckBox::toggled, this, &TfrmMain::ShowDms);
    ui.mmoLog->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.mmoLog, &QWidget::customContextMenuRequested, this, &TfrmMain::ShowLogMenu);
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
    Write(field, text, std::nullopt);
}

void TfrmMain::SetNumber(TEditField field, double value) {
    Write(field, FromQString(QString::fromStdString(FormatFixed8(value))), value);
}

void TfrmMain::Write(TEditField field, const std::u16string& text, std::optional<double> value) {
    if (!IsGeodetic(field)) return Edit(field)->setText(ToQString(text));
    const int index = FieldIndex(field);
    writtenText_[index] = ToQString(text);
    writtenValue_[index] = value;
    shownText_[index] = Displayed(field);
    Edit(field)->setText(shownText_[index]);
}

// Degrees, minutes and seconds from the number written where there is one, rounded once.
QString TfrmMain::Displayed(TEditField field) const {
    const int index = FieldIndex(field);
    const QString& written = writtenText_[index];
    if (!ui.chkDms->isChecked()) return written;
    if (const std::optional<double>& value = writtenValue_[index])
        return QString::fromUtf8(FormatDmsMarks(*value, IsLatitude(field), 4, DecimalSeparator()));
    return DmsDisplay(written, IsLatitude(field));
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
        // Inserted as typed text is, through the fields' single-line rule and undo.
        for (const auto& [edit, value] :
             {std::pair{Edit(fields.first), pair->first}, {Edit(fields.second), pair->second}}) {
            edit->selectAll();
            edit->insert(value);
        }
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

// The log's menu also copies the PROJ pipelines of the last press, which other programs
// run to give the same points.
void TfrmMain::ShowLogMenu(const QPoint& at) {
    QMenu* menu = ui.mmoLog->createStandardContextMenu();
    menu->addSeparator();
    const QString transformation = QString::fromStdString(workflows_.LastTransformation());
    QAction* copy = menu->addAction(tr("Copy the transformation"));
    copy->setEnabled(!transformation.isEmpty());
    connect(copy, &QAction::triggered, this,
            [transformation] { QGuiApplication::clipboard()->setText(transformation); });
    menu->exec(ui.mmoLog->viewport()->mapToGlobal(at));
    delete menu;
}
