/*
 * Tests the main window as a user drives it through the ShownWindow fixture: its first state,
 * captions, group and window geometry, the Tab order and which keys press which buttons. They also
 * cover height fields, what another system or zone width clears, typing into the zone list, each
 * conversion button end to end, resizing, the overflow error box and the re-reading of the decimal
 * separator on a locale change. Most checks read the window's fields, status line and log
 * (LogLines); shared checks come from the WindowTesting and WindowPresses helpers. One plain test
 * covers how ErrorBoxText ends a message.
 */
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <cstdlib>

#include "ErrorBox.h"
#include "Proj4.h"
#include "ScopedUserSeparator.h"
#include "Tolerances.h"
#include "WindowPresses.h"
#include "WindowTesting.h"
#include "frm_Main.h"
#include "u_CoordFromStr.h"

namespace {

// The zone list holds 60 entries, "1" to "60", with zone 1 selected, and focus starts on btn2,
// which the later Enter test relies on.
TEST_F(ShownWindow, FirstStateAfterShow) {
    EXPECT_EQ(window.windowTitle(), "WGS84 <-> SK42");
    EXPECT_EQ(window.size(), QSize(703, 485));
    ASSERT_EQ(window.ui.cbbZone->count(), 60);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(window.ui.cbbZone->itemText(i), QString::number(i + 1));
    EXPECT_EQ(window.ui.cbbZone->currentIndex(), 0);
    EXPECT_EQ(window.ui.cbbZone->currentText(), "1");
    // Every SK-42 area lies north of the equator.
    EXPECT_TRUE(window.ui.chkIsNorth->isChecked());
    EXPECT_TRUE(window.ui.chkAutoClearLog->isChecked());
    for (QLineEdit* edit : {window.ui.edtLat, window.ui.edtLon, window.ui.edtsk42Lat,
                            window.ui.edtsk42Lon, window.ui.edtGKX, window.ui.edtGKY})
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    EXPECT_TRUE(window.ui.mmoLog->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), window.ui.btn2);
    // Each listed size must be one the icon offers, and the 48-pixel pixmap must come out at
    // exactly 48 by 48.
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(window.windowIcon().pixmap(48).size(), QSize(48, 48));
}

// Under the C locale the window reads as its layout is written, every caption fits, and
// the log of a press is the workflows' own.
TEST_F(ShownWindow, EnglishCaptionsFitAndThePressWritesTheWorkflowsLog) {
    ExpectCaptionsFitAndThePressLog(window, false, "55.75", "37.62");
}

TEST_F(ShownWindow, EnglishSystemCaptionsFitAndTheChoiceConverts) {
    ExpectTheChosenSystemNamesItsGroupsAndConverts(window, false);
}

// Each group's contents stand below its caption's frame, 3 pixels in, in their order.
TEST_F(ShownWindow, GroupContentsStandBelowTheCaption) {
    // For each group the topmost direct child must start 3 pixels below the contents rectangle's
    // top, and no child may end lower than height - 4 in the group's coordinates.
    for (QGroupBox* group :
         {window.ui.grpWGS84, window.ui.grpSK42, window.ui.grpGK, window.ui.grpZoneInfo}) {
        SCOPED_TRACE(group->objectName().toStdString());
        // Starting at the group's height lets any child lower it; a group with no children would
        // keep this value and fail the check.
        int top = group->height();
        for (QWidget* child :
             group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            top = std::min(top, child->y());
            EXPECT_LE(child->geometry().bottom(), group->height() - 4);
        }
        EXPECT_EQ(top, group->contentsRect().top() + 3);
    }
}

TEST_F(ShownWindow, TabGoesThroughTheControlsInOrder) {
    // The walk starts on btn2, where focus rests after show, so the first Tab reaches btnCopyGK,
    // and the 23 Tabs end back on btn2, one full cycle of the chain.
    const QStringList expected = {
        "btnCopyGK",     "edtLat",          "edtLon",  "edtHeight",  "edtsk42Lat", "edtsk42Lon",
        "edtsk42Height", "mmoLog",          "edtGKX",  "edtGKY",     "btn1",       "btnCopyWGS84",
        "cbbSystem",     "cbbZoneWidth",    "cbbZone", "chkIsNorth", "btnSheet",   "btn3",
        "btnCopySK42",   "chkAutoClearLog", "chkDms",  "btnLists",   "btn2"};
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        // Each Tab goes to whichever widget holds focus now, so the walk follows the real focus
        // chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(ShownWindow, EnterPressesTheFocusedButtonOnly) {
    // Return in a line edit and in the zone list must press no default button: the log stays
    // empty.
    Type(window.ui.edtGKX, "7412345.5");
    QTest::keyClick(window.ui.edtGKX, Qt::Key_Return);
    Type(window.ui.edtGKY, "6182345.25");
    QTest::keyClick(window.ui.cbbZone, Qt::Key_Return);
    EXPECT_TRUE(window.ui.mmoLog->toPlainText().isEmpty()) << "Enter outside a button pressed one";

    // Zone 7 is selected before Return, as the comment says, matching the leading digit of the x
    // typed.
    window.ui.cbbZone->setCurrentIndex(ZoneListIndex(7));  // the zone of x's digits
    window.ui.btn2->setFocus();
    QTest::keyClick(window.ui.btn2, Qt::Key_Return);
    // The heading of the plane conversion proves that Return on the focused btn2 ran it.
    EXPECT_EQ(LogLines().value(0), "########## From Gauss-Kruger ##########");
    EXPECT_FALSE(window.ui.edtsk42Lat->text().isEmpty());
}

// The window's height fields are the workflows': typed in one group, shown in the other
// and logged; another system empties its group's height with its other numbers.
TEST_F(ShownWindow, ATypedHeightReachesTheOtherGroupAndTheLog) {
    Type(window.ui.edtLat, "55.75");
    Type(window.ui.edtLon, "37.62");
    Type(window.ui.edtHeight, "150");
    QTest::mouseClick(window.ui.btn1, Qt::LeftButton);
    const QString height = window.ui.edtsk42Height->text();
    EXPECT_TRUE(height.startsWith("145.")) << height.toStdString();
    // The typed height is echoed in the input line as "h 150 m", while the SK-42 group shows it
    // converted, near 145 m.
    EXPECT_EQ(LogLines().value(2), "WGS84: 55.75; 37.62; h 150 m");
    // Another system empties the SK-42 height but keeps the WGS84 height that was typed.
    window.ui.cbbSystem->setCurrentIndex(1);
    EXPECT_TRUE(window.ui.edtsk42Height->text().isEmpty());
    EXPECT_EQ(window.ui.edtHeight->text(), "150");
}

// A height no point can have, also one beyond the double range, is refused in the status
// line as other numbers are: no error box, and the other group stays empty.
TEST_F(ShownWindow, HeightsNoPointCanHaveAreRefusedInTheStatusLine) {
    struct Case {
        QLineEdit *lat, *lon, *height, *other;
        QPushButton* button;
        const char* typed;
    };
    // Two WGS84 heights (1e309, beyond the double range, and a plane coordinate typed as a height)
    // and two SK-42 heights (-1e309 and -10000000); each lies outside the -12 km to +100 km the
    // status names.
    const Case cases[] = {
        {window.ui.edtLat, window.ui.edtLon, window.ui.edtHeight, window.ui.edtsk42Lat,
         window.ui.btn1, "1e309"},
        {window.ui.edtLat, window.ui.edtLon, window.ui.edtHeight, window.ui.edtsk42Lat,
         window.ui.btn1, "6181692.69"},
        {window.ui.edtsk42Lat, window.ui.edtsk42Lon, window.ui.edtsk42Height, window.ui.edtLat,
         window.ui.btn3, "-1e309"},
        {window.ui.edtsk42Lat, window.ui.edtsk42Lon, window.ui.edtsk42Height, window.ui.edtLat,
         window.ui.btn3, "-10000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every geodetic field is cleared first, so the other group's emptiness cannot come from
        // the previous case.
        for (QLineEdit* field :
             {window.ui.edtLat, window.ui.edtLon, window.ui.edtHeight, window.ui.edtsk42Lat,
              window.ui.edtsk42Lon, window.ui.edtsk42Height})
            field->clear();
        c.lat->setText("55.75");
        c.lon->setText("37.62");
        c.height->setText(c.typed);
        const ErrorBoxSeen box =
            PressAndAnswerErrorBox([&] { QTest::mouseClick(c.button, Qt::LeftButton); });
        EXPECT_FALSE(box.shown) << box.text.toStdString();
        EXPECT_EQ(window.ui.lblStatus->text(), "Height: outside -12 km to +100 km");
        EXPECT_TRUE(c.other->text().isEmpty());
        EXPECT_TRUE(window.ui.edtGKX->text().isEmpty());
    }
}

TEST_F(ShownWindow, EnterRightAfterStartRefusesTheEmptyPlaneFields) {
    // Focus rests on btn2 after show, so Return converts from the empty plane fields; only the
    // heading and a blank line are logged and nothing is converted.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(LogLines(), QStringList({"########## From Gauss-Kruger ##########", ""}));
    EXPECT_TRUE(window.ui.edtsk42Lat->text().isEmpty());
}

// Another system or zone width leaves no number of the old one under the new name: the
// groups it made are emptied, saying why, and the next press reads nothing stale.
TEST_F(ShownWindow, AnotherSystemOrWidthClearsTheNumbersItMade) {
    Type(window.ui.edtLat, "55.75");
    Type(window.ui.edtLon, "37.62");
    window.btn1Click();
    // The sheet card is opened so the test can check that it follows each change; 37.62 lies in
    // 6-degree zone 7.
    window.btnSheetClick();
    ASSERT_FALSE(window.ui.edtGKX->text().isEmpty());
    ASSERT_EQ(window.SheetCard()->Card()->point.zone, 7);

    // Index 1 selects 3-degree zones: the plane fields are cleared, the SK-42 numbers stay, and
    // the card moves to round(37.62 / 3) = round(12.54) = 13.
    window.ui.cbbZoneWidth->setCurrentIndex(1);
    EXPECT_TRUE(window.ui.edtGKX->text().isEmpty());
    EXPECT_TRUE(window.ui.edtGKY->text().isEmpty());
    EXPECT_EQ(window.ui.edtsk42Lat->text(), "55.74996354");
    EXPECT_EQ(window.ui.lblStatus->text(),
              "Another zone width: the plane fields were cleared, convert the point again");
    EXPECT_EQ(window.SheetCard()->Card()->point.zone, 13);  // 37.62 in 3-degree zones

    // Another system empties both of its groups, the sheet label and the card, but keeps the WGS84
    // input.
    window.ui.cbbSystem->setCurrentIndex(window.ui.cbbSystem->findText("GSK-2011"));
    for (QLineEdit* field :
         {window.ui.edtsk42Lat, window.ui.edtsk42Lon, window.ui.edtGKX, window.ui.edtGKY})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    EXPECT_EQ(window.ui.edtLat->text(), "55.75");
    EXPECT_TRUE(window.ui.lblSheet->text().isEmpty());
    EXPECT_FALSE(window.SheetCard()->Card());
    EXPECT_EQ(window.ui.lblStatus->text(),
              "Another system: its fields were cleared, convert the point again");
    // With both SK-42 fields emptied, the refusal names the longitude, so nothing stale is read.
    window.btn3Click();
    EXPECT_EQ(window.ui.lblStatus->text(), "Longitude: empty");
}

TEST_F(ShownWindow, TypingIntoTheZoneListSelectsTheEntryItBegins) {
    struct Typed {
        QString text;
        int index;
    };
    // Each case is the whole text typed: "12" reaches index 11 through "1", while "61", "0" and
    // the empty text match no entry and give -1.
    const Typed cases[] = {{"7", 6},  {"12", 11}, {"6", 5},  {"61", -1},
                           {"0", -1}, {"", -1},   {"60", 59}};
    QLineEdit* text = window.ui.cbbZone->lineEdit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        text->setFocus();
        // Select-all and Backspace empty the text through key events, so each case is typed into
        // an empty field.
        text->selectAll();
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClicks(text, c.text);
        EXPECT_EQ(window.ui.cbbZone->currentIndex(), c.index);
        EXPECT_EQ(text->text(), c.text);
    }
    // The count stays 60, so typed text is never added as an entry.
    EXPECT_EQ(window.ui.cbbZone->count(), 60);
}

// The presses of a new user, refused ones with their reasons.
TEST_F(ShownWindow, PressTable) { presses::ExpectPressTable(window, false); }

TEST_F(ShownWindow, EachButtonEndToEndThroughTypedInput) {
    // A degrees-minutes-seconds latitude and a comma longitude, echoed in the log as typed.
    Type(window.ui.edtLat, "55\u00B045'00\"N");
    Type(window.ui.edtLon, "37,62");
    // The helper is given the workflow method the button's log must match.
    ExpectClickWritesTheWorkflowsLog(window, window.ui.btn1, &TConversionWorkflows::btn1Click);
    EXPECT_EQ(LogLines().value(2), "WGS84: 55\u00B045'00\"N; 37,62");
    EXPECT_EQ(window.ui.cbbZone->currentText(), "7");
    EXPECT_TRUE(window.ui.chkIsNorth->isChecked());
    const QString x = window.ui.edtGKX->text();
    EXPECT_TRUE(x.startsWith("7413462.")) << x.toStdString();

    ExpectClickWritesTheWorkflowsLog(window, window.ui.btn3, &TConversionWorkflows::btn3Click);
    // WGS84 to SK-42 and back lands within the datum round-trip tolerance of the typed point.
    EXPECT_NEAR(StrToFloatAuto(window.ui.edtLat->text().toStdString()), 55.75, kDatumRoundTrip);
    EXPECT_NEAR(StrToFloatAuto(window.ui.edtLon->text().toStdString()), 37.62, kDatumRoundTrip);

    const QString sk42Lat = window.ui.edtsk42Lat->text();
    // The SK-42 latitude is cleared so that btn2 must write it again, within a written degree of
    // the earlier value.
    window.ui.edtsk42Lat->clear();
    ExpectClickWritesTheWorkflowsLog(window, window.ui.btn2, &TConversionWorkflows::btn2Click);
    EXPECT_NEAR(StrToFloatAuto(window.ui.edtsk42Lat->text().toStdString()),
                StrToFloatAuto(sk42Lat.toStdString()), kWrittenDegree);
}

// The log grows and shrinks with the window; the status line keeps below it, as wide as
// the log. A window asked to be smaller than its controls stops at the size that holds them.
TEST_F(ShownWindow, ResizingMovesOnlyTheLogsRightAndBottomEdgesAndTheStatusLine) {
    QMap<QString, QRect> before;
    // Each laid-out control's geometry at the first size; every other control must keep it at any
    // size.
    for (QWidget* child : LaidOutControls(window)) before[child->objectName()] = child->geometry();
    // The sizes are larger, shorter, smaller than the minimum and the first size again; 300 by 200
    // grows to the minimum.
    for (QSize asked : {QSize(900, 700), QSize(703, 300), QSize(300, 200), QSize(703, 485)}) {
        // The trace packs both sides into one number, e.g. 900 by 700 gives 9000700.
        SCOPED_TRACE(asked.width() * 10000 + asked.height());
        window.resize(asked);
        SettleLayouts();
        const QSize size = window.size();
        EXPECT_EQ(size, asked.expandedTo(window.minimumSize()));
        // The log keeps its corner at (8, 223), a 6-pixel right margin, and leaves 17 + 4 pixels
        // for the status line: at 900 by 700 it is 886 by 456 and the status line stands at y 679.
        EXPECT_EQ(window.ui.mmoLog->geometry(),
                  QRect(8, 223, size.width() - 8 - 6, size.height() - 223 - 17 - 4));
        EXPECT_EQ(window.ui.lblStatus->geometry(),
                  QRect(8, size.height() - 17 - 4, size.width() - 8 - 6, 17));
        for (QWidget* child : LaidOutControls(window)) {
            if (child == window.ui.mmoLog || child == window.ui.lblStatus) continue;
            EXPECT_EQ(child->geometry(), before[child->objectName()])
                << child->objectName().toStdString();
        }
    }
    // The controls above the log need the window's whole width; the log keeps some height.
    EXPECT_EQ(window.minimumWidth(), 703);
    // 223 + 17 + 4 = 244 is the height of everything but the log, so a larger minimum keeps some
    // of the log visible.
    EXPECT_GT(window.minimumHeight(), 223 + 17 + 4);
    EXPECT_LT(window.minimumHeight(), 350);
}

// At the window's own font (11 pixels, Tahoma 8 pt at 96 dpi) each control stands where
// the original layout put it, in its parent's coordinates, with the rows of a group 3
// pixels below its caption's frame (Fusion's caption ends at 18).
TEST_F(ShownWindow, EveryControlStandsInItsPlaceAtTheWindowsFont) {
    struct TPlace {
        const char* control;
        QRect geometry;
    };
    const TPlace places[] = {
        // The groups' height fields make them 47 pixels taller, and what stands below them
        // lower by as much; the log gives up that height.
        {"grpWGS84", {8, 8, 180, 160}},
        {"grpSK42", {194, 8, 180, 160}},
        {"grpGK", {380, 8, 180, 160}},
        {"grpZoneInfo", {566, 8, 131, 141}},
        {"lblLat", {5, 21, 170, 13}},
        {"edtLat", {5, 40, 170, 21}},
        {"lblLon", {5, 67, 170, 13}},
        {"edtLon", {5, 86, 170, 21}},
        {"lblHeight", {5, 113, 170, 13}},
        {"edtHeight", {5, 132, 170, 22}},
        {"lbsk42lLat", {5, 21, 170, 13}},
        {"edtsk42Lat", {5, 40, 170, 21}},
        {"lblsk42Lon", {5, 67, 170, 13}},
        {"edtsk42Lon", {5, 86, 170, 21}},
        {"lblsk42Height", {5, 113, 170, 13}},
        {"edtsk42Height", {5, 132, 170, 22}},
        {"lblGKLat", {5, 21, 170, 13}},
        {"edtGKX", {5, 40, 170, 21}},
        {"lblGKLon", {5, 67, 170, 13}},
        {"edtGKY", {5, 86, 170, 21}},
        {"cbbSystem", {5, 21, 79, 21}},
        {"cbbZoneWidth", {87, 21, 39, 21}},
        {"lblZone", {5, 47, 121, 13}},
        {"cbbZone", {5, 66, 121, 21}},
        {"chkIsNorth", {5, 93, 58, 16}},
        {"btnSheet", {66, 91, 60, 20}},
        // Two lines of the widest sheet name, below the sheet button.
        {"lblSheet", {5, 111, 121, 26}},
        {"btn1", {8, 176, 154, 25}},
        {"btnCopyWGS84", {164, 176, 24, 25}},
        {"btn3", {194, 176, 154, 25}},
        {"btnCopySK42", {350, 176, 24, 25}},
        {"btn2", {380, 176, 154, 25}},
        {"btnCopyGK", {536, 176, 24, 25}},
        {"chkAutoClearLog", {571, 153, 128, 17}},
        {"chkDms", {8, 202, 300, 17}},
        {"btnLists", {464, 202, 96, 17}},
        {"mmoLog", {8, 223, 689, 241}},
        {"lblStatus", {8, 464, 689, 17}},
    };
    // The places hold at the window's first size only.
    EXPECT_EQ(window.size(), QSize(703, 485));
    QStringList placed;
    for (const TPlace& place : places) {
        SCOPED_TRACE(place.control);
        const QWidget* control = window.findChild<QWidget*>(place.control);
        ASSERT_TRUE(control);
        EXPECT_EQ(control->geometry(), place.geometry);
        placed << place.control;
    }
    // The sorted lists show the table names exactly the laid-out controls, none missing and none
    // extra.
    QStringList controls;
    for (const QWidget* control : LaidOutControls(window)) controls << control->objectName();
    placed.sort();
    controls.sort();
    EXPECT_EQ(controls, placed);
    ExpectEveryControlHasRoomOfItsOwn(window);
    ExpectTheLogTakesTheRest(window);
}

TEST_F(ShownWindow, EnglishAtLargerFontsEveryControlFitsAndNoneOverlaps) {
    ExpectLargerFontsFit(window);
}

TEST_F(ShownWindow, OverflowFromAPlaneTextIsShownAndTheWindowGoesOn) {
    // 1e400 overflows a double; the box adds the full stop, takes the executable's base name as
    // its title and is modal with one button, and only the heading is logged.
    window.ui.edtGKX->setText("1e400");
    window.ui.edtGKY->setText("6182345.25");
    ErrorBoxSeen box =
        PressAndAnswerErrorBox([&] { QTest::mouseClick(window.ui.btn2, Qt::LeftButton); });
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, "Floating point overflow.");
    EXPECT_EQ(box.title, QCoreApplication::applicationName());
    EXPECT_EQ(box.title, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, 1);
    EXPECT_TRUE(box.modal);
    EXPECT_EQ(LogLines(), QStringList({"########## From Gauss-Kruger ##########", ""}));
    EXPECT_TRUE(window.ui.edtsk42Lat->text().isEmpty());

    // A valid x in zone 7 (index 6) converts afterwards, so the window goes on after the error.
    window.ui.edtGKX->setText("7412345.5");
    window.ui.cbbZone->setCurrentIndex(6);
    QTest::mouseClick(window.ui.btn2, Qt::LeftButton);
    EXPECT_FALSE(window.ui.edtsk42Lat->text().isEmpty());
}

TEST_F(ShownWindow, LocaleChangeReadsTheDecimalSeparatorAgain) {
    QEvent change(QEvent::LocaleChange);
    {
        // The separator changes only when the window is sent a LocaleChange event; the scope sets
        // a comma and leaving it restores the point.
        ScopedUserSeparator comma(',', ScopedUserSeparator::kLeftToTheProgram);
        QApplication::sendEvent(&window, &change);
        EXPECT_EQ(DecimalSeparator(), ',');
    }
    QApplication::sendEvent(&window, &change);
    EXPECT_EQ(DecimalSeparator(), '.');
}

TEST(ErrorBox, AFullStopEndsAMessageThatEndsInALetterOrDigit) {
    struct Case {
        const char* message;
        const char* text;
    };
    const Case cases[] = {{"Floating point overflow", "Floating point overflow."},
                          {"Code 2", "Code 2."},
                          {"done.", "done."},
                          {"(file)", "(file)"},
                          {"stop!", "stop!"},
                          {"", ""}};
    // A full stop is added only after a final letter or digit: "Code 2" becomes "Code 2.",
    // "(file)" and "stop!" keep their ends, and an empty message stays empty.
    for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(std::runtime_error(c.message)), c.text);
}

}  // namespace
