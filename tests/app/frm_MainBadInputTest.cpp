// Odd and hostile input in the window: every byte alone and inside a number in every
// field, NUL characters, a pasted megabyte, and a storm of random edits and presses.
// After every press the log holds only whole sections and every field the press wrote
// reads back as a number.
#include <QClipboard>
#include <QRegularExpression>
#include <random>

#include "Cp1251.h"
#include "WindowTesting.h"
#include "u_CoordFromStr.h"

namespace {

// Only a whole header line for one of the three sources matches, so a header with extra text
// around it fails the transcript check.
bool IsHeader(const QString& line) {
    static const QRegularExpression header(
        "^########## From (WGS84|SK-42|Gauss-Kruger) ##########$");
    return header.match(line).hasMatch();
}

// Whether lines[from...] is one or more whole sections of the transcript.
bool WholeSections(const QStringList& lines, qsizetype from) {
    qsizetype i = from;
    // An empty tail fails, so each checked press must have written at least one section.
    if (i >= lines.size()) return false;
    // Past the end, `at` gives "\x01", which is neither blank, nor a header, nor any known prefix,
    // so a section cut short fails its pattern instead of reading out of range.
    auto at = [&](qsizetype k) { return k < lines.size() ? lines[k] : QString("\x01"); };
    while (i < lines.size()) {
        // Each section opens with a header and then a blank line.
        if (!IsHeader(at(i)) || !at(i + 1).isEmpty()) return false;
        for (i += 2; i < lines.size() && !IsHeader(at(i));) {
            const QString line = at(i);
            // A point line has its source prefix, a "; " between its two values, and a blank line
            // after it.
            if ((line.startsWith("WGS84: ") || line.startsWith("SK42: ") ||
                 line.startsWith("GK: ")) &&
                line.contains("; ") && at(i + 1).isEmpty()) {
                i += 2;
            } else if (line.startsWith(">+proj=") && at(i + 1) == ">+to" &&
                       at(i + 2).startsWith(">+proj=") && at(i + 3).isEmpty()) {
                i += 4;
            } else if (line.startsWith("X: ") && at(i + 1).startsWith("Y: ") &&
                       at(i + 2).isEmpty()) {
                i += 3;
            } else {
                return false;
            }
        }
    }
    return true;
}

class BadInput : public ShownWindow {
  protected:
    // Index order is WGS84 latitude and longitude (0, 1), SK-42 (2, 3), then GK X and Y (4, 5); i
    // must be 0 to 5.
    QLineEdit* Fields(int i) const {
        QLineEdit* fields[] = {window.ui.edtLat,     window.ui.edtLon, window.ui.edtsk42Lat,
                               window.ui.edtsk42Lon, window.ui.edtGKX, window.ui.edtGKY};
        return fields[i];
    }
    // Maps a field to the button that reads it: fields 0 and 1 to btn1, 2 and 3 to btn3, 4 and 5
    // to btn2, so field 3 presses btn3.
    QPushButton* ButtonOf(int field) const {
        return field < 2 ? window.ui.btn1 : field < 4 ? window.ui.btn3 : window.ui.btn2;
    }

    // Presses a button, answering any error box, and checks what the press left.
    void PressAndCheck(QPushButton* button) {
        QStringList before = LogLines();
        if (window.ui.mmoLog->toPlainText().isEmpty()) before.clear();
        QString texts[6];
        for (int i = 0; i < 6; ++i) texts[i] = Fields(i)->text();
        PressAndAnswerErrorBox([&] { QTest::mouseClick(button, Qt::LeftButton); });
        ++presses_;

        const QStringList after = LogLines();
        const bool appended = !window.ui.chkAutoClearLog->isChecked();
        qsizetype from = 0;
        if (appended) {
            ASSERT_GE(after.size(), before.size());
            ASSERT_EQ(after.mid(0, before.size()), before) << "earlier lines changed";
            from = before.size();
        }
        ASSERT_TRUE(WholeSections(after, from)) << after.join('\n').left(2000).toStdString();
        // A written value is an optional minus, digits, a point or comma, and exactly eight
        // decimals, e.g. "-33.50000000".
        static const QRegularExpression written("^-?[0-9]+[.,][0-9]{8}$");
        for (int i = 0; i < 6; ++i) {
            const QString text = Fields(i)->text();
            // A field the press left alone may still hold the bad input, so only changed fields
            // are checked.
            if (text == texts[i]) continue;
            ASSERT_TRUE(written.match(text).hasMatch()) << text.toStdString();
            double value;
            // A written value must also read back through the window's own parser after conversion
            // to CP1251.
            ASSERT_TRUE(TryStrToFloatAuto(Cp1251FromUtf16(text.toStdU16String()), value))
                << text.toStdString();
        }
        // Clearing past 4000 lines keeps later snapshots small; the next press then starts from an
        // empty log.
        if (after.size() > 4000) window.ui.mmoLog->clear();
    }

    int presses_ = 0;
};

TEST_F(BadInput, EveryCharacterAloneAndInsideANumberInEveryField) {
    for (int field = 0; field < 6; ++field) {
        // 256 codes times three texts times six fields gives 4608 presses.
        for (int code = 0; code <= 0xFF; ++code) {
            const QChar c(code);
            for (const QString& text :
                 {QString(c), "55" + QString(c) + ".75", "7412345" + QString(c) + "5"}) {
                Fields(field)->setText(text);
                PressAndCheck(ButtonOf(field));
                // An ASSERT in PressAndCheck only leaves the helper, so the loop stops here after
                // the first fatal failure.
                if (HasFatalFailure()) return;
            }
        }
        Fields(field)->clear();
    }
    RecordProperty("presses", presses_);
}

TEST_F(BadInput, NulCharactersInsideFields) {
    // NUL in the middle, alone, and at the end.
    const QString texts[] = {QString("55") + QChar(0) + ".75", QString(QChar(0)),
                             QString("37.62") + QChar(0)};
    for (int field = 0; field < 6; ++field) {
        for (const QString& text : texts) {
            Fields(field)->setText(text);
            PressAndCheck(ButtonOf(field));
        }
        Fields(field)->clear();
    }
}

TEST_F(BadInput, PastedLineBreaksBecomeBlanksSoTheLogKeepsOneLinePerPoint) {
    // Each break becomes one blank: "\r\n", "\n" and U+2029 give the single space and the two
    // trailing spaces expected below.
    QGuiApplication::clipboard()->setText("55 45\r\n30 N\n\u2029");
    window.ui.edtLat->setFocus();
    window.ui.edtLat->paste();
    EXPECT_EQ(window.ui.edtLat->text(), "55 45 30 N  ");
    window.ui.edtLon->setText("37.62");
    PressAndCheck(window.ui.btn1);
    // Value 2 is the point line, after the header and its blank.
    EXPECT_EQ(LogLines().value(2), "WGS84: 55 45 30 N  ; 37.62");
}

TEST_F(BadInput, PastedMegabyteInEachField) {
    QString page;
    const QString pieces[] = {"55\u00B045'30\" N ", "-",        ",", "  ", "text ",
                              "\u0441. \u0448. ",   "1,234.5 ", "e"};
    // The fixed seed makes the page the same on each run; it grows to at least 1 << 20 = 1048576
    // characters.
    std::mt19937 random(7);
    while (page.size() < (1 << 20)) page += pieces[random() % std::size(pieces)];
    window.ui.chkAutoClearLog->setChecked(true);
    for (int field = 0; field < 6; ++field) {
        Fields(field)->setFocus();
        QGuiApplication::clipboard()->setText(page);
        Fields(field)->selectAll();
        Fields(field)->paste();
        // The field must take the whole paste, with no length cut.
        ASSERT_EQ(Fields(field)->text().size(), page.size());
        PressAndCheck(ButtonOf(field));
        Fields(field)->clear();
    }
}

// Random texts: good and bad numbers and angles, marks, Cyrillic, any character.
QString RandomText(std::mt19937& random) {
    static const QString pieces[] = {
        "55.75",  "37,62",  "-33.5",  "7412345.5", "6182345.25", " ",      "  ",     "N",
        "s",      "E",      "w",      "\u0441",    "\u044E",     "\u0417", "\u00B0", "'",
        "\"",     "\u2212", "\u2013", ".",         ",",          "-",      "+",      "e",
        "1e400",  "60",     "61",     "90",        "181",        "0",      "\t",     "abc",
        "\u2032", "\n",     "\r\n",   "\u2029"};
    QString text;
    // count runs from 0 to 5, so empty texts occur too.
    const int count = random() % 6;
    for (int i = 0; i < count; ++i) {
        // One piece in eight is a random character from 1 to 0xD7FF, below the surrogate range.
        if (random() % 8 == 0)
            text += QChar(static_cast<char16_t>(1 + random() % 0xD7FF));
        else
            text += pieces[random() % std::size(pieces)];
    }
    return text;
}

TEST_F(BadInput, StormOfRandomEditsAndPresses) {
    std::mt19937 random(20261216);
    QPushButton* buttons[] = {window.ui.btn1, window.ui.btn2, window.ui.btn3};
    QLineEdit* zoneText = window.ui.cbbZone->lineEdit();
    // Only presses count toward the 2000, so edits in between are not limited.
    while (presses_ < 2000) {
        // Cases 0–2 type (30%), 3 pastes, 4 toggles a box, 5 edits the zone, and 6–9 press a
        // button (40%).
        switch (random() % 10) {
            case 0:
            case 1:
            case 2: {
                QLineEdit* field = Fields(random() % 6);
                field->setFocus();
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Backspace);
                TypeText(field, RandomText(random));
                break;
            }
            case 3: {
                QLineEdit* field = Fields(random() % 6);
                QGuiApplication::clipboard()->setText(RandomText(random));
                field->setFocus();
                field->paste();
                break;
            }
            case 4:
                (random() % 2 ? window.ui.chkIsNorth : window.ui.chkAutoClearLog)->toggle();
                break;
            case 5:
                zoneText->setFocus();
                zoneText->selectAll();
                QTest::keyClick(zoneText, Qt::Key_Backspace);
                // A number 0–69 cut to 0, 1 or 2 characters; for example, 57 with left(1) types
                // "5".
                QTest::keyClicks(zoneText, QString::number(random() % 70).left(random() % 3));
                break;
            default:
                PressAndCheck(buttons[random() % 3]);
                if (HasFatalFailure()) return;
        }
    }
    // Zone text typed in the storm must not add entries to the 60 zones.
    EXPECT_EQ(window.ui.cbbZone->count(), 60);
    RecordProperty("presses", presses_);
}

}  // namespace
