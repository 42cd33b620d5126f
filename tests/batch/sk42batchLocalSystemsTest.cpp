// sk42batch with user's systems: a system file wherever a system word goes, and --fit,
// whose file converts as the key it was fitted to.
#include <gtest/gtest.h>

#include <cmath>

#include "BatchProgram.h"
#include "Tolerances.h"

namespace {

// A tenth of a millimetre in metres, the tolerance to which two systems' eastings and northings
// must agree.
constexpr double kTenthMillimetre = 1e-4;

// A similarity key on SK-42's zone 7: CommonPoints converts through it, and the fit test expects
// its scale 1.0000123 and rotation 0.7 to come back.
constexpr const char* kKey =
    "name: Test key\nbase: sk42\nzone: 7\nkey: similarity\norigin: 7400000 6170000\n"
    "local-origin: 10000 20000\nscale: 1.0000123\nrotation: 0.7\n";

// WGS 84 points around Moscow, a grid of 4 by 3.
std::string Grid() {
    // The longitude index i runs outside the latitude index j, so the 12 lines go 3 latitudes at a
    // time. std::to_string writes six decimals, so i = 1, j = 1 gives "55.650000;37.450000".
    std::string text;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            text += std::to_string(55.5 + 0.15 * j) + ";" + std::to_string(37.2 + 0.25 * i) + "\n";
    return text;
}

// Adds to the batch fixture a builder for common-point files, used by the fit and refusal tests.
class LocalSystems : public Sk42Batch {
  protected:
    // The rows of the grid in the key's plane and in SK-42's: name;e;n;E;N.
    std::string CommonPoints() {
        // File writes the key into the test folder. Its returned path serves as a system word, and
        // later tests find the same file again as folder_ / "key.sys".
        const std::string key = File("key.sys", kKey);
        // One run gives each point in both planes, the key's and GK zone 7's, so each row carries
        // the pair of coordinates that a fit needs.
        const ProgramRun run =
            Program({"--from", "wgs84", "--to", key + ",gk", "--zone", "7"}, Grid());
        // EXPECT rather than ASSERT, since a helper returning a string cannot use the fatal ASSERT
        // macros. A failed run still yields the header line.
        EXPECT_EQ(run.status, 0) << run.err;
        // The header starts with '#' and goes first, so every point line follows a newline.
        // PointAMetreOffIsMarked relies on this when it searches for "\nP5;".
        std::string text = "# name;local easting;local northing;easting;northing\n";
        const std::vector<std::string> rows = run.Rows();
        // Row 0 is the output header, so points start at row 1.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const std::vector<std::string> f = Fields(rows[i]);
            // Names run P1 to P12 from each row's line number. Fields 3 and 4 are the key's plane,
            // and 7 and 8 are GK's; fields 5 and 6 between them are skipped.
            text += "P" + f[0] + ";" + f[3] + ";" + f[4] + ";" + f[7] + ";" + f[8] + "\n";
        }
        return text;
    }
};

// Fitting a similarity from CommonPoints must recover kKey's parameters, and the written file must
// convert both ways as the key does.
TEST_F(LocalSystems, FittedFileConvertsAsTheKey) {
    const std::string points = File("common.txt", CommonPoints());
    // Not made with File: the --fit run itself writes this path through -o.
    const std::string fitted = (folder_ / "fitted.sys").string();
    const ProgramRun fit =
        Program({"--fit", points, "--known", "gk", "-o", fitted, "--name", "Refitted"});
    ASSERT_EQ(fit.status, 0) << fit.err;
    // Checks kKey's scale 1.0000123 and rotation 0.7, printed to 12 and 10 decimals.
    EXPECT_NE(fit.out.find("scale: 1.000012300000"), std::string::npos) << fit.out;
    EXPECT_NE(fit.out.find("rotation: 0.7000000000 degrees"), std::string::npos) << fit.out;
    // 12 points give 24 coordinates; the similarity's 4 parameters leave 24 − 4 = 20.
    EXPECT_NE(fit.out.find("20 degrees of freedom"), std::string::npos) << fit.out;
    const std::string key = (folder_ / "key.sys").string();
    const ProgramRun both =
        Program({"--from", "wgs84", "--to", key + "," + fitted}, "55.7558;37.6173\n55.61;37.95\n");
    ASSERT_EQ(both.status, 0) << both.err;
    // The column prefixes follow the file names key.sys and fitted.sys, not the "name:" line or
    // the --name "Refitted" given to the fit.
    EXPECT_EQ(both.Rows()[0],
              "line;wgs84_lat;wgs84_lon;key_easting;key_northing;fitted_easting;"
              "fitted_northing;status");
    for (std::size_t row = 1; row < both.Rows().size(); ++row) {
        const std::vector<std::string> f = Fields(both.Rows()[row]);
        // Fields 3 and 4 are the key's plane, and 5 and 6 are the fitted file's, for the same WGS
        // 84 point.
        EXPECT_NEAR(std::stod(f[3]), std::stod(f[5]), kTenthMillimetre);
        EXPECT_NEAR(std::stod(f[4]), std::stod(f[6]), kTenthMillimetre);
    }
    // And back from the fitted plane to the key's.
    const std::vector<std::string> first = Fields(both.Rows()[1]);
    const ProgramRun back =
        Program({"--from", fitted, "--to", key}, first[5] + ";" + first[6] + "\n");
    ASSERT_EQ(back.status, 0) << back.err;
    const std::vector<std::string> f = Fields(back.Rows()[1]);
    EXPECT_NEAR(std::stod(f[3]), std::stod(first[3]), kTenthMillimetre);
    EXPECT_NEAR(std::stod(f[4]), std::stod(first[4]), kTenthMillimetre);
}

// A seven-parameter fit written with -o converts as the datum its points came from, there
// and back: to the rows' 8 decimals of a degree (a millimetre), which its parameters are
// fitted from.
TEST_F(LocalSystems, FittedShiftConvertsAsTheDatum) {
    // A datum on the GSK-2011 base with Krassovsky's ellipsoid and a seven-value shift. The test's
    // fit must reproduce what this file does.
    const std::string datum = File("datum.sys",
                                   "name: Test datum\nbase: gsk2011\nellipsoid: +ellps=krass\n"
                                   "shift: 23.6 -140.9 -79.8 0.0023 0.3465 0.7942 -0.228\n");
    std::string heights = Grid();
    // Each newline becomes ";150\n", a 150 height, and at += 5 steps past the inserted text so the
    // same newline is not found again. For example, "55.500000;37.200000\n" becomes
    // "55.500000;37.200000;150\n".
    for (std::size_t at = 0; (at = heights.find('\n', at)) != std::string::npos; at += 5)
        heights.replace(at, 1, ";150\n");
    // --columns 1,2,3 reads the appended height as the third value. --heights ellipsoidal makes
    // the fit's points three-dimensional.
    const ProgramRun both = Program({"--from", "wgs84", "--to", datum + ",gsk2011", "--columns",
                                     "1,2,3", "--heights", "ellipsoidal"},
                                    heights);
    ASSERT_EQ(both.status, 0) << both.err;
    std::string common;
    for (std::size_t i = 1; i < both.Rows().size(); ++i) {
        const std::vector<std::string> f = Fields(both.Rows()[i]);
        // The line number, then six fields, 4 to 9: three for each of the two output systems,
        // giving the fit both systems' geodetic points.
        common += "H" + f[0] + ";" + f[4] + ";" + f[5] + ";" + f[6] + ";" + f[7] + ";" + f[8] +
                  ";" + f[9] + "\n";
    }
    const std::string fitted = (folder_ / "fitted.sys").string();
    // --local sk42 names the base whose geodetic points are the local side. --known gsk2011 names
    // the other side.
    const ProgramRun fit = Program({"--fit", File("geodetic.txt", common), "--model", "helmert7",
                                    "--known", "gsk2011", "--local", "sk42", "-o", fitted});
    ASSERT_EQ(fit.status, 0) << fit.err;
    // The run's output must show the written system as WKT of a bound CRS over a geographic one.
    EXPECT_NE(fit.out.find("wkt: BOUNDCRS[SOURCECRS[GEOGCRS["), std::string::npos) << fit.out;
    const ProgramRun again = Program({"--from", "wgs84", "--to", datum + "," + fitted},
                                     "55.7558;37.6173\n55.61;37.95\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.Rows()[0],
              "line;wgs84_lat;wgs84_lon;datum_lat;datum_lon;fitted_lat;fitted_lon;status");
    for (std::size_t row = 1; row < again.Rows().size(); ++row) {
        const std::vector<std::string> f = Fields(again.Rows()[row]);
        EXPECT_NEAR(std::stod(f[3]), std::stod(f[5]), 20 * kNanoDegree);
        EXPECT_NEAR(std::stod(f[4]), std::stod(f[6]), 20 * kNanoDegree);
    }
    // Its plane by "<file>-gk", back to the datum's.
    const ProgramRun plane = Program(
        {"--from", fitted + "-gk", "--zone", "7", "--to", datum + "-gk"}, "7413344.6;6181699.1\n");
    ASSERT_EQ(plane.status, 0) << plane.err;
    const std::vector<std::string> f = Fields(plane.Rows()[1]);
    // The last field is the status, so the last easting and northing sit third and second from the
    // end. The header is printed on failure to show the columns.
    EXPECT_NEAR(std::stod(f[f.size() - 3]), 7413344.6, 2 * kMillimetre) << plane.Rows()[0];
    EXPECT_NEAR(std::stod(f[f.size() - 2]), 6181699.1, 2 * kMillimetre);
}

// A transverse Mercator fitted from points known as GSK-2011's geodetic points or as its
// plane's: its parameters come back and its file converts as the system the points were
// made in.
TEST_F(LocalSystems, FittedTransverseMercatorConvertsAsTheSystem) {
    // A transverse Mercator on GSK-2011. The fits below must recover its central meridian, scale
    // and false origin.
    const std::string msk = File("msk.sys",
                                 "name: Test MSK\nbase: gsk2011\nprojection: +proj=tmerc "
                                 "+lat_0=0 +lon_0=38.48333 +k=1 +x_0=1250000 +y_0=-5412900\n");
    std::string grid;
    std::vector<std::string> lines;
    // 4 latitudes by 5 longitudes make 20 points. lines keeps each input pair, so output row i
    // pairs with lines[i - 1].
    for (double lat : {55.0, 55.4, 55.8, 56.2})
        for (double lon : {37.5, 38.0, 38.5, 39.0, 39.5}) {
            lines.push_back(std::to_string(lat) + ";" + std::to_string(lon));
            grid += lines.back() + "\n";
        }
    const ProgramRun rows =
        Program({"--from", "gsk2011", "--to", msk + ",gsk2011-gk", "--zone", "7"}, grid);
    ASSERT_EQ(rows.status, 0) << rows.err;
    std::string geodetic, plane;
    for (std::size_t i = 1; i < rows.Rows().size(); ++i) {
        const std::vector<std::string> f = Fields(rows.Rows()[i]);
        // Each point's local part is its name and MSK easting and northing. geodetic appends the
        // input latitude and longitude, and plane appends the GK zone 7 pair from fields 7 and 8.
        const std::string local = "P" + f[0] + ";" + f[3] + ";" + f[4] + ";";
        geodetic += local + lines[i - 1] + "\n";
        plane += local + f[7] + ";" + f[8] + "\n";
    }
    // The same fit is made from either kind of known point. Each pass rewrites common.txt and
    // fitted.sys.
    for (const auto& [known, points] :
         {std::pair<std::string, std::string>{"gsk2011", geodetic}, {"gsk2011-gk", plane}}) {
        SCOPED_TRACE(known);
        const std::string fitted = (folder_ / "fitted.sys").string();
        const ProgramRun fit = Program({"--fit", File("common.txt", points), "--model", "tmerc",
                                        "--known", known, "-o", fitted});
        ASSERT_EQ(fit.status, 0) << fit.err;
        // These are msk.sys's +lon_0, +k, +x_0 and +y_0, in the output's decimals.
        EXPECT_NE(fit.out.find("central meridian: 38.4833300000 degrees\nscale: 1.000000000000"),
                  std::string::npos)
            << fit.out;
        EXPECT_NE(fit.out.find("false easting: 1250000.0000 m\nfalse northing: -5412900.0000 m"),
                  std::string::npos);
        // The second point's longitude, 39.95, lies east of every fitted point, so the comparison
        // also covers a point outside the grid.
        const ProgramRun both = Program({"--from", "wgs84", "--to", msk + "," + fitted},
                                        "55.7558;37.6173\n55.61;39.95\n");
        ASSERT_EQ(both.status, 0) << both.err;
        for (std::size_t row = 1; row < both.Rows().size(); ++row) {
            const std::vector<std::string> f = Fields(both.Rows()[row]);
            EXPECT_NEAR(std::stod(f[3]), std::stod(f[5]), kTenthMillimetre);
            EXPECT_NEAR(std::stod(f[4]), std::stod(f[6]), kTenthMillimetre);
        }
    }
}

// Moving one local northing by a metre must make that point the largest residual and a blunder.
// Excluding it must leave a clean fit.
TEST_F(LocalSystems, PointAMetreOffIsMarked) {
    std::string text = CommonPoints();
    // P5's local northing a metre off.
    const std::size_t at = text.find("\nP5;") + 1;
    // at points at "P5", because the + 1 skips the newline. Past the ';' after the name and the
    // ';' after the easting, northing is where the local northing starts. end is the ';' that
    // closes it.
    const std::size_t northing = text.find(';', text.find(';', at) + 1) + 1;
    const std::size_t end = text.find(';', northing);
    text.replace(northing, end - northing,
                 std::to_string(std::stod(text.substr(northing, end - northing)) + 1));
    const ProgramRun fit = Program({"--fit", File("common.txt", text), "--known", "gk"});
    ASSERT_EQ(fit.status, 0) << fit.err;
    EXPECT_NE(fit.out.find("largest residual: P5"), std::string::npos) << fit.out;
    EXPECT_NE(fit.out.find("blunders: P5\n"), std::string::npos) << fit.out;
    const ProgramRun without =
        Program({"--fit", File("common.txt", text), "--known", "gk", "--exclude", "P5"});
    ASSERT_EQ(without.status, 0) << without.err;
    // 12 points, with P5 excluded, leave 11 in use.
    EXPECT_NE(without.out.find("points: 11 used of 12"), std::string::npos) << without.out;
    EXPECT_NE(without.out.find("blunders: none\n"), std::string::npos) << without.out;
}

// Every case names the points file as the -o target: by the same name, through sub/.., by absolute
// path, through a hard link, or as "-" with stdin being that file. Each must end with status 2 and
// leave the file untouched.
TEST_F(LocalSystems, SystemFileIsNeverThePointsFile) {
    // By any name or link that leads to it, the points' file stays as it was.
    const std::string text = CommonPoints();
    const std::string points = File("f5.txt", text);
    // sub must exist for "./sub/../f5.txt" to resolve to f5.txt.
    fs::create_directories(folder_ / "sub");
    fs::create_hard_link(points, folder_ / "linked.txt");
    struct Case {
        std::string input, output;
    };
    const Case cases[] = {
        {"f5.txt", "f5.txt"},
        {"f5.txt", "./sub/../f5.txt"},
        {"f5.txt", (folder_ / "f5.txt").string()},
        {"linked.txt", "f5.txt"},
        {"-", "f5.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " -o " + c.output);
        Setup setup;
        // Relative inputs and outputs resolve in the test folder.
        setup.workingDirectory = folder_.string();
        // Only the "-" case reads this. It makes standard input the points file itself.
        setup.stdinPath = points;
        const ProgramRun run = Program({"--fit", c.input, "--known", "gk", "-o", c.output}, setup);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("-o: " + c.output + " is the points file"), std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
        // The file must keep its exact text, whatever path reaches it.
        EXPECT_EQ(Slurp(points), text);
    }
}

// A file saved in code page 1251 (Notepad's "ANSI") names its system in UTF-8 in every
// output, and the XML files stay well-formed for xmllint.
TEST_F(LocalSystems, Cp1251FileGivesUtf8Outputs) {
    // The name's bytes are in code page 1251. The outputs are searched below for the same name in
    // UTF-8.
    const std::string file = File("msk.sys",
                                  "name: \xCC\xD1\xCA-50 \xE7\xEE\xED\xE0 1\nbase: gsk2011\n"
                                  "projection: +proj=tmerc +lon_0=38.48333333333 +x_0=1250000 "
                                  "+y_0=-5412900.566\n");
    Setup wellFormed;
    // xmllint --noout prints nothing and exits 0 only for well-formed XML.
    wellFormed.program = XMLLINT_PATH;
    for (const char* format : {"geojson", "gpx", "kml"}) {
        SCOPED_TRACE(format);
        const std::string out = (folder_ / (std::string("out.") + format)).string();
        const ProgramRun run = Program(
            {"--from", "wgs84", "--to", file, "--format", format, "-o", out}, "55.75;38.1\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(Slurp(out).find("МСК-50 зона 1"), std::string::npos);
        // GeoJSON is JSON, not XML, so only the GPX and KML files go to xmllint.
        if (std::string(format) != "geojson") {
            EXPECT_EQ(Program({"--noout", out}, wellFormed).status, 0);
        }
    }
}

// A mistyped system word is no file of the current folder, even where a file of that name
// is a system file; a file is named by its path.
TEST_F(LocalSystems, MistypedWordIsNoFile) {
    // Both lookalikes are readable system files in the working folder. The cases check that a bare
    // name reaches them neither as a word nor as a file.
    for (const char* name : {"gsk2011gk", "msk.txt"})
        File(name,
             "name: Lookalike\nbase: gsk2011\nprojection: +proj=tmerc +lon_0=38 "
             "+x_0=1250000 +y_0=-5412900\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--from", "wgs84", "--to", "gsk2011gk"},
         2,
         "--to: a comma list of different sk42, gk, sk95, sk95-gk, gsk2011, gsk2011-gk, "
         "pz90.11 or system files"},
        {{"--from", "gsk2011gk", "--to", "gsk2011"},
         2,
         "--from: neither a word of wgs84, sk42, gk, sk42-gk, sk95, sk95-gk, gsk2011, "
         "gsk2011-gk, pz90.11, gpx nor a system file (named by its path: msk.sys, ./msk.txt)"},
        {{"--from", "wgs84", "--to", "msk.txt"}, 2, "--to: a comma list of different"},
        {{"--from", "wgs84", "--to", "./msk.txt"}, 0, ""},
    };
    for (const Case& c : cases) {
        // Elements 1 and 3 are the --from and --to values.
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments[3]);
        Setup setup;
        setup.input = "55.75;38.1\n";
        setup.workingDirectory = folder_.string();
        const ProgramRun run = Program(c.arguments, setup);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// Each refusal exits with 2 and a message naming its cause.
TEST_F(LocalSystems, RefusalsNameTheirReason) {
    const std::string points = File("common.txt", CommonPoints());
    File("broken.sys",
         "name: B\nbase: sk42\nzone: 7\nkey: similarity\norigin: 1 2\n"
         "local-origin: 0 0\nscale: 1.5\nrotation: 0\n");
    // Two points, one fewer than affine's minimum of 3.
    File("two.txt", "A;0;0;7400000;6170000\nB;10;0;7400010;6170000\n");
    File("huge.txt", "A;0;0;7400000;6170000\nB;1e309;0;7400010;6170000\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--from", "@/broken.sys", "--to", "gk"},
         "--from: neither a word of wgs84, sk42, gk, sk42-gk, sk95, sk95-gk, gsk2011, "
         "gsk2011-gk, pz90.11, gpx nor a system file that reads (broken.sys line 7: scale 1.5 is "
         "off 1 by more than 1 %)"},
        {{"--from", "wgs84", "--to", "gk,@/broken.sys"},
         "--to: broken.sys line 7: scale 1.5 is off 1 by more than 1 %"},
        {{"--fit", "@/two.txt", "--model", "affine", "--known", "gk"},
         "sk42batch: @/two.txt: affine needs at least 3 points, 2 given"},
        {{"--fit", "@/huge.txt", "--known", "gk"},
         "sk42batch: @/huge.txt: line 2: local easting not read: number beyond the double "
         "range"},
        {{"--fit", points, "--known", "sk42"}, "--known: a plane: gk, sk95-gk, gsk2011-gk"},
        {{"--fit", points, "--known", "gk", "--exclude", "P99"},
         "sk42batch: " + points + ": no point P99 to exclude"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments;
        for (const std::string& argument : c.arguments)
            arguments.push_back(InFolder(argument, folder_));
        // Element 1 is the --from or --fit value that tells the cases apart.
        SCOPED_TRACE(arguments[1]);
        const ProgramRun run = Program(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(InFolder(c.error, folder_)), std::string::npos) << run.err;
    }
}

}  // namespace
