// The names of the output columns: one rule for every system, plane and zone width, the
// SK-42 columns of old as they always were, and names that GIS formats and SQL take as
// they stand.
#include <gtest/gtest.h>

#include <cctype>

#include "RowWriter.h"

namespace {

TEndpoint Word(const char* word) { return *BuiltInSystems().Find(word); }

std::string Names(const TJob& job) {
    std::string names;
    for (const TRowColumn& column : RowColumns(job)) names += (names.empty() ? "" : ";") + column.name;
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
        TJob job;
        job.conversion.to = c.to;
        job.conversion.zoneWidth = c.width;
        job.output.sheets = c.sheets;
        EXPECT_EQ(Names(job), c.names);
        // Letters, digits and underscores, a letter first: a Shapefile field, a GeoPackage
        // column and an SQL name without quotes.
        for (const TRowColumn& column : RowColumns(job)) {
            SCOPED_TRACE(column.name);
            ASSERT_FALSE(column.name.empty());
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(column.name[0])));
            EXPECT_EQ(column.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"),
                      std::string::npos);
        }
    }
}

}  // namespace
