// The lists-and-files window driven as a user drives it: a pasted list, a code page 1251
// file with Russian names, plane files whose X and Y are the other way round, a file
// dropped on the main window, a large run cancelled, and saved files compared byte for
// byte with sk42batch's output for the same choices.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "BatchProcess.h"
#include "ResultRows.h"
#include "frm_Lists.h"
#include "frm_Main.h"

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not there)");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ListsWindow : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        lists.show();
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    // Runs a conversion or a save to its end.
    void RunToEnd(const std::function<bool()>& start) {
        QSignalSpy finished(&lists, &TfrmLists::RunFinished);
        ASSERT_TRUE(start()) << lists.ui.lblStatus->text().toStdString();
        ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
    }
    void Paste(const QString& text) {
        lists.ui.edtPaste->setPlainText(text);
        QTest::qWait(300);  // the preview follows once typing pauses
    }
    // The results table as text, one line a row.
    QString ResultRows() {
        TResultsModel& model = lists.Results();
        QItemSelection all(model.index(0, 0), model.index(model.rowCount() - 1, 0));
        return model.TabSeparated(all);
    }

    QTemporaryDir folder;
    TfrmLists lists;
};

TEST_F(ListsWindow, APastedListOfMapSitePairsGivesSk42batchsRows) {
    const QString pasted = "55.7558, 37.6173\n59.9386, 30.3141\nnot a point, 37\n";
    Paste(pasted);
    EXPECT_EQ(lists.ui.cbbDelimiter->currentData().toChar(), QChar(','));
    EXPECT_EQ(lists.ui.cbbFirst->currentData().toInt(), 1);
    EXPECT_EQ(lists.ui.cbbSecond->currentData().toInt(), 2);
    EXPECT_FALSE(lists.ui.lblGuess->text().isEmpty());
    RunToEnd([this] { return lists.Convert(); });
    const QByteArray batch =
        BatchOutput({"--from", "wgs84", "--delimiter", ",", "--columns", "1,2"}, pasted.toUtf8());
    QString expected = QString::fromUtf8(batch);
    expected.replace(',', '\t');
    EXPECT_EQ(ResultRows(), expected);
    EXPECT_EQ(lists.Results().rowCount(), 3);

    // The filter keeps the failed row, and copying it gives the header and the row.
    lists.ui.chkFailedOnly->setChecked(true);
    ASSERT_EQ(lists.Results().rowCount(), 1);
    lists.ui.tblResults->selectAll();
    lists.CopySelected();
    const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_GE(copied.size(), 2);
    EXPECT_TRUE(copied[0].startsWith("line\twgs84_lat\t"));
    EXPECT_TRUE(copied[1].startsWith("3\t")) << copied[1].toStdString();

    // A choice that does not go with the others is shown beside its control, and stops
    // the run until it is mended.
    EXPECT_FALSE(lists.ui.lblDecimalCommaProblem->isVisible());
    lists.ui.chkDecimalComma->setChecked(true);
    EXPECT_TRUE(lists.ui.lblDecimalCommaProblem->isVisible());
    EXPECT_EQ(lists.ui.lblDecimalCommaProblem->text(), "not with --delimiter ,");
    EXPECT_FALSE(lists.ui.btnConvert->isEnabled());
    lists.ui.chkDecimalComma->setChecked(false);
    EXPECT_TRUE(lists.ui.btnConvert->isEnabled());
}

TEST_F(ListsWindow, ACp1251FileWithRussianNamesHasItsColumnsGuessedAndConverts) {
    // "Название;Широта;Долгота", then two points, in code page 1251, under a Cyrillic name.
    const QByteArray bytes =
        "\xCD\xE0\xE7\xE2\xE0\xED\xE8\xE5;\xD8\xE8\xF0\xEE\xF2\xE0;\xC4\xEE\xEB\xE3\xEE\xF2\xE0\r\n"
        "\xCA\xF0\xE5\xEC\xEB\xFC;55,7520;37,6175\r\n"
        "\xCF\xF3\xEB\xEA\xEE\xE2\xEE;59,7716;30,3266\r\n";
    const QString path = Path(QString::fromUtf8("пункты.csv"));
    Write(path, bytes);
    lists.OpenFiles({path});
    EXPECT_TRUE(lists.ui.lblFound->text().contains("Windows-1251"));
    EXPECT_TRUE(lists.ui.chkHeader->isChecked());
    EXPECT_TRUE(lists.ui.chkDecimalComma->isChecked());
    EXPECT_EQ(lists.ui.cbbFirst->currentText(), QString::fromUtf8("Широта"));
    EXPECT_EQ(lists.ui.cbbSecond->currentText(), QString::fromUtf8("Долгота"));
    EXPECT_EQ(lists.ui.cbbName->currentText(), QString::fromUtf8("Название"));

    // Saved as GPX, the points carry their Russian names, as sk42batch names them.
    const QString saved = Path(QString::fromUtf8("точки.gpx"));
    RunToEnd([&] { return lists.SaveAs(saved); });
    EXPECT_EQ(Contents(saved),
              BatchOutput({"--from", "wgs84", "--delimiter", ";", "--header", "--columns", "2,3",
                           "--keep", "--name-column", QString::fromUtf8("Название"),
                           "--decimal-comma", "--format", "gpx", path}));
    EXPECT_TRUE(Contents(saved).contains(QString::fromUtf8("<name>Пулково</name>").toUtf8()));
}

TEST_F(ListsWindow, PlaneXAndYAreTakenInTheOrderTheirValuesFitOrAskedAbout) {
    // A surveyor's X;Y: the northing first. Only that order is a point of its zone.
    const QByteArray surveyor = "X;Y\n6181692.69;7413462.16\n6200000.00;7420000.00\n";
    Write(Path("survey.csv"), surveyor);
    lists.OpenFiles({Path("survey.csv")});
    EXPECT_EQ(lists.ui.lblFirst->text(), "Easting:");
    EXPECT_EQ(lists.ui.cbbFirst->currentData().toInt(), 2);
    EXPECT_EQ(lists.ui.cbbSecond->currentData().toInt(), 1);
    RunToEnd([this] { return lists.SaveAs(Path("survey-out.csv")); });
    EXPECT_EQ(Contents(Path("survey-out.csv")),
              BatchOutput({"--from", "gk", "--delimiter", ";", "--header", "--columns", "1,2",
                           "--northing-first", Path("survey.csv")}));

    // Near a zone's meridian both orders are points of the zone: nothing is taken, and
    // nothing converts until the user has said which column is the northing.
    Write(Path("either.csv"), "X;Y\n6550000;6480000\n");
    lists.OpenFiles({Path("either.csv")});
    EXPECT_EQ(lists.ui.cbbFirst->currentIndex(), -1);
    EXPECT_EQ(lists.ui.cbbSecond->currentIndex(), -1);
    EXPECT_FALSE(lists.ui.btnConvert->isEnabled());
    EXPECT_TRUE(lists.ui.lblGuess->text().contains("northing"));
    lists.ui.cbbFirst->setCurrentIndex(lists.ui.cbbFirst->findData(1));
    lists.ui.cbbSecond->setCurrentIndex(lists.ui.cbbSecond->findData(2));
    EXPECT_TRUE(lists.ui.btnConvert->isEnabled());
}

TEST_F(ListsWindow, AFileDroppedOnTheMainWindowOpensThere) {
    Write(Path("dropped.csv"), "lat;lon\n55.75;37.62\n");
    TfrmMain window;
    window.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("dropped.csv"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    ASSERT_NE(window.Lists(), nullptr);
    EXPECT_TRUE(window.Lists()->isVisible());
    EXPECT_TRUE(window.Lists()->ui.lblInput->text().contains("dropped.csv"));
    EXPECT_EQ(window.Lists()->ui.cbbFirst->currentText(), "lat");
}

TEST_F(ListsWindow, ACancelledSaveWritesNothingAndKeepsTheOldFile) {
    QByteArray big;
    for (int i = 0; i < 400000; ++i)
        big += QByteArray::number(50 + i % 1000 * 0.01) + ';' +
               QByteArray::number(30 + i % 997 * 0.01) + '\n';
    Write(Path("big.csv"), big);
    Write(Path("old.csv"), "the old file\n");
    lists.OpenFiles({Path("big.csv")});
    RunToEnd([this] {
        const bool started = lists.SaveAs(Path("old.csv"));
        EXPECT_TRUE(lists.Running());
        EXPECT_TRUE(lists.ui.btnCancel->isEnabled());
        lists.ui.btnCancel->click();
        return started;
    });
    EXPECT_EQ(Contents(Path("old.csv")), "the old file\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(lists.ui.btnConvert->isEnabled());
    // The outcome stays until the next choice.
    EXPECT_EQ(lists.ui.lblStatus->text(), "Cancelled: nothing was written");
    lists.ui.chkDms->setChecked(true);
    EXPECT_TRUE(lists.ui.lblStatus->text().isEmpty()) << lists.ui.lblStatus->text().toStdString();
}

TEST_F(ListsWindow, ASavedFileHasSk42batchsBytesAndNeverReplacesItsInput) {
    const QByteArray points = "name;lat;lon\nA;55.75;37.62\nB;43.1;131.9\nC;91;0\n";
    Write(Path("points.csv"), points);
    lists.OpenFiles({Path("points.csv")});
    for (QAction* target : lists.ui.btnTo->menu()->actions())
        if (target->text() == "GSK-2011 (Gauss-Kruger)" || target->text() == "SK-95 (Geodetic)")
            target->trigger();
    lists.ui.btnSheets->menu()->actions()[3]->trigger();  // 100k
    lists.ui.cbbZoneWidth->setCurrentIndex(1);
    lists.ui.chkDms->setChecked(true);
    ASSERT_TRUE(QDir(folder.path()).mkdir("batch"));
    const QStringList choices = {"--from",    "wgs84", "--delimiter",  ";",    "--header",
                                 "--columns", "2,3",   "--keep",       "--to", "sk95,gsk2011-gk",
                                 "--sheets",  "100k",  "--zone-width", "3",    "--dms"};
    for (const char* format : {"csv", "gpx", "geojson", "kml"}) {
        SCOPED_TRACE(format);
        const QString saved = Path(QString("out.") + format);
        RunToEnd([&] { return lists.SaveAs(saved); });
        EXPECT_EQ(lists.ui.lblStatus->text(),
                  QString("out.%1: saved, 3 points, 1 failed").arg(format));
        // Written under the same name, which a KML document takes for its own.
        const QString batch = Path(QString("batch/out.") + format);
        BatchOutput(choices + QStringList{"--format", format, "-o", batch, Path("points.csv")});
        EXPECT_EQ(Contents(saved), Contents(batch));
    }
    EXPECT_FALSE(lists.SaveAs(Path("points.csv")));
    EXPECT_EQ(Contents(Path("points.csv")), points);
    EXPECT_TRUE(lists.ui.lblStatus->text().contains("points.csv"));
}

// A file whose header row changed after its preview is previewed again before it is
// converted, so that the columns chosen by name stay the ones meant; one changed since
// its conversion is not saved, as the save would write other points than the table's.
TEST_F(ListsWindow, AFileChangedSinceItsPreviewOrItsConversionIsTakenAgain) {
    Write(Path("points.csv"), "lat;lon\n55.75;37.62\n");
    lists.OpenFiles({Path("points.csv")});
    ASSERT_EQ(lists.ui.cbbFirst->currentData().toInt(), 1);
    // Sizes differ, as a file system's clock may not tell two quick writes apart.
    Write(Path("points.csv"), "lon;lat\n37.6173;55.7558\n");
    EXPECT_FALSE(lists.Convert());
    EXPECT_EQ(lists.ui.lblStatus->text(),
              "points.csv has changed since it was previewed: check the columns and start again");
    EXPECT_EQ(lists.ui.cbbFirst->currentText(), "lat");
    RunToEnd([this] { return lists.Convert(); });
    const QByteArray batch = BatchOutput({"--from", "wgs84", "--delimiter", ";", "--header",
                                          "--columns", "lat,lon", "--keep", Path("points.csv")});
    EXPECT_EQ(ResultRows(), QString::fromUtf8(batch).replace(';', '\t'));

    // Other points under the same header: converted as they are, but not saved behind
    // the table's back.
    Write(Path("points.csv"), "lon;lat\n30.31;59.93\n30.0;59.0\n");
    EXPECT_FALSE(lists.SaveAs(Path("out.csv")));
    EXPECT_EQ(lists.ui.lblStatus->text(),
              "points.csv has changed since it was converted: convert it again before saving");
    EXPECT_FALSE(QFile::exists(Path("out.csv")));
    RunToEnd([this] { return lists.Convert(); });
    EXPECT_EQ(lists.Results().rowCount(), 2);
    RunToEnd([this] { return lists.SaveAs(Path("out.csv")); });
    EXPECT_EQ(Contents(Path("out.csv")),
              BatchOutput({"--from", "wgs84", "--delimiter", ";", "--header", "--columns",
                           "lat,lon", "--keep", Path("points.csv")}));
}

// The results' rows read back as the run wrote them, cut at any byte between its writes:
// from memory within the bound, and from their temporary file beyond it.
TEST(ResultRows, ReadBackFromMemoryAndBeyondTheBoundFromTheirFile) {
    std::string text = "line;lat;lon;status\n";
    std::vector<std::string> written;
    for (int line = 1; line <= 200; ++line) {
        written.push_back(std::to_string(line) + ";55.75;37.62;" +
                          (line % 7 ? "ok" : "latitude: not a number"));
        text += written.back() + (line == 100 ? "\n# a comment copied through\n\n" : "\n");
    }
    for (const std::size_t bound : {std::size_t(1) << 20, std::size_t(1000)}) {
        SCOPED_TRACE(bound);
        TResultRows rows(';', bound);
        std::string reason;
        for (std::size_t at = 0; at < text.size(); at += 13)
            ASSERT_TRUE(rows.Write(std::string_view(text).substr(at, 13), reason)) << reason;
        EXPECT_EQ(rows.OnDisk(), bound < text.size());
        EXPECT_EQ(rows.Header(), "line;lat;lon;status");
        ASSERT_EQ(rows.Rows(), written.size());
        std::vector<std::size_t> failed;
        for (std::size_t row = 0; row < written.size(); ++row) {
            EXPECT_EQ(rows.Row(row), written[row]);
            if ((row + 1) % 7 == 0) failed.push_back(row);
        }
        EXPECT_EQ(rows.FailedRows(), failed);
    }
}

#ifndef _WIN32
// What GDAL reads from a workbook or a layer file: every layer's features.
QByteArray GdalFeatures(const QString& path) {
    QProcess info;
    info.start("ogrinfo", {"-ro", "-al", "-q", path});
    EXPECT_TRUE(info.waitForFinished(60000));
    return info.readAllStandardOutput();
}

TEST_F(ListsWindow, WorkbooksAndLayersSavedHoldSk42batchsValues) {
    Write(Path("points.csv"), "name;lat;lon\nA;55.75;37.62\nB;56.2;44.1\nC;91;0\n");
    lists.OpenFiles({Path("points.csv")});
    ASSERT_TRUE(QDir(folder.path()).mkdir("batch"));
    const QStringList choices = {"--from", "wgs84", "--delimiter", ";", "--header",
                                 "--columns", "2,3", "--keep"};
    for (const char* format : {"xlsx", "ods", "gpkg", "shp"}) {
        SCOPED_TRACE(format);
        const QString saved = Path(QString("out.") + format);
        RunToEnd([&] { return lists.SaveAs(saved); });
        const QString batch = Path(QString("batch/out.") + format);
        BatchOutput(choices + QStringList{"--format", format, "-o", batch, Path("points.csv")});
        const QByteArray features = GdalFeatures(saved);
        EXPECT_TRUE(features.contains("OGRFeature")) << features.toStdString();
        EXPECT_EQ(features, GdalFeatures(batch));
    }
}

// Saved as a Shapefile, the window's layers would be files of the input layer's set (its
// SK-42 layer has the input's name): "Save as..." refuses, and the set stays as it was.
TEST_F(ListsWindow, SaveAsRefusesLayersOverTheInputLayersFiles) {
    Write(Path("points.csv"), "name;lat;lon\nA;55.75;37.62\nB;56.2;44.1\n");
    BatchOutput({"--from", "wgs84", "--header", "--columns", "lat,lon", "--keep", "--format", "shp",
                 "-o", Path("survey.shp"), Path("points.csv")});
    const QByteArray dbf = Contents(Path("survey_sk42.dbf"));
    lists.OpenFiles({Path("survey_sk42.shp")});
    EXPECT_FALSE(lists.SaveAs(Path("survey.shp")));
    EXPECT_EQ(lists.ui.lblStatus->text(),
              "Cannot save over the input file " + Path("survey_sk42.shp"));
    EXPECT_EQ(Contents(Path("survey_sk42.dbf")), dbf);
}

TEST_F(ListsWindow, WorkbooksAndLayersOpenAsSk42batchReadsThem) {
    Write(Path("points.csv"), "name;lat;lon\nA;55.75;37.62\nB;56.2;44.1\n");
    const QStringList write = {"--from", "wgs84", "--zone", "7", "--header", "--columns",
                               "lat,lon", "--keep", Path("points.csv")};
    BatchOutput(write + QStringList{"--format", "xlsx", "-o", Path("points.xlsx")});
    BatchOutput(write + QStringList{"--format", "shp", "-o", Path("points.shp")});
    // The workbook's columns are chosen as a CSV file's; the layer's point is its own.
    lists.OpenFiles({Path("points.xlsx")});
    lists.ui.cbbFirst->setCurrentIndex(lists.ui.cbbFirst->findText("wgs84_lat"));
    lists.ui.cbbSecond->setCurrentIndex(lists.ui.cbbSecond->findText("wgs84_lon"));
    // The file's own columns have the names of the output's: none is kept.
    lists.ui.chkKeep->setChecked(false);
    RunToEnd([this] { return lists.Convert(); });
    EXPECT_EQ(lists.ui.lblStatus->text(), "2 points, 0 failed");
    EXPECT_EQ(ResultRows(), QString::fromUtf8(BatchOutput(
                                {"--from", "wgs84", "--header", "--columns", "wgs84_lat,wgs84_lon",
                                 "--delimiter", "tab", Path("points.xlsx")})));
    lists.OpenFiles({Path("points_sk42_gk6_zone7.shp")});
    lists.ui.cbbZone->setCurrentIndex(lists.ui.cbbZone->findData(7));
    lists.ui.chkKeep->setChecked(false);
    RunToEnd([this] { return lists.Convert(); });
    EXPECT_EQ(ResultRows(), QString::fromUtf8(BatchOutput({"--from", "gk", "--zone", "7",
                                                       "--delimiter", "tab",
                                                       Path("points_sk42_gk6_zone7.shp")})));
}
#endif

TEST_F(ListsWindow, PreviewOpensAFileAsItsEndingsFormatOnly) {
    // A KML file that is a GDAL VRT of another file, whose rows the preview would show.
    Write(Path("secret.csv"), "lat,lon,secret\n55.75,37.62,password\n");
    Write(Path("points.kml"), "<OGRVRTDataSource><OGRVRTLayer name=\"points\"><SrcDataSource>" +
                                  Path("secret.csv").toUtf8() +
                                  "</SrcDataSource><SrcLayer>secret</SrcLayer></OGRVRTLayer>"
                                  "</OGRVRTDataSource>\n");
    lists.OpenFiles({Path("points.kml")});
    const QString shown = lists.ui.lblInput->text();
    EXPECT_TRUE(shown.startsWith("cannot read " + Path("points.kml") + ": not a KML file"))
        << shown.toStdString();
    EXPECT_FALSE(lists.ui.chkKeep->isChecked());
}

}  // namespace
