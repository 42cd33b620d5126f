// The window under a Russian system language: every caption from the translation, each
// fits its control, Qt's own buttons speak Russian, and the log is not translated.
#include <QFileInfo>

#include "ScopedUserSeparator.h"
#include "WindowPresses.h"
#include "WindowTesting.h"
#include "frm_Main.h"

namespace {

TEST_F(ShownWindow, RussianCaptionsFitAndTheLogStaysAsWritten) {
    ExpectCaptionsFitAndThePressLog(window, true, "55,75", "37,62");
}

TEST_F(ShownWindow, RussianSystemCaptionsFitAndTheChoiceConverts) {
    ExpectTheChosenSystemNamesItsGroupsAndConverts(window, true);
}

TEST_F(ShownWindow, RussianAtLargerFontsEveryControlFitsAndNoneOverlaps) {
    ExpectLargerFontsFit(window);
}

// The English table's presses give the English transcript, line by line, under the same
// numeric locale; only the status line speaks Russian.
TEST_F(ShownWindow, PressTableWithRussianReasons) {
    const ScopedUserSeparator point('.');
    presses::ExpectPressTable(window, true);
}

TEST_F(ShownWindow, TheErrorBoxSpeaksRussianAroundTheUntranslatedError) {
    window.ui.edtGKX->setText("1e400");
    window.ui.edtGKY->setText("6182345.25");
    QString button;
    QTimer::singleShot(0, [&button] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            button = box->button(QMessageBox::Ok)->text();
    });
    const ErrorBoxSeen box =
        PressAndAnswerErrorBox([&] { QTest::mouseClick(window.ui.btn2, Qt::LeftButton); });
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, "Floating point overflow.");
    // Qt's own Russian: its translation of the OK button, which Debian's keeps as "OK",
    // and of the other standard buttons.
    EXPECT_EQ(button, QCoreApplication::translate("QPlatformTheme", "OK"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
    EXPECT_EQ(LogLines(), QStringList({"########## From Gauss-Kruger ##########", ""}));
}

}  // namespace
