// sk42batch end to end: the built program on small inputs, its rows compared with what
// the window's workflows write for the same texts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "BatchProgram.h"
#include "ConversionWorkflows.h"
#include "FakeControls.h"
#include "Tolerances.h"

namespace {

// Ten columns with the status last, at index 9, which is why the tests below read Fields(...)[9]
// for the status. Every run without --to or --sheets writes this header first, even on empty
// input.
const std::string kHeader =
    "line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_easting;gk_northing;status";

// Seven spellings of the same point must each give Moscow's row. Bad lines must keep their line
// number and carry a reason. The comment line and the blank line must pass through in place. Any
// failed line turns the exit status to 1.
TEST_F(Sk42Batch, EveryAcceptedFormABadLineCommentsAndCrlf) {
    const std::string input =
        "# Moscow, typed in every way\n"
        "55.75;37.62\n"
        "55,75\t37,62\r\n"
        "55 45 00N;37 37 12E\n"
        "55\xC2\xB0"
        "45'00''N;37\xC2\xB0"
        "37'12''E\n"
        "\xD1\x81 55 45;\xD0\xB2 37 37 12\n"  // UTF-8 Cyrillic с, в
        "\xF1 55 45;\xE2 37 37 12\n"          // the same in code page 1251
        "95;37.62\n"
        "\n"
        "55.75;abc\n"
        "55.75\n"
        "N55.75;E37.62\n";
    // File writes the text into the test's folder and passes its path. That path is what prefixes
    // each message on standard error.
    const ProgramRun run = Program({"--from", "wgs84", File("points.txt", input)});
    EXPECT_EQ(run.status, 1);
    const auto rows = run.Rows();
    // The header plus one row for each of the 12 input lines, the comment and the blank line
    // included. Because of this, the index of a row equals the line number of its input.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], kHeader);
    EXPECT_EQ(rows[1], "# Moscow, typed in every way");
    // Everything from the first ';' of row 2 on, the row without its line number. Each other
    // spelling must produce its own line number followed by exactly this text.
    const std::string moscow = rows[2].substr(rows[2].find(';'));
    EXPECT_EQ(rows[2],
              "2;55.75000000;37.62000000;55.74996354;37.62187323;7;1;7413462.15787252;6181692."
              "68887350;ok");
    for (int line : {3, 4, 5, 6, 7, 12})
        EXPECT_EQ(rows[line], std::to_string(line) + moscow) << line;
    // A failed row keeps its line number, leaves all eight value fields empty and puts the reason
    // in the status column.
    EXPECT_EQ(rows[8], "8;;;;;;;;;latitude: 95 degrees > 90");
    EXPECT_EQ(rows[9], "");
    EXPECT_EQ(rows[10], "10;;;;;;;;;longitude: no digit");
    EXPECT_EQ(rows[11], "11;;;;;;;;;not two fields");
    const std::string file = (folder_ / "points.txt").string();
    // Standard error gets path:line: reason for each failure, in input order. The comment line and
    // the blank line add nothing there.
    EXPECT_EQ(run.err, file + ":8: latitude: 95 degrees > 90\n" + file +
                           ":10: longitude: no digit\n" + file + ":11: not two fields\n");
}

// With no file named, standard input is read, and when it is empty only the header comes out, with
// status 0. A missing second file gives status 2. Nothing at all reaches standard output, not even
// the rows of the good first file.
TEST_F(Sk42Batch, EmptyInputMissingFileAndUsageErrors) {
    ProgramRun empty = Program({"--from", "sk42"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, kHeader + "\n");

    const std::string missing = (folder_ / "no-such-file.txt").string();
    ProgramRun run = Program({"--from", "wgs84", File("good.txt", "55.75;37.62\n"), missing});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");

    // A word that names no system is a usage error.
    EXPECT_EQ(Program({"--from", "utm"}).status, 2);
    // Only the words name a system, a shift or a format, never the values they map to.
    EXPECT_EQ(Program({"--from", "0"}, "55.75;37.62\n").status, 2);
    // A digit is refused where a shift or a format word is expected, as the comment above says.
    for (const char* option : {"--shift", "--format"})
        EXPECT_EQ(Program({"--from", "wgs84", option, "1"}, "55.75;37.62\n").status, 2) << option;
    // With the default 6-degree width, 61 is past the last zone.
    EXPECT_EQ(Program({"--from", "gk", "--zone", "61"}).status, 2);
    // No arguments at all, a folder given as an input, and an empty delimiter are each usage
    // errors.
    EXPECT_EQ(Program({}).status, 2);
    EXPECT_EQ(Program({"--from", "wgs84", folder_.string()}).status, 2);
    EXPECT_EQ(Program({"--from", "wgs84", "--delimiter", ""}).status, 2);
    // --sheet-bounds only prints sheet corners. Each option that belongs to converting points is
    // refused alongside it, with status 2.
    for (const std::vector<std::string>& conversion : {std::vector<std::string>{"--sheets", "100k"},
                                                       {"--zone", "7"},
                                                       {"--south"},
                                                       {"--shift", "gost-2008"},
                                                       {"--northing-first"},
                                                       {"--dms"},
                                                       {"--header"}}) {
        // The sheet name comes first. The conversion option is appended after it, so the option is
        // the only thing that differs between runs.
        std::vector<std::string> arguments = {"--sheet-bounds", "N-37-4"};
        arguments.insert(arguments.end(), conversion.begin(), conversion.end());
        EXPECT_EQ(Program(arguments).status, 2) << conversion.front();
    }
    // "-o -" is standard output, as "-" is standard input.
    const ProgramRun dash = Program({"--from", "wgs84", "-o", "-"}, "55.75;37.62\n");
    // The rows go to standard output, so there is a header plus one row. No file named "-" is
    // created in the working directory.
    EXPECT_EQ(dash.status, 0);
    EXPECT_EQ(dash.Rows().size(), 2u);
    EXPECT_FALSE(fs::exists("-"));
    EXPECT_EQ(Program({"--help"}).status, 0);
    ProgramRun version = Program({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the program's name and a blank.
    EXPECT_EQ(version.out.rfind("sk42batch ", 0), 0u);
}

TEST_F(Sk42Batch, PlaneZoneFromTheLeadingDigitsOrForced) {
    const std::string input = "7412345.5;6182345.25\n412345.5;6182345.25\n61412345.5;1\n";
    ProgramRun own = Program({"--from", "gk"}, input);
    EXPECT_EQ(own.status, 1);
    auto rows = own.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Fields(rows[1])[5], "7");
    EXPECT_EQ(Fields(rows[1])[9], "ok");
    // A failed plane row still echoes the easting and northing it read, in fields 7 and 8.
    EXPECT_EQ(rows[2], "2;;;;;;;412345.50000000;6182345.25000000;zone out of range");
    EXPECT_EQ(Fields(rows[3])[9], "zone out of range");
    // Standard input is named "-" in the messages.
    EXPECT_EQ(own.err, "-:2: zone out of range\n-:3: zone out of range\n");

    // The named zone in the south: x must carry its digits, or none.
    ProgramRun named = Program({"--from", "gk", "--zone", "7", "--south"}, input);
    // With --zone 7, an easting that has no digits in front is taken as lying in zone 7. It is
    // written back with 7 in front, so 412345.5 becomes 7412345.50000000. The digits 61 do not fit
    // zone 7, so that line fails.
    rows = named.Rows();
    EXPECT_EQ(Fields(rows[1])[5], "7");
    // Field 6 is the hemisphere: 0 under --south, 1 in the north.
    EXPECT_EQ(Fields(rows[1])[6], "0");
    EXPECT_EQ(Fields(rows[2])[7], "7412345.50000000");
    EXPECT_EQ(Fields(rows[3])[9], "zone out of range");

    // Found by fuzzing: with a named zone, an x far beyond every zone fails as a point,
    // instead of overflowing the zone computation.
    ProgramRun far = Program({"--from", "gk", "--zone", "8"}, "5055555555555555555.77;1\n");
    // The header plus a single failed row. The run neither crashes nor stops early.
    ASSERT_EQ(far.Rows().size(), 2u);
    EXPECT_EQ(Fields(far.Rows()[1])[9], "zone out of range");
}

// All 25 lines fail. Standard error names the first 20 of them, then counts the other 5. Every
// line still gets its row, so there are 26 rows in all.
TEST_F(Sk42Batch, ManyFailuresShowTwentyThenACount) {
    std::string input;
    for (int i = 0; i < 25; ++i) input += "abc;def\n";
    ProgramRun run = Program({"--from", "sk42"}, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Rows().size(), 26u);
    EXPECT_NE(run.err.find("-:20: longitude: no digit\n"), std::string::npos);
    EXPECT_EQ(run.err.find("-:21:"), std::string::npos);
    EXPECT_NE(run.err.find("5 more lines failed"), std::string::npos) << run.err;
}

TEST_F(Sk42Batch, DegreesMinutesSecondsReadBack) {
    ProgramRun run = Program({"--from", "wgs84", "--dms"},
                             "55.75;37.62\n-33.5;-0.00000001\n-0.000000001;-0.0\n");
    auto rows = run.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Fields(rows[1])[1], "55 45 00.0000N");
    EXPECT_EQ(Fields(rows[1])[2], "37 37 12.0000E");
    EXPECT_EQ(Fields(rows[2])[1], "33 30 00.0000S");
    // Angles written as zero take the positive side, as ISO 6709 has it.
    EXPECT_EQ(Fields(rows[2])[2], "0 00 00.0000E");
    EXPECT_EQ(Fields(rows[3])[1], "0 00 00.0000N");
    EXPECT_EQ(Fields(rows[3])[2], "0 00 00.0000E");
    // The written angles are input again.
    ProgramRun back =
        Program({"--from", "sk42"}, Fields(rows[1])[3] + ";" + Fields(rows[1])[4] + "\n");
    EXPECT_EQ(Fields(back.Rows()[1])[9], "ok");
    EXPECT_NEAR(std::stod(Fields(back.Rows()[1])[3]), 55.74996354, kWrittenDmsDegree);
}

// ---- Files are never lost, garbage is never "ok" -----------------------------------

std::string Utf16(const std::u16string& text, bool littleEndian) {
    // The byte order mark comes first: FF FE for little-endian, FE FF for big-endian.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : text) {
        // Each 16-bit unit is split into its two bytes, which are put in the chosen order. For
        // example, 0x044E gives 4E 04 little-endian and 04 4E big-endian. Surrogates pass through
        // as single units, just like any other unit.
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// One input line: Moscow in decimal degrees.
const std::string kMoscow = "55.75;37.62\n";
// Moscow's row up to the hemisphere field, ending with ';'. Cases can append the plane coordinates
// and other columns to it, or match on this prefix alone.
const std::string kMoscowRow = "1;55.75000000;37.62000000;55.74996354;37.62187323;7;1;";

// One command line and everything it must leave behind. The members have defaults so that each
// case names only the ones it uses.
struct FileCase {
    const char* what = "";
    std::map<std::string, std::string> files = {};  // made in the test's folder
    std::vector<std::pair<std::string, std::string>> symlinks = {}, hardlinks = {};  // link, target
    std::vector<std::string> arguments = {};      // "@" stands for the folder
    std::string stdinFile = {}, stdoutFile = {};  // in the folder; stdin is empty otherwise
    bool appendStdout = false;
    // Passed on to the run's Setup unchanged. The full-disk case sets 100 bytes.
    long fileSizeLimit = -1;
    int status = 0;
    std::string err = {};                           // a part of standard error, "@" the folder
    // Keyed by row index, where the header is row 0. Each value must be the start of that row,
    // after "@" is replaced by the folder.
    std::map<int, std::string> rowsBeginWith = {};  // by row, the header is row 0
    // The last field of each row after the header, in order. For a comment row, that is its whole
    // text.
    std::vector<std::string> statuses = {};         // of every point row, in order
    std::string outputBeginsWith = {};              // out.csv afterwards
};

// The first five cases make the output and an input the same file in five ways: by the same path,
// through a symbolic link, through a hard link, as standard input, and as appended standard
// output. Each is refused with status 2. The full-disk case puts 200 blank lines before Moscow,
// which pushes the output past the 100-byte limit. The earlier out.csv must still read "earlier".
// The later cases cover encodings, the plane's checks, sheets, and the extra file column that
// appears with several inputs.
const FileCase kFileCases[] = {
    {.what = "-o onto the input",
     .files = {{"pts.txt", kMoscow}},
     .arguments = {"--from", "wgs84", "-o", "@/pts.txt", "@/pts.txt"},
     .status = 2,
     .err = "output file is input file @/pts.txt"},
    {.what = "-o through a symbolic link to the input",
     .files = {{"pts.txt", kMoscow}},
     .symlinks = {{"link.txt", "pts.txt"}},
     .arguments = {"--from", "wgs84", "-o", "@/link.txt", "@/pts.txt"},
     .status = 2,
     .err = "output file is input file @/pts.txt"},
    {.what = "-o onto a hard link of the input",
     .files = {{"pts.txt", kMoscow}},
     .hardlinks = {{"hard.txt", "pts.txt"}},
     .arguments = {"--from", "wgs84", "-o", "@/hard.txt", "@/pts.txt"},
     .status = 2,
     .err = "output file is input file @/pts.txt"},
    {.what = "-o f < f",
     .files = {{"pts.txt", kMoscow}},
     .arguments = {"--from", "wgs84", "-o", "@/pts.txt"},
     .stdinFile = "pts.txt",
     .status = 2,
     .err = "output file is input file standard input"},
    {.what = "f >> f",
     .files = {{"pts.txt", kMoscow}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .stdoutFile = "pts.txt",
     .appendStdout = true,
     .status = 2,
     .err = "standard output is input file @/pts.txt"},
    {.what = "a full disk under -o keeps the earlier output",
     .files = {{"out.csv", "earlier\n"}, {"pts.txt", std::string(200, '\n') + kMoscow}},
     .arguments = {"--from", "wgs84", "-o", "@/out.csv", "@/pts.txt"},
     .fileSizeLimit = 100,
     .status = 2,
     .err = "cannot write @/out.csv: File too large"},
    {.what = "-o replaces an earlier output once complete",
     .files = {{"out.csv", "earlier\n"}, {"pts.txt", kMoscow}},
     .arguments = {"--from", "wgs84", "-o", "@/out.csv", "@/pts.txt"},
     .status = 0,
     .outputBeginsWith = kHeader + "\n" + kMoscowRow},
    {.what = "UTF-16LE with its byte order mark",
     .files = {{"pts.txt", Utf16(u"55.75;37.62\r\n\u044E 33,5;151,2\r\n", true)}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .status = 0,
     .rowsBeginWith = {{1, kMoscowRow}, {2, "2;-33.50000000;151.20000000;"}},
     .statuses = {"ok", "ok"}},
    {.what = "UTF-16BE with its byte order mark",
     .files = {{"pts.txt", Utf16(u"55.75;37.62\n", false)}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .status = 0,
     .rowsBeginWith = {{1, kMoscowRow}},
     .statuses = {"ok"}},
    {.what = "UTF-16 cut in the middle of a character",
     .files = {{"pts.txt", Utf16(u"55.75;37.62\n", true) + "5"}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .status = 2,
     .err = "cannot read @/pts.txt: UTF-16 text that ends inside a character"},
    {.what = "UTF-16 with a lone low surrogate",
     .files = {{"pts.txt", Utf16(u"55.75;37.62\n", true) + std::string("\x00\xDC", 2)}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .status = 2,
     .err = "cannot read @/pts.txt: not UTF-16 text"},
    {.what = "a UTF-8 byte order mark",
     .files = {{"pts.txt", "\xEF\xBB\xBF" + kMoscow}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .status = 0,
     .rowsBeginWith = {{1, kMoscowRow}}},
    {.what = "a NUL byte inside a line",
     .files = {{"pts.txt", std::string("55\0.75;37.62\n", 13)}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .status = 1,
     .statuses = {"NUL byte in the line"}},
    {.what = "a stray byte in a UTF-8 line",
     .files = {{"pts.txt", "33.5 \xD1\x8E\xFF;151.2\n"}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .status = 1,
     .statuses = {"mixed encodings"}},
    {.what = "code page 1251 with an em dash",
     .files = {{"pts.txt",
                "\x97"
                "33.5;151.2 \xE2\n"}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .status = 0,
     .rowsBeginWith = {{1, "1;-33.50000000;151.20000000;"}}},
    {.what = "x with the digits of another zone",
     .files = {{"pts.txt", "7413329;6181692\n"}},
     .arguments = {"--from", "gk", "--zone", "8", "@/pts.txt"},
     .status = 1,
     .statuses = {"easting is in zone 7, not 8"}},
    {.what = "a northing south of the equator in a northern plane",
     .files = {{"pts.txt", "7500000;-10001000\n"}},
     .arguments = {"--from", "gk", "@/pts.txt"},
     .status = 1,
     .statuses = {"northing south of the equator in a northern plane"}},
    {.what = "a northing north of the equator in a southern plane",
     .files = {{"pts.txt", "7500000;10001000\n"}},
     .arguments = {"--from", "gk", "--south", "@/pts.txt"},
     .status = 1,
     .statuses = {"northing north of the equator in a southern plane"}},
    {.what = "an easting without zone digits in the named zone",
     .files = {{"pts.txt", "413462.15787252;6181692.68887350\n"}},
     .arguments = {"--from", "gk", "--zone", "7", "@/pts.txt"},
     .status = 0,
     .rowsBeginWith = {{1, "1;55.75000000;37.62000000;"}}},
    {.what = "plane numbers grouped by thousands with blanks and no-break spaces",
     .files = {{"pts.txt", "7 413 462,15787252;6\u00A0181\u202F692,6888735\n7413 462;6181692\n"}},
     .arguments = {"--from", "gk", "@/pts.txt"},
     .status = 1,
     .rowsBeginWith = {{1, "1;55.75000000;37.62000000;"}},
     .statuses = {"ok", "easting not read"}},
    {.what = "a forced zone whose central meridian is more than 4 degrees from the point",
     .files = {{"pts.txt", kMoscow + "55.75;49.5\n"}},
     .arguments = {"--from", "wgs84", "--zone", "9", "@/pts.txt"},
     .status = 1,
     .rowsBeginWith = {{1, "1;55.75000000;37.62000000;55.74996354;37.62187323;;;;;outside zone 9"}},
     .statuses = {"outside zone 9", "ok"}},
    {.what = "a forced zone of the other side of the globe",
     .files = {{"pts.txt", kMoscow}},
     .arguments = {"--from", "wgs84", "--zone", "30", "@/pts.txt"},
     .status = 1,
     .statuses = {"outside zone 30"}},
    {.what = "latitude 0 lies in the southern hemisphere of the plane and of the sheets",
     .files = {{"pts.txt", "0;37.62\n"}},
     .arguments = {"--from", "sk42", "--sheets", "1m", "@/pts.txt"},
     .rowsBeginWith = {{1,
                        "1;-0.00080916;37.61909144;0.00000000;37.62000000;7;0;"
                        "7346361.54600729;10000000.00000000;A-37 (Ю.П.);ok"}}},
    {.what = "CR, LF and CRLF all end a line, also when a CRLF is split between two blocks",
     .files = {{"pts.txt", "55.75;37.62" + std::string(65535 - 11, ' ') +
                               "\r\n55.75;37.62\r55.75;37.62\r\n" + kMoscow}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .rowsBeginWith = {{2, "2;55.75"}, {3, "3;55.75"}, {4, "4;55.75"}},
     .statuses = {"ok", "ok", "ok", "ok"}},
    {.what = "a quoted field that holds line breaks, as spreadsheets write it",
     .files = {{"pts.txt",
                "\"55\n45\";37\n\"55\r\n45\r\n10\";\"37\n37\"\n" + kMoscow + "\"55;37\n"}},
     .arguments = {"--from", "sk42", "@/pts.txt"},
     .status = 1,
     .rowsBeginWith = {{1, "1;55.75"}, {2, "3;55.75"}, {3, "7;"}, {4, "8;"}},
     .statuses = {"ok", "ok", "ok", "unclosed quote"}},
    {.what = "comment lines of a code page 1251 file come out in UTF-8 like the rows",
     .files = {{"pts.txt", "# \xD2\xEE\xF7\xEA\xE8 \xF1. \xF8.\n55,75;37,62\n"}},
     .arguments = {"--from", "wgs84", "@/pts.txt"},
     .rowsBeginWith = {{1, "# Точки с. ш."}, {2, "2;55.75"}},
     .statuses = {"# Точки с. ш.", "ok"}},
    {.what = "x and y swapped",
     .files = {{"pts.txt", "6181692.69;7413462.16\n"}},
     .arguments = {"--from", "gk", "@/pts.txt"},
     .status = 1,
     .statuses = {"outside zone 6: are easting and northing swapped?"}},
    {.what = "plane numbers that do not map back to themselves",
     .files = {{"pts.txt", "7500000;1e10\n"}},
     .arguments = {"--from", "gk", "@/pts.txt"},
     .status = 1,
     .statuses = {"not a point of zone 7"}},
    {.what = "--south without plane input",
     .files = {{"pts.txt", kMoscow}},
     .arguments = {"--from", "wgs84", "--south", "@/pts.txt"},
     .status = 2},
    {.what = "sheet columns of the SK-42 point, in the order given",
     .files = {{"pts.txt", kMoscow + "95;37.62\n"}},
     .arguments = {"--from", "wgs84", "--sheets", "1m,100k,2k", "@/pts.txt"},
     .status = 1,
     .rowsBeginWith =
         {{0,
           "line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_easting;gk_northing;"
           "sheet_1m;sheet_100k;sheet_2k;status"},
          {1, kMoscowRow + "7413462.15787252;6181692.68887350;N-37;N-37-4;"
                           "N-37-4-(196-в);ok"},
          {2, "2;;;;;;;;;;;;latitude"}}},
    {.what = "an unknown sheet scale",
     .arguments = {"--from", "wgs84", "--sheets", "100k,3k"},
     .status = 2,
     .err = "--sheets"},
    {.what = "sheet corners by name",
     .arguments = {"--sheet-bounds", "N-37-4", "P-52-V, VI", "N-37-145"},
     .status = 1,
     .err = "sk42batch: N-37-145: 1:100,000 index 145 is above 144",
     .rowsBeginWith = {{0, "sheet;south;west;north;east;status"},
                       {1, "N-37-4;55.66666667;37.50000000;56.00000000;38.00000000;ok"},
                       {2, "P-52-V, VI;63.33333333;130.00000000;64.00000000;132.00000000;ok"},
                       {3, "N-37-145;;;;;1:100,000 index 145 is above 144"}}},
    {.what = "several files have a file column",
     .files = {{"a.txt", kMoscow}, {"b;c.txt", "95;37.62\n"}},
     .arguments = {"--from", "wgs84", "@/a.txt", "@/b;c.txt"},
     .status = 1,
     .err = "@/b;c.txt:1: latitude: 95 degrees > 90",
     .rowsBeginWith = {{0, "line;file;wgs84_lat;"},
                       {1, "1;@/a.txt;55.75000000;"},
                       {2, "1;\"@/b;c.txt\";;"}},
     .statuses = {"ok", "latitude: 95 degrees > 90"}},
};

TEST_F(Sk42Batch, EachCommandItsStatusFilesAndRows) {
    for (const auto& c : kFileCases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so files, links and leftovers of the previous
        // case cannot affect it.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const auto& [name, text] : c.files) File(name, text);
        // The target is relative, so it resolves inside the link's own folder.
        for (const auto& [link, target] : c.symlinks) fs::create_symlink(target, folder_ / link);
        for (const auto& [link, target] : c.hardlinks)
            fs::create_hard_link(folder_ / target, folder_ / link);
        std::vector<std::string> arguments;
        // InFolder replaces "@" with the folder's path, both in the arguments and in the expected
        // texts.
        for (const auto& argument : c.arguments) arguments.push_back(InFolder(argument, folder_));
        Setup setup;
        if (!c.stdinFile.empty()) setup.stdinPath = (folder_ / c.stdinFile).string();
        if (!c.stdoutFile.empty()) setup.stdoutPath = (folder_ / c.stdoutFile).string();
        setup.appendStdout = c.appendStdout;
        setup.fileSizeLimit = c.fileSizeLimit;

        const ProgramRun run = Program(arguments, setup);
        EXPECT_EQ(run.status, c.status) << run.err;
        // The expected text is searched for as a part of standard error, not compared with all of
        // it.
        EXPECT_NE(run.err.find(InFolder(c.err, folder_)), std::string::npos) << run.err;
        // Every input as it was; an earlier output replaced only by a complete one.
        for (const auto& [name, text] : c.files) {
            // out.csv may change only in a run that succeeded. Every other file must be byte for
            // byte what the case wrote.
            const bool replaced = name == "out.csv" && c.status == 0;
            if (!replaced) {
                EXPECT_EQ(Slurp(folder_ / name), text) << name;
            }
        }
        if (!c.outputBeginsWith.empty()) {
            EXPECT_EQ(Slurp(folder_ / "out.csv").rfind(c.outputBeginsWith, 0), 0u);
        }
        // Temporary outputs are hidden files whose names begin with '.'. Any such file left after
        // the run is a leftover.
        for (const auto& entry : fs::directory_iterator(folder_))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "left " << entry.path();
        const auto rows = run.Rows();
        for (const auto& [row, begin] : c.rowsBeginWith) {
            // The ASSERT stops the case before indexing past the rows the run produced.
            ASSERT_LT(static_cast<std::size_t>(row), rows.size());
            EXPECT_EQ(rows[row].rfind(InFolder(begin, folder_), 0), 0u) << rows[row];
        }
        std::vector<std::string> statuses;
        // Starts at row 1, skipping the header.
        for (std::size_t row = 1; row < rows.size(); ++row)
            statuses.push_back(Fields(rows[row]).back());
        if (!c.statuses.empty()) {
            EXPECT_EQ(statuses, c.statuses);
        }
    }
}

// A run killed while it reads (its input a pipe that stays open) leaves the earlier
// output as it was; one that is asked to stop also removes its temporary file.
// Inputs are opened one after another: many more files than may be open at once convert,
// each checked against the output first.
TEST_F(Sk42Batch, MoreInputFilesThanMayBeOpenAtOnce) {
    // 300 inputs under a limit of 64 open files. This only passes if inputs are opened one at a
    // time.
    std::vector<std::string> arguments = {"--from", "wgs84", "-o", (folder_ / "out.csv").string()};
    for (int i = 0; i < 300; ++i) arguments.push_back(File("p" + std::to_string(i), kMoscow));
    Setup setup;
    setup.openFilesLimit = 64;
    const ProgramRun run = Program(arguments, setup);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string out = Slurp(folder_ / "out.csv");
    // The header plus one line for each of the 300 files.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 301);
    // With several inputs, the row carries the file column, so the last file's path is followed by
    // its latitude.
    EXPECT_NE(out.find("/p299;55.75000000;"), std::string::npos);

    // The output itself is added as the 301st input. It must still be found and refused, even
    // though it comes after 300 other files.
    arguments.push_back((folder_ / "out.csv").string());
    const ProgramRun onto = Program(arguments, setup);
    EXPECT_EQ(onto.status, 2);
    EXPECT_NE(onto.err.find("output file is input file"), std::string::npos) << onto.err;
}

// SIGKILL cannot be caught, so only the earlier output is checked after it. After SIGTERM and
// SIGINT, the temporary file or folder must also be gone.
TEST_F(Sk42Batch, AStoppedRunLeavesTheEarlierOutput) {
    // A text file is written aside as a hidden file, a workbook in a folder of its own.
    struct Case {
        int signal;
        std::string target, format, aside;
    };
    // The csv target is written aside as a hidden ".out.csv." file. The xlsx and gpkg targets go
    // into a "sk42batch-partial-" folder.
    const Case cases[] = {{SIGKILL, "out.csv", "csv", ".out.csv."},
                          {SIGTERM, "out.csv", "csv", ".out.csv."},
                          {SIGTERM, "out.xlsx", "xlsx", "sk42batch-partial-"},
                          {SIGINT, "out.gpkg", "gpkg", "sk42batch-partial-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " " + std::to_string(c.signal));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path pipe = folder_ / "in", out = folder_ / c.target;
        // A named pipe as input. The program keeps waiting for more lines for as long as the
        // writer below holds it open.
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        File(c.target, "earlier\n");
        pid_t child = fork();
        if (child == 0) {
            // The child's messages go to a file, so they do not mix with the test's own output.
            Redirect(folder_ / "stderr", O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
            std::vector<std::string> arguments = {"--from",   "wgs84",  "-o",         out.string(),
                                                  "--format", c.format, pipe.string()};
            Exec(SK42BATCH_PATH, arguments);
        }
        // Opening a FIFO for writing blocks until the child has opened it for reading.
        const int writer = open(pipe.c_str(), O_WRONLY);
        std::string lines;
        for (int i = 0; i < 10000; ++i) lines += kMoscow;
        // About 120,000 bytes are written, more than the pipe holds at once, so this write returns
        // only after the child has read part of it.
        ASSERT_EQ(write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        const auto aside = [&] {
            for (const auto& entry : fs::directory_iterator(folder_))
                if (entry.path().filename().string().rfind(c.aside, 0) == 0) return true;
            return false;
        };
        bool temporary = false;
        // Polls every 10 ms, up to 1000 times (about 10 seconds), until the aside file appears.
        // The signal is only sent once writing is under way.
        for (int wait = 0; wait < 1000 && !temporary; ++wait) {
            temporary = aside();
            if (!temporary) usleep(10000);
        }
        ASSERT_TRUE(temporary) << "the run never started writing";
        kill(child, c.signal);
        int status = 0;
        waitpid(child, &status, 0);
        // The writer is closed only after the child has been reaped, so the child never sees the
        // end of its input.
        close(writer);
        // The run must end by the signal, not by a normal exit.
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(Slurp(out), "earlier\n");
        if (c.signal != SIGKILL) {
            EXPECT_FALSE(aside()) << "left behind";
        }
    }
}

// A target that nobody may write is refused, as opening it would be, and stays as it was.
TEST_F(Sk42Batch, AReadOnlyTargetIsRefused) {
    // File returns the path of the file it wrote.
    const std::string out = File("out.csv", "earlier\n");
    // Read permission only, for owner, group and others.
    fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const ProgramRun run = Program({"--from", "wgs84", "-o", out}, kMoscow);
    EXPECT_EQ(run.status, 2);
    // Exactly one line on standard error, with the system's message for the failed open.
    EXPECT_EQ(run.err, "sk42batch: cannot write " + out + ": Permission denied\n");
    EXPECT_EQ(Slurp(out), "earlier\n");
    // The permissions are unchanged afterwards. Only the permission bits are compared.
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// With standard output on a full device and an input that never ends, the run must stop
// reading at the first failed write and exit on its own.
TEST_F(Sk42Batch, AFailedWriteStopsTheReading) {
    int pipe[2];
    // The write end stays with the parent and serves as an input that never ends.
    ASSERT_EQ(::pipe(pipe), 0);
    pid_t child = fork();
    if (child == 0) {
        // The child reads from the pipe. It closes both original ends, so the parent's copy of the
        // write end is the only writer left.
        dup2(pipe[0], STDIN_FILENO);
        close(pipe[0]);
        close(pipe[1]);
        // Every write to /dev/full fails with "No space left on device".
        Redirect("/dev/full", O_WRONLY, STDOUT_FILENO);
        Redirect(folder_ / "stderr", O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
        std::vector<std::string> arguments = {"--from", "wgs84"};
        Exec(SK42BATCH_PATH, arguments);
    }
    // Once the child has exited, writing to the pipe fails with EPIPE. SIGPIPE is ignored so that
    // this failure returns -1 instead of killing the test.
    close(pipe[0]);
    std::signal(SIGPIPE, SIG_IGN);
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += kMoscow;
    int status = 0;
    bool exited = false;
    // Feeds 1000 lines per round and checks without blocking whether the child has exited, for up
    // to 200,000 rounds. After a failed write, it sleeps for 1 ms.
    for (int round = 0; round < 200000 && !exited; ++round) {
        if (write(pipe[1], lines.data(), lines.size()) < 0) usleep(1000);
        exited = waitpid(child, &status, WNOHANG) == child;
    }
    // A child that is still running is killed and reaped, so it does not outlive the test.
    if (!exited) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    close(pipe[1]);
    // The default SIGPIPE handling is restored for the tests that follow.
    std::signal(SIGPIPE, SIG_DFL);
    ASSERT_TRUE(exited) << "kept reading after the output failed";
    // Exit status 2, plus a single message naming standard output as the place that failed.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(Slurp(folder_ / "stderr"),
              "sk42batch: cannot write standard output: No space left on device\n");
}

// ---- The same texts through the window's workflows -------------------------------

using F = TEditField;

// Five texts, among them a DMS spelling, a southern point, a point just west of Greenwich and one
// near 180 degrees. Each goes through the program and through the window's three workflows, and
// the fields must match as text, digit for digit.
TEST_F(Sk42Batch, RowsEqualWhatTheWindowWrites) {
    const std::pair<std::string, std::string> points[] = {{"55.75", "37.62"},
                                                          {"55 45 30N", "37 37 12E"},
                                                          {"-33.9", "151.2"},
                                                          {"0.5", "-0.000001"},
                                                          {"71.99", "179.99"}};
    std::string input;
    for (const auto& [lat, lon] : points) input += lat + ";" + lon + "\n";
    // Each run gets all five points at once, so row i + 1 belongs to point i.
    const auto wgs84Rows = Program({"--from", "wgs84"}, input).Rows();
    const auto sk42Rows = Program({"--from", "sk42"}, input).Rows();
    for (std::size_t i = 0; i < std::size(points); ++i) {
        SCOPED_TRACE(points[i].first + " " + points[i].second);
        FakeControls c;
        c.Type(F::edtLat, points[i].first);
        c.Type(F::edtLon, points[i].second);
        // btn1Click starts from the WGS84 fields. It fills in the SK-42 fields, the plane fields
        // and the zone and hemisphere the rows are compared with.
        TConversionWorkflows(c).btn1Click();
        auto row = Fields(wgs84Rows[i + 1]);
        EXPECT_EQ(row[3], c.Text(F::edtsk42Lat));
        EXPECT_EQ(row[4], c.Text(F::edtsk42Lon));
        // zoneIndex counts from 0, while the program writes zones counting from 1.
        EXPECT_EQ(row[5], std::to_string(c.zoneIndex + 1));
        EXPECT_EQ(row[6], c.north ? "1" : "0");
        EXPECT_EQ(row[7], c.Text(F::edtGKX));
        EXPECT_EQ(row[8], c.Text(F::edtGKY));

        // The same texts are now typed as SK-42 angles. btn3Click fills in the WGS84 and plane
        // fields, which must match the run with --from sk42.
        c.Type(F::edtsk42Lat, points[i].first);
        c.Type(F::edtsk42Lon, points[i].second);
        TConversionWorkflows(c).btn3Click();
        row = Fields(sk42Rows[i + 1]);
        EXPECT_EQ(row[1], c.Text(F::edtLat));
        EXPECT_EQ(row[2], c.Text(F::edtLon));
        EXPECT_EQ(row[7], c.Text(F::edtGKX));
        EXPECT_EQ(row[8], c.Text(F::edtGKY));

        // Back from the plane, with the zone and hemisphere the window shows.
        std::vector<std::string> arguments = {"--from", "gk", "--zone",
                                              std::to_string(c.zoneIndex + 1)};
        // The window's hemisphere decides whether --south is added, so the plane is read back in
        // the same half it was written in.
        if (!c.north) arguments.push_back("--south");
        // The plane numbers the sk42 run wrote are converted back under the window's zone.
        const auto gkRow = Fields(Program(arguments, row[7] + ";" + row[8] + "\n").Rows()[1]);
        c.Type(F::edtGKX, row[7]);
        c.Type(F::edtGKY, row[8]);
        // btn2Click starts from the plane fields. Its SK-42 and WGS84 fields must match the
        // program's row that came back from the plane.
        TConversionWorkflows(c).btn2Click();
        EXPECT_EQ(gkRow[3], c.Text(F::edtsk42Lat));
        EXPECT_EQ(gkRow[4], c.Text(F::edtsk42Lon));
        EXPECT_EQ(gkRow[1], c.Text(F::edtLat));
        EXPECT_EQ(gkRow[2], c.Text(F::edtLon));
    }
}

}  // namespace
