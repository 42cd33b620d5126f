// The window as a companion of the paper map: degrees-minutes-seconds display, copying
// and pasting a group's pair, and the sheet card that follows the last point.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "Cp1251.h"
#include "DmsFormat.h"
#include "FloatFormat.h"
#include "PointConverter.h"
#include "ScopedUserSeparator.h"
#include "SheetCardText.h"
#include "TestSystems.h"
#include "WindowTesting.h"
#include "frm_Main.h"
#include "frm_SheetCard.h"
#include "u_CoordFromStr.h"

namespace {

// Moscow from WGS84: the SK-42 fields, the plane fields and zone 7 are written.
void PressMoscow(TfrmMain& window) {
    window.ui.edtLat->setText("55.75");
    window.ui.edtLon->setText("37.62");
    window.btn1Click();
}

void Paste(QLineEdit* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keySequence(field, QKeySequence::Paste);
}

// The degrees, minutes and seconds shown are made from the converted number and rounded
// once, as sk42batch's --dms rounds them: made from the eight decimals written, some
// 0.0001" would be off (rounded twice). The cases hold such points.
TEST_F(ShownWindow, DmsDisplayIsRoundedOnceFromTheNumber) {
    window.ui.chkDms->setChecked(true);
    const TSystemPtr sk42 = Sys("sk42");
    TConversion conversion;
    conversion.from = {sk42, false};
    conversion.to = {{Sys("wgs84"), false}};
    TPointConverter converter(conversion);
    int roundedTwiceDiffers = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string lat = "55.7" + std::to_string(1000 + 37 * i);
        SCOPED_TRACE(lat);
        window.ui.edtsk42Lat->setText(QString::fromStdString(lat));
        window.ui.edtsk42Lon->setText("37.62");
        window.btn3Click();
        TConvertedValues values;
        converter.FromGeodetic(37.62, std::stod(lat), values);
        const double wgs84Lat = *values.outputs[0].lat;
        const std::string once = FormatDmsMarks(wgs84Lat, true, 4, DecimalSeparator());
        EXPECT_EQ(window.ui.edtLat->text().toStdString(), once);
        double fromText = 0;
        ASSERT_TRUE(CoordFromStr(FormatFixed8(wgs84Lat), true, fromText));
        roundedTwiceDiffers += FormatDmsMarks(fromText, true, 4, DecimalSeparator()) != once;
    }
    EXPECT_GT(roundedTwiceDiffers, 0) << "no case where rounding twice shows";
}

TEST_F(ShownWindow, DmsDisplayShowsTheWrittenNumbersAndLeavesTheTranscript) {
    ScopedUserSeparator separator('.');
    PressMoscow(window);
    const QString lat = window.ui.edtsk42Lat->text(), lon = window.ui.edtsk42Lon->text();
    window.ui.btn3->click();
    const QStringList decimalLog = LogLines();

    window.ui.chkDms->setChecked(true);
    const QString dmsLat = window.ui.edtsk42Lat->text(), dmsLon = window.ui.edtsk42Lon->text();
    EXPECT_EQ(dmsLat, "55°44′59.8687″N");
    EXPECT_EQ(dmsLon, "37°37′18.7436″E");
    // The reader takes the display back, to the 0.0001″ shown.
    for (const auto& [shown, decimal, latitude] :
         {std::tuple{dmsLat, lat, true}, std::tuple{dmsLon, lon, false}}) {
        double fromDms, fromDecimal;
        ASSERT_TRUE(CoordFromStr(Cp1251FromUtf16(shown.toStdU16String()), latitude, fromDms));
        ASSERT_TRUE(CoordFromStr(decimal.toStdString(), latitude, fromDecimal));
        EXPECT_NEAR(fromDms, fromDecimal, 0.00005 / 3600);
    }
    // A press with the numbers shown as DMS reads and logs the numbers written.
    window.ui.btn3->click();
    EXPECT_EQ(LogLines(), decimalLog);
    EXPECT_EQ(window.ui.edtLat->text(), "55°45′00.0000″N");

    window.ui.chkDms->setChecked(false);
    EXPECT_EQ(window.ui.edtsk42Lat->text(), lat);
    EXPECT_EQ(window.ui.edtsk42Lon->text(), lon);
    // Typed text is the user's, in either display.
    window.ui.edtsk42Lat->setText("55 44 59.8687");
    window.ui.chkDms->setChecked(true);
    EXPECT_EQ(window.ui.edtsk42Lat->text(), "55 44 59.8687");
    window.ui.chkDms->setChecked(false);
}

TEST_F(ShownWindow, CopyPutsEachGroupsPairOnTheClipboardAsOneLine) {
    struct Case {
        char separator;
        bool dms;
        QToolButton* button;
        const char* line;
    };
    const Case cases[] = {
        {'.', false, window.ui.btnCopyWGS84, "55.75, 37.62"},
        {'.', false, window.ui.btnCopySK42, "55.74996354, 37.62187323"},
        {'.', false, window.ui.btnCopyGK, "6181692.68887350, 7413462.15787252"},
        {',', false, window.ui.btnCopySK42, "55,74996354; 37,62187323"},
        {',', false, window.ui.btnCopyGK, "6181692,68887350; 7413462,15787252"},
        {'.', true, window.ui.btnCopySK42, "55°44′59.8687″N 37°37′18.7436″E"},
        {',', true, window.ui.btnCopySK42, "55°44′59,8687″N 37°37′18,7436″E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScopedUserSeparator separator(c.separator);
        window.ui.chkDms->setChecked(c.dms);
        PressMoscow(window);
        QGuiApplication::clipboard()->clear();
        c.button->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString(c.line));
        // The button says that it copies what is shown.
        EXPECT_TRUE(c.button->toolTip().contains("degrees, minutes and seconds"));
    }
    window.ui.chkDms->setChecked(false);
}

// Each pair form fills both fields of the group and converts as the two values typed.
TEST_F(ShownWindow, PastedPairsFillTheGroupAndConvertAsTyped) {
    ScopedUserSeparator separator('.');
    struct Case {
        QLineEdit* field;
        QLineEdit *first, *second;
        QPushButton* button;
        const char *pasted, *typedFirst, *typedSecond;
    };
    const Case cases[] = {
        {window.ui.edtLat, window.ui.edtLat, window.ui.edtLon, window.ui.btn1,
         "55.755831, 37.617673", "55.755831", "37.617673"},
        {window.ui.edtLat, window.ui.edtLat, window.ui.edtLon, window.ui.btn1,
         "55°45′21″N 37°37′04″E", "55°45′21″N", "37°37′04″E"},
        {window.ui.edtsk42Lat, window.ui.edtsk42Lat, window.ui.edtsk42Lon, window.ui.btn3,
         "55,75; 37,62", "55,75", "37,62"},
        {window.ui.edtsk42Lat, window.ui.edtsk42Lat, window.ui.edtsk42Lon, window.ui.btn3,
         "55.75\t37.62\n", "55.75", "37.62"},
        {window.ui.edtGKX, window.ui.edtGKY, window.ui.edtGKX, window.ui.btn2,
         "6181692.69, 7413462.16", "6181692.69", "7413462.16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        window.SetZoneIndex(6);
        c.first->setText(c.typedFirst);
        c.second->setText(c.typedSecond);
        c.button->click();
        const QStringList typedLog = LogLines();

        c.first->clear();
        c.second->setText("old");
        Paste(c.field, c.pasted);
        EXPECT_EQ(c.first->text(), c.typedFirst);
        EXPECT_EQ(c.second->text(), c.typedSecond);
        c.button->click();
        EXPECT_EQ(LogLines(), typedLog);
    }
}

// What is no pair is pasted as the field always took it: at the cursor, into that field.
TEST_F(ShownWindow, AnythingElseIsPastedAsBefore) {
    for (const char* text : {"55,37", "55,75, 37,62", "Moscow"}) {
        window.ui.edtLat->setText("1");
        window.ui.edtLon->setText("2");
        Paste(window.ui.edtLat, text);
        EXPECT_EQ(window.ui.edtLat->text(), QString("1") + text);
        EXPECT_EQ(window.ui.edtLon->text(), "2");
    }
    // A megabyte of pairs is none, and goes in at once.
    const QString page = QString("55.75, 37.62 ").repeated(80000);
    window.ui.edtLat->clear();
    Paste(window.ui.edtLat, page);
    EXPECT_EQ(window.ui.edtLat->text().size(), page.size());
    // A longitude field takes no pair.
    window.ui.edtLon->clear();
    Paste(window.ui.edtLon, "55.75, 37.62");
    EXPECT_EQ(window.ui.edtLon->text(), "55.75, 37.62");
}

// The field's own menu pastes a pair and copies the group's.
TEST_F(ShownWindow, TheFieldMenuPastesAndCopiesPairs) {
    const auto chooseFromMenu = [this](QLineEdit* field, const QString& actionText) {
        QTimer::singleShot(0, [actionText] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction* action : menu->actions())
                if (action->text().startsWith(actionText)) action->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &event);
    };
    QGuiApplication::clipboard()->setText("55.755831, 37.617673");
    chooseFromMenu(window.ui.edtLat, "&Paste");
    EXPECT_EQ(window.ui.edtLat->text(), "55.755831");
    EXPECT_EQ(window.ui.edtLon->text(), "37.617673");
    chooseFromMenu(window.ui.edtLon, "Copy the pair");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "55.755831, 37.617673");
}

TEST_F(ShownWindow, TheSheetCardFollowsEachPressAndKeepsItsScale) {
    ScopedUserSeparator separator('.');
    window.ui.btnSheet->click();
    TfrmSheetCard* card = window.SheetCard();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(card->Card());
    card->SetScale(TSheetScale::S50k);

    PressMoscow(window);
    ASSERT_TRUE(card->Card());
    EXPECT_EQ(card->Card()->sheet, "N-37-4-В");
    EXPECT_EQ(card->Card()->point.zone, 7);
    // A plane press in another system and width moves the card to its point.
    window.ui.cbbSystem->setCurrentIndex(window.ui.cbbSystem->findText("GSK-2011"));
    window.ui.cbbZoneWidth->setCurrentIndex(1);
    window.ui.edtLat->setText("59.94");
    window.ui.edtLon->setText("30.31");
    window.btn1Click();
    EXPECT_EQ(card->Card()->point.system, Sys("gsk2011"));
    EXPECT_EQ(card->Card()->point.width, TZoneWidth::Three);
    EXPECT_EQ(card->Card()->point.zone, 10);
    // O-36 (56-60 N, 30-36 E); 0.06 degrees south of 60° and 0.31 east of 30°, the first
    // 1:100,000 sheet (20' by 30'), and of its quarters the north-east one.
    EXPECT_EQ(card->Card()->sheet, "O-36-1-Б");
    // A refused press leaves the card as it was.
    window.ui.edtLat->setText("95");
    window.btn1Click();
    EXPECT_EQ(card->Card()->point.zone, 10);
    window.ui.cbbSystem->setCurrentIndex(0);
    window.ui.cbbZoneWidth->setCurrentIndex(0);

    // Closed and opened again, the card keeps its scale and shows the last point.
    card->close();
    window.ui.btnSheet->click();
    EXPECT_EQ(window.SheetCard(), card);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->Scale(), TSheetScale::S50k);
    EXPECT_EQ(card->Card()->point.zone, 10);
}

// The card's compass is for today until another day is chosen; a grid bearing typed gives
// the compass bearing (the grid bearing less the direction correction) and the true one
// (the grid bearing and the convergence), and a compass bearing typed gives the grid one.
TEST_F(ShownWindow, TheCardsCompassForTheChosenDayAndItsBearings) {
    ScopedUserSeparator separator('.');
    window.ui.btnSheet->click();
    TfrmSheetCard* card = window.SheetCard();
    EXPECT_EQ(card->Date(), QDate::currentDate());
    card->SetDate(QDate(2026, 6, 1));
    PressMoscow(window);
    ASSERT_TRUE(card->Card() && card->Card()->compass);
    const TSheetCompass& compass = *card->Card()->compass;
    ASSERT_TRUE(compass.Known());
    EXPECT_EQ(compass.date, (TCalendarDate{2026, 6, 1}));
    const double declination = compass.magnetic.value.declination;
    const double convergence = card->Card()->convergence;

    auto* grid = card->findChild<QDoubleSpinBox*>("spnGridBearing");
    auto* magnetic = card->findChild<QDoubleSpinBox*>("spnCompassBearing");
    auto* trueBearing = card->findChild<QLabel*>("lblTrueBearing");
    ASSERT_TRUE(grid && magnetic && trueBearing);
    const auto tenth = [](double degrees) { return std::round(degrees * 10) / 10; };
    grid->setValue(45);
    EXPECT_DOUBLE_EQ(magnetic->value(), tenth(45 - (declination - convergence)));
    EXPECT_EQ(trueBearing->text(), QString("True bearing: %1°").arg(45 + convergence, 0, 'f', 1));
    // The compass bearing typed stays as typed, whatever the grid one rounds to.
    for (double typed : {100.0, 100.1, 100.2, 100.3, 100.4}) {
        magnetic->setValue(typed);
        EXPECT_DOUBLE_EQ(grid->value(), tenth(typed + declination - convergence));
        EXPECT_DOUBLE_EQ(magnetic->value(), typed);
    }
    EXPECT_TRUE(card->findChild<QLabel*>("lblCardText")->text().contains("Direction correction"));

    // A day outside the model: the declination is refused and the compass bearing with it;
    // the true bearing needs only the convergence.
    card->SetDate(QDate(2031, 3, 1));
    EXPECT_FALSE(card->Card()->compass->Known());
    EXPECT_FALSE(magnetic->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_TRUE(card->findChild<QLabel*>("lblCardText")
                    ->text()
                    .contains("2031-03-01 is outside the years of the magnetic model WMM2025 "
                              "(2025.0 to 2030.0)"));
    EXPECT_TRUE(trueBearing->text().startsWith("True bearing: "));
}

TEST_F(ShownWindow, TheDrawingIsSavedAsPngAndSvgNamedAfterTheSheet) {
    window.ui.btnSheet->click();
    TfrmSheetCard* card = window.SheetCard();
    card->SetScale(TSheetScale::S10k);
    PressMoscow(window);
    EXPECT_EQ(card->DrawingFileName("svg"), "N-37-4-В-в-2.svg");
    QTemporaryDir folder;
    const QString png = folder.filePath(card->DrawingFileName("png"));
    const QString svg = folder.filePath(card->DrawingFileName("svg"));
    ASSERT_TRUE(card->SaveDrawing(png));
    ASSERT_TRUE(card->SaveDrawing(svg));
    EXPECT_EQ(QImage(png).size(), QSize(1800, 1800));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QStringList texts;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text")
            texts << reader.readElementText();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // The lines of the point's square, and the first line of each family with its full value.
    for (const char* label : {"81", "13"})
        EXPECT_TRUE(texts.contains(label)) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("61 78")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("74 10")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("55°45′00″N  37°37′30″E")) << texts.join(" | ").toStdString();
    // The drawing names the grid it shows.
    EXPECT_TRUE(texts.contains("N-37-4-В-в-2 · SK-42 (Gauss-Kruger), 6-degree zone 7"))
        << texts.join(" | ").toStdString();
    // A file that cannot be written gives the system's reason.
    for (const char* name : {"missing/sheet.svg", "missing/sheet.png"}) {
        SCOPED_TRACE(name);
        QString reason;
        EXPECT_FALSE(card->SaveDrawing(folder.filePath(name), &reason));
        // The text the system gives for a folder that is not there, in its own words.
        QSaveFile probe(folder.filePath(name));
        EXPECT_FALSE(probe.open(QIODevice::WriteOnly));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(reason, probe.errorString());
    }
}

}  // namespace
