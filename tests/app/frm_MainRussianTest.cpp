// The window under a Russian system language: every caption from the translation, each
// fits its control, Qt's own buttons speak Russian, and the log is not translated.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BatchProcess.h"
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

// A system file under a Russian name whose projection's scale has decimals, opened in the
// Russian window (its process in the decimal-comma locale): it is read, named in the log
// as its file is named, and a point converts to sk42batch's numbers.
TEST_F(ShownWindow, RussianWindowConvertsThroughASystemFileAsSk42batch) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8("МСК-50.sys"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "name: MSK-50\nbase: gsk2011\n"
        "projection: +proj=tmerc +lat_0=0 +lon_0=38.48333333333 +k=0.9996 +x_0=1250000 "
        "+y_0=-5412900.566\n");
    file.close();
    const ErrorBoxSeen box = PressAndAnswerErrorBox([&] { window.OpenSystem(path); });
    ASSERT_FALSE(box.shown) << box.text.toStdString();
    ASSERT_EQ(window.ui.cbbSystem->currentText(), "MSK-50");
    window.ui.edtLat->setText("55,7558");
    window.ui.edtLon->setText("37,6173");
    window.btn1Click();
    const QStringList log = LogLines();
    EXPECT_TRUE(log.contains(QString::fromUtf8("МСК-50.sys:"))) << log.join('\n').toStdString();
    const QList<QByteArray> batch =
        BatchOutput({"--from", "wgs84", "--to", path, "--delimiter", ";"}, "55.7558;37.6173\n")
            .trimmed()
            .split(';');
    ASSERT_GE(batch.size(), 3) << batch.join(';').toStdString();
    QString easting = window.ui.edtGKX->text(), northing = window.ui.edtGKY->text();
    EXPECT_TRUE(batch.contains(easting.replace(',', '.').toUtf8())) << easting.toStdString();
    EXPECT_TRUE(batch.contains(northing.replace(',', '.').toUtf8())) << northing.toStdString();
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
