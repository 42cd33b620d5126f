// The window under a Russian system language: every caption from the translation, each
// fits its control, Qt's own buttons speak Russian, and the log is not translated.
#include <QFileInfo>

#include "ScopedUserSeparator.h"
#include "SheetCardText.h"
#include "WindowPresses.h"
#include "WindowTesting.h"
#include "frm_Main.h"
#include "frm_SheetCard.h"

namespace {

TEST_F(ShownWindow, RussianCaptionsFitAndTheLogStaysAsWritten) {
    ExpectCaptionsFitAndThePressLog(window, true, "55,75", "37,62");
}

TEST_F(ShownWindow, RussianSystemCaptionsFitAndTheChoiceConverts) {
    ExpectTheChosenSystemNamesItsGroupsAndConverts(window, true);
}

// A user's datum is named by its file's name line, around the Russian words; a user's
// plane keeps its name and its base's geodetic caption.
TEST_F(ShownWindow, RussianCaptionsOfSystemFiles) {
    const QString inputs = QStringLiteral(GOLDEN_INPUTS_DIR);
    window.OpenSystem(inputs + "/datum.sys");
    EXPECT_EQ(window.ui.grpSK42->title(), "SK-42 like datum (геодезические)");
    EXPECT_EQ(window.ui.grpGK->title(), "SK-42 like datum (Гаусс-Крюгер)");
    EXPECT_EQ(window.ui.btn3->text(), "Из SK-42 like datum");
    window.OpenSystem(inputs + "/key.sys");
    EXPECT_EQ(window.ui.grpSK42->title(), "СК-42 (геодезические)");
    EXPECT_EQ(window.ui.grpGK->title(), "City key");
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

TEST_F(ShownWindow, AHeightNoPointCanHaveIsRefusedInRussian) {
    window.ui.edtLat->setText("55.75");
    window.ui.edtLon->setText("37.62");
    window.ui.edtHeight->setText("6181692.69");
    QTest::mouseClick(window.ui.btn1, Qt::LeftButton);
    EXPECT_EQ(window.ui.lblStatus->text(),
              QString::fromUtf8("Высота: вне пределов от -12 до +100 км"));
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

TEST_F(ShownWindow, TheCardsCompassSpeaksRussian) {
    const ScopedUserSeparator comma(',');
    window.ui.btnSheet->click();
    TfrmSheetCard* card = window.SheetCard();
    card->SetDate(QDate(2026, 6, 1));
    window.ui.edtLat->setText("55,75");
    window.ui.edtLon->setText("37,62");
    window.btn1Click();
    ASSERT_TRUE(card->Card());
    QStringList captions;
    for (const TCardLine& line : SheetCardLines(*card->Card())) captions << line.caption;
    for (const char* caption : {"Склонение магнитной стрелки", "Годовое изменение склонения",
                                "Поправка направления", "Магнитная модель"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    const auto value = [&](const char* caption) {
        for (const TCardLine& line : SheetCardLines(*card->Card()))
            if (line.caption == QString::fromUtf8(caption)) return line.value;
        return QString();
    };
    EXPECT_TRUE(value("Склонение магнитной стрелки").startsWith(QString::fromUtf8("восточное ")));
    EXPECT_TRUE(value("Поправка направления")
                    .endsWith(QString::fromUtf8(" (склонение минус сближение меридианов)")));
    EXPECT_EQ(value("Магнитная модель"),
              QString::fromUtf8("WMM2025 (с 2025,0 по 2030,0), на 2026-06-01"));
    card->SetDate(QDate(2031, 3, 1));
    EXPECT_EQ(value("Склонение магнитной стрелки"),
              QString::fromUtf8(
                  "2031-03-01 вне лет действия магнитной модели WMM2025 (с 2025,0 по 2030,0)"));
}

}  // namespace
