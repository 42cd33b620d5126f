// Built into a folder without the classic library: every transform must raise the
// system error and write nothing, and keep doing so on the next call.
#include <gtest/gtest.h>

#include "Proj4Internal.h"
#include "TestPlatform.h"

namespace {

TEST(Proj4WithoutLibrary, EveryTransformRaisesAndWritesNothing) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        double lon = 37.62, lat = 55.75, x = 1, y = 2;
        EXPECT_THROW(WGS84ToSK42(lon, lat), EOSError);
        EXPECT_THROW(SK42ToWGS84(lon, lat), EOSError);
        EXPECT_THROW(SK42ToGK(lon, lat, x, y), EOSError);
        EXPECT_THROW(GKToSK42(7, true, 7412345.5, 6182345.25, lon, lat), EOSError);
        EXPECT_EQ(lon, 37.62);
        EXPECT_EQ(lat, 55.75);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 2);
        EXPECT_EQ(ProjLibHandle, nullptr);
        EXPECT_FALSE(ProjLibLoaded);
    }
}

TEST(Proj4WithoutLibrary, TheMessageNamesTheLibraryFile) {
    double lon = 37.62, lat = 55.75;
    try {
        WGS84ToSK42(lon, lat);
        FAIL() << "no error raised";
    } catch (const EOSError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "System Error.  Code: " + std::to_string(ProjLibNotFoundCode) + ".\n" +
                      MissingLibraryText(ProjLibFileName));
    }
}

}  // namespace
