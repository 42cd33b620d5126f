// The window in a folder without the classic library: every press shows the system
// error in the error box, after which the window works as before.
#include <QFileInfo>

#include "Proj4.h"
#include "TestPlatform.h"
#include "WindowTesting.h"

namespace {

TEST_F(ShownWindow, MissingLibraryIsShownOnEveryPressAndTheWindowGoesOn) {
    window.ui.edtLat->setText("55.75");
    window.ui.edtLon->setText("37.62");
    for (int press = 0; press < 2; ++press) {
        ErrorBoxSeen box =
            PressAndAnswerErrorBox([&] { QTest::mouseClick(window.ui.btn1, Qt::LeftButton); });
        ASSERT_TRUE(box.shown);
        EXPECT_TRUE(box.text.startsWith("System Error.  Code: ")) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(
            QString::fromStdString("\n" + MissingLibraryText(ProjLibFileName) + ".")))
            << box.text.toStdString();
        EXPECT_EQ(box.title, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(window.ui.mmoLog->toPlainText().split('\n').size(), 8);
        EXPECT_TRUE(window.ui.edtsk42Lat->text().isEmpty());
    }
    // The rest of the window still answers.
    window.ui.chkIsNorth->setFocus();
    QTest::keyClick(window.ui.chkIsNorth, Qt::Key_Space);
    EXPECT_FALSE(window.ui.chkIsNorth->isChecked());
}

}  // namespace
