// sk42batch on the files people bring: spreadsheet CSV, GPX files in and out, Russian axis
// order and both GOST shifts.
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <regex>

#include "BatchProgram.h"
#include "FloatFormat.h"
#include "Proj4.h"
#include "Tolerances.h"

namespace {

// Moscow's row after its line number, as the window writes it.
const std::string kMoscowValues =
    "55.75000000;37.62000000;55.74996354;37.62187323;7;1;7413462.15787252;6181692.68887350";

// Rewrites every ';' of a semicolon-written expectation, so kColumns and kMoscowValues serve the
// comma, tab and '|' cases as well: "a;b" with ',' becomes "a,b". Any ';' inside a field would be
// rewritten too, so only texts without one are passed.
std::string WithDelimiter(std::string text, char delimiter) {
    // The text is taken by value and changed in place through the reference, so the shared
    // constants stay as they are.
    for (char& c : text)
        if (c == ';') c = delimiter;
    return text;
}

// The output heading after "line" for a plain run: rows are expected as "line;" + kColumns, and a
// GPX input puts "name;" in between.
const std::string kColumns =
    "wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_easting;gk_northing;status";

const std::string kGpx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.0\" creator=\"a receiver\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n"
    "  <wpt lat=\"55.75\" lon=\"37.62\"><name>\xD0\x9A\xD1\x80\xD0\xB5\xD0\xBC\xD0\xBB\xD1\x8C; "
    "\"A\"</name></wpt>\n"
    "  <rte><rtept lat=\"55.75\" lon=\"37.62\"/></rte>\n"
    "  <trk><trkseg>\n"
    "    <trkpt lat=\"95\" lon=\"37.62\"/>\n"
    "    <trkpt lon=\"37.62\"/>\n"
    "  </trkseg></trk>\n"
    "</gpx>\n";

// Entities that expand to ten to the tenth letters from a few hundred bytes.
std::string EntityBomb() {
    // Level e0 holds 10 letters and each later level holds ten references to the one below, so e_i
    // stands for 10^(i+1) letters and e9 for 10^10.
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY e0 \"aaaaaaaaaa\">\n";
    // Builds e1 to e9, each from ten references to the previous entity.
    for (int i = 1; i < 10; ++i) {
        text += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int copy = 0; copy < 10; ++copy) text += "&e" + std::to_string(i - 1) + ";";
        text += "\">\n";
    }
    // The single waypoint's name references e9, so a reader that expanded entities without a bound
    // would have to build the whole 10^10 letters; the case expects the XML reader's amplification
    // limit to refuse it with status 2.
    return text + "]>\n<gpx><wpt lat=\"55.75\" lon=\"37.62\"><name>&e9;</name></wpt></gpx>\n";
}

// One run of the options table: the input is written to the file "in" and its path appended to the
// arguments only when it is not empty. An empty err is found at position 0 of any standard error,
// so it checks nothing; an empty rows leaves the output unchecked.
struct OptionCase {
    std::string what;
    std::string input = {};  // the file "in"
    std::vector<std::string> arguments;
    // In these cases 1 is a run in which some rows failed and 2 a run refused over its options or
    // an unreadable file.
    int status = 0;
    std::vector<std::string> rows = {};  // the whole output, when given
    std::string err = {};                // a part of standard error
};

const OptionCase kOptionCases[] = {
    {.what = "a comma CSV with a header row, quotes, trailing empty fields and comments",
     .input = "lat,lon\n55.75,37.62,,\n  # from the office\n\"55.75\",\"37.62\"\n,,\n"
              "\"55 45\"x,37\n",
     .arguments = {"--from", "wgs84", "--delimiter", ",", "--header"},
     .status = 1,
     .rows = {"line," + WithDelimiter(kColumns, ','),
              "2," + WithDelimiter(kMoscowValues, ',') + ",ok", "  # from the office",
              "4," + WithDelimiter(kMoscowValues, ',') + ",ok", ",,",
              "6,,,,,,,,,text after a closing quote"},
     .err = "@/in:6: text after a closing quote"},
    {.what = "Russian Excel: ';', a decimal comma in and out, a row ending in ';'",
     .input = "55,75;37,62;\n",
     .arguments = {"--from", "wgs84", "--decimal-comma"},
     .rows = {"line;" + kColumns,
              "1;55,75000000;37,62000000;55,74996354;37,62187323;7;1;7413462,15787252;"
              "6181692,68887350;ok"}},
    {.what = "tab-separated in and out",
     .input = "55.75\t37.62\n",
     .arguments = {"--from", "wgs84", "--delimiter", "tab"},
     .rows = {"line\t" + WithDelimiter(kColumns, '\t'),
              "1\t" + WithDelimiter(kMoscowValues, '\t') + "\tok"}},
    {.what = "with a chosen delimiter, the other one is part of the field",
     .input = "55.75;37.62\n",
     .arguments = {"--from", "wgs84", "--delimiter", "|"},
     .status = 1,
     .rows = {"line|" + WithDelimiter(kColumns, '|'), "1|||||||||not two fields"}},
    {.what = "plane pairs in Russian order, northing first, written back the same way",
     .input = "6181692.68887350;7413462.15787252\n",
     .arguments = {"--from", "gk", "--northing-first"},
     .rows = {"line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_northing;gk_easting;status",
              "1;55.75000000;37.62000000;55.74996354;37.62187323;7;1;6181692.68887350;"
              "7413462.15787252;ok"}},
    {.what = "GPX points of all three kinds, named when they have a name",
     .input = kGpx,
     .arguments = {"--from", "gpx"},
     .status = 1,
     .rows = {"line;name;" + kColumns,
              "3;\"\xD0\x9A\xD1\x80\xD0\xB5\xD0\xBC\xD0\xBB\xD1\x8C; "
              "\"\"A\"\"\";" +
                  kMoscowValues + ";ok",
              "4;;" + kMoscowValues + ";ok", "6;;;;;;;;;;latitude: 95 degrees > 90",
              "7;;;;;;;;;;no lat attribute"},
     .err = "@/in:6: latitude: 95 degrees > 90\n"},
    {.what = "a GPX file in windows-1251, as Russian GPS software writes it",
     .input = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
              "<gpx version=\"1.1\"><wpt lat=\"55.75\" lon=\"37.62\">"
              "<name>\xCA\xF0\xE5\xEC\xEB\xFC</name></wpt></gpx>\n",
     .arguments = {"--from", "gpx"},
     .rows = {"line;name;" + kColumns,
              "2;\xD0\x9A\xD1\x80\xD0\xB5\xD0\xBC\xD0\xBB\xD1\x8C;" + kMoscowValues + ";ok"}},
    {.what = "only GPX elements are points: a wpt of another namespace is not",
     .input = "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:o=\"urn:other\">\n"
              "<o:wpt lat=\"1\" lon=\"2\"/>\n<extensions><o:rte><rtept lat=\"3\" lon=\"4\"/>"
              "</o:rte></extensions>\n<wpt lat=\"55.75\" lon=\"37.62\"><o:name>x</o:name></wpt>\n"
              "</gpx>\n",
     .arguments = {"--from", "gpx"},
     .rows = {"line;name;" + kColumns, "4;;" + kMoscowValues + ";ok"}},
    {.what = "a file that is not well-formed XML",
     .input = "<gpx version=\"1.1\">\n  <wpt lat=\"1\" lon=\"2\">\n</gpx>\n",
     .arguments = {"--from", "gpx"},
     .status = 2,
     .err = "cannot read @/in: line 3, column 3: mismatched tag"},
    {.what = "entities that would fill the memory",
     .input = EntityBomb(),
     .arguments = {"--from", "gpx"},
     .status = 2,
     .err = "limit on input amplification factor (from DTD and entities) breached"},
    {.what = "a gpx element of another namespace is no GPX",
     .input = "<gpx xmlns=\"urn:other\"/>\n",
     .arguments = {"--from", "gpx"},
     .status = 2,
     .err = "cannot read @/in: not a GPX file: the document element is <gpx>"},
    {.what = "an XML file that is no GPX",
     .input = "<kml/>\n",  // its end still reaches the reader after the refusal
     .arguments = {"--from", "gpx"},
     .status = 2,
     .err = "cannot read @/in: not a GPX file: the document element is <kml>"},
    {.what = "GPX output leaves failed points out and names them on standard error",
     .input = "95;37.62\n",
     .arguments = {"--from", "wgs84", "--format", "gpx"},
     .status = 1,
     .rows = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
              "<gpx version=\"1.1\" creator=\"sk42batch " SK42_VERSION
              "\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
              "http://www.topografix.com/GPX/1/1/gpx.xsd\"><metadata><desc>Points converted by "
              "sk42batch " SK42_VERSION "; SK-42 to WGS84 shift gost-2001; Gauss-Kruger zones 6 "
              "degrees wide</desc></metadata>",
              "</gpx>"},
     .err = "@/in:1: latitude: 95 degrees > 90"},
    {.what = "sheet corners with the chosen delimiter, a name that holds it quoted",
     .arguments = {"--sheet-bounds", "P-52-V,VI", "N-37-4", "--delimiter", ","},
     .rows = {"sheet,south,west,north,east,status",
              "\"P-52-V,VI\",63.33333333,130.00000000,64.00000000,132.00000000,ok",
              "N-37-4,55.66666667,37.50000000,56.00000000,38.00000000,ok"}},
    {.what = "a decimal comma cannot be written between comma-separated fields",
     .arguments = {"--from", "wgs84", "--decimal-comma", "--delimiter", ","},
     .status = 2,
     .err = "--decimal-comma: not with --delimiter ,"},
    {.what = "a wider table's coordinate fields by header name, in any case and order",
     .input = "name;Lon ;LAT;note\nKremlin;37.62;55.75;red walls\nshort;37.62\n",
     .arguments = {"--from", "wgs84", "--header", "--columns", "lat,lon"},
     .status = 1,
     .rows = {"line;" + kColumns, "2;" + kMoscowValues + ";ok", "3;;;;;;;;;no field 3"},
     .err = "@/in:3: no field 3"},
    {.what = "a wider table's coordinate fields by position",
     .input = "Kremlin;55.75;37.62;red walls\n",
     .arguments = {"--from", "wgs84", "--columns", "2,3"},
     .rows = {"line;" + kColumns, "1;" + kMoscowValues + ";ok"}},
    {.what = "the other fields kept after line, UTF-8 whatever their encoding, short rows "
             "padded, long ones refused, nameless columns named by position",
     .input = "name;Lon;LAT;;\"note; long\"\n"
              "\xCA\xF0\xE5\xEC\xEB\xFC;37.62;55.75;x;\"red; walls\"\n"
              "Kremlin;37.62;55.75\nwide;37.62;55.75;x;y;z\n",
     .arguments = {"--from", "wgs84", "--header", "--columns", "lat,lon", "--keep"},
     .status = 1,
     .rows = {"line;name;field_4;\"note; long\";" + kColumns,
              "2;\xD0\x9A\xD1\x80\xD0\xB5\xD0\xBC\xD0\xBB\xD1\x8C;x;\"red; walls\";" +
                  kMoscowValues + ";ok",
              "3;Kremlin;;;" + kMoscowValues + ";ok",
              "4;wide;x;y;;;;;;;;;6 fields, the header row has 5"},
     .err = "@/in:4: 6 fields, the header row has 5"},
    {.what = "a kept column may not take an output column's name",
     .input = "Status;lat;lon\n",
     .arguments = {"--from", "wgs84", "--header", "--columns", "lat,lon", "--keep"},
     .status = 2,
     .err = "cannot read @/in: column \"Status\" of the header row has the name of an output "
            "column"},
    {.what = "nor stand twice",
     .input = "note;lat;lon;Note\n",
     .arguments = {"--from", "wgs84", "--header", "--columns", "lat,lon", "--keep"},
     .status = 2,
     .err = "cannot read @/in: column \"Note\" of the header row stands twice"},
    {.what = "kept columns are named by the header row",
     .arguments = {"--from", "wgs84", "--columns", "2,3", "--keep"},
     .status = 2,
     .err = "--keep: only with --header and --columns"},
    {.what = "a column name that the header row lacks",
     .input = "name;lat;lon\n",
     .arguments = {"--from", "wgs84", "--header", "--columns", "latitude,lon"},
     .status = 2,
     .err = "cannot read @/in: no column \"latitude\" in the header row"},
    {.what = "column names need a header row",
     .arguments = {"--from", "wgs84", "--columns", "lat,lon"},
     .status = 2,
     .err = "--columns: names need --header"},
    {.what = "the two coordinate fields are two",
     .arguments = {"--from", "wgs84", "--columns", "2,2"},
     .status = 2,
     .err = "--columns: two or three different fields"},
    {.what = "no more than a height after the two coordinates",
     .arguments = {"--from", "wgs84", "--columns", "1,2,3,4"},
     .status = 2,
     .err = "--columns: two or three different fields"},
    {.what = "the height is no coordinate field",
     .arguments = {"--from", "wgs84", "--columns", "1,2,2"},
     .status = 2,
     .err = "--columns: two or three different fields"},
    {.what = "nor is it by name",
     .input = "lat;lon\n",
     .arguments = {"--from", "wgs84", "--header", "--columns", "lat,lon,LAT"},
     .status = 2,
     .err = "cannot read @/in: the height column \"LAT\" is a coordinate column"},
    {.what = "a height name needs a header row too",
     .arguments = {"--from", "wgs84", "--columns", "1,2,h"},
     .status = 2,
     .err = "--columns: names need --header"},
    {.what = "heights need a height field",
     .arguments = {"--from", "wgs84", "--heights", "egm96"},
     .status = 2,
     .err = "--heights: only with a height field: --columns A,B,H or --from gpx (its ele)"},
    {.what = "an unknown kind of heights",
     .arguments = {"--from", "wgs84", "--columns", "1,2,3", "--heights", "baltic77"},
     .status = 2,
     .err = "--heights"},
    {.what = "GeoJSON numbers have a point",
     .arguments = {"--from", "wgs84", "--decimal-comma", "--format", "geojson"},
     .status = 2,
     .err = "--decimal-comma: not with --format geojson"},
    {.what = "nor do the typed KML values",
     .arguments = {"--from", "wgs84", "--decimal-comma", "--format", "kml"},
     .status = 2,
     .err = "--decimal-comma: not with --format kml"},
    {.what = "a delimiter that coordinate texts hold",
     .arguments = {"--from", "wgs84", "--delimiter", "-"},
     .status = 2,
     .err = "--delimiter"},
    {.what = "a GPX file has no header row",
     .arguments = {"--from", "gpx", "--header"},
     .status = 2,
     .err = "--header: not with --from gpx"},
    {.what = "an unknown shift",
     .arguments = {"--from", "wgs84", "--shift", "gost-2017"},
     .status = 2,
     .err = "--shift"},
};

// All cases run in one test; SCOPED_TRACE names the case a failing check belongs to.
TEST_F(Sk42Batch, EachOptionItsRowsAndStatus) {
    for (const auto& c : kOptionCases) {
        SCOPED_TRACE(c.what);
        // A copy, since the input file's path may be appended.
        std::vector<std::string> arguments = c.arguments;
        // Every case writes the same file "in" over the previous one; without input the program's
        // standard input is the empty file that Program makes.
        if (!c.input.empty()) arguments.push_back(File("in", c.input));
        const ProgramRun run = Program(arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        // InFolder turns "@/in" into the path File returned, which is the one the program prints.
        EXPECT_NE(run.err.find(InFolder(c.err, folder_)), std::string::npos) << run.err;
        // Cases that give rows compare the whole output, header included.
        if (!c.rows.empty()) {
            EXPECT_EQ(run.Rows(), c.rows);
        }
    }
}

// XML 1.0 carries no control character but tab and the line ends, nor U+FFFE or U+FFFF:
// a kept field that holds one is written with U+FFFD in its place, and the GPX and KML
// files stay well-formed for every reader.
TEST_F(Sk42Batch, CharactersXmlCannotCarryAreReplaced) {
    // Row A holds the control character 0x01; row C holds a vertical tab and the non-character
    // U+FFFE in UTF-8, two characters XML cannot carry, so two replacements are expected between C
    // and D.
    const std::string input = File("kept.csv",
                                   "name;lat;lon\n"
                                   "A\x01"
                                   "B;55.75;37.62\n"
                                   "C\v\xEF\xBF\xBE"
                                   "D;55.76;37.63\n");
    // xmllint with --noout exits with 0 only when it reads the file as well-formed XML.
    Setup wellFormed;
    wellFormed.program = XMLLINT_PATH;
    for (const char* format : {"gpx", "kml"}) {
        SCOPED_TRACE(format);
        const std::string out = (folder_ / (std::string("out.") + format)).string();
        const ProgramRun run = Program({"--from", "wgs84", "--header", "--columns", "lat,lon",
                                        "--keep", "--format", format, "-o", out, input});
        // Replacing characters is no failure: the run's status stays 0.
        EXPECT_EQ(run.status, 0) << run.err;
        // Checks the written file parses, not just that the replacement text is present.
        EXPECT_EQ(Program({"--noout", out}, wellFormed).status, 0);
        const std::string text = Slurp(out);
        EXPECT_NE(text.find("A\xEF\xBF\xBD"
                            "B"),
                  std::string::npos);
        // One U+FFFD for the vertical tab and one for U+FFFE, in the order they stood.
        EXPECT_NE(text.find("C\xEF\xBF\xBD\xEF\xBF\xBD"
                            "D"),
                  std::string::npos);
    }
}

// The GPX schema takes longitudes from -180 up to but not including 180: the antimeridian,
// and a longitude that rounds to it, are written as -180.
TEST_F(Sk42Batch, GpxWritesTheAntimeridianAsMinus180) {
    const std::string gpx = (folder_ / "out.gpx").string();
    // 179.9999999996 written with nine decimals rounds to 180.000000000, so it must be turned to
    // -180 just as the exact 180 is.
    const ProgramRun written = Program({"--from", "wgs84", "--format", "gpx", "-o", gpx,
                                        File("pts.txt", "10;180\n10;179.9999999996\n")});
    EXPECT_EQ(written.status, 0) << written.err;
    Setup schemaCheck;
    schemaCheck.program = XMLLINT_PATH;
    // Validation against the GPX schema is what refuses a longitude of 180.
    const ProgramRun valid = Program({"--noout", "--schema", GPX_SCHEMA_PATH, gpx}, schemaCheck);
    EXPECT_EQ(valid.status, 0) << valid.err;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(gpx.c_str()));
    std::vector<std::string> longitudes;
    // Both waypoints are collected by their lon attribute as written text, nine decimals included.
    for (const auto& waypoint : document.child("gpx").children("wpt"))
        longitudes.push_back(waypoint.attribute("lon").value());
    EXPECT_EQ(longitudes, (std::vector<std::string>{"-180.000000000", "-180.000000000"}));
}

// Points with at most nine decimals, which the GPX lat and lon hold exactly.
TEST_F(Sk42Batch, GpxOutputIsValidAndReadsBackToTheSamePoints) {
    const std::string points = File("pts.txt",
                                    "55.751234567;37.612345678\n"
                                    "# a comment\n"
                                    "95;0\n"
                                    "-33.868819;151.209295\n"
                                    "69.35;88.2\n");
    const std::string gpx = (folder_ / "out.gpx").string();
    // The semicolon output of the same file, which the GPX read back must reproduce.
    const ProgramRun direct = Program({"--from", "wgs84", points});
    const ProgramRun written = Program({"--from", "wgs84", "--format", "gpx", "-o", gpx, points});
    EXPECT_EQ(written.status, 1);
    // The whole of standard error: one message, led by the path File returned and the failed
    // line's number.
    EXPECT_EQ(written.err, points + ":3: latitude: 95 degrees > 90\n");

    Setup schemaCheck;
    schemaCheck.program = XMLLINT_PATH;
    const ProgramRun valid = Program({"--noout", "--schema", GPX_SCHEMA_PATH, gpx}, schemaCheck);
    EXPECT_EQ(valid.status, 0) << valid.err;

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(gpx.c_str()));
    std::vector<std::string> coordinates;
    // Each waypoint as "lat;lon;name", to check nine decimals and the line-number names together.
    for (const auto& waypoint : document.child("gpx").children("wpt"))
        coordinates.push_back(std::string(waypoint.attribute("lat").value()) + ";" +
                              waypoint.attribute("lon").value() + ";" +
                              waypoint.child_value("name"));
    // Fewer decimals in the input are padded to nine: -33.868819 becomes -33.868819000.
    EXPECT_EQ(coordinates, (std::vector<std::string>{"55.751234567;37.612345678;1",
                                                     "-33.868819000;151.209295000;4",
                                                     "69.350000000;88.200000000;5"}));

    // Read back: each waypoint's row holds the converted point's own values, its name the
    // line it came from.
    const ProgramRun back = Program({"--from", "gpx", gpx});
    // The failed point was left out of the GPX, so reading it back fails no row.
    EXPECT_EQ(back.status, 0) << back.err;
    std::vector<std::string> directRows, backRows;
    // Keeps only converted rows: the comment line is a single field and the header's last field is
    // "status", not "ok".
    for (const auto& row : direct.Rows())
        if (Fields(row).size() > 1 && Fields(row).back() == "ok") directRows.push_back(row);
    // The read-back rows are "line;name;wgs84_lat;..." with line counting the GPX file's lines, so
    // field 0 is dropped and the name, the original line number, takes its place, giving the same
    // layout as the direct rows.
    for (const auto& row : back.Rows()) {
        auto fields = Fields(row);
        if (fields.back() != "ok") continue;
        std::string rebuilt = fields[1];  // the name: the line number of the point
        for (std::size_t i = 2; i < fields.size(); ++i) rebuilt += ";" + fields[i];
        backRows.push_back(rebuilt);
    }
    // Equal rows show the nine-decimal GPX coordinates convert to the same eight-decimal values as
    // the original input.
    EXPECT_EQ(backRows, directRows);
}

// GDAL (and so QGIS) opens the GeoJSON and KML outputs as point layers with every
// column typed, across the blocks that several threads convert.
TEST_F(Sk42Batch, GeoJsonAndKmlOpenInGdalWithEveryColumn) {
    std::string text;
    // Enough points to span several of the blocks that threads convert.
    constexpr int kPoints = 9000;
    for (int i = 0; i < kPoints; ++i)
        text += std::to_string(42 + i % 28) + "." + std::to_string(i) + ";37.62\n";
    text += "# a comment\n95;37.62\n";
    const std::string points = File("pts.txt", text);
    const ProgramRun csv = Program({"--from", "wgs84", "--sheets", "100k", points});
    Setup gdal;
    gdal.program = OGRINFO_PATH;
    // ogrinfo read-only over all layers; each call expects status 0 and returns what it printed.
    const auto ogrinfo = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> all = {"-ro", "-al"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const ProgramRun run = Program(all, gdal);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    const auto contains = [](const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    };

    const std::string geojson = (folder_ / "out.geojson").string();
    EXPECT_EQ(Program({"--from", "wgs84", "--sheets", "100k", "--format", "geojson", "-o", geojson,
                       points})
                  .status,
              1);
    // With -so only the layer's summary is printed: feature count and field types.
    const std::string layer = ogrinfo({"-so", geojson});
    // The failed line is a feature too, one without geometry, while the comment line is none,
    // hence kPoints + 1.
    EXPECT_TRUE(contains(layer, "Feature Count: " + std::to_string(kPoints + 1))) << layer;
    for (const char* field :
         {"line: Integer", "wgs84_lat: Real", "sk42_lon: Real", "zone: Integer", "north: Integer",
          "gk_easting: Real", "gk_northing: Real", "sheet_100k: String", "status: String"})
        EXPECT_TRUE(contains(layer, field)) << field;
    // The first line's feature holds the CSV row's values; the failed line has no point.
    const std::vector<std::string> first = Fields(csv.Rows()[1]);
    const std::string feature = ogrinfo({"-q", "-where", "line = 1", geojson});
    EXPECT_TRUE(contains(feature, "gk_easting (Real) = " + first[7])) << feature;
    EXPECT_TRUE(contains(feature, "sheet_100k (String) = " + first[9])) << feature;
    // GDAL prints longitude first; 42.0 is the latitude made for i=0.
    EXPECT_TRUE(contains(feature, "POINT (37.62 42.0)")) << feature;
    const std::string failed = ogrinfo({"-q", "-where", "line = 9002", geojson});
    EXPECT_TRUE(contains(failed, "status (String) = latitude: 95 degrees > 90")) << failed;
    EXPECT_FALSE(contains(failed, "POINT")) << failed;

    const std::string kml = (folder_ / "out.kml").string();
    EXPECT_EQ(Program({"--from", "wgs84", "--format", "kml", "-o", kml, points}).status, 1);
    const std::string kmlLayer = ogrinfo({"-so", kml});
    // In KML the failed line is left out, so exactly kPoints features are counted.
    EXPECT_TRUE(contains(kmlLayer, "Feature Count: " + std::to_string(kPoints))) << kmlLayer;
    // The layer is named as the file, not as the program.
    EXPECT_TRUE(contains(kmlLayer, "Layer name: out\n")) << kmlLayer;
    for (const char* field : {"line: Integer", "wgs84_lat: Real", "zone: Integer",
                              "gk_northing: Real", "status: String"})
        EXPECT_TRUE(contains(kmlLayer, field)) << field;
    // Each placemark's name is its input line number.
    const std::string placemark = ogrinfo({"-q", "-where", "Name = '1'", kml});
    EXPECT_TRUE(contains(placemark, "gk_easting (Real) = " + first[7])) << placemark;
    EXPECT_TRUE(contains(placemark, "POINT (37.62 42.0)")) << placemark;
}

// Kept fields reach GIS programs with their names and texts as the table has them, XML's
// and JSON's special characters too; the "name" field names the points.
TEST_F(Sk42Batch, KeptFieldsOpenInGdalAsTheTableHasThem) {
    // The fourth header field is quoted, holding '<', '&' and doubled quotes that read as a<b &
    // "c"; the row's value holds '&' and quotes, its name '<' and '>'.
    const std::string table =
        File("table.csv", "Name;lat;lon;\"a<b & \"\"c\"\"\"\nKremlin <1>;55.75;37.62;x & \"y\"\n");
    Setup gdal;
    gdal.program = OGRINFO_PATH;
    for (const char* format : {"kml", "geojson", "gpx"}) {
        SCOPED_TRACE(format);
        const std::string file = (folder_ / (std::string("kept.") + format)).string();
        const ProgramRun run = Program({"--from", "wgs84", "--header", "--columns", "lat,lon",
                                        "--keep", "--format", format, "-o", file, table});
        EXPECT_EQ(run.status, 0) << run.err;
        // With -q, ogrinfo prints the features' fields.
        const ProgramRun read = Program({"-ro", "-al", "-q", file}, gdal);
        EXPECT_EQ(read.status, 0) << read.err;
        // GPX has a name of its own, and no other fields of the table.
        const std::vector<std::string> fields =
            std::string(format) == "gpx"
                ? std::vector<std::string>{"name (String) = Kremlin <1>"}
                : std::vector<std::string>{"Name (String) = Kremlin <1>",
                                           "a<b & \"c\" (String) = x & \"y\""};
        for (const std::string& field : fields)
            EXPECT_NE(read.out.find(field), std::string::npos) << field << "\n" << read.out;
    }
    // A second input whose kept columns differ from the first's: kept columns give one output
    // heading, so the run is refused with status 2.
    const std::string other = File("other.csv", "lat;lon;Name\n55.75;37.62;x\n");
    const ProgramRun both =
        Program({"--from", "wgs84", "--header", "--columns", "lat,lon", "--keep", table, other});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find(other + ": its header row's other columns are not the first input's"),
              std::string::npos)
        << both.err;
}

// A GPX 1.1 file with waypoints, a route and a track with two segments, heights, times and
// a receiver's extension, and a GPX 1.0 one with the elements GPX 1.1 renamed or dropped.
const std::string kGpx11Structure =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
    "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">\n"
    "<metadata><name>walks</name></metadata>\n"
    "<wpt lat=\"55.75\" lon=\"37.62\"><ele>150.5</ele><name>Kremlin &amp; co</name>"
    "<desc>red walls</desc><sym>Flag</sym></wpt>\n"
    "<rte><name>Route 1</name><rtept lat=\"55.75\" lon=\"37.62\"/>\n"
    "<rtept lat=\"95\" lon=\"37\"/></rte>\n"
    "<trk><name>Morning</name><type>run</type><trkseg>\n"
    "<trkpt lat=\"55.75\" lon=\"37.62\"><ele>151</ele><time>2024-05-01T10:00:00Z</time>"
    "<extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>120</gpxtpx:hr>"
    "</gpxtpx:TrackPointExtension></extensions></trkpt>\n"
    "<trkpt lat=\"55.751\" lon=\"37.621\"><ele>152</ele></trkpt>\n"
    "</trkseg><trkseg><trkpt lat=\"55.752\" lon=\"37.622\"/></trkseg></trk>\n"
    "</gpx>\n";
// GPX 1.0's url and urlname become GPX 1.1's link with its href and text, while course and speed,
// which GPX 1.1 lacks, are expected in the extensions.
const std::string kGpx10Structure =
    "<gpx version=\"1.0\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n"
    "<wpt lat=\"55.75\" lon=\"37.62\"><name>A</name><url>http://example.org/a</url>"
    "<urlname>page</urlname></wpt>\n"
    "<trk><name>T</name><trkseg><trkpt lat=\"55.75\" lon=\"37.62\"><ele>1</ele>"
    "<time>2024-05-01T10:00:00Z</time><course>90</course><speed>1.5</speed></trkpt>"
    "</trkseg></trk>\n</gpx>\n";

// From a GPX input, waypoints stay waypoints and routes and tracks (with their segments)
// stay routes and tracks, each point with its own elements; the output is valid GPX 1.1
// and GPS software reads the same points from it, with their heights, times and
// extensions. A failed point leaves its route.
TEST_F(Sk42Batch, GpxInputKeepsItsRoutesTracksAndEachPointsElements) {
    Setup schemaCheck, gpsbabel;
    schemaCheck.program = XMLLINT_PATH;
    gpsbabel.program = GPSBABEL_PATH;
    // The points gpsbabel reads, without the description that the output adds to, and
    // without GPX 1.0's speed and course, which GPX 1.1 has no element for (the output
    // keeps them in GPX 1.0's namespace in the extensions, which gpsbabel does not read).
    const auto points = [&](const std::string& file, const char* kind) {
        const ProgramRun run =
            Program({kind, "-i", "gpx", "-f", file, "-o", "unicsv", "-F", "-"}, gpsbabel);
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::vector<std::string>> cells;
        // A cell is either a quoted text without inner quotes or the text up to the next comma,
        // led by the line's start or a comma; a '\r' is never part of a cell.
        const std::regex cell(R"((?:^|,)("[^"]*"|[^,\r]*))");
        for (const std::string& row : run.Rows()) {
            cells.emplace_back();
            for (auto it = std::sregex_iterator(row.begin(), row.end(), cell);
                 it != std::sregex_iterator(); ++it)
                cells.back().push_back((*it)[1]);
        }
        std::vector<std::string> rows(cells.size());
        // The header row, cells[0], decides which columns are dropped; each remaining cell is
        // appended with a trailing comma, and a row shorter than the header skips the columns it
        // lacks.
        for (std::size_t column = 0; !cells.empty() && column < cells[0].size(); ++column) {
            const std::string& name = cells[0][column];
            if (name == "Description" || name == "Notes" || name == "Speed" || name == "Course")
                continue;
            for (std::size_t r = 0; r < cells.size(); ++r)
                if (column < cells[r].size()) rows[r] += cells[r][column] + ",";
        }
        return rows;
    };
    // Both structures are written to the same in.gpx and out.gpx, each replacing the last.
    for (const std::string* input : {&kGpx11Structure, &kGpx10Structure}) {
        const std::string in = File("in.gpx", *input), out = (folder_ / "out.gpx").string();
        // The status is not checked: the 1.1 structure's route point of latitude 95 fails and
        // makes it 1.
        Program({"--from", "gpx", "--format", "gpx", "-o", out, in});
        const ProgramRun valid =
            Program({"--noout", "--schema", GPX_SCHEMA_PATH, out}, schemaCheck);
        EXPECT_EQ(valid.status, 0) << valid.err;
        // The converted file must give gpsbabel the same waypoints and track points as the input
        // does.
        for (const char* kind : {"-w", "-t"})
            EXPECT_EQ(points(out, kind), points(in, kind)) << kind;
    }

    const std::string out = (folder_ / "out.gpx").string();
    Program({"--from", "gpx", "--format", "gpx", "-o", out, File("in.gpx", kGpx11Structure)});
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(out.c_str()));
    const pugi::xml_node gpx = document.child("gpx");
    EXPECT_STREQ(gpx.child("rte").child_value("name"), "Route 1");
    // The route had two points; the failed one is left out, so one remains.
    EXPECT_EQ(std::distance(gpx.child("rte").children("rtept").begin(),
                            gpx.child("rte").children("rtept").end()),
              1);
    const pugi::xml_node track = gpx.child("trk");
    EXPECT_STREQ(track.child_value("type"), "run");
    // Both track segments stay apart.
    EXPECT_EQ(std::distance(track.children("trkseg").begin(), track.children("trkseg").end()), 2);
    // The waypoint's description, then the converted values; a track point gets no name.
    EXPECT_EQ(std::string(gpx.child("wpt").child_value("desc")).rfind("red walls\nsk42_lat=", 0),
              0u);
    EXPECT_FALSE(track.child("trkseg").child("trkpt").child("name"));

    Program({"--from", "gpx", "--format", "gpx", "-o", out, File("in.gpx", kGpx10Structure)});
    ASSERT_TRUE(document.load_file(out.c_str()));
    const pugi::xml_node waypoint = document.child("gpx").child("wpt");
    // GPX 1.0's url and urlname read back as GPX 1.1's link.
    EXPECT_STREQ(waypoint.child("link").attribute("href").value(), "http://example.org/a");
    EXPECT_STREQ(waypoint.child("link").child_value("text"), "page");
    // Speed stays in the extensions, declared in GPX 1.0's namespace, with its value unchanged.
    const pugi::xml_node speed = document.child("gpx")
                                     .child("trk")
                                     .child("trkseg")
                                     .child("trkpt")
                                     .child("extensions")
                                     .child("speed");
    EXPECT_STREQ(speed.child_value(), "1.5");
    EXPECT_STREQ(speed.attribute("xmlns").value(), "http://www.topografix.com/GPX/1/0");
}

// GPS software (gpsbabel) reads the GPX and KML outputs back to the same points, and
// GDAL reads the GPX extensions as typed fields named as the columns.
TEST_F(Sk42Batch, GpsbabelReadsGpxAndKmlBackAndGdalTypesTheExtensions) {
    const std::string points =
        File("pts.txt", "55.751234567;37.612345678\n95;0\n-33.868819;151.209295\n");
    // gpsbabel's CSV: its running number, latitude and longitude with six decimals, and the
    // point's name, the input line.
    const std::vector<std::string> expected = {"1,55.751235,37.612346,\"1\"",
                                               "2,-33.868819,151.209295,\"3\""};
    Setup gpsbabel;
    gpsbabel.program = GPSBABEL_PATH;
    for (const char* format : {"gpx", "kml"}) {
        SCOPED_TRACE(format);
        const std::string file = (folder_ / (std::string("out.") + format)).string();
        EXPECT_EQ(Program({"--from", "wgs84", "--format", format, "-o", file, points}).status, 1);
        const ProgramRun back =
            Program({"-i", format, "-f", file, "-o", "unicsv", "-F", "-"}, gpsbabel);
        EXPECT_EQ(back.status, 0) << back.err;
        // Number, position and name of each point; the description is GPX's alone.
        std::vector<std::string> read;
        // Takes only the leading number, position and name, as the description appears in GPX
        // alone.
        const std::regex point(R"(^\d+,[-0-9.]+,[-0-9.]+,"[^"]*")");
        for (const std::string& row : back.Rows()) {
            std::smatch match;
            if (std::regex_search(row, match, point)) read.push_back(match.str());
        }
        EXPECT_EQ(read, expected) << back.out;
    }
    Setup gdal;
    gdal.program = OGRINFO_PATH;
    // The GPX read here is the one written in the loop's first pass, read with extensions as
    // fields in its waypoints layer.
    const ProgramRun fields = Program(
        {"-ro", "-q", "-oo", "USE_EXTENSIONS=YES", (folder_ / "out.gpx").string(), "waypoints"},
        gdal);
    for (const char* field : {"  sk42_lat (Real) = 55.75119822", "  zone (Integer) = 7",
                              "  north (Integer) = 1", "  gk_easting (Real) = 7412984.30883234"})
        EXPECT_NE(fields.out.find(field), std::string::npos) << field << "\n" << fields.out;
    // The extension fields must take the column names as they are, with no second prefix.
    EXPECT_EQ(fields.out.find("sk42_sk42_lat"), std::string::npos) << fields.out;
}

// The 2008 shift of sk42batch, through the classic library, is EPSG's operation 5044 as
// PROJ's database gives it, in both directions.
TEST_F(Sk42Batch, Gost2008ShiftIsEpsgOperation5044) {
    PJ_CONTEXT* context = proj_context_create();
    // The operation from PROJ's own database, the reference for the program's shift.
    PJ* epsg5044 = proj_create(context, "urn:ogc:def:coordinateOperation:EPSG::5044");
    ASSERT_NE(epsg5044, nullptr);
    LoadProjLibrary(ProjLibFileName, true);
    // Both directions of the classic library's transformation with the 2008 shift.
    const TProjTransformer toSk42(std::string(ProjDefWGS84), TCoordKind::Geodetic,
                                  std::string(ProjDefSK42Gost2008), TCoordKind::Geodetic);
    const TProjTransformer toWgs84(std::string(ProjDefSK42Gost2008), TCoordKind::Geodetic,
                                   std::string(ProjDefWGS84), TCoordKind::Geodetic);
    std::string lines;
    std::vector<PJ_COORD> expected;
    // A grid of 9 latitudes, 41.5 to 77.5, by 11 longitudes, 19.5 to 179.5: 99 points, all with at
    // most one decimal.
    for (double lat = 41.5; lat < 78; lat += 4.5)
        for (double lon = 19.5; lon < 180; lon += 16) {
            // EPSG's axis order: latitude, longitude.
            const PJ_COORD sk42 = proj_trans(epsg5044, PJ_INV, proj_coord(lat, lon, 0, 0));
            const PJ_COORD wgs84 = proj_trans(epsg5044, PJ_FWD, proj_coord(lat, lon, 0, 0));
            // The transformer takes longitude as x and latitude as y and changes them in place.
            double x = lon, y = lat;
            ASSERT_TRUE(toSk42.Transform(x, y).Ok());
            EXPECT_NEAR(y, sk42.v[0], kNanoDegree);
            EXPECT_NEAR(x, sk42.v[1], kNanoDegree);
            // The second direction starts again from the grid point, not from the first result.
            x = lon, y = lat;
            ASSERT_TRUE(toWgs84.Transform(x, y).Ok());
            EXPECT_NEAR(y, wgs84.v[0], kNanoDegree);
            EXPECT_NEAR(x, wgs84.v[1], kNanoDegree);
            // The grid point as an input line for the program, exact at eight decimals.
            lines += FormatFixed8(lat, '.') + ";" + FormatFixed8(lon, '.') + "\n";
            // Only the SK-42 results are kept, as the program's run checks the WGS84-to-SK-42
            // direction.
            expected.push_back(sk42);
        }
    proj_destroy(epsg5044);
    proj_context_destroy(context);

    // The rows carry those values to their eight decimals.
    const ProgramRun run = Program({"--from", "wgs84", "--shift", "gost-2008"}, lines);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = run.Rows();
    // One row per grid point after the header.
    ASSERT_EQ(rows.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto fields = Fields(rows[i + 1]);
        // Fields 3 and 4 are sk42_lat and sk42_lon; rounding to eight decimals moves them by at
        // most 5e-9 degrees.
        EXPECT_NEAR(std::stod(fields[3]), expected[i].v[0], kWrittenDegree) << rows[i + 1];
        EXPECT_NEAR(std::stod(fields[4]), expected[i].v[1], kWrittenDegree) << rows[i + 1];
    }
}

}  // namespace
