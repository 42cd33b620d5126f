// One sequence of presses in one window, as a new user makes them: what is typed, the zone,
// "North" and the button; then the fields, the sheet, the status line and the transcript
// each press leaves. Run by the English and the Russian window tests with the same numeric
// locale, so that the two transcripts agree line by line and only the status line speaks
// the window's language.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <map>
#include <vector>

#include "DefinitionLines.h"
#include "Proj4.h"
#include "WindowTesting.h"

namespace presses {

using F = TEditField;

// The WGS84 and SK-42 definition lines as QStrings for the transcript blocks; as non-inline
// namespace-scope consts in a header they have internal linkage, so each test file that includes
// this gets its own copy.
const QString kWGS84 = QString::fromStdString(kWGS84Line);
const QString kSK42 = QString::fromStdString(kSK42Line);

// The Gauss-Kruger definition line for the given zone, as the log writes it when a press passes
// through the plane.
inline QString GK(int zone) { return QString::fromStdString(GKLine(zone)); }

// Every transcript starts with this title line and a blank line. A press refused while its numbers
// are read leaves only the header, as the rows for "hello" and for an X of another zone show.
inline QStringList Header(const QString& title) {
    return {"########## " + title + " ##########", ""};
}
// One projection step as the log shows it: source definition, the ">+to" line, target definition,
// then a blank line.
inline QStringList Block(const QString& from, const QString& to) { return {from, ">+to", to, ""}; }
// Two values joined by "; " after a prefix, then a blank line; Pair("SK42: ", "55.75576349",
// "37.61917359") gives "SK42: 55.75576349; 37.61917359".
inline QStringList Pair(const QString& prefix, const QString& first, const QString& second) {
    return {prefix + first + "; " + second, ""};
}

// The transcripts of the three presses, and of a plane press refused after its
// definitions.
inline QStringList FromGK(const QString& x, const QString& y, int zone, const QString& skLat,
                          const QString& skLon, const QString& lat, const QString& lon) {
    // GK to SK-42, then SK-42 to WGS84. The plane numbers appear as typed, grouping and comma
    // included, while the results carry eight decimals.
    return Header("From Gauss-Kruger") + Pair("GK: ", x, y) + Block(GK(zone), kSK42) +
           Pair("SK42: ", skLat, skLon) + Block(kSK42, kWGS84) + Pair("WGS84: ", lat, lon);
}
// The same opening as FromGK, but it stops after the GK to SK-42 block with no SK42 pair: the
// definitions are logged before the result is refused.
inline QStringList RefusedFromGK(const QString& x, const QString& y, int zone) {
    return Header("From Gauss-Kruger") + Pair("GK: ", x, y) + Block(GK(zone), kSK42);
}
// Unlike FromGK, the plane result is logged as separate "X: " and "Y: " lines, not as a Pair, and
// the SK-42 to WGS84 step follows it.
inline QStringList FromSK42(const QString& skLat, const QString& skLon, int zone, const QString& x,
                            const QString& y, const QString& lat, const QString& lon) {
    return Header("From SK-42") + Pair("SK42: ", skLat, skLon) + Block(kSK42, GK(zone)) +
           QStringList{"X: " + x, "Y: " + y, ""} + Block(kSK42, kWGS84) + Pair("WGS84: ", lat, lon);
}
// Ends with the plane X and Y; no step leads back to WGS84.
inline QStringList FromWGS84(const QString& lat, const QString& lon, const QString& skLat,
                             const QString& skLon, int zone, const QString& x, const QString& y) {
    return Header("From WGS84") + Pair("WGS84: ", lat, lon) + Block(kWGS84, kSK42) +
           Pair("SK42: ", skLat, skLon) + Block(kSK42, GK(zone)) +
           QStringList{"X: " + x, "Y: " + y, ""};
}

// The values index the buttons array in ExpectPressTable, whose slot 0 is null, so btn1 is From
// WGS84, btn2 From Gauss-Kruger and btn3 From SK-42.
enum TButton { kFromWGS84 = 1, kFromGK = 2, kFromSK42 = 3 };

struct TPressRow {
    const char* what;
    // Only these fields are set before the press; every other field keeps what earlier rows left.
    // For example, "minutes and seconds marked" gets its longitude 37.62 from the row before it,
    // so the rows depend on their order.
    std::map<F, QString> typed;
    int zone;  // chosen before the press; 0 leaves the list as it is
    TButton button;
    std::map<F, QString> written;  // the fields the press changes; the others stay
    // The sheet label after the press. A refused press keeps the previous sheet, which is why the
    // refusals after Kaliningrad expect "N-34-41".
    QString sheet;
    // Empty for an accepted press, which clears the line; the Russian text is UTF-8 and is read
    // with fromUtf8 when compared.
    const char *status, *statusRu;
    // The whole log after the press, split on newlines, so each row expects only its own press in
    // the log; the final empty element comes from the trailing blank line.
    QStringList transcript;
};

// A no-break space for the grouped Y in the thousands row; the field keeps it, while the
// transcript for that row expects plain blanks.
const QString kNbsp = QString(QChar(0x00A0));

// The numbers of the accepted presses are those of sk42batch for the same points.
inline const std::vector<TPressRow>& PressRows() {
    // A function-local static, built once on the first call and then shared by every caller. The
    // first row relies on a fresh window and zone 7, and each later row builds on the fields, zone
    // and sheet the rows before it left.
    static const std::vector<TPressRow> rows = {
        {"Moscow in the plane, in a fresh window: the northern point",
         {{F::edtGKX, "7413305.51501299"}, {F::edtGKY, "6182341.75658217"}},
         7,
         kFromGK,
         {{F::edtsk42Lat, "55.75576349"},
          {F::edtsk42Lon, "37.61917359"},
          {F::edtLat, "55.75580000"},
          {F::edtLon, "37.61730000"}},
         "N-37-4",
         "",
         "",
         FromGK("7413305.51501299", "6182341.75658217", 7, "55.75576349", "37.61917359",
                "55.75580000", "37.61730000")},
        {"Kaliningrad in the plane after Moscow: its own sheet",
         {{F::edtGKX, "4464549.42037900"}, {F::edtGKY, "6065192.48176360"}},
         4,
         kFromGK,
         {{F::edtsk42Lat, "54.71000000"},
          {F::edtsk42Lon, "20.45000000"},
          {F::edtLat, "54.70970978"},
          {F::edtLon, "20.44799683"}},
         "N-34-41",
         "",
         "",
         FromGK("4464549.42037900", "6065192.48176360", 4, "54.71000000", "20.45000000",
                "54.70970978", "20.44799683")},
        {"X and Y swapped",
         {{F::edtGKX, "6182341.76"}, {F::edtGKY, "7413305.52"}},
         6,
         kFromGK,
         {},
         "N-34-41",
         "More than 4 degrees from the central meridian of zone 6: are X and Y swapped?",
         "Дальше 4° от осевого меридиана зоны 6: не перепутаны ли X и Y?",
         RefusedFromGK("6182341.76", "7413305.52", 6)},
        {"plane numbers that do not map back to themselves",
         {{F::edtGKX, "7500000"}, {F::edtGKY, "1e10"}},
         7,
         kFromGK,
         {},
         "N-34-41",
         "Not a point of zone 7: the result does not map back to X and Y",
         "Не точка зоны 7: результат не переводится обратно в X и Y",
         RefusedFromGK("7500000", "1e10", 7)},
        {"a northing south of the equator with North ticked",
         {{F::edtGKX, "7500000"}, {F::edtGKY, "-10001000"}},
         7,
         kFromGK,
         {},
         "N-34-41",
         "Y is south of the equator, but North is ticked",
         "Y южнее экватора, а «Север» отмечен",
         RefusedFromGK("7500000", "-10001000", 7)},
        {"an easting without zone digits is read in the chosen zone",
         {{F::edtGKX, "413305.52"}, {F::edtGKY, "6182341.76"}},
         7,
         kFromGK,
         {{F::edtGKX, "7413305.52000000"},
          {F::edtsk42Lat, "55.75576352"},
          {F::edtsk42Lon, "37.61917367"},
          {F::edtLat, "55.75580003"},
          {F::edtLon, "37.61730008"}},
         "N-37-4",
         "",
         "",
         FromGK("7413305.52000000", "6182341.76", 7, "55.75576352", "37.61917367", "55.75580003",
                "37.61730008")},
        {"an X with the digits of another zone",
         {{F::edtGKX, "7413305.52"}},
         11,
         kFromGK,
         {},
         "N-37-4",
         "X is in zone 7, not zone 11",
         "X относится к зоне 7, а не к зоне 11",
         Header("From Gauss-Kruger")},
        {"plane numbers grouped by thousands",
         {{F::edtGKX, "7 413 305,51501299"},
          {F::edtGKY, "6" + kNbsp + "182" + kNbsp + "341,75658217"}},
         7,
         kFromGK,
         {{F::edtsk42Lat, "55.75576349"},
          {F::edtsk42Lon, "37.61917359"},
          {F::edtLat, "55.75580000"},
          {F::edtLon, "37.61730000"}},
         "N-37-4",
         "",
         "",
         // The log's plain text shows a no-break space as a blank.
         FromGK("7 413 305,51501299", "6 182 341,75658217", 7, "55.75576349", "37.61917359",
                "55.75580000", "37.61730000")},
        {"a minute mark: 30' is half a degree",
         {{F::edtsk42Lat, "30'"}, {F::edtsk42Lon, "37.62"}},
         0,
         kFromSK42,
         {{F::edtGKX, "7346367.35921231"},
          {F::edtGKY, "55304.28940413"},
          {F::edtLat, "0.49919661"},
          {F::edtLon, "37.61909088"}},
         "A-37-124",
         "",
         "",
         FromSK42("30'", "37.62", 7, "7346367.35921231", "55304.28940413", "0.49919661",
                  "37.61909088")},
        {"minutes and seconds marked",
         {{F::edtsk42Lat, "45'21\""}},
         0,
         kFromSK42,
         {{F::edtGKX, "7346374.82986980"},
          {F::edtGKY, "83601.67660394"},
          {F::edtLat, "0.75503291"},
          {F::edtLon, "37.61909056"}},
         "A-37-112",
         "",
         "",
         FromSK42("45'21\"", "37.62", 7, "7346374.82986980", "83601.67660394", "0.75503291",
                  "37.61909056")},
        {"degrees and seconds: the seconds marked",
         {{F::edtsk42Lat, "55°21″"}},
         0,
         kFromSK42,
         {{F::edtGKX, "7411702.36374587"},
          {F::edtGKY, "6098857.76619511"},
          {F::edtLat, "55.00585776"},
          {F::edtLon, "37.61816657"}},
         "N-37-28",
         "",
         "",
         FromSK42("55°21″", "37.62", 7, "7411702.36374587", "6098857.76619511", "55.00585776",
                  "37.61816657")},
        {"a sheet corner typed in minutes lies on the sheet to its north",
         {{F::edtsk42Lat, "55 40"}, {F::edtsk42Lon, "37 45"}},
         0,
         kFromSK42,
         {{F::edtGKX, "7421340.06264786"},
          {F::edtGKY, "6172266.81098859"},
          {F::edtLat, "55.66670402"},
          {F::edtLon, "37.74813347"}},
         "N-37-4",
         "",
         "",
         FromSK42("55 40", "37 45", 7, "7421340.06264786", "6172266.81098859", "55.66670402",
                  "37.74813347")},
        {"a bare exponent marker is an east word, no latitude",
         {{F::edtsk42Lat, "37.6173E"}},
         0,
         kFromSK42,
         {},
         "N-37-4",
         "Latitude: east or west in a latitude",
         "Широта: восток или запад в широте",
         Header("From SK-42")},
        {"units that do not descend",
         {{F::edtsk42Lat, "55 45 30'"}},
         0,
         kFromSK42,
         {},
         "N-37-4",
         "Latitude: minutes after minutes",
         "Широта: минуты после минут",
         Header("From SK-42")},
        {"a good press clears the status line",
         {{F::edtLat, "55.75"}, {F::edtLon, "37.62"}},
         0,
         kFromWGS84,
         {{F::edtsk42Lat, "55.74996354"},
          {F::edtsk42Lon, "37.62187323"},
          {F::edtGKX, "7413462.15787252"},
          {F::edtGKY, "6181692.68887350"}},
         "N-37-4",
         "",
         "",
         FromWGS84("55.75", "37.62", "55.74996354", "37.62187323", 7, "7413462.15787252",
                   "6181692.68887350")},
        {"a word in a latitude after a good press",
         {{F::edtLat, "hello"}},
         0,
         kFromWGS84,
         {},
         "N-37-4",
         "Latitude: no digit",
         "Широта: нет ни одной цифры",
         Header("From WGS84")},
        {"a latitude beyond 90",
         {{F::edtsk42Lat, "95"}, {F::edtsk42Lon, "37.62"}},
         0,
         kFromSK42,
         {},
         "N-37-4",
         "Latitude: 95 degrees > 90",
         "Широта: 95° > 90°",
         Header("From SK-42")},
    };
    return rows;
}

// Every press of the table in turn, in one window in its first state.
inline void ExpectPressTable(TfrmMain& window, bool russian) {
    // Maps each table field to its line edit. The map is ordered by the enum, so the checks after
    // each press run over the fields in that order.
    const std::map<F, QLineEdit*> edits = {
        {F::edtLat, window.ui.edtLat},         {F::edtLon, window.ui.edtLon},
        {F::edtsk42Lat, window.ui.edtsk42Lat}, {F::edtsk42Lon, window.ui.edtsk42Lon},
        {F::edtGKX, window.ui.edtGKX},         {F::edtGKY, window.ui.edtGKY}};
    // Slot 0 is never used, so a TButton value picks its button directly.
    QPushButton* buttons[] = {nullptr, window.ui.btn1, window.ui.btn2, window.ui.btn3};
    for (const TPressRow& row : PressRows()) {
        SCOPED_TRACE(row.what);
        // Typing is done with setText before the zone and the click; fields not named in the row
        // keep their text.
        for (const auto& [field, text] : row.typed) edits.at(field)->setText(text);
        // Zone 0 leaves the combo box as the previous row set it; otherwise ZoneListIndex turns
        // the zone number into the list position.
        if (row.zone) window.ui.cbbZone->setCurrentIndex(ZoneListIndex(row.zone));
        std::map<F, QString> expected;
        // Every field is expected to keep its current text unless the row lists it as written. So
        // a typed field that the press rewrites, like X "413305.52" becoming "7413305.52000000",
        // is checked against the new text, and a typed field it leaves, like Y, against what was
        // typed.
        for (const auto& [field, edit] : edits) expected[field] = edit->text();
        for (const auto& [field, text] : row.written) expected[field] = text;
        // The test expects the press to have finished when mouseClick returns: fields, sheet,
        // status and log are checked right after it with no waiting.
        QTest::mouseClick(buttons[row.button], Qt::LeftButton);
        for (const auto& [field, edit] : edits)
            EXPECT_EQ(edit->text(), expected[field]) << edit->objectName().toStdString();
        EXPECT_EQ(window.ui.lblSheet->text(), row.sheet);
        // The same row serves both window languages; only this check picks the text by the russian
        // flag.
        EXPECT_EQ(window.ui.lblStatus->text(),
                  QString::fromUtf8(russian ? row.statusRu : row.status));
        // The log is compared whole, line by line, against the row's transcript.
        EXPECT_EQ(window.ui.mmoLog->toPlainText().split('\n'), row.transcript);
    }
}

}  // namespace presses
