// The card's texts and drawing for published examples, against sheet corners worked out
// here from the map sheet rules and GeographicLib's transverse Mercator computed here on
// their own.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <numbers>

#include "DrawingTesting.h"
#include "GeodesyReference.h"
#include "ScopedUserSeparator.h"
#include "SheetCardText.h"
#include "SheetDrawing.h"
#include "WindowTesting.h"

namespace {

// The corner angle as the card writes it: degrees, two-digit minutes and seconds, the
// seconds' fraction only where it has one.
QString Angle(double degrees, bool latitude) {
    const double seconds = std::round(std::fabs(degrees) * 360000) / 100;
    const int whole = static_cast<int>(seconds);
    QString fraction =
        QString::number(seconds - std::floor(seconds / 60) * 60 - whole % 60, 'f', 2).mid(1);
    while (fraction.endsWith('0')) fraction.chop(1);
    if (fraction == ".") fraction.clear();
    return QString("%1°%2′%3%4″%5")
        .arg(whole / 3600)
        .arg(whole / 60 % 60, 2, 10, QChar('0'))
        .arg(whole % 60, 2, 10, QChar('0'))
        .arg(fraction)
        .arg(latitude ? (degrees < 0 ? "S" : "N") : (degrees < 0 ? "W" : "E"));
}

struct TPlane {
    double northing, easting;
};

TPlane Reference(int zone, bool north, double lon, double lat, double* gamma = nullptr) {
    double x, y, convergence, k;
    reference::KrassowskyTM().Forward(reference::CentralMeridian(zone), lat, lon, x, y, convergence,
                                      k);
    if (gamma) *gamma = convergence;
    return {y + (north ? 0 : 1e7), x + zone * 1e6 + 500000};
}

QString PlaneText(TPlane p) {
    return QString("X %1 Y %2").arg(p.northing, 0, 'f', 2).arg(p.easting, 0, 'f', 2);
}

QString Value(const QList<TCardLine>& lines, const QString& caption) {
    for (const TCardLine& line : lines)
        if (line.caption == caption) return line.value;
    return "(no line " + caption + ")";
}

// A sheet's corners, degrees, as the sheet rules give them for the example's point.
struct TCorners {
    double south, west, north, east;
};
constexpr TCorners Corners(double south, double west, double north, double east) {
    return {south, west, north, east};
}

// Degrees from degrees, minutes and seconds.
constexpr double Dms(double degrees, double minutes = 0, double seconds = 0) {
    return degrees + minutes / 60 + seconds / 3600;
}

struct TExample {
    const char* what;
    double lat, lon;
    int zone;
    bool north;
    TSheetScale scale;
    const char* sheet;
    TCorners corners;
    const char* square;     // "" where the scale prints no grid
    const char* neighbour;  // the caption of the neighbouring zone's line, "" for none
};

// The sheets: 1:100,000 sheets of 20' by 30' numbered 1-144 from the north-west corner of
// the 1:1,000,000 sheet (4 by 6 degrees, rows lettered from the equator, columns from
// 180 W), quartered for 1:50,000 (А-Г), again for 1:25,000 (а-г) and 1:10,000 (1-4); a
// 1:200,000 sheet is a 6 x 6th, 40' by 1 degree (I-XXXVI); from 76 degrees four 1:100,000
// sheets are joined.
const TExample kExamples[] = {
    {"Moscow 1:100,000", 55.74996354, 37.62187323, 7, true, TSheetScale::S100k, "N-37-4",
     Corners(Dms(55, 40), Dms(37, 30), Dms(56), Dms(38)),
     "80 12 (X 61 80 km, Y 74 12 km; lines every 2 km)", "Zone 6 grid"},
    {"Moscow 1:50,000", 55.74996354, 37.62187323, 7, true, TSheetScale::S50k, "N-37-4-В",
     Corners(Dms(55, 40), Dms(37, 30), Dms(55, 50), Dms(37, 45)),
     "81 13 (X 61 81 km, Y 74 13 km; lines every 1 km)", "Zone 6 grid"},
    {"Moscow 1:10,000", 55.74996354, 37.62187323, 7, true, TSheetScale::S10k, "N-37-4-В-в-2",
     Corners(Dms(55, 42, 30), Dms(37, 33, 45), Dms(55, 45), Dms(37, 37, 30)),
     "81 13 (X 61 81 km, Y 74 13 km; lines every 1 km)", "Zone 6 grid"},
    {"north of 76", 77.3, 61.2, 11, true, TSheetScale::S100k, "T-41-97,98,99,100",
     Corners(Dms(77), Dms(60), Dms(77, 20), Dms(62)), nullptr, ""},
    // The south-west quarter of I-56-63 (33°40'-34° S, 151°-151°30' E).
    {"south", -33.86, 151.21, 26, false, TSheetScale::S50k, "I-56-63-В (Ю.П.)",
     Corners(-Dms(34), Dms(151), -Dms(33, 50), Dms(151, 15)), nullptr, ""},
    // N-37-12 (55°40'-56°, 41°30'-42°), its south-east quarter Г, and of that the
    // north-west quarter: 55°45' is a border, and a point on it lies north of it.
    {"beside the zone edge", 55.75, 41.8, 7, true, TSheetScale::S25k, "N-37-12-Г-а",
     Corners(Dms(55, 45), Dms(41, 45), Dms(55, 50), Dms(41, 52, 30)), nullptr, "Zone 8 grid"},
    {"no grid at 1:200,000", 55.75, 37.62, 7, true, TSheetScale::S200k, "N-37-II",
     Corners(Dms(55, 20), Dms(37), Dms(56), Dms(38)), "no grid lines are printed at this scale",
     ""},
};

// The denominators of the scales, 1:1,000,000 to 1:2,000.
double Denominator(TSheetScale scale) {
    constexpr double kDenominators[] = {1000000, 500000, 200000, 100000, 50000,
                                        25000,   10000,  5000,   2000};
    return kDenominators[static_cast<int>(scale)];
}

// A place in the plane on the paper, millimetres: from the south-west corner, east along
// the south edge of the frame and north square to it, at the scale of the sheet.
TPaperPoint OnPaper(const TExample& example, TPlane at) {
    const TCorners& c = example.corners;
    const TPlane sw = Reference(example.zone, example.north, c.west, c.south);
    const TPlane se = Reference(example.zone, example.north, c.east, c.south);
    const double edgeN = se.northing - sw.northing, edgeE = se.easting - sw.easting;
    const double length = std::hypot(edgeN, edgeE);
    const double dn = at.northing - sw.northing, de = at.easting - sw.easting;
    const double mm = 1000 / Denominator(example.scale);
    return {(de * edgeE + dn * edgeN) / length * mm, (dn * edgeE - de * edgeN) / length * mm};
}

TSheetCard Card(const TExample& example) {
    TConvertedPoint point;
    point.lat = example.lat;
    point.lon = example.lon;
    point.zone = example.zone;
    point.north = example.north;
    TSheetCard card;
    std::string reason;
    EXPECT_TRUE(MakeSheetCard(point, example.scale, card, reason)) << reason;
    return card;
}

TEST(SheetCardText, PublishedExamples) {
    ScopedUserSeparator separator('.');
    for (const TExample& example : kExamples) {
        SCOPED_TRACE(example.what);
        const TSheetCard card = Card(example);
        const QList<TCardLine> lines = SheetCardLines(card);
        EXPECT_EQ(Value(lines, "Sheet"), QString::fromUtf8(example.sheet));
        const TCorners& b = example.corners;
        const auto corner = [&](double lat, double lon) {
            return Angle(lat, true) + " " + Angle(lon, false) + " · " +
                   PlaneText(Reference(example.zone, example.north, lon, lat));
        };
        EXPECT_EQ(Value(lines, "North-west corner"), corner(b.north, b.west));
        EXPECT_EQ(Value(lines, "North-east corner"), corner(b.north, b.east));
        EXPECT_EQ(Value(lines, "South-west corner"), corner(b.south, b.west));
        EXPECT_EQ(Value(lines, "South-east corner"), corner(b.south, b.east));
        double gamma;
        const TPlane point =
            Reference(example.zone, example.north, example.lon, example.lat, &gamma);
        EXPECT_EQ(Value(lines, "Point"),
                  PlaneText(point) + ", zone " + QString::number(example.zone));
        EXPECT_EQ(Value(lines, "Grid"),
                  "SK-42 (Gauss-Kruger), 6-degree zone " + QString::number(example.zone));
        if (example.square) {
            EXPECT_EQ(Value(lines, "Kilometre square"), example.square);
        }
        const double minutes = std::round(std::fabs(gamma) * 600) / 10;
        EXPECT_EQ(Value(lines, "Meridian convergence"),
                  QString("%1°%2′ %3")
                      .arg(static_cast<int>(minutes / 60))
                      .arg(std::fmod(minutes, 60), 4, 'f', 1, QChar('0'))
                      .arg(gamma < 0 ? "west" : "east"));
        EXPECT_EQ(Value(lines, example.neighbour).startsWith("(no line"), !*example.neighbour);
    }
}

// The offsets of Moscow at 1:50,000 from its square's lines and from the sheet's corner,
// on paper at 50 m to the millimetre, along the frame's own south edge.
TEST(SheetCardText, MoscowsMillimetresOnThePaper) {
    ScopedUserSeparator separator('.');
    const TSheetCard card = Card(kExamples[1]);
    const QList<TCardLine> lines = SheetCardLines(card);
    const TPlane p = Reference(7, true, kExamples[1].lon, kExamples[1].lat);
    const double north = p.northing - 6181000, east = p.easting - 7413000;
    EXPECT_EQ(Value(lines, "From the square's lines"),
              QString("north %1 m (%2 mm), east %3 m (%4 mm)")
                  .arg(north, 0, 'f', 2)
                  .arg(north / 50, 0, 'f', 1)
                  .arg(east, 0, 'f', 2)
                  .arg(east / 50, 0, 'f', 1));
    const TPlane sw = Reference(7, true, 37.5, 55 + 40.0 / 60);
    const TPlane se = Reference(7, true, 37.75, 55 + 40.0 / 60);
    const double edgeN = se.northing - sw.northing, edgeE = se.easting - sw.easting;
    const double length = std::hypot(edgeN, edgeE);
    const double dn = p.northing - sw.northing, de = p.easting - sw.easting;
    EXPECT_EQ(Value(lines, "From the south-west corner"),
              QString("east %1 mm, north %2 mm")
                  .arg((de * edgeE + dn * edgeN) / length / 50, 0, 'f', 1)
                  .arg((dn * edgeE - de * edgeN) / length / 50, 0, 'f', 1));
}

// X 7738727.376, Y 6126021.531 shown in zone 7 lies on N-38-26 (55°-55°20', 42°30'-43°),
// a sheet of zone 8: the card gives the point and its square in zone 8 and the typed
// numbers as zone 7's grid.
TEST(SheetCardText, ASheetOfTheNextZoneShowsItsOwnGrid) {
    ScopedUserSeparator separator('.');
    TConvertedPoint point;
    point.zone = 7;
    reference::GaussKrugerInverse(7, true, 7738727.376, 6126021.531, point.lon, point.lat);
    TSheetCard card;
    std::string reason;
    ASSERT_TRUE(MakeSheetCard(point, TSheetScale::S100k, card, reason)) << reason;
    const QList<TCardLine> lines = SheetCardLines(card);
    EXPECT_EQ(Value(lines, "Sheet"), "N-38-26");
    EXPECT_EQ(Value(lines, "Grid"), "SK-42 (Gauss-Kruger), 6-degree zone 8");
    const TPlane inEight = Reference(8, true, point.lon, point.lat);
    EXPECT_EQ(Value(lines, "Point"), PlaneText(inEight) + ", zone 8");
    const auto kilometres = [](double metres) { return static_cast<int>(metres / 2000) * 2; };
    const int south = kilometres(inEight.northing), west = kilometres(inEight.easting);
    EXPECT_EQ(Value(lines, "Kilometre square"),
              QString("%1 %2 (X %3 %1 km, Y %4 %2 km; lines every 2 km)")
                  .arg(south % 100, 2, 10, QChar('0'))
                  .arg(west % 100, 2, 10, QChar('0'))
                  .arg(south / 100)
                  .arg(west / 100));
    EXPECT_EQ(Value(lines, "Zone 7 grid"), "X 6126021.53 Y 7738727.38, square 26 38");
    EXPECT_TRUE(Value(lines, "Zone 8 grid").startsWith("(no line"));
}

// The card names the system and the width of the zones it shows.
TEST(SheetCardText, TheGridLineNamesTheSystemAndTheWidth) {
    const struct {
        const char* system;
        TZoneWidth width;
        int zone;
        const char* grid;
    } cases[] = {{"sk95", TZoneWidth::Six, 7, "SK-95 (Gauss-Kruger), 6-degree zone 7"},
                 {"gsk2011", TZoneWidth::Three, 13, "GSK-2011 (Gauss-Kruger), 3-degree zone 13"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        TConvertedPoint point;
        point.system = BuiltInSystems().At(c.system);
        point.width = c.width;
        point.lat = 55.75;
        point.lon = 37.62;
        point.zone = c.zone;
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(point, TSheetScale::S50k, card, reason)) << reason;
        EXPECT_EQ(Value(SheetCardLines(card), "Grid"), c.grid);
        EXPECT_EQ(SheetGridCaption(card), c.grid);
    }
}

TEST(SheetCardText, DecimalCommaAndGridLabels) {
    ScopedUserSeparator separator(',');
    const TSheetCard card = Card(kExamples[1]);
    EXPECT_TRUE(Value(SheetCardLines(card), "Point").startsWith("X 6181692,69 Y 7413462,16"));
    EXPECT_EQ(GridLineLabel(6181600, 200), "81,6");
    EXPECT_EQ(GridLineValue(6181600, 200), "61 81,6");
    EXPECT_EQ(GridLineValue(12000, 1000), "12");
    EXPECT_EQ(CornerAngle(37.53125, false), "37°31′52,5″E");
}

// A compass of given numbers, so that only the card's wording is under test.
TSheetCompass Compass(double declination, double yearly, double convergence, double correction,
                      TCalendarDate date = {2026, 6, 1}) {
    TSheetCompass compass;
    compass.date = date;
    compass.magnetic.model = {"WMM2025", 2025, 2030};
    compass.magnetic.value = {declination, yearly};
    compass.convergence = convergence;
    compass.correction = correction;
    return compass;
}

TEST(SheetCardText, TheCompassLines) {
    struct Case {
        const char* what;
        char separator;
        TSheetCompass compass;
        const char *declination, *yearly, *correction, *model;
    };
    TSheetCompass refused = Compass(0, 0, 2.4, 0, {2031, 3, 1});
    refused.magnetic.refusal = TDeclinationRefusal::OutsideModelYears;
    TSheetCompass unread = Compass(0, 0, 2.4, 0);
    unread.magnetic = {TDeclinationRefusal::NoModel, {}, {}, "/nowhere: Cannot open"};
    const Case cases[] = {
        // 12.1589 degrees are 12 degrees 9.534 minutes.
        {"east", '.', Compass(12.1589, 0.1234, 2.4, 9.7589), "12°09.5′ east", "0°07.4′ east",
         "+9°45.5′ (the declination less the convergence)",
         "WMM2025 (2025.0 to 2030.0), for 2026-06-01"},
        {"west", '.', Compass(-7.5, -0.05, -7, -0.5), "7°30.0′ west", "0°03.0′ west",
         "−0°30.0′ (the declination less the convergence)",
         "WMM2025 (2025.0 to 2030.0), for 2026-06-01"},
        {"decimal comma", ',', Compass(12.1589, 0.1234, 2.4, 9.7589), "12°09,5′ east",
         "0°07,4′ east", "+9°45,5′ (the declination less the convergence)",
         "WMM2025 (2025,0 to 2030,0), for 2026-06-01"},
        {"a date outside the model", '.', refused,
         "2031-03-01 is outside the years of the magnetic model WMM2025 (2025.0 to 2030.0)",
         nullptr, nullptr, "WMM2025 (2025.0 to 2030.0), for 2031-03-01"},
        {"no model", '.', unread, "The magnetic model could not be read: /nowhere: Cannot open",
         nullptr, nullptr, "none, for 2026-06-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedUserSeparator separator(c.separator);
        TSheetCard card = Card(kExamples[1]);
        card.compass = c.compass;
        const QList<TCardLine> lines = SheetCardLines(card);
        EXPECT_EQ(Value(lines, "Magnetic declination"), c.declination);
        if (c.yearly) {
            EXPECT_EQ(Value(lines, "Yearly change of the declination"), c.yearly);
            EXPECT_EQ(Value(lines, "Direction correction"), c.correction);
        } else {
            EXPECT_TRUE(Value(lines, "Direction correction").startsWith("(no line"));
        }
        EXPECT_EQ(Value(lines, "Magnetic model"), c.model);
        // The compass follows the convergence, the card's last line before a neighbour's.
        int convergenceAt = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].caption == "Meridian convergence") convergenceAt = i;
        ASSERT_GE(convergenceAt, 0);
        EXPECT_EQ(lines[convergenceAt + 1].caption, "Magnetic declination");
    }
    EXPECT_TRUE(
        Value(SheetCardLines(Card(kExamples[1])), "Magnetic declination").startsWith("(no line"));
}

TEST(SheetCardText, TheNorthArrowsLabels) {
    const TSheetCompass east = Compass(12.1589, 0, 2.4, 0), west = Compass(-0.2, 0, -2.4, 0);
    EXPECT_EQ(NorthArrowLabel(TNorthArrow::True, east), "T");
    EXPECT_EQ(NorthArrowLabel(TNorthArrow::Grid, east), "G 2°24′");
    EXPECT_EQ(NorthArrowLabel(TNorthArrow::Magnetic, east), "M 12°10′");
    EXPECT_EQ(NorthArrowLabel(TNorthArrow::Grid, west), "G −2°24′");
    EXPECT_EQ(NorthArrowLabel(TNorthArrow::Magnetic, west), "M −0°12′");
}

// The arrows stand beside the frame: true north up, grid and magnetic north turned by
// their angles, to scale up to 25 degrees; magnetic north only where there is a
// declination.
TEST(SheetDrawing, TheNorthArrows) {
    const auto turn = [](const QLineF& line) {
        return std::atan2(line.dx(), -line.dy()) * 180 / std::numbers::pi;
    };
    TSheetCard card = Card(kExamples[1]);
    EXPECT_TRUE(SheetScene(card, QSizeF(600, 500)).arrows.isEmpty());
    card.compass = Compass(12.1589, 0, 2.4, 9.7589);
    TSheetScene scene = SheetScene(card, QSizeF(600, 500));
    ASSERT_EQ(scene.arrows.size(), 5);  // three shafts and the magnetic head's two strokes
    EXPECT_NEAR(turn(scene.arrows[0]), 0, 1e-9);
    EXPECT_NEAR(turn(scene.arrows[1]), 2.4, 1e-9);
    EXPECT_NEAR(turn(scene.arrows[2]), 12.1589, 1e-9);
    for (const QLineF& arrow : scene.arrows)
        EXPECT_GT(std::min(arrow.x1(), arrow.x2()), scene.frame.boundingRect().right());
    card.compass = Compass(40, 0, -30, 70);
    scene = SheetScene(card, QSizeF(600, 500));
    EXPECT_NEAR(turn(scene.arrows[1]), -25, 1e-9);
    EXPECT_NEAR(turn(scene.arrows[2]), 25, 1e-9);
    card.compass->magnetic.refusal = TDeclinationRefusal::OutsideModelYears;
    EXPECT_EQ(SheetScene(card, QSizeF(600, 500)).arrows.size(), 2);
}

// The drawing off screen: the frame's corners and the point lie where the card's paper
// millimetres put them, to a pixel.
TEST(SheetDrawing, FrameCornersAndThePointLieWhereTheCardPutsThem) {
    for (const TExample& example : kExamples) {
        SCOPED_TRACE(example.what);
        const TSheetCard card = Card(example);
        const QSizeF size(600, 500);
        const TSheetScene scene = SheetScene(card, size);
        const QImage image = SheetSceneImage(scene, 1);
        ASSERT_EQ(image.size(), QSize(600, 500));
        // Pixels to the millimetre, from the south edge's length in the drawing and on the
        // paper; the south-west corner is the paper's origin.
        const TCorners& c = example.corners;
        const auto paperOf = [&](double lon, double lat) {
            return OnPaper(example, Reference(example.zone, example.north, lon, lat));
        };
        const TPaperPoint corners[4] = {paperOf(c.west, c.south), paperOf(c.west, c.north),
                                        paperOf(c.east, c.north), paperOf(c.east, c.south)};
        const double scale = QLineF(scene.frame[0], scene.frame[3]).length() / corners[3].east;
        const QPointF origin = scene.frame[0];
        for (int corner = 0; corner < 4; ++corner) {
            const TPaperPoint paper = corners[corner];
            const QPointF expected = origin + QPointF(paper.east, -paper.north) * scale;
            EXPECT_NEAR(scene.frame[corner].x(), expected.x(), 0.5) << corner;
            EXPECT_NEAR(scene.frame[corner].y(), expected.y(), 0.5) << corner;
            EXPECT_TRUE(ColourNear(image, expected, kFrameColour)) << corner;
            EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(expected)) << corner;
        }
        const TPaperPoint paper =
            OnPaper(example, Reference(example.zone, example.north, example.lon, example.lat));
        const QPointF point = origin + QPointF(paper.east, -paper.north) * scale;
        EXPECT_NEAR(scene.point.x(), point.x(), 0.5);
        EXPECT_NEAR(scene.point.y(), point.y(), 0.5);
        EXPECT_TRUE(ColourNear(image, point, kPointColour));
        EXPECT_EQ(scene.grid.isEmpty(), !card.square);
        // The grid lines are cut at the frame, not left to the renderer's clipping.
        const QRectF frame = scene.frame.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const QLineF& line : scene.grid)
            EXPECT_TRUE(frame.contains(line.p1()) && frame.contains(line.p2()));
    }
}

}  // namespace
