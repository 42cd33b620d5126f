// The field names of Shapefile and MapInfo layers, which hold at most 10 bytes.
#include <gtest/gtest.h>

#include "GdalSinks.h"

TEST(ShortFieldNames, ShortenWordsCutAtWholeCharactersAndNumberRepeats) {
    const std::vector<std::string> names = {
        "line", "wgs84_lat", "gk_easting", "gk_northing", "zone", "north",
        "gsk2011_gk3_easting", "pz9011_lat", "sk95_gk6_direction_correction", "sk42_sheet_100k",
        "declination", "название пункта", "название места", "a_very_long_name"};
    const std::vector<std::string> expected = {
        "line", "w84_lat", "gk_e", "gk_n", "zone", "north", "g11_3_e", "p11_lat", "sk95_6_dc",
        "sk42_sh100", "decl", "назва", "назв_2", "a_very_lon"};
    const std::vector<std::string> fields = ShortFieldNames(names);
    EXPECT_EQ(fields, expected);
    for (const std::string& field : fields) EXPECT_LE(field.size(), 10u) << field;
}
