// The names of the output columns: one rule for every system, plane and zone width, the
// SK-42 columns of old as they always were, and names that GIS formats and SQL take as
// they stand.
#include <gtest/gtest.h>

#include <cctype>

#include "RowWriter.h"

namespace {

// The built-in endpoint for a command-line word such as "gk" or "pz90.11"; the cases spell their
// outputs this way.
TEndpoint Word(const char* word) { return *BuiltInSystems().Find(word); }

// Joins RowColumns' names with semicolons, none before the first, so a case compares one string:
// "line" then "wgs84_lat" gives "line;wgs84_lat".
std::string Names(const TJob& job) {
    std::string names;
    for (const TRowColumn& column : RowColumns(job))
        names += (names.empty() ? "" : ";") + column.name;
    return names;
}

TEST(RowColumns, NameTheSystemAndTheZoneWidthOfEveryPlane) {
    struct Case {
        const char* what;
        std::vector<TEndpoint> to;
        TZoneWidth width;
        std::vector<TSheetScale> sheets;
        const char* names;
    };
    // An empty to list gives the default SK-42 columns. A plane gives zone, north, easting and
    // northing named system_gkW_ with W the zone width; a geodetic system gives lat and lon, and
    // pz90.11 loses its dot. Sheet columns follow every system, before status, prefixed with the
    // first output's system except in the columns of old.
    const Case cases[] = {
        {"the SK-42 columns of old, in 6-degree zones, with their sheets",
         {},
         TZoneWidth::Six,
         {TSheetScale::S100k},
         "line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_easting;gk_northing;"
         "sheet_100k;status"},
        // "gk_easting" has only ever meant 6-degree zones.
        {"the SK-42 columns of old, in 3-degree zones",
         {},
         TZoneWidth::Three,
         {},
         "line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;sk42_gk3_zone;sk42_gk3_north;"
         "sk42_gk3_easting;sk42_gk3_northing;status"},
        {"every plane in 6-degree zones, the sheets of the first system",
         {Word("gsk2011-gk"), Word("gk"), Word("sk95-gk"), Word("pz90.11")},
         TZoneWidth::Six,
         {TSheetScale::S1m, TSheetScale::S2k},
         "line;wgs84_lat;wgs84_lon;gsk2011_gk6_zone;gsk2011_gk6_north;gsk2011_gk6_easting;"
         "gsk2011_gk6_northing;sk42_gk6_zone;sk42_gk6_north;sk42_gk6_easting;sk42_gk6_northing;"
         "sk95_gk6_zone;sk95_gk6_north;sk95_gk6_easting;sk95_gk6_northing;pz9011_lat;pz9011_lon;"
         "gsk2011_sheet_1m;gsk2011_sheet_2k;status"},
        {"geodetic systems and a 3-degree plane",
         {Word("pz90.11"), Word("sk42"), Word("sk42-gk")},
         TZoneWidth::Three,
         {TSheetScale::S100k},
         "line;wgs84_lat;wgs84_lon;pz9011_lat;pz9011_lon;sk42_lat;sk42_lon;sk42_gk3_zone;"
         "sk42_gk3_north;sk42_gk3_easting;sk42_gk3_northing;pz9011_sheet_100k;status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a default job and changes only the outputs, the zone width and the
        // sheets.
        TJob job;
        job.conversion.to = c.to;
        job.conversion.zoneWidth = c.width;
        job.output.sheets = c.sheets;
        EXPECT_EQ(Names(job), c.names);
        // Letters, digits and underscores, a letter first: a Shapefile field, a GeoPackage
        // column and an SQL name without quotes.
        for (const TRowColumn& column : RowColumns(job)) {
            SCOPED_TRACE(column.name);
            // An empty name would leave name[0] with nothing to test, so this is asserted before
            // the letter check.
            ASSERT_FALSE(column.name.empty());
            // The cast to unsigned char keeps isalpha defined for bytes above 127.
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(column.name[0])));
            // Only lowercase letters are listed, so a capital anywhere fails.
            EXPECT_EQ(column.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"),
                      std::string::npos);
        }
    }
}

}  // namespace

// The metadata names what the run used and nothing else: the shift only where a step
// joined SK-42 and WGS 84, the zone width only where there is a plane, and the layer after
// the file.
TEST(OutputAbout, NamesOnlyWhatTheRunUsed) {
    // One run's expected metadata: the text as AboutText writes it, the layer name, and the JSON
    // object the GeoJSON header holds.
    struct Case {
        const char* what;
        void (*change)(TJob&);
        const char* text;
        const char* layer;
        const char* geoJson;  // the collection's "sk42batch" member
    };
    // The first case keeps the job as it comes, with no output path, and its layer is "points".
    const Case cases[] = {
        {"the SK-42 columns of old, to standard output", [](TJob&) {},
         "Points converted by sk42batch 9.9; SK-42 to WGS84 shift gost-2001; Gauss-Kruger zones 6 "
         "degrees wide",
         "points", R"({"creator":"sk42batch 9.9","sk42_wgs84_shift":"gost-2001","zone_width":6})"},
        {"GSK-2011 to SK-42's 3-degree plane: no shift ran",
         [](TJob& job) {
             job.conversion.from = Word("gsk2011");
             job.conversion.to = {Word("gk")};
             job.conversion.zoneWidth = TZoneWidth::Three;
             // The layer is the file name less its last extension, "moscow.points"; the
             // directory's dots do not count.
             job.output.path = "/data/run.1/moscow.points.kml";
         },
         "Points converted by sk42batch 9.9; Gauss-Kruger zones 3 degrees wide", "moscow.points",
         R"({"creator":"sk42batch 9.9","zone_width":3})"},
        {"SK-42's plane in, SK-95 out: the shift gave the WGS 84 columns",
         [](TJob& job) {
             job.conversion.from = Word("gk");
             job.conversion.to = {Word("sk95")};
             job.conversion.shift = TShift::Gost2008;
             // A path without an extension is its own layer, "out".
             job.output.path = "out";
         },
         "Points converted by sk42batch 9.9; SK-42 to WGS84 shift gost-2008; Gauss-Kruger zones 6 "
         "degrees wide",
         "out", R"({"creator":"sk42batch 9.9","sk42_wgs84_shift":"gost-2008","zone_width":6})"},
        {"WGS 84 to PZ-90.11: neither",
         [](TJob& job) {
             job.conversion.to = {Word("pz90.11")};
             // Here the dot is only in the directory, so the whole file name, "file", is the
             // layer.
             job.output.path = "dir.d/file";
         },
         "Points converted by sk42batch 9.9", "file", R"({"creator":"sk42batch 9.9"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJob job;
        // The creator is set before each change so every text starts with it.
        job.output.creator = "sk42batch 9.9";
        c.change(job);
        const TOutputAbout about = OutputAbout(job);
        EXPECT_EQ(AboutText(about), c.text);
        EXPECT_EQ(about.layer, c.layer);
        // The format is switched after OutputAbout ran: the same text and layer must stand in each
        // header, in GPX's desc first.
        job.output.format = TOutputFormat::Gpx;
        EXPECT_NE(OutputHeader(job).find(std::string("<desc>") + c.text + "</desc>"),
                  std::string::npos);
        // KML puts the layer in the document's name and the text right after it, in the
        // description.
        job.output.format = TOutputFormat::Kml;
        EXPECT_NE(OutputHeader(job).find(std::string("<name>") + c.layer + "</name><description>" +
                                         c.text + "</description>"),
                  std::string::npos);
        job.output.format = TOutputFormat::GeoJson;
        // The trailing comma requires the "sk42batch" member not to be the collection's last.
        EXPECT_NE(OutputHeader(job).find(std::string(R"("sk42batch":)") + c.geoJson + ","),
                  std::string::npos);
    }
}
