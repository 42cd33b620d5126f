// Helpers for driving the main window with simulated input.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "ConversionWorkflows.h"
#include "FakeControls.h"
#include "Nomenclature.h"
#include "frm_Main.h"

// Qt's strings as text in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Types any text as key presses that carry it (QTest::keyClicks knows only ASCII).
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// A shown, active window in its first state.
class ShownWindow : public testing::Test {
  protected:
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QStringList LogLines() const { return window.ui.mmoLog->toPlainText().split('\n'); }
    void Type(QWidget* field, const QString& text) {
        field->setFocus();
        TypeText(field, text);
    }

    TfrmMain window;
};

// What an error box showed; the box is answered with OK as soon as it opens.
struct ErrorBoxSeen {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool modal = false;
};

// Runs press, which is expected to open a modal box, and closes the box with OK.
inline ErrorBoxSeen PressAndAnswerErrorBox(const std::function<void()>& press) {
    ErrorBoxSeen seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = {true,
                box->windowTitle(),
                box->text(),
                box->icon(),
                static_cast<int>(box->buttons().size()),
                box->isModal()};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    press();
    return seen;
}

// The window's captions: the layout's, and their translation.
struct TCaption {
    const char* control;
    const char* english;
    const char* russian;
};
inline const TCaption kCaptions[] = {
    {"frmMain", "WGS84 <-> SK42", "WGS84 <-> СК-42"},
    {"btn2", "From Gauss-Kruger", "Из Гаусса-Крюгера"},
    {"grpWGS84", "WGS84 (Geodetic)", "WGS84 (геодезические)"},
    {"lblLat", "Latitude (-90..+90):", "Широта (-90..+90):"},
    {"lblHeight", "Height (m), optional:", "Высота (м), необязательно:"},
    {"lblsk42Height", "Height (m), optional:", "Высота (м), необязательно:"},
    {"lblLon", "Longitude (-180..+180):", "Долгота (-180..+180):"},
    {"grpSK42", "SK-42 (Geodetic)", "СК-42 (геодезические)"},
    {"lbsk42lLat", "Latitude (-90..+90):", "Широта (-90..+90):"},
    {"lblsk42Lon", "Longitude (-180..+180):", "Долгота (-180..+180):"},
    {"grpGK", "SK-42 (Gauss-Kruger)", "СК-42 (Гаусс-Крюгер)"},
    {"lblGKLat", "X (Proj4) / Y(Gauss-Kruger):", "X (Proj4) / Y (ГК), восток:"},
    {"lblGKLon", "Y (Proj4) / X (Gauss-Kruger):", "Y (Proj4) / X (ГК), север:"},
    {"btn1", "From WGS84", "Из WGS84"},
    {"grpZoneInfo", "Projected Info", "Проекция"},
    {"lblZone", "Zone:", "Зона:"},
    {"chkIsNorth", "North", "Север"},
    {"btn3", "From SK-42", "Из СК-42"},
    {"btnSheet", "Sheet", "Лист"},
    {"btnCopyWGS84", "", ""},
    {"btnCopySK42", "", ""},
    {"btnCopyGK", "", ""},
    {"chkDms", "Degrees, minutes, seconds", "Градусы, минуты, секунды"},
    {"btnLists", "Lists and files...", "Списки и файлы..."},
    {"lblSheet", "", ""},
    {"chkAutoClearLog", "Auto clear log", "Очищать журнал"},
    {"lblStatus", "", ""},
};

// The window's captions by object name, the window's own title under "frmMain".
inline QMap<QString, QString> Captions(const TfrmMain& window) {
    QMap<QString, QString> captions{{"frmMain", window.windowTitle()}};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<const QLabel*>(child))
            captions[label->objectName()] = label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(child))
            captions[button->objectName()] = button->text();
        else if (auto* group = qobject_cast<const QGroupBox*>(child))
            captions[group->objectName()] = group->title();
    }
    return captions;
}

// Every caption is drawn whole inside its control, in the control's own font: a label's
// text, a button's text within its margins, a check box's text beside its box, a group's
// title within the group.
inline void ExpectEveryCaptionFits(const TfrmMain& window) {
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        const QStyle* style = child->style();
        int needed = 0;
        if (auto* label = qobject_cast<const QLabel*>(child); label && label->wordWrap()) {
            const QRect wrapped = label->fontMetrics().boundingRect(
                QRect(0, 0, label->width(), 10 * label->height()), Qt::TextWordWrap, label->text());
            EXPECT_LE(wrapped.height(), label->height()) << child->objectName().toStdString();
            needed = wrapped.width();
        } else if (label) {
            needed = label->fontMetrics().horizontalAdvance(label->text());
        } else if (auto* box = qobject_cast<const QCheckBox*>(child)) {
            needed = style->pixelMetric(QStyle::PM_IndicatorWidth) +
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
                     box->fontMetrics().horizontalAdvance(box->text());
        } else if (auto* button = qobject_cast<const QPushButton*>(child)) {
            needed = 2 * style->pixelMetric(QStyle::PM_ButtonMargin) +
                     button->fontMetrics().horizontalAdvance(button->text());
        } else if (auto* group = qobject_cast<const QGroupBox*>(child)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            needed =
                style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group)
                    .right() +
                1;
        } else {
            continue;
        }
        EXPECT_LE(needed, child->width()) << child->objectName().toStdString();
    }
}

// The window's controls as the layout names them: its own children and those of its groups.
inline QList<QWidget*> LaidOutControls(const TfrmMain& window) {
    QList<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        controls << child;
        if (qobject_cast<QGroupBox*>(child))
            controls << child->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    return controls;
}

// Lets the layouts place the controls after a change: a layout that grows asks its
// parent's layout again, one level per round of events.
inline void SettleLayouts() {
    for (int level = 0; level < 5; ++level) QApplication::processEvents();
}

// The window in a font of the given pixel size, its layouts settled.
inline void SetFontPixelSize(TfrmMain& window, int pixels) {
    QFont font = window.font();
    font.setPixelSize(pixels);
    window.setFont(font);
    SettleLayouts();
}

// Each control lies inside its parent's area (a group's below its caption), overlaps none
// of its neighbours, and is tall enough for a line of its text inside its frame.
inline void ExpectEveryControlHasRoomOfItsOwn(const TfrmMain& window) {
    const QList<QWidget*> controls = LaidOutControls(window);
    for (const QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QWidget* parent = control->parentWidget();
        const QRect area =
            qobject_cast<const QGroupBox*>(parent) ? parent->contentsRect() : parent->rect();
        EXPECT_TRUE(area.contains(control->geometry()))
            << "outside " << parent->objectName().toStdString();
        for (const QWidget* other : controls) {
            if (other != control && other->parentWidget() == parent) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << "overlaps " << other->objectName().toStdString();
            }
        }

        const QStyle* style = control->style();
        const int line = static_cast<int>(std::ceil(QFontMetricsF(control->font()).height()));
        const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
        if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
            qobject_cast<const QPushButton*>(control)) {
            EXPECT_GE(control->height() - frame, line);
        } else if (qobject_cast<const QCheckBox*>(control)) {
            EXPECT_GE(control->height(),
                      std::max(line, style->pixelMetric(QStyle::PM_IndicatorHeight)));
        } else if (auto* label = qobject_cast<const QLabel*>(control);
                   label && !label->wordWrap()) {
            EXPECT_GE(control->height(), line);
        } else if (auto* tool = qobject_cast<const QToolButton*>(control)) {
            EXPECT_GE(control->height() - frame, tool->iconSize().height());
        }
    }
}

using TPress = void (TConversionWorkflows::*)();

// Plain controls in the state the window is in now: fields, zone, boxes and log.
inline FakeControls ControlsLike(const TfrmMain& window) {
    FakeControls controls;
    for (TEditField field : {TEditField::edtLat, TEditField::edtLon, TEditField::edtsk42Lat,
                             TEditField::edtsk42Lon, TEditField::edtGKX, TEditField::edtGKY})
        controls.fields[field] = window.GetText(field);
    controls.zoneIndex = window.GetZoneIndex();
    controls.north = window.GetChecked(TCheckBox::chkIsNorth);
    controls.autoClearLog = window.GetChecked(TCheckBox::chkAutoClearLog);
    controls.system = window.GetSystem();
    controls.zoneWidth = window.GetZoneWidth();
    const QString log = window.ui.mmoLog->toPlainText();
    if (!log.isEmpty())
        for (const QString& line : log.split('\n')) controls.log.push_back(line.toStdString());
    return controls;
}

// Clicks the button, after running its press on plain controls in the window's state:
// the window's log is then the workflows' own, line for line, in any language.
inline void ExpectClickWritesTheWorkflowsLog(TfrmMain& window, QPushButton* button, TPress press) {
    FakeControls controls = ControlsLike(window);
    (TConversionWorkflows(controls).*press)();
    QTest::mouseClick(button, Qt::LeftButton);
    QStringList expected;
    for (const auto& line : controls.log) expected << QString::fromStdString(line);
    EXPECT_EQ(window.ui.mmoLog->toPlainText().split('\n'), expected);
}

// The sheet label holds the widest 1:100,000 name there is (quadrupled, southern), one
// sheet of each 20' by 30' cell of the globe tried, as every caption fits beside it.
inline void ExpectTheWidestSheetNameFits(TfrmMain& window) {
    QString widest;
    const QFontMetrics metrics = window.ui.lblSheet->fontMetrics();
    for (int row = 0; row < 3 * 176; ++row)
        for (int column = 0; column < 2 * 360; ++column) {
            const QString name = QString::fromStdString(
                SheetName(-88 + (row + 0.5) / 3, -180 + (column + 0.5) / 2, TSheetScale::S100k));
            if (name.size() >= widest.size() &&
                metrics.horizontalAdvance(name) > metrics.horizontalAdvance(widest))
                widest = name;
        }
    EXPECT_EQ(widest, "U-10-133,134,135,136 (Ю.П.)");
    window.SetSheet(widest.toStdString());
    ExpectEveryCaptionFits(window);
}

// A fresh window shows the captions of its language and each fits; after a press with the
// typed point, the sheet is shown, everything still fits, and the log is the workflows'.
// Each system and zone width of "Projected Info": the groups and the button name the
// system, the zone list holds the width's zones, every caption and list entry fits, and a
// press in GSK-2011's 3-degree zones writes the workflows' own log. SK-42 in 6-degree
// zones is chosen again at the end, with the captions of old.
inline void ExpectTheChosenSystemNamesItsGroupsAndConverts(TfrmMain& window, bool russian) {
    struct TSystemRow {
        const char *geodetic, *plane, *button;
    };
    const TSystemRow english[] = {
        {"SK-42 (Geodetic)", "SK-42 (Gauss-Kruger)", "From SK-42"},
        {"SK-95 (Geodetic)", "SK-95 (Gauss-Kruger)", "From SK-95"},
        {"GSK-2011 (Geodetic)", "GSK-2011 (Gauss-Kruger)", "From GSK-2011"}};
    const TSystemRow russianRows[] = {
        {"СК-42 (геодезические)", "СК-42 (Гаусс-Крюгер)", "Из СК-42"},
        {"СК-95 (геодезические)", "СК-95 (Гаусс-Крюгер)", "Из СК-95"},
        {"ГСК-2011 (геодезические)", "ГСК-2011 (Гаусс-Крюгер)", "Из ГСК-2011"}};
    const QStringList names = russian ? QStringList{"СК-42", "СК-95", "ГСК-2011"}
                                      : QStringList{"SK-42", "SK-95", "GSK-2011"};
    ASSERT_EQ(window.ui.cbbSystem->count(), 3);
    for (int system : {1, 2, 0})
        for (int width : {1, 0}) {
            SCOPED_TRACE(system * 10 + width);
            window.ui.cbbSystem->setCurrentIndex(system);
            window.ui.cbbZoneWidth->setCurrentIndex(width);
            const TSystemRow& row = (russian ? russianRows : english)[system];
            EXPECT_EQ(window.ui.cbbSystem->currentText(), names[system]);
            EXPECT_EQ(window.ui.grpSK42->title(), QString::fromUtf8(row.geodetic));
            EXPECT_EQ(window.ui.grpGK->title(), QString::fromUtf8(row.plane));
            EXPECT_EQ(window.ui.btn3->text(), QString::fromUtf8(row.button));
            EXPECT_EQ(window.ui.cbbZone->count(), width == 1 ? 120 : 60);
            ExpectEveryCaptionFits(window);
            for (QComboBox* list : {window.ui.cbbSystem, window.ui.cbbZoneWidth}) {
                QStyleOptionComboBox option;
                option.initFrom(list);
                const QRect text = list->style()->subControlRect(
                    QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
                for (int i = 0; i < list->count(); ++i)
                    EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(i)),
                              text.width())
                        << list->itemText(i).toStdString();
            }
        }
    window.ui.cbbSystem->setCurrentIndex(2);
    window.ui.cbbZoneWidth->setCurrentIndex(1);
    window.ui.edtLat->setText("55.75");
    window.ui.edtLon->setText("37.62");
    ExpectClickWritesTheWorkflowsLog(window, window.ui.btn1, &TConversionWorkflows::btn1Click);
    EXPECT_EQ(window.ui.cbbZone->currentText(), "13");
    EXPECT_EQ(window.ui.lblSheet->text(), "N-37-4");
    window.ui.cbbSystem->setCurrentIndex(0);
    window.ui.cbbZoneWidth->setCurrentIndex(0);
    EXPECT_EQ(window.ui.cbbZone->currentText(), "13");
    EXPECT_EQ(window.ui.btn3->text(),
              QString::fromUtf8((russian ? russianRows : english)[0].button));
}

inline void ExpectCaptionsFitAndThePressLog(TfrmMain& window, bool russian, const QString& lat,
                                            const QString& lon) {
    QMap<QString, QString> expected;
    for (const TCaption& caption : kCaptions)
        expected[caption.control] = QString::fromUtf8(russian ? caption.russian : caption.english);
    EXPECT_EQ(Captions(window), expected);
    ExpectEveryCaptionFits(window);
    for (auto [field, text] :
         {std::pair{window.ui.edtLat, lat}, std::pair{window.ui.edtLon, lon}}) {
        field->setFocus();
        TypeText(field, text);
    }
    ExpectClickWritesTheWorkflowsLog(window, window.ui.btn1, &TConversionWorkflows::btn1Click);
    EXPECT_EQ(window.ui.lblSheet->text(), "N-37-4");
    ExpectEveryCaptionFits(window);
    ExpectTheWidestSheetNameFits(window);
}

// The log keeps 8 pixels to the left edge, 6 to the right and 4 below the lowest control
// above it; the status line stands between it and the bottom edge, 4 pixels above it.
inline void ExpectTheLogTakesTheRest(const TfrmMain& window) {
    const QRect log = window.ui.mmoLog->geometry(), status = window.ui.lblStatus->geometry();
    int above = 0;
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != window.ui.mmoLog && child != window.ui.lblStatus)
            above = std::max(above, child->geometry().bottom() + 1);
    EXPECT_EQ(log, QRect(8, above + 4, window.width() - 8 - 6, status.top() - above - 4));
    EXPECT_EQ(status,
              QRect(8, window.height() - 4 - status.height(), log.width(), status.height()));
}

// At fonts larger than the window's own, the layout grows: every caption fits, every
// control has room of its own with each system's captions and the widest sheet name, and
// the log takes the rest of the window.
inline void ExpectLargerFontsFit(TfrmMain& window) {
    for (int pixels : {13, 16, 20}) {
        SCOPED_TRACE(pixels);
        SetFontPixelSize(window, pixels);
        EXPECT_GT(window.ui.grpWGS84->height(), 113);
        for (int system : {1, 2, 0}) {
            SCOPED_TRACE(system);
            window.ui.cbbSystem->setCurrentIndex(system);
            SettleLayouts();
            ExpectEveryCaptionFits(window);
            ExpectEveryControlHasRoomOfItsOwn(window);
            ExpectTheLogTakesTheRest(window);
        }
    }
    ExpectTheWidestSheetNameFits(window);
}
