// The lists-and-files window under a Russian desktop, whose process runs in the decimal
// comma locale: a workbook it saves holds numbers, as sk42batch's does, for the programs
// that read workbooks (openpyxl, LibreOffice), and so does every other format it saves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <clocale>

#include "BatchProcess.h"
#include "frm_Lists.h"

// The workbook and the layers are read by the host's own clients (openpyxl, LibreOffice,
// GDAL), which a Windows build under Wine cannot start; the C library's locale that the
// fault came from is set by Qt only outside Windows.
#ifndef _WIN32
namespace {

// Every sheet's rows as openpyxl reads them: each cell's Python type and value.
constexpr const char* kOpenpyxlRows = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
for sheet in book.worksheets:
    for row in sheet.iter_rows(values_only=True):
        print(";".join(type(v).__name__ + ":" + repr(v) for v in row))
)";

// The program's output; locale: its LC_ALL, or the test's own when empty.
QByteArray Output(const QString& program, const QStringList& arguments,
                  const QString& locale = {}) {
    QProcess process;
    if (!locale.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", locale);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(180000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not there)");
}

const QStringList kChoices = {"--from",   "wgs84",     "--delimiter", ";",
                              "--header", "--columns", "2,3",         "--keep"};

class RussianListsWindow : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the process is not in ru_RU";
        ASSERT_TRUE(folder.isValid());
        QFile input(Points());
        ASSERT_TRUE(input.open(QIODevice::WriteOnly));
        input.write("name;lat;lon\nA;55.75;37.62\nB;56.2;44.1\n");
        input.close();
        lists.show();
        lists.OpenFiles({Points()});
    }
    QString Points() const { return folder.filePath("points.csv"); }
    void Save(const QString& path) {
        QSignalSpy finished(&lists, &TfrmLists::RunFinished);
        ASSERT_TRUE(lists.SaveAs(path)) << lists.ui.lblStatus->text().toStdString();
        ASSERT_TRUE(finished.wait(60000));
    }

    QTemporaryDir folder;
    TfrmLists lists;
};

TEST_F(RussianListsWindow, ItsFirstWorkbookHoldsSk42batchsNumbers) {
    const QString saved = folder.filePath("window.xlsx"), batch = folder.filePath("batch.xlsx");
    Save(saved);
    BatchOutput(kChoices + QStringList{"--format", "xlsx", "-o", batch, Points()});

    const QByteArray rows = Output(PYTHON_PATH, {"-c", kOpenpyxlRows, saved});
    EXPECT_TRUE(rows.contains("float:55.75")) << rows.toStdString();
    EXPECT_EQ(rows, Output(PYTHON_PATH, {"-c", kOpenpyxlRows, batch}));

    // LibreOffice's own reading, as CSV with decimal points: the window's workbook gives
    // the same text.
    const QString out = folder.filePath("csv");
    Output("soffice",
           {"-env:UserInstallation=file://" + folder.filePath("profile"), "--headless",
            "--convert-to", "csv", "--outdir", out, saved, batch},
           "C.UTF-8");
    const QByteArray office = Contents(out + "/window.csv");
    EXPECT_TRUE(office.contains("55.75")) << office.toStdString();
    EXPECT_EQ(office, Contents(out + "/batch.csv"));
}

// What GDAL reads from a file: every layer's features.
QByteArray GdalFeatures(const QString& path) {
    return Output("ogrinfo", {"-ro", "-al", "-q", path});
}

// Every other format saved by the Russian window: its bytes (our own writers) or its
// features as GDAL reads them (GDAL's), as sk42batch's.
TEST_F(RussianListsWindow, EveryFormatHoldsSk42batchsNumbers) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("window"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("batch"));
    for (const char* format : {"csv", "gpx", "kml", "geojson"}) {
        SCOPED_TRACE(format);
        const QString name = QString("out.") + format;
        Save(folder.filePath("window/" + name));
        BatchOutput(kChoices + QStringList{"--format", format, "-o",
                                           folder.filePath("batch/" + name), Points()});
        EXPECT_EQ(Contents(folder.filePath("window/" + name)),
                  Contents(folder.filePath("batch/" + name)));
    }
    for (const char* format : {"ods", "gpkg", "shp", "tab", "mif"}) {
        SCOPED_TRACE(format);
        const QString name = QString("out.") + format;
        Save(folder.filePath("window/" + name));
        BatchOutput(kChoices + QStringList{"--format", format, "-o",
                                           folder.filePath("batch/" + name), Points()});
        const QByteArray features = GdalFeatures(folder.filePath("window/" + name));
        EXPECT_TRUE(features.contains("OGRFeature")) << features.toStdString();
        EXPECT_EQ(features, GdalFeatures(folder.filePath("batch/" + name)));
    }
}

}  // namespace
#endif
