// The window with a user's system: a system file opened into the system list converts to
// sk42batch's numbers (its recorded run local-to-systems), both ways; the lists window
// offers it; a broken file is refused with its line named; the fit window marks the point
// a metre off, refits without it and saves a system that the list then holds, and saves
// the seven-parameter and transverse Mercator files sk42batch writes for the same points.
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "BatchProcess.h"
#include "WindowTesting.h"
#include "frm_Main.h"

namespace {

const QString kInputs = QStringLiteral(GOLDEN_INPUTS_DIR);

QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST_F(ShownWindow, SystemFileConvertsAsSk42batch) {
    window.OpenSystem(kInputs + "/key.sys");
    EXPECT_EQ(window.ui.cbbSystem->currentText(), "City key");
    EXPECT_EQ(window.ui.grpGK->title(), "City key");
    EXPECT_EQ(window.ui.grpSK42->title(), "SK-42 (Geodetic)");
    window.ui.edtLat->setText("55.7558");
    window.ui.edtLon->setText("37.6173");
    window.btn1Click();
    // sk42batch --from wgs84 --to key.sys: 23153.90455845;32503.54279240.
    EXPECT_EQ(window.ui.edtGKX->text(), "23153.90455845");
    EXPECT_EQ(window.ui.edtGKY->text(), "32503.54279240");
    const QStringList log = LogLines();
    EXPECT_TRUE(log.contains("key.sys:")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains("  base: sk42"));
    // The key's base plane, as sk42batch's gk columns of the same run.
    EXPECT_TRUE(log.contains("GK zone 7: 7413305.51501299; 6182341.75658217"));
    EXPECT_TRUE(log.contains("X: 23153.90455845"));
    window.ui.edtLat->clear();
    window.ui.edtLon->clear();
    window.btn2Click();
    EXPECT_EQ(window.ui.edtLat->text(), "55.75580000");
    EXPECT_EQ(window.ui.edtLon->text(), "37.61730000");
    window.OpenLists();
    bool offered = false;
    for (int i = 0; i < window.Lists()->ui.cbbFrom->count(); ++i)
        offered = offered || window.Lists()->ui.cbbFrom->itemText(i).contains("key.sys");
    EXPECT_TRUE(offered);
}

// A geodetic system of its own: its geodetic fields and its zoned plane, its base's point
// logged between its shift and the base's steps.
TEST_F(ShownWindow, DatumFileConvertsAsSk42batch) {
    window.OpenSystem(kInputs + "/datum.sys");
    EXPECT_EQ(window.ui.cbbSystem->currentText(), "SK-42 like datum");
    EXPECT_EQ(window.ui.grpSK42->title(), "SK-42 like datum (Geodetic)");
    window.ui.edtLat->setText("55.7558");
    window.ui.edtLon->setText("37.6173");
    window.btn1Click();
    // sk42batch --from wgs84 --to datum.sys,datum.sys-gk,gsk2011 --zone 7:
    // 55.75575733;37.61917452;7;1;7413305.55969899;6182341.06921565;55.75580136;37.61730279.
    EXPECT_EQ(window.ui.edtsk42Lat->text(), "55.75575733");
    EXPECT_EQ(window.ui.edtsk42Lon->text(), "37.61917452");
    EXPECT_EQ(window.ui.edtGKX->text(), "7413305.55969899");
    EXPECT_EQ(window.ui.edtGKY->text(), "6182341.06921565");
    const QStringList log = LogLines();
    EXPECT_TRUE(log.contains("datum.sys:")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains("GSK2011: 55.75580136; 37.61730279")) << log.join('\n').toStdString();
    window.ui.edtLat->clear();
    window.ui.edtLon->clear();
    window.btn3Click();
    EXPECT_EQ(window.ui.edtLat->text(), "55.75580000");
    EXPECT_EQ(window.ui.edtLon->text(), "37.61730000");
}

TEST_F(ShownWindow, BrokenSystemFileIsRefusedWithItsLine) {
    const int chosen = window.ui.cbbSystem->currentIndex();
    const int count = window.ui.cbbSystem->count();
    const ErrorBoxSeen seen =
        PressAndAnswerErrorBox([this] { window.OpenSystem(kInputs + "/broken.sys"); });
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.text.contains("broken.sys line 8: rotation 12 degrees is more than 5"))
        << seen.text.toStdString();
    EXPECT_EQ(window.ui.cbbSystem->currentIndex(), chosen);
    EXPECT_EQ(window.ui.cbbSystem->count(), count);
}

TEST_F(ShownWindow, FitWindowMarksRefitsAndSaves) {
    window.OpenFit();
    TfrmFit& fit = *window.Fit();
    QFile points(kInputs + "/common.txt");
    ASSERT_TRUE(points.open(QIODevice::ReadOnly));
    fit.ui.edtPoints->setPlainText(QString::fromUtf8(points.readAll()));
    QTRY_VERIFY(fit.Result().has_value());
    QTableWidget& table = *fit.ui.tblPoints;
    ASSERT_EQ(table.rowCount(), 9);
    EXPECT_EQ(table.item(4, 0)->text(), "P5");
    EXPECT_EQ(table.item(4, 5)->text(), "blunder");
    EXPECT_EQ(fit.Result()->used, 9);
    table.item(4, 0)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(fit.Result().has_value());
    EXPECT_EQ(fit.Result()->used, 8);
    EXPECT_EQ(table.item(4, 5)->text(), "left out");
    EXPECT_EQ(table.item(4, 2)->text(), "1.0000");
    EXPECT_LT(fit.Result()->rms, 1e-4);
    QTemporaryDir folder;
    fit.ui.edtName->setText("Refitted key");
    EXPECT_FALSE(fit.SaveTo(folder.filePath("refitted.sys")));
    EXPECT_EQ(window.ui.cbbSystem->findText("Refitted key"), window.ui.cbbSystem->count() - 3);
}

TEST_F(ShownWindow, FitWindowRefusesANumberPastTheDoubleRange) {
    window.OpenFit();
    TfrmFit& fit = *window.Fit();
    fit.ui.edtPoints->setPlainText("A;0;0;7400000;6170000\nB;10;1e309;7400010;6170000\n");
    QTRY_COMPARE(fit.ui.lblSummary->text(),
                 QString("line 2: local northing not read: number beyond the double range"));
    EXPECT_FALSE(fit.Result().has_value());
    EXPECT_FALSE(fit.ui.btnSave->isEnabled());
}

// The window fits a seven-parameter shift and a transverse Mercator from the points of
// sk42batch's recorded runs and saves the files this build's sk42batch writes for them
// (the recorded files hold the last digits of the Linux build's arithmetic).
TEST_F(ShownWindow, FitWindowSavesWhatSk42batchWrites) {
    struct Case {
        int model;
        const char* known;  // the caption of the known system
        const char* points;
        const char* word;  // sk42batch's word of the model
        const char* file;
        const char* name;
        int columns;
    };
    const Case cases[] = {
        {2, "GSK-2011 (Geodetic)", "geodetic-common.txt", "helmert7", "fitted-datum.sys",
         "SK-42 refitted", 7},
        {3, "GSK-2011 (Geodetic)", "msk-common.txt", "tmerc", "fitted-msk.sys", "MSK refitted",
         6},
    };
    window.OpenFit();
    TfrmFit& fit = *window.Fit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        fit.ui.cbbModel->setCurrentIndex(c.model);
        fit.ui.cbbKnown->setCurrentIndex(fit.ui.cbbKnown->findText(c.known));
        fit.ui.cbbLocal->setCurrentIndex(fit.ui.cbbLocal->findText("SK-42"));
        fit.ui.edtPoints->setPlainText(ReadAll(kInputs + "/" + c.points));
        QTRY_VERIFY(fit.Result().has_value());
        EXPECT_EQ(fit.ui.tblPoints->columnCount(), c.columns);
        EXPECT_EQ(fit.ui.tblPoints->item(1, 0)->checkState(), Qt::Checked);
        // A point ticked out is refitted without, and ticked in again.
        const int used = fit.Result()->used;
        fit.ui.tblPoints->item(1, 0)->setCheckState(Qt::Unchecked);
        ASSERT_TRUE(fit.Result().has_value());
        EXPECT_EQ(fit.Result()->used, used - 1);
        fit.ui.tblPoints->item(1, 0)->setCheckState(Qt::Checked);
        ASSERT_TRUE(fit.Result().has_value());
        EXPECT_EQ(fit.Result()->used, used);
        QTemporaryDir folder;
        fit.ui.edtName->setText(c.name);
        EXPECT_FALSE(fit.SaveTo(folder.filePath(c.file)));
        const QString batchFile = folder.filePath(QString("batch-") + c.file);
        QStringList arguments = {"--fit",   kInputs + "/" + c.points, "--model", c.word,
                                 "--known", "gsk2011", "-o", batchFile, "--name", c.name};
        if (QString(c.word) == "helmert7") arguments << "--local" << "sk42";
        BatchOutput(arguments);
        const QString written = ReadAll(batchFile);
        ASSERT_FALSE(written.isEmpty());
        EXPECT_EQ(ReadAll(folder.filePath(c.file)).toStdString(), written.toStdString());
        EXPECT_EQ(window.ui.cbbSystem->findText(c.name), window.ui.cbbSystem->count() - 3);
    }
}

}  // namespace
