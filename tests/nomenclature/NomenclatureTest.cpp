#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "Nomenclature.h"

namespace {

using S = TSheetScale;

struct NamedPoint {
    double lat, lon;
    TSheetScale scale;
    const char* name;
};

// Published sheets of known places and the scale examples of the literature.
const NamedPoint kPublished[] = {
    {55.75, 37.62, S::S1m, "N-37"},        // Moscow
    {59.94, 30.31, S::S1m, "O-36"},        // St Petersburg
    {55.75, 37.62, S::S100k, "N-37-4"},    // Moscow
    {54.78, 32.04, S::S100k, "N-36-41"},   // Smolensk
    {54.78, 32.04, S::S50k, "N-36-41-В"},  // Smolensk
    {54.78, 32.04, S::S25k, "N-36-41-В-а"},
    {55.75, 37.62, S::S500k, "N-37-А"},
    {55.75, 37.62, S::S200k, "N-37-II"},
    {-33.87, 151.21, S::S1m, "I-56 (Ю.П.)"},  // Sydney
    {61, 37.62, S::S1m, "P-37,38"},
    {61, 43, S::S1m, "P-37,38"},
    {77, 37.62, S::S1m, "T-37,38,39,40"},
    {89, 37.62, S::S1m, "Z"},
    {-89, 37.62, S::S1m, "Z (Ю.П.)"},
    {89, 37.62, S::S100k, ""},
    {91, 0, S::S1m, ""},
    {55.75, -322.38, S::S1m, "N-37"},
    {55.75, 1e300, S::S1m, ""},
};

TEST(Nomenclature, PublishedSheetsOfKnownPoints) {
    for (const auto& p : kPublished) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(SheetName(p.lat, p.lon, p.scale), p.name);
    }
}

struct Bounds {
    const char* name;
    TSheetBounds bounds;
};

// Names from the literature and their corners; the sheet named is the one published at
// its own centre.
const Bounds kNamedBounds[] = {
    {"N-37", {52, 36, 56, 42}},
    {"N-37-4", {55 + 40 / 60., 37.5, 56, 38}},
    {"N-37-Б", {54, 39, 56, 42}},
    {"N-37-II", {55 + 20 / 60., 37, 56, 38}},
    {"F-36-144-А-а-4", {20.25, 35 + 33.75 / 60, 20 + 17.5 / 60, 35 + 37.5 / 60}},
    {"F-36-34-(234)", {23 + 1.25 / 60, 34 + 46.875 / 60, 23 + 2.5 / 60, 34 + 48.75 / 60}},
    {"F-36-34-(234-б)",
     {23 + 2.5 / 60 - 25 / 3600., 34 + 46.875 / 60 + 37.5 / 3600, 23 + 2.5 / 60,
      34 + 46.875 / 60 + 75 / 3600.}},
    {"N-37-4-(180-и)", {55.75, 37 + 36.875 / 60, 55.75 + 25 / 3600., 37.625}},
    {"P-52-V,VI", {63 + 20 / 60., 130, 64, 132}},
    {"P-52-23,24", {63 + 20 / 60., 131, 63 + 40 / 60., 132}},
    // As the literature also prints them: blanks after commas, a Cyrillic row letter that
    // looks Latin, Latin transliterations of the sheet letters.
    {"P-52-V, VI", {63 + 20 / 60., 130, 64, 132}},
    {"Р-52-23,24", {63 + 20 / 60., 131, 63 + 40 / 60., 132}},
    {"N-37-B", {54, 39, 56, 42}},
    {"N-37-4-A", {55 + 50 / 60., 37.5, 56, 37.75}},
    {"N-37-4-B-v", {55 + 50 / 60., 37.75, 55 + 55 / 60., 37.875}},
    {"P-37,38", {60, 36, 64, 48}},
    {"T-37,38,39,40", {76, 36, 80, 60}},
    {"T-45-1,2,3,4", {79 + 40 / 60., 84, 80, 86}},
    {"T-47-I,II,III", {79 + 20 / 60., 96, 80, 99}},
    {"Q-38-1-А,Б", {67 + 50 / 60., 42, 68, 42.5}},
    {"I-56 (Ю.П.)", {-36, 150, -32, 156}},
    {"A-37-1 (Ю.П.)", {-20 / 60., 36, 0, 36.5}},
    {"Z", {88, -180, 90, 180}},
};

constexpr double kExact = 1e-12;  // degrees; corners are whole units of 1/144° or 1/96°

TEST(Nomenclature, NamesFromTheLiteratureHaveTheirCorners) {
    for (const auto& b : kNamedBounds) {
        SCOPED_TRACE(b.name);
        TSheetBounds bounds;
        std::string reason;
        ASSERT_TRUE(SheetBoundsFromName(b.name, bounds, reason)) << reason;
        EXPECT_NEAR(bounds.south, b.bounds.south, kExact);
        EXPECT_NEAR(bounds.north, b.bounds.north, kExact);
        EXPECT_NEAR(bounds.west, b.bounds.west, kExact);
        EXPECT_NEAR(bounds.east, b.bounds.east, kExact);
    }
}

TEST(Nomenclature, NamesThatAreNoSheet) {
    const std::pair<const char*, const char*> refused[] = {
        {"N-37-145", "1:100,000 index 145 is above 144"},
        {"N-61", "1:1,000,000 index 61 is above 60"},
        {"W-37", "no row letter A to V first"},
        {"N-37-4-Д", "1:50,000 index Д is not А to Г"},
        {"N-37-4-(257)", "1:5,000 index 257 is above 256"},
        {"N-37-4-(180-к)", "1:2,000 index к is not а to и"},
        {"N-37-3,5", "1:100,000 joined indices that do not follow each other"},
        {"N-37-04", "1:100,000 index 04 is not 1 to 144"},
        {"N-37-IIII", "1:200,000 index IIII is not I to XXXVI"},
        {"n-37", "no row letter A to V first"},
        {"", "no row letter A to V first"},
        {"N-37,38", "at this latitude the sheet is N-37"},
        {"Q-38-1", "at this latitude the sheet is Q-38-1,2"},
        {"P-37-2,3", "at this latitude the sheet is P-37-1,2"},
        {"N-37-4-А-а-5", "1:10,000 index 5 is above 4"},
        {"N-37-4x", "text after the name: x"},
    };
    for (const auto& [name, reason] : refused) {
        SCOPED_TRACE(name);
        TSheetBounds bounds;
        std::string why;
        EXPECT_FALSE(SheetBoundsFromName(name, bounds, why));
        EXPECT_EQ(why, reason);
    }
}

// A border belongs to the sheet to its north and east, and so does a point less than 1e-9
// degrees south or west of it; one 1.1e-9 degrees off lies on the other sheet.
constexpr double kWithin = 0.9e-9, kBeyond = 1.1e-9;

TEST(Nomenclature, BordersBelongToTheSheetNorthAndEast) {
    struct Border {
        double lat, lon;
        const char* onIt;
        const char* southOfIt;
        const char* westOfIt;
    };
    const Border borders[] = {
        {56, 36, "O-37", "N-37", "O-36"},
        {-4, 180, "A-1 (Ю.П.)", "B-1 (Ю.П.)", "A-60 (Ю.П.)"},
        {60, 42, "P-37,38", "O-38", "P-37,38"},
        {76, 48, "T-37,38,39,40", "S-39,40", "T-37,38,39,40"},
        {88, -180, "Z", "V-1,2,3,4", "Z"},
        {-60, -6, "O-30 (Ю.П.)", "P-29,30 (Ю.П.)", "O-29 (Ю.П.)"},
    };
    for (const auto& b : borders) {
        SCOPED_TRACE(b.onIt);
        for (double off : {0.0, kWithin}) {
            EXPECT_EQ(SheetName(b.lat - off, b.lon, S::S1m), b.onIt);
            EXPECT_EQ(SheetName(b.lat, b.lon - off, S::S1m), b.onIt);
        }
        EXPECT_EQ(SheetName(b.lat - kBeyond, b.lon, S::S1m), b.southOfIt);
        EXPECT_EQ(SheetName(b.lat, b.lon - kBeyond, S::S1m), b.westOfIt);
    }
    // The equator is southern, with the plane coordinates of latitude 0.
    EXPECT_EQ(SheetName(0, 0, S::S1m), "A-31 (Ю.П.)");
    EXPECT_EQ(SheetName(-kWithin, 0, S::S1m), "A-31 (Ю.П.)");
    EXPECT_EQ(SheetName(kWithin, 0, S::S1m), "A-31");
    EXPECT_EQ(SheetName(0, -kWithin, S::S1m), "A-31 (Ю.П.)");
    EXPECT_EQ(SheetName(0, -kBeyond, S::S1m), "A-30 (Ю.П.)");
    // The finest borders, 25" and 37.5" apart: 55°45' and 37°37'30" are whole units, and
    // 55°40' typed in minutes lies a hair below its border.
    EXPECT_EQ(SheetName(55.75, 37.625, S::S2k), "N-37-4-(181-ж)");
    EXPECT_EQ(SheetName(55.75 - kBeyond, 37.625, S::S2k), "N-37-4-(197-а)");
    EXPECT_EQ(SheetName(55.75, 37.625 - kBeyond, S::S2k), "N-37-4-(180-и)");
    const double typed = 55 + 40 / 60.;
    ASSERT_LT(typed, 55 + 2 / 3.L);
    EXPECT_EQ(SheetName(typed, 37.75, S::S100k), "N-37-4");
    EXPECT_EQ(SheetName(typed, 37.75, S::S2k), SheetName(55 + 2 / 3. + 1e-7, 37.75, S::S2k));
}

// Near every finest border, at every distance that rounding can give, a point belongs to
// the cell north or east of the border when it lies within 1e-9 degrees of it.
TEST(Nomenclature, CellsNearABorderDoNotDependOnRounding) {
    std::mt19937 random(16);
    std::uniform_int_distribution<long> latUnit(-12959, 12959), lonUnit(-17279, 17279);
    for (int n = 0; n < 100000; ++n) {
        const long latBorder = latUnit(random), lonBorder = lonUnit(random);
        if (latBorder == 0) continue;  // the equator is southern, tested above
        const double nearLat = static_cast<double>(latBorder) / 144;
        const double nearLon = static_cast<double>(lonBorder) / 96;
        const double latNorth = (latBorder + 0.5) / 144, latSouth = (latBorder - 0.5) / 144;
        const double lonEast = (lonBorder + 0.5) / 96, lonWest = (lonBorder - 0.5) / 96;
        for (double lat : {nearLat, std::nextafter(nearLat, -100.0), std::nextafter(nearLat, 100.0),
                           nearLat - kWithin})
            ASSERT_EQ(SheetName(lat, 37.6, S::S2k), SheetName(latNorth, 37.6, S::S2k))
                << std::hexfloat << lat;
        ASSERT_EQ(SheetName(nearLat - kBeyond, 37.6, S::S2k), SheetName(latSouth, 37.6, S::S2k));
        for (double lon : {nearLon, std::nextafter(nearLon, -400.0), std::nextafter(nearLon, 400.0),
                           nearLon - kWithin})
            ASSERT_EQ(SheetName(55.7, lon, S::S2k), SheetName(55.7, lonEast, S::S2k))
                << std::hexfloat << lon;
        ASSERT_EQ(SheetName(55.7, nearLon - kBeyond, S::S2k), SheetName(55.7, lonWest, S::S2k));
    }
}

// name -> corners -> centre -> name, for random sheets at every scale; every point lies
// inside the corners of its sheet.
TEST(Nomenclature, RoundTripsAtEveryScale) {
    std::mt19937 random(1942);
    std::uniform_real_distribution<double> lat(-89.99, 89.99), lon(-180, 180);
    for (int n = 0; n < 20000; ++n) {
        const double y = lat(random), x = lon(random);
        for (int s = 0; s < SheetScaleCount; ++s) {
            const auto scale = static_cast<TSheetScale>(s);
            const std::string name = SheetName(y, x, scale);
            if (name.empty()) continue;
            SCOPED_TRACE(name);
            TSheetBounds b;
            std::string reason;
            ASSERT_TRUE(SheetBoundsFromName(name, b, reason)) << reason;
            ASSERT_TRUE(b.south <= y && y < b.north && b.west <= x && x < b.east) << y << " " << x;
            ASSERT_EQ(SheetName((b.south + b.north) / 2, (b.west + b.east) / 2, scale), name);
        }
    }
}

TEST(Nomenclature, ScaleNames) {
    for (int s = 0; s < SheetScaleCount; ++s) {
        const auto scale = static_cast<TSheetScale>(s);
        EXPECT_EQ(SheetScaleFromName(SheetScaleName(scale)), scale);
    }
    EXPECT_FALSE(SheetScaleFromName("1:100000"));
}

}  // namespace
