// The window under a Russian system language: every caption from the translation, each
// fits its control, Qt's own buttons speak Russian, and the log is not translated.
#include <QFileInfo>

#include "WindowTesting.h"
#include "frm_Main.h"

namespace {

TEST_F(ShownWindow, RussianCaptionsFitAndTheLogStaysAsWritten) {
    const QMap<QString, QString> russian = {{"frmMain", "WGS84 <-> СК-42"},
                                            {"btn2", "Из Гаусса-Крюгера"},
                                            {"grpWGS84", "WGS84 (геодезические)"},
                                            {"lblLat", "Широта (-90..+90):"},
                                            {"lblLon", "Долгота (-180..+180):"},
                                            {"grpSK42", "СК-42 (геодезические)"},
                                            {"lbsk42lLat", "Широта (-90..+90):"},
                                            {"lblsk42Lon", "Долгота (-180..+180):"},
                                            {"grpGK", "СК-42 (Гаусс-Крюгер)"},
                                            {"lblGKLat", "X (Proj4) / Y (ГК), восток:"},
                                            {"lblGKLon", "Y (Proj4) / X (ГК), север:"},
                                            {"btn1", "Из WGS84"},
                                            {"grpZoneInfo", "Проекция"},
                                            {"lblZone", "Зона:"},
                                            {"chkIsNorth", "Север"},
                                            {"btn3", "Из СК-42"},
                                            {"lblSheetCaption", "Лист:"},
                                            {"lblSheet", ""},
                                            {"chkAutoClearLog", "Очищать журнал"}};
    EXPECT_EQ(Captions(window), russian);
    ExpectEveryCaptionFits(window);
    Type(window.ui.edtLat, "55,75");
    Type(window.ui.edtLon, "37,62");
    ExpectClickWritesTheWorkflowsLog(window, window.ui.btn1, &TConversionWorkflows::btn1Click);
    EXPECT_EQ(window.ui.lblSheet->text(), "N-37-4");
    ExpectEveryCaptionFits(window);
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
