// The compass of the sheet card: the direction correction and the bearings for the values
// printed in a sheet's margin, and a card's compass from its point's convergence computed
// here on its own.
#include <gtest/gtest.h>

#include <cmath>

#include "GeodesyReference.h"
#include "MagneticReference.h"
#include "SheetCard.h"
#include "SheetCompass.h"

namespace {

constexpr double kAngleDegrees = 1e-9;

constexpr double Minutes(double degrees, double minutes) {
    return degrees < 0 ? degrees - minutes / 60 : degrees + minutes / 60;
}

// What the sheets print below their frame: the declination (east positive), the
// convergence (grid north east of true north positive) and the direction correction
// they give; a grid bearing measured on the sheet with the compass and true bearings the
// rule gives (compass = grid less the correction, true = grid and the convergence).
struct TMarginExample {
    const char* what;
    double declination, convergence, correction;
    double grid, compass, trueBearing;
};

// The Soviet training sheet U-34-37-V-v ("Snov"): declination for 1971 east 6°12',
// convergence west 2°24', the needle's mean deviation from the grid lines east 8°36'.
// The others turn the signs, and one crosses north.
const TMarginExample kMarginExamples[] = {
    {"Snov", Minutes(6, 12), Minutes(-2, 24), Minutes(8, 36), 45, 45 - Minutes(8, 36),
     45 - Minutes(2, 24)},
    {"west declination, east convergence", Minutes(-7, 30), Minutes(1, 50), Minutes(-9, 20), 100,
     100 + Minutes(9, 20), 100 + Minutes(1, 50)},
    {"across north", Minutes(6, 12), Minutes(-2, 24), Minutes(8, 36), 3, 360 + 3 - Minutes(8, 36),
     3 - Minutes(2, 24)},
    {"across north the other way", Minutes(-7, 30), Minutes(1, 50), Minutes(-9, 20), 355,
     355 + Minutes(9, 20) - 360, 355 + Minutes(1, 50)},
};

TEST(SheetCompass, TheMarginsDirectionCorrectionAndBearings) {
    for (const TMarginExample& e : kMarginExamples) {
        SCOPED_TRACE(e.what);
        const double correction = DirectionCorrection(e.declination, e.convergence);
        EXPECT_NEAR(correction, e.correction, kAngleDegrees);
        EXPECT_NEAR(CompassFromGridBearing(e.grid, correction), e.compass, kAngleDegrees);
        EXPECT_NEAR(GridFromCompassBearing(e.compass, correction), e.grid, kAngleDegrees);
        EXPECT_NEAR(TrueFromGridBearing(e.grid, e.convergence), e.trueBearing, kAngleDegrees);
    }
}

TEST(SheetCompass, BearingsStayInAFullTurn) {
    EXPECT_EQ(CompassFromGridBearing(10, 10), 0);
    EXPECT_EQ(CompassFromGridBearing(0, 1e-15), 0);
    EXPECT_EQ(GridFromCompassBearing(350, 10), 0);
    EXPECT_NEAR(TrueFromGridBearing(359.5, 721), 0.5, kAngleDegrees);
}

// A card's compass takes the convergence of the sheet's grid at the point; the correction
// is the declination less it.
TEST(SheetCompass, ACardsCompassForADayAndADayOutsideTheModel) {
    TConvertedPoint point;
    point.lat = 55.74996354, point.lon = 37.62187323, point.zone = 7;
    TSheetCard card;
    std::string reason;
    ASSERT_TRUE(MakeSheetCard(point, TSheetScale::S100k, card, reason)) << reason;
    double x, y, gamma, k;
    reference::KrassowskyTM().Forward(reference::CentralMeridian(7), point.lat, point.lon, x, y,
                                      gamma, k);

    const TSheetCompass compass = MakeSheetCompass(card.point, card.convergence, {2026, 6, 1});
    ASSERT_TRUE(compass.Known()) << compass.magnetic.detail;
    EXPECT_EQ(compass.magnetic.model.name, "WMM2025");
    EXPECT_NEAR(compass.convergence, gamma, 1e-7);
    // Moscow's declination is about 12 degrees east and turning east.
    EXPECT_GT(compass.magnetic.value.declination, 11);
    EXPECT_LT(compass.magnetic.value.declination, 13);
    EXPECT_GT(compass.magnetic.value.yearlyChange, 0);
    EXPECT_NEAR(compass.correction, compass.magnetic.value.declination - gamma, 1e-7);

    const TSheetCompass refused = MakeSheetCompass(card.point, card.convergence, {2031, 3, 1});
    EXPECT_FALSE(refused.Known());
    EXPECT_EQ(refused.magnetic.refusal, TDeclinationRefusal::OutsideModelYears);
    EXPECT_EQ(refused.correction, 0);
}

// The card's declination is the field's at the point's WGS84 position, whichever system
// the card shows the point in: GeographicLib's model there, for the same point's numbers
// in SK-42, SK-95, GSK-2011 and PZ-90.11, which lie up to hundreds of metres apart.
TEST(SheetCompass, TheDeclinationIsThatOfTheWgs84Point) {
    const double lat = 55.75, lon = 37.62;
    const double expected = reference::Wmm2025Declination(lat, lon, 2026, 6, 1);
    for (const char* word : {"wgs84", "sk42", "sk95", "gsk2011", "pz90.11"}) {
        SCOPED_TRACE(word);
        const TEndpoint output = *BuiltInSystems().Find(word);
        TConversion conversion;
        conversion.from = *BuiltInSystems().Find("wgs84");
        conversion.to = {output};
        TPointConverter converter(std::move(conversion));
        TConvertedValues values;
        converter.FromGeodetic(lon, lat, values);
        ASSERT_FALSE(values.Failed());
        TConvertedPoint point;
        point.system = output.system;
        point.lat = *values.outputs[0].lat, point.lon = *values.outputs[0].lon, point.zone = 7;
        const TSheetCompass compass = MakeSheetCompass(point, 0, {2026, 6, 1});
        ASSERT_TRUE(compass.Known()) << compass.magnetic.detail;
        // The point back in WGS84 is within a micrometre, a declination's 1e-10 degree.
        EXPECT_NEAR(compass.magnetic.value.declination, expected, 1e-9);
    }
}

}  // namespace
