// The window's transcripts as they were recorded: a table of press sequences, each run in a
// window of its own, and after every press the log, the status line, the six fields, the
// zone, "North" and the sheet written down as text, and compared press by press with a
// file recorded earlier. With SK42_GOLDEN_RECORD=1 in the environment the file is written
// anew from this build instead (look at `git diff` before committing).
#pragma once

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <map>
#include <utility>
#include <vector>

#include "Proj4.h"
#include "WindowTesting.h"

namespace golden {

using F = TEditField;

enum TButton { kFromWGS84, kFromSystem, kFromGK };  // btn1, btn3, btn2
constexpr int kLeave = -1;                          // a choice the press leaves as it is
constexpr int kNoZone = -2;                         // the zone list with nothing chosen

struct TPress {
    std::vector<std::pair<F, QString>> typed;
    TButton button;
    int zone = kLeave;                       // a zone number chosen before the press
    int north = kLeave, autoClear = kLeave;  // 1 ticked, 0 not
    int system = kLeave, width = kLeave;     // positions in the system and zone-width lists
};

struct TCase {
    QString name;
    std::vector<TPress> presses;
};

inline const char* const kSystemNames[] = {"SK-42", "SK-95", "GSK-2011"};
inline const char* const kWidthNames[] = {"6", "3"};

// A point typed into the WGS84 fields, then converted back from the plane and from the
// chosen system as the first press wrote them.
inline std::vector<TPress> RoundTrip(const QString& lat, const QString& lon) {
    return {{{{F::edtLat, lat}, {F::edtLon, lon}}, kFromWGS84}, {{}, kFromGK}, {{}, kFromSystem}};
}

// In every system and zone width: points of both hemispheres east and west, through all
// three buttons, and geodetic points of the system on zone borders, the equator and the
// antimeridian.
inline std::vector<TCase> TourCases() {
    std::vector<TCase> cases;
    for (int system = 0; system < 3; ++system)
        for (int width = 0; width < 2; ++width) {
            std::vector<TPress> presses;
            const std::pair<const char*, const char*> wgs84Points[] = {{"55.75", "37.62"},
                                                                       {"-33.868819", "151.209295"},
                                                                       {"-22.9", "-43.2"},
                                                                       {"40.7", "-74"}};
            for (const auto& [lat, lon] : wgs84Points)
                for (TPress& press : RoundTrip(lat, lon)) presses.push_back(press);
            const std::pair<const char*, const char*> systemPoints[] = {
                {"55.75", "36"}, {"55.75", "40.5"},   {"55.75", "42"}, {"0", "37.62"},
                {"-60", "-180"}, {"71.99", "179.99"}, {"89.9", "10"}};
            for (const auto& [lat, lon] : systemPoints)
                presses.push_back({{{F::edtsk42Lat, lat}, {F::edtsk42Lon, lon}}, kFromSystem});
            presses.front().autoClear = 1;
            presses.front().system = system;
            presses.front().width = width;
            cases.push_back({QString("tour of %1 in %2-degree zones")
                                 .arg(kSystemNames[system], kWidthNames[width]),
                             presses});
        }
    return cases;
}

// One press of the geodetic fields per text, the other field a good longitude or latitude.
inline TCase AngleCase(const QString& name, int system, int width, TButton button,
                       const std::vector<std::pair<QString, QString>>& texts) {
    const F lat = button == kFromWGS84 ? F::edtLat : F::edtsk42Lat;
    const F lon = button == kFromWGS84 ? F::edtLon : F::edtsk42Lon;
    TCase c{name, {}};
    for (const auto& [latText, lonText] : texts)
        c.presses.push_back({{{lat, latText}, {lon, lonText}}, button});
    c.presses.front().autoClear = 1;
    c.presses.front().system = system;
    c.presses.front().width = width;
    return c;
}

inline std::vector<TCase> Cases() {
    std::vector<TCase> cases = TourCases();
    // Texts that are read, in the ways people type angles.
    const std::vector<std::pair<QString, QString>> typedForms = {
        {"55 45 00N", "37 37 12E"}, {"55°45'00''N", "37°37'12''E"},
        {"с 55 45", "в 37 37 12"},  {"N55.75", "E37.62"},
        {"55,75", "37,62"},         {"33 52 07.7S", "151 12 33.5"},
        {"-33 52 07.7", "W 43 12"}, {"30'", "37.62"},
        {"45'21\"", "37.62"},       {"55°21″", "37.62"},
        {"55 40", "37 45"},         {" 55.75 ", "\t37.62"},
    };
    cases.push_back(AngleCase("typed forms from WGS84", 0, 0, kFromWGS84, typedForms));
    cases.push_back(
        AngleCase("typed forms from SK-95 in 3-degree zones", 1, 1, kFromSystem, typedForms));
    // One text per reason an angle is refused.
    const std::vector<std::pair<QString, QString>> badAngles = {
        {"", "37.62"},
        {"hello", "37.62"},
        {"55 xyz", "37.62"},
        {"37.6173E", "55.75"},
        {"55.75", "37N"},
        {"N55S", "37.62"},
        {"55 -45", "37.62"},
        {"55 45 30 10", "37.62"},
        {"55.5 30", "37.62"},
        {"1e400", "37.62"},
        {"55..5", "37.62"},
        {"95", "37.62"},
        {"55.75", "181"},
        {"55 61", "37.62"},
        {"55 45 61", "37.62"},
        {"90 30", "37.62"},
        {"55 45' 30'", "37.62"},
        {"55 30\" 45'", "37.62"},
        {"55 30\" 20\"", "37.62"},
        {"20\" 10", "37.62"},
        {"55.75", ""},
    };
    cases.push_back(AngleCase("refused angles from WGS84", 0, 0, kFromWGS84, badAngles));
    cases.push_back(AngleCase("refused angles from SK-42", 0, 0, kFromSystem, badAngles));
    cases.push_back(
        AngleCase("refused angles from GSK-2011 in 3-degree zones", 2, 1, kFromSystem, badAngles));

    // The plane, in the window's SK-42 and in GSK-2011's 3-degree zones.
    const auto plane = [](const QString& x, const QString& y, int zone, int north = kLeave) {
        return TPress{.typed = {{F::edtGKX, x}, {F::edtGKY, y}},
                      .button = kFromGK,
                      .zone = zone,
                      .north = north};
    };
    std::vector<TPress> sk42Plane = {
        plane("7413305.51501299", "6182341.75658217", 7, 1),
        plane("413305.52", "6182341.76", 7),
        plane("7413305.52", "6182341.76", 11),
        plane("61412345.5", "6182341.76", 7),
        plane("6182341.76", "7413305.52", 6),
        plane("7500000", "1e10", 7),
        plane("7413305.52", "6182341.76", kNoZone),
        plane("abc", "6182341.76", 7),
        plane("7413305.52", "", 7),
        plane("7 413 305,51501299", "6\u00A0182\u00A0341,75658217", 7),
        plane("26334160.95613479", "6249486.91666937", 26, 0),
        plane("26334160.95613479", "6249486.91666937", 26, 1),
        plane("1e400", "6182341.76", 7),
        plane("7311762.78152178", "6184907.92572269", 7, 1),
        plane("8311755.65072871", "6184896.70624394", 8),
    };
    sk42Plane.front().autoClear = 1;
    sk42Plane.front().system = 0;
    sk42Plane.front().width = 0;
    cases.push_back({"the SK-42 plane: accepted and refused", sk42Plane});
    std::vector<TPress> gskPlane = {
        plane("13163345.89160542", "6181590.18971596", 13, 1),
        plane("163345.89160542", "6181590.18971596", 13),
        plane("13163345.89160542", "6181590.18971596", 14),
        plane("7413305.52", "6182341.76", 7),
        plane("6181590.19", "13163345.89", 13),
        plane("121500000", "1", 13),
        plane("13163345.89", "6181590.19", kNoZone),
        plane("95334516.11773151", "4507738.56999680", 95),
        plane("50361895.13116809", "6250231.48098035", 50, 0),
    };
    gskPlane.front().autoClear = 1;
    gskPlane.front().system = 2;
    gskPlane.front().width = 1;
    cases.push_back({"the GSK-2011 plane in 3-degree zones: accepted and refused", gskPlane});

    // Without "Auto clear log" the transcripts follow one another, also across a change of
    // system and width; ticking the box again starts a new log with the next press.
    cases.push_back(
        {"a log kept across presses and systems",
         {{.typed = {{F::edtLat, "55.75"}, {F::edtLon, "37.62"}},
           .button = kFromWGS84,
           .autoClear = 0,
           .system = 0,
           .width = 0},
          {.typed = {{F::edtLat, "hello"}}, .button = kFromWGS84},
          {.typed = {{F::edtsk42Lat, "55.75"}, {F::edtsk42Lon, "37.62"}}, .button = kFromSystem},
          {.typed = {}, .button = kFromGK},
          {.typed = {{F::edtGKX, "7413305.52"}}, .button = kFromGK, .zone = 11},
          {.typed = {{F::edtLat, "-33.868819"}, {F::edtLon, "151.209295"}},
           .button = kFromWGS84,
           .system = 1,
           .width = 1},
          {.typed = {}, .button = kFromGK},
          {.typed = {{F::edtsk42Lat, "95"}}, .button = kFromSystem, .system = 2},
          {.typed = {{F::edtsk42Lat, "55.75"}}, .button = kFromSystem, .width = 0},
          {.typed = {}, .button = kFromWGS84, .autoClear = 1}}});
    return cases;
}

// Closes every message box that opens while it lives, with OK, and keeps its text.
class TErrorBoxAnswerer {
  public:
    TErrorBoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts_ << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(10);
    }
    const QStringList& Texts() const { return texts_; }

  private:
    QTimer timer_;
    QStringList texts_;
};

inline QString Quoted(const QString& text) { return '"' + text + '"'; }

inline QLineEdit* Edit(const TfrmMain& window, F field) {
    const std::map<F, QLineEdit*> edits = {
        {F::edtLat, window.ui.edtLat},         {F::edtLon, window.ui.edtLon},
        {F::edtsk42Lat, window.ui.edtsk42Lat}, {F::edtsk42Lon, window.ui.edtsk42Lon},
        {F::edtGKX, window.ui.edtGKX},         {F::edtGKY, window.ui.edtGKY}};
    return edits.at(field);
}

// What the window shows after a press.
inline QString WindowState(const TfrmMain& window) {
    QString text;
    for (F field : {F::edtLat, F::edtLon, F::edtsk42Lat, F::edtsk42Lon, F::edtGKX, F::edtGKY}) {
        const QLineEdit* edit = Edit(window, field);
        text += QString("%1 %2\n").arg(edit->objectName(), -11).arg(Quoted(edit->text()));
    }
    text += QString("zone        index %1 %2\n")
                .arg(window.ui.cbbZone->currentIndex())
                .arg(Quoted(window.ui.cbbZone->currentText()));
    text += QString("chkIsNorth  %1\n")
                .arg(window.ui.chkIsNorth->isChecked() ? "ticked" : "not ticked");
    text += "lblSheet    " + Quoted(window.ui.lblSheet->text()) + "\n";
    text += "lblStatus   " + Quoted(window.ui.lblStatus->text()) + "\n";
    const QString log = window.ui.mmoLog->toPlainText();
    const QStringList lines = log.isEmpty() ? QStringList() : log.split('\n');
    text += QString("mmoLog      %1 lines\n").arg(lines.size());
    for (const QString& line : lines) text += "  | " + line + "\n";
    return text;
}

inline QString Chosen(const TPress& press, const TfrmMain& window) {
    QStringList chosen;
    if (press.system != kLeave) chosen << "system " + window.ui.cbbSystem->currentText();
    if (press.width != kLeave) chosen << "zone width " + window.ui.cbbZoneWidth->currentText();
    if (press.autoClear != kLeave)
        chosen << QString("auto clear %1").arg(press.autoClear ? "ticked" : "not ticked");
    if (press.zone == kNoZone) chosen << "no zone";
    if (press.zone > 0) chosen << QString("zone %1").arg(press.zone);
    if (press.north != kLeave)
        chosen << QString("north %1").arg(press.north ? "ticked" : "not ticked");
    for (const auto& [field, text] : press.typed)
        chosen << QString("%1 %2").arg(Edit(window, field)->objectName(), Quoted(text));
    return chosen.join(", ");
}

// Runs one case in a window of its own and writes down what every press left.
inline QString RunCase(const TCase& c) {
    TfrmMain window;
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QPushButton* const buttons[] = {window.ui.btn1, window.ui.btn3, window.ui.btn2};
    QString text = "==== " + c.name + "\n";
    int number = 0;
    for (const TPress& press : c.presses) {
        if (press.system != kLeave) window.ui.cbbSystem->setCurrentIndex(press.system);
        if (press.width != kLeave) window.ui.cbbZoneWidth->setCurrentIndex(press.width);
        if (press.autoClear != kLeave) window.ui.chkAutoClearLog->setChecked(press.autoClear);
        if (press.zone == kNoZone) window.ui.cbbZone->setCurrentIndex(-1);
        if (press.zone > 0) window.ui.cbbZone->setCurrentIndex(ZoneListIndex(press.zone));
        if (press.north != kLeave) window.ui.chkIsNorth->setChecked(press.north);
        for (const auto& [field, typed] : press.typed) Edit(window, field)->setText(typed);
        QPushButton* button = buttons[press.button];
        text += QString("---- press %1: %2 %3")
                    .arg(++number)
                    .arg(button->objectName(), Quoted(button->text()));
        const QString chosen = Chosen(press, window);
        text += (chosen.isEmpty() ? QString() : "; " + chosen) + "\n";
        TErrorBoxAnswerer answerer;
        QTest::mouseClick(button, Qt::LeftButton);
        for (const QString& box : answerer.Texts()) text += "error box   " + Quoted(box) + "\n";
        text += WindowState(window);
    }
    return text;
}

// The cases of a recorded file, by name, each as its presses' texts.
inline std::map<QString, QStringList> RecordedCases(const QString& file) {
    std::map<QString, QStringList> cases;
    QString name;
    for (const QString& line : file.split('\n')) {
        // Blank lines only separate the cases.
        if (line.isEmpty()) continue;
        if (line.startsWith("==== ")) name = line.mid(5);
        if (name.isEmpty()) continue;
        if (line.startsWith("==== ") || line.startsWith("---- ")) cases[name].append(QString());
        cases[name].back() += line + "\n";
    }
    return cases;
}

// Runs every case and compares it with the file's, or rewrites the file when recording;
// language names the window's language in the file's heading.
inline void ExpectTranscriptsAsRecorded(const QString& path, const QString& language) {
    const QString heading = "# The " + language +
                            " window's transcripts (tests/app/GoldenTranscripts.h).\n"
                            "# Rewritten by the window tests with SK42_GOLDEN_RECORD=1.\n";
    std::vector<std::pair<QString, QString>> actual;
    for (const TCase& c : Cases()) actual.emplace_back(c.name, RunCase(c));
    if (qEnvironmentVariable("SK42_GOLDEN_RECORD") == "1") {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(heading.toUtf8());
        for (const auto& [name, text] : actual) out.write(("\n" + text).toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString file = QString::fromUtf8(in.readAll());
    EXPECT_TRUE(file.startsWith(heading))
        << "recorded for another language: " << path.toStdString();
    std::map<QString, QStringList> recorded = RecordedCases(file);
    for (const auto& [name, text] : actual) {
        SCOPED_TRACE(name.toStdString());
        // Press by press, so that a difference shows only the press that differs.
        const QStringList presses = RecordedCases(text)[name], expected = recorded[name];
        EXPECT_EQ(presses.size(), expected.size()) << "presses run and recorded";
        for (qsizetype press = 0; press < std::min(presses.size(), expected.size()); ++press)
            EXPECT_EQ(presses[press].toStdString(), expected[press].toStdString());
        recorded.erase(name);
    }
    for (const auto& [name, text] : recorded)
        ADD_FAILURE() << "recorded case no longer run: " << name.toStdString();
}

}  // namespace golden
