#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>
#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <set>

#include "ConversionWorkflows.h"
#include "DefinitionLines.h"
#include "FakeControls.h"
#include "FloatFormat.h"
#include "GeodesyReference.h"
#include "Proj4Internal.h"
#include "ScopedUserSeparator.h"
#include "TestSystems.h"
#include "Tolerances.h"
#include "classic_fake.h"
#include "u_CoordFromStr.h"

namespace {

using Lines = std::vector<std::string>;
using F = TEditField;
using W = TConversionWorkflows;
using TPress = void (W::*)();

// The title a press writes in its header.
std::string TitleOf(TPress press) {
    return press == &W::btn1Click   ? "From WGS84"
           : press == &W::btn2Click ? "From Gauss-Kruger"
                                    : "From SK-42";
}

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Lines Header(const std::string& title) { return {"########## " + title + " ##########", ""}; }
Lines Block(const std::string& from, const std::string& to) { return {from, ">+to", to, ""}; }
Lines Point(const std::string& prefix, const std::string& first, const std::string& second) {
    return {prefix + first + "; " + second, ""};
}
Lines Plane(const FakeControls& c) {
    return {"X: " + c.Text(F::edtGKX), "Y: " + c.Text(F::edtGKY), ""};
}

double Number(const std::string& text) {
    double value;
    EXPECT_TRUE(TryStrToFloatAuto(text, value)) << text;
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(-?[0-9]+\.[0-9]{8})"))) << text;
    return value;
}

// ---- Worked transcripts, with the real library ------------------------------------

struct Moscow {
    double sk42Lon = 37.62, sk42Lat = 55.75;  // the WGS84 point, shifted below
    double x, y;
    Moscow() {
        reference::DatumShift(true, sk42Lon, sk42Lat);
        reference::GaussKruger(7, true, sk42Lon, sk42Lat, x, y);
    }
};

Lines PressFromWGS84(FakeControls& c) {
    c.Type(F::edtLat, "55.75");
    c.Type(F::edtLon, "37.62");
    TConversionWorkflows(c).btn1Click();
    const Moscow expected;
    EXPECT_NEAR(Number(c.Text(F::edtsk42Lat)), expected.sk42Lat, kWrittenDegree);
    EXPECT_NEAR(Number(c.Text(F::edtsk42Lon)), expected.sk42Lon, kWrittenDegree);
    EXPECT_NEAR(Number(c.Text(F::edtGKX)), expected.x, kMillimetre);
    EXPECT_NEAR(Number(c.Text(F::edtGKY)), expected.y, kMillimetre);
    EXPECT_EQ(c.zoneIndex, ZoneListIndex(7));
    EXPECT_TRUE(c.north);
    return Header("From WGS84") + Point("WGS84: ", "55.75", "37.62") +
           Block(kWGS84Line, kSK42Line) +
           Point("SK42: ", c.Text(F::edtsk42Lat), c.Text(F::edtsk42Lon)) +
           Block(kSK42Line, GKLine(7)) + Plane(c);
}

Lines PressFromSK42(FakeControls& c) {
    c.Type(F::edtsk42Lat, "55.75");
    c.Type(F::edtsk42Lon, "37.62");
    TConversionWorkflows(c).btn3Click();
    double x, y, lon = 37.62, lat = 55.75;
    reference::GaussKruger(7, true, lon, lat, x, y);
    reference::DatumShift(false, lon, lat);
    EXPECT_NEAR(Number(c.Text(F::edtGKX)), x, kMillimetre);
    EXPECT_NEAR(Number(c.Text(F::edtGKY)), y, kMillimetre);
    EXPECT_NEAR(Number(c.Text(F::edtLat)), lat, kWrittenDegree);
    EXPECT_NEAR(Number(c.Text(F::edtLon)), lon, kWrittenDegree);
    EXPECT_EQ(c.zoneIndex, ZoneListIndex(7));
    EXPECT_TRUE(c.north);
    return Header("From SK-42") + Point("SK42: ", "55.75", "37.62") + Block(kSK42Line, GKLine(7)) +
           Plane(c) + Block(kSK42Line, kWGS84Line) +
           Point("WGS84: ", c.Text(F::edtLat), c.Text(F::edtLon));
}

Lines PressFromGK(FakeControls& c) {
    c.Type(F::edtGKX, "7412345.5");
    c.Type(F::edtGKY, "6182345.25");
    c.zoneIndex = ZoneListIndex(7);
    c.north = true;
    TConversionWorkflows(c).btn2Click();
    double lon, lat;
    reference::GaussKrugerInverse(7, true, 7412345.5, 6182345.25, lon, lat);
    EXPECT_NEAR(Number(c.Text(F::edtsk42Lat)), lat, kWrittenDegree);
    EXPECT_NEAR(Number(c.Text(F::edtsk42Lon)), lon, kWrittenDegree);
    reference::DatumShift(false, lon, lat);
    EXPECT_NEAR(Number(c.Text(F::edtLat)), lat, kWrittenDegree);
    EXPECT_NEAR(Number(c.Text(F::edtLon)), lon, kWrittenDegree);
    EXPECT_EQ(c.zoneIndex, ZoneListIndex(7));
    EXPECT_TRUE(c.north);
    return Header("From Gauss-Kruger") + Point("GK: ", "7412345.5", "6182345.25") +
           Block(GKLine(7), kSK42Line) +
           Point("SK42: ", c.Text(F::edtsk42Lat), c.Text(F::edtsk42Lon)) +
           Block(kSK42Line, kWGS84Line) + Point("WGS84: ", c.Text(F::edtLat), c.Text(F::edtLon));
}

TEST(ConversionWorkflows, WorkedTranscriptsWithAutoClearLog) {
    FakeControls c;
    for (auto press : {PressFromWGS84, PressFromSK42, PressFromGK}) {
        Lines expected = press(c);
        EXPECT_EQ(c.log, expected);
    }
}

TEST(ConversionWorkflows, WithoutAutoClearEachSectionAppendsBelowTheLast) {
    FakeControls c;
    c.autoClearLog = false;
    c.log = {"typed by the user"};
    Lines expected = {"typed by the user"};
    for (auto press : {PressFromWGS84, PressFromSK42, PressFromGK}) {
        expected = expected + press(c);
        EXPECT_EQ(c.log, expected);
    }
}

TEST(ConversionWorkflows, InputIsEchoedExactlyAsTyped) {
    FakeControls c;
    c.fields[F::edtLat] = u"55\u00B045\u203230\u2033 \u0441. \u0448.";
    c.fields[F::edtLon] = u"  37 37 12 E";
    TConversionWorkflows(c).btn1Click();
    EXPECT_EQ(c.log,
              Header("From WGS84") +
                  Point("WGS84: ", "55\u00B045\u203230\u2033 \u0441. \u0448.", "  37 37 12 E") +
                  Block(kWGS84Line, kSK42Line) +
                  Point("SK42: ", c.Text(F::edtsk42Lat), c.Text(F::edtsk42Lon)) +
                  Block(kSK42Line, GKLine(7)) + Plane(c));
    double lon = 37 + 37 / 60. + 12 / 3600., lat = 55 + 45 / 60. + 30 / 3600.;
    reference::DatumShift(true, lon, lat);
    EXPECT_NEAR(Number(c.Text(F::edtsk42Lat)), lat, kWrittenDegree);
}

struct ZoneCase {
    const char* lat;
    const char* lon;
    int zoneIndex;
    bool north;
    const char* sheet;  // the 1:100,000 sheet of the SK-42 point
    const char* definition;
};

TEST(ConversionWorkflows, ZoneAndHemisphereFollowTheSK42Point) {
    const ZoneCase cases[] = {
        {"0", "0", ZoneListIndex(1), false, "A-31-1 (Ю.П.)",
         ">+proj=tmerc +lat_0=0 +lon_0=3 +k=1 +x_0=1500000 +y_0=10000000 +ellps=krass +units=m "
         "+no_defs"},
        {"10", "-0.000001", ZoneListIndex(60), true, "C-30-72",
         ">+proj=tmerc +lat_0=0 +lon_0=-3 +k=1 +x_0=60500000 +y_0=0 +ellps=krass +units=m "
         "+no_defs"},
        {"-33.9", "151.2", ZoneListIndex(26), false, "I-56-63 (Ю.П.)",
         ">+proj=tmerc +lat_0=0 +lon_0=153 +k=1 +x_0=26500000 +y_0=10000000 +ellps=krass +units=m "
         "+no_defs"},
    };
    for (const auto& z : cases) {
        SCOPED_TRACE(z.definition);
        FakeControls c;
        c.north = !z.north;
        c.Type(F::edtsk42Lat, z.lat);
        c.Type(F::edtsk42Lon, z.lon);
        TConversionWorkflows(c).btn3Click();
        EXPECT_EQ(c.zoneIndex, z.zoneIndex);
        EXPECT_EQ(c.north, z.north);
        EXPECT_EQ(c.sheet, z.sheet);
        EXPECT_EQ(c.log, Header("From SK-42") + Point("SK42: ", z.lat, z.lon) +
                             Block(kSK42Line, z.definition) + Plane(c) +
                             Block(kSK42Line, kWGS84Line) +
                             Point("WGS84: ", c.Text(F::edtLat), c.Text(F::edtLon)));
    }
}

// ---- The decimal comma, end to end -------------------------------------------------

TEST(ConversionWorkflows, WithADecimalCommaEveryWrittenNumberCarriesOneAndReadsBack) {
    ScopedUserSeparator comma(',');
    ASSERT_EQ(DecimalSeparator(), ',');
    FakeControls c;
    c.Type(F::edtLat, "55,75");
    c.Type(F::edtLon, "37,62");
    TConversionWorkflows(c).btn1Click();
    const auto first = c.fields;
    for (F field : {F::edtsk42Lat, F::edtsk42Lon, F::edtGKX, F::edtGKY}) {
        EXPECT_TRUE(std::regex_match(c.Text(field), std::regex(R"([0-9]+,[0-9]{8})")))
            << c.Text(field);
    }

    // The SK-42 group reads its texts back: the plane point comes out as before, to the
    // rounding of the eighth decimal, and the WGS84 point is the one typed.
    TConversionWorkflows(c).btn3Click();
    EXPECT_NEAR(StrToFloatAuto(c.Text(F::edtGKX)),
                StrToFloatAuto(FakeControls::Utf8(first.at(F::edtGKX))), kMillimetre);
    EXPECT_NEAR(StrToFloatAuto(c.Text(F::edtGKY)),
                StrToFloatAuto(FakeControls::Utf8(first.at(F::edtGKY))), kMillimetre);
    EXPECT_NEAR(StrToFloatAuto(c.Text(F::edtLat)), 55.75, kDatumRoundTrip);
    EXPECT_NEAR(StrToFloatAuto(c.Text(F::edtLon)), 37.62, kDatumRoundTrip);
    EXPECT_NE(c.Text(F::edtLat).find(','), std::string::npos);

    // And the plane group reads its texts back to the same SK-42 point.
    const std::string sk42Lat = c.Text(F::edtsk42Lat);
    TConversionWorkflows(c).btn2Click();
    EXPECT_NEAR(StrToFloatAuto(c.Text(F::edtsk42Lat)), StrToFloatAuto(sk42Lat), kWrittenDegree);
}

// ---- Refusals and errors ---------------------------------------------------------

TEST(ConversionWorkflows, RefusedInputWritesOnlyTheHeader) {
    constexpr int kNoZoneChosen = -1;
    struct Refusal {
        TPress press;
        std::map<F, std::string> typed;
        int zoneIndex;
    };
    const Refusal refusals[] = {
        {&W::btn1Click, {{F::edtLat, "55.75"}, {F::edtLon, "abc"}}, ZoneListIndex(1)},
        {&W::btn1Click, {{F::edtLat, "95"}, {F::edtLon, "37.62"}}, ZoneListIndex(1)},
        {&W::btn1Click, {{F::edtLat, ""}, {F::edtLon, ""}}, ZoneListIndex(1)},
        {&W::btn3Click, {{F::edtsk42Lat, "55.75"}, {F::edtsk42Lon, "181"}}, ZoneListIndex(1)},
        {&W::btn3Click, {{F::edtsk42Lat, "55..5"}, {F::edtsk42Lon, "37.62"}}, ZoneListIndex(1)},
        // A plane text that is no number, or no zone chosen.
        {&W::btn2Click, {{F::edtGKX, ""}, {F::edtGKY, ""}}, ZoneListIndex(1)},
        {&W::btn2Click, {{F::edtGKX, "7412345.5"}, {F::edtGKY, "abc"}}, ZoneListIndex(1)},
        {&W::btn2Click, {{F::edtGKX, "7 412 345"}, {F::edtGKY, "6182345.25"}}, ZoneListIndex(1)},
        {&W::btn2Click, {{F::edtGKX, "7412345.5"}, {F::edtGKY, "6182345.25"}}, kNoZoneChosen},
        // Plane texts without a digit.
        {&W::btn2Click, {{F::edtGKX, "."}, {F::edtGKY, "6182345.25"}}, ZoneListIndex(7)},
        {&W::btn2Click, {{F::edtGKX, "7412345.5"}, {F::edtGKY, "-."}}, ZoneListIndex(7)},
        {&W::btn2Click, {{F::edtGKX, ","}, {F::edtGKY, ","}}, ZoneListIndex(7)},
        // X typed for zone 7 while zone 11 is chosen, or below zero.
        {&W::btn2Click, {{F::edtGKX, "7412345.5"}, {F::edtGKY, "6182345.25"}}, ZoneListIndex(11)},
        {&W::btn2Click, {{F::edtGKX, "-7412345.5"}, {F::edtGKY, "6182345.25"}}, ZoneListIndex(7)},
    };
    for (const auto& r : refusals) {
        FakeControls c;
        for (F field : {F::edtLat, F::edtLon, F::edtsk42Lat, F::edtsk42Lon, F::edtGKX, F::edtGKY})
            c.Type(field, "old");
        for (const auto& [field, text] : r.typed) c.Type(field, text);
        c.zoneIndex = r.zoneIndex;
        const auto before = c.fields;
        (TConversionWorkflows(c).*r.press)();
        EXPECT_EQ(c.log, Header(TitleOf(r.press)));
        EXPECT_EQ(c.fields, before);
        EXPECT_EQ(c.zoneIndex, r.zoneIndex);
    }
}

// An X without zone digits is an easting of the chosen zone: it gets the digits and
// converts as the full X does.
TEST(ConversionWorkflows, AnEastingWithoutZoneDigitsIsReadInTheChosenZone) {
    FakeControls c;
    c.Type(F::edtGKX, "413305.51501299");
    c.Type(F::edtGKY, "6182341.75658217");
    c.zoneIndex = ZoneListIndex(7);
    c.north = true;
    TConversionWorkflows(c).btn2Click();
    EXPECT_EQ(c.Text(F::edtGKX), "7413305.51501299");
    EXPECT_EQ(c.Text(F::edtsk42Lat), "55.75576349");
    EXPECT_EQ(c.Text(F::edtsk42Lon), "37.61917359");
    EXPECT_EQ(c.log.at(2), "GK: 7413305.51501299; 6182341.75658217");
}

// Plane coordinates that convert but are no point of the zone: swapped axes (the
// longitude comes out more than 4 degrees from the central meridian) and numbers that do
// not project back to themselves. The press ends after the definitions; no field changes.
TEST(ConversionWorkflows, PlanePointsThatAreNoPointOfTheZoneAreRefused) {
    struct Case {
        const char *x, *y;
        int zone;
    };
    const Case cases[] = {
        {"6182341.76", "7413305.52", 6},
        {"7500000", "1e10", 7},
    };
    for (const auto& p : cases) {
        SCOPED_TRACE(p.x + std::string("; ") + p.y);
        FakeControls c;
        c.Type(F::edtsk42Lat, "old");
        c.Type(F::edtGKX, p.x);
        c.Type(F::edtGKY, p.y);
        c.zoneIndex = ZoneListIndex(p.zone);
        c.north = true;
        const auto before = c.fields;
        TConversionWorkflows(c).btn2Click();
        EXPECT_EQ(c.fields, before);
        ASSERT_EQ(c.log.size(), 8u);
        EXPECT_EQ(c.log.at(2), "GK: " + std::string(p.x) + "; " + p.y);
    }
}

// ---- Another state system, 3-degree zones ------------------------------------------

// GSK-2011 in 3-degree zones: the same three presses with its definitions, the pipeline
// through PZ-90.11 between it and WGS84, zone 13 for Moscow, and sk42batch's numbers
// (--from wgs84 --to gsk2011,gsk2011-gk --zone-width 3).
TEST(ConversionWorkflows, GskInThreeDegreeZonesIsTheBatchsAndShowsItsPipeline) {
    FakeControls c;
    c.system = Sys("gsk2011");
    c.zoneWidth = TZoneWidth::Three;
    c.Type(F::edtLat, "55.75");
    c.Type(F::edtLon, "37.62");
    TConversionWorkflows(c).btn1Click();
    EXPECT_EQ(c.reason, "");
    // Each geodetic line carries the system's seven parameters to PZ-90.11 as GOST
    // 32453-2017 and EPSG 7705 give them (coordinate frame: metres, arc-seconds, ppm), the
    // rotations with their signs changed for +towgs84's position vector. GSK-2011 to
    // PZ-90.11: 0, +0.014, -0.008 m; -0.000562, -0.000019, +0.000053"; -0.0006 ppm. WGS 84
    // to PZ-90.11 is the standard's (-0.013, +0.106, +0.022 m; -0.00230, +0.00354,
    // -0.00421"; -0.008 ppm), EPSG 7961 and 7703 added up. Numbers are
    // written in their shortest form, so 0.000019 reads 1.9e-05.
    const std::string gsk =
        ">+proj=longlat +a=6378136.5 +rf=298.2564151 "
        "+towgs84=0,0.014,-0.008,0.000562,1.9e-05,-5.3e-05,-6e-04 +no_defs";
    const std::string wgs =
        ">+proj=longlat +ellps=WGS84 +towgs84=-0.013,0.106,0.022,0.0023,-0.00354,0.00421,-0.008 "
        "+no_defs";
    // EPSG 21213, GSK-2011 / 3-degree Gauss-Kruger zone 13: central meridian 3 * 13, false
    // easting 13,000,000 + 250,000 m.
    const std::string plane =
        ">+proj=tmerc +lat_0=0 +lon_0=39 +k=1 +x_0=13250000 +y_0=0 +a=6378136.5 "
        "+rf=298.2564151 +units=m +no_defs";
    // cct through EPSG 7961, 7703 and 7705 backwards gives 55.75000136, 37.62000279.
    EXPECT_EQ(c.Text(F::edtsk42Lat), "55.75000136");
    EXPECT_EQ(c.Text(F::edtsk42Lon), "37.62000279");
    EXPECT_EQ(c.Text(F::edtGKX), "13163346.24336715");
    EXPECT_EQ(c.Text(F::edtGKY), "6181590.37754373");
    EXPECT_EQ(c.zoneIndex, ZoneListIndex(13));
    EXPECT_EQ(c.sheet, "N-37-4");
    Lines expected = Header("From WGS84") + Point("WGS84: ", "55.75", "37.62") + Block(wgs, gsk);
    // WGS 84 to PZ-90.11 forwards, then GSK-2011 to PZ-90.11 backwards, each a position
    // vector Helmert with the parameters of its geodetic line.
    expected.push_back(
        "Pipeline: +proj=pipeline +step +proj=cart +ellps=WGS84 +step +proj=helmert +x=-0.013 "
        "+y=0.106 +z=0.022 +rx=0.0023 +ry=-0.00354 +rz=0.00421 +s=-0.008 "
        "+convention=position_vector +step +inv +proj=helmert +x=0 +y=0.014 +z=-0.008 "
        "+rx=0.000562 +ry=1.9e-05 +rz=-5.3e-05 +s=-6e-04 +convention=position_vector +step +inv "
        "+proj=cart +a=6378136.5 +rf=298.2564151");
    expected.push_back("");
    EXPECT_EQ(c.log, expected + Point("GSK2011: ", "55.75000136", "37.62000279") +
                         Block(gsk, plane) + Plane(c));

    // The plane point back to GSK-2011 and WGS84, under the system's own button title; the
    // log names the plane as sk42batch does.
    c.fields.erase(F::edtLat);
    TConversionWorkflows(c).btn2Click();
    EXPECT_EQ(c.log.at(2), "GSK2011-GK: 13163346.24336715; 6181590.37754373");
    EXPECT_EQ(c.Text(F::edtLat), "55.75000000");
    EXPECT_EQ(c.Text(F::edtLon), "37.62000000");
    TConversionWorkflows(c).btn3Click();
    EXPECT_EQ(c.log.at(0), "########## From GSK-2011 ##########");

    // A 3-degree zone reaches 2 degrees from its central meridian. An X made with SK-42's
    // 500,000 m on the central meridian (Moscow's 13413462.16) lies 163 km east of it here,
    // 2.6 degrees: the reason names the two false eastings and the width; an X that lies in
    // the zone by neither asks about the axes.
    const struct {
        const char* x;
        const char* reason;
    } beyond[] = {
        {"13413462.16",
         "X is beyond zone 13: 3-degree zones here have 250000 m on the central meridian, not "
         "500000 m"},
        {"13000000",
         "More than 2 degrees from the central meridian of zone 13: are X and Y swapped?"},
    };
    for (const auto& b : beyond) {
        SCOPED_TRACE(b.x);
        c.Type(F::edtGKX, b.x);
        c.Type(F::edtGKY, "6181692.69");
        TConversionWorkflows(c).btn2Click();
        EXPECT_EQ(c.reason, b.reason);
    }
}

// Each press gives the point it showed, in the system, width, zone and hemisphere shown; a
// refused press gives none.
TEST(ConversionWorkflows, EachPressGivesThePointItShowed) {
    struct Case {
        TSystemPtr system;
        TZoneWidth width;
        int button;
        int zone;
    };
    const Case cases[] = {
        {Sys("sk42"), TZoneWidth::Six, 1, 7},       {Sys("sk42"), TZoneWidth::Six, 2, 7},
        {Sys("sk42"), TZoneWidth::Six, 3, 7},       {Sys("gsk2011"), TZoneWidth::Three, 1, 13},
        {Sys("gsk2011"), TZoneWidth::Three, 2, 13}, {Sys("sk95"), TZoneWidth::Six, 3, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        FakeControls c;
        c.system = k.system;
        c.zoneWidth = k.width;
        c.Type(F::edtLat, "55.75");
        c.Type(F::edtLon, "37.62");
        TConversionWorkflows(c).btn1Click();
        c.point.reset();
        TConversionWorkflows workflows(c);
        const auto press = [&k](TConversionWorkflows& w) {
            k.button == 1 ? w.btn1Click() : k.button == 2 ? w.btn2Click() : w.btn3Click();
        };
        press(workflows);
        ASSERT_TRUE(c.point);
        EXPECT_EQ(c.point->system, k.system);
        EXPECT_EQ(c.point->width, k.width);
        EXPECT_EQ(c.point->zone, k.zone);
        EXPECT_TRUE(c.point->north);
        EXPECT_NEAR(c.point->lat, Number(c.Text(F::edtsk42Lat)), kWrittenDegree);
        EXPECT_NEAR(c.point->lon, Number(c.Text(F::edtsk42Lon)), kWrittenDegree);

        c.point.reset();
        c.Type(F::edtLat, "95");
        c.Type(F::edtsk42Lat, "95");
        c.Type(F::edtGKX, "x");
        press(workflows);
        EXPECT_FALSE(c.point);
    }
}

// The SK-42 height of a WGS84 point at a height, by the reference's geocentric shift.
double Sk42Height(double lat, double lon, double height) {
    const GeographicLib::Geocentric wgs84(reference::kWgs84A, reference::kWgs84F),
        krassowsky(reference::kKrassA, reference::kKrassF);
    double x, y, z, h;
    wgs84.Forward(lat, lon, height, x, y, z);
    const auto shifted = reference::Helmert().Inverse(x, y, z);
    krassowsky.Reverse(shifted[0], shifted[1], shifted[2], lat, lon, h);
    return h;
}

// A typed height goes with the point to the other geodetic group and into the log, there
// and back; a field of blanks is no height and the press is as it always was; a plane
// press has no height, and empties the heights that another point left.
TEST(ConversionWorkflows, ATypedHeightIsCarriedAndLogged) {
    FakeControls c;
    c.Type(F::edtHeight, " ");
    const Lines asAlways = PressFromWGS84(c);
    EXPECT_EQ(c.log, asAlways);
    EXPECT_EQ(c.Text(F::edtsk42Height), "");

    c.Type(F::edtHeight, "150");
    TConversionWorkflows(c).btn1Click();
    const std::string height = c.Text(F::edtsk42Height);
    EXPECT_NEAR(Number(height), Sk42Height(55.75, 37.62, 150), kMillimetre);
    const Lines& log = c.log;
    ASSERT_GE(log.size(), 9u);
    EXPECT_EQ(log[2], "WGS84: 55.75; 37.62; h 150 m");
    EXPECT_EQ(log[8], "SK42: " + c.Text(F::edtsk42Lat) + "; " + c.Text(F::edtsk42Lon) + "; h " +
                          height + " m");

    c.Type(F::edtHeight, "");
    TConversionWorkflows(c).btn3Click();
    EXPECT_NEAR(Number(c.Text(F::edtHeight)), 150, kMillimetre);
    EXPECT_NE(std::find(c.log.begin(), c.log.end(),
                        "WGS84: " + c.Text(F::edtLat) + "; " + c.Text(F::edtLon) + "; h " +
                            c.Text(F::edtHeight) + " m"),
              c.log.end());

    TConversionWorkflows(c).btn2Click();
    EXPECT_EQ(c.Text(F::edtHeight), "");
    EXPECT_EQ(c.Text(F::edtsk42Height), "");

    c.Type(F::edtHeight, "150 m");
    TConversionWorkflows(c).btn1Click();
    EXPECT_EQ(c.reason, "Height: not a number");
    EXPECT_EQ(c.log, Header("From WGS84"));
}

TEST(ConversionWorkflows, PlaneTextBeyondTheDoubleRangeLeavesThePressWithOverflow) {
    // Both texts are read before either is refused, so the order does not matter.
    const std::pair<std::string, std::string> typed[] = {
        {"1e400", "6182345.25"}, {"1e400", "abc"}, {"abc", "1e400"}, {"7412345.5", "1e400"}};
    for (const auto& [x, y] : typed) {
        SCOPED_TRACE(x + "; " + y);
        FakeControls c;
        c.Type(F::edtGKX, x);
        c.Type(F::edtGKY, y);
        c.zoneIndex = ZoneListIndex(7);
        const auto before = c.fields;
        EXPECT_THROW(TConversionWorkflows(c).btn2Click(), EOverflow);
        EXPECT_EQ(c.log, Header("From Gauss-Kruger"));
        EXPECT_EQ(c.fields, before);
    }
}

// ---- Failed transforms, through a stand-in library --------------------------------

class WithFakeLibrary : public testing::Test {
  protected:
    void SetUp() override {
        UnloadProjLibrary();
        ASSERT_TRUE(LoadProjLibrary(FAKE_CLASSIC_PATH, true));
        fail_ = FAKE_CLASSIC_CONTROL(ProjLibHandle, fake_classic_fail);
        liveObjects_ = FAKE_CLASSIC_CONTROL(ProjLibHandle, fake_classic_live_objects);
        ASSERT_TRUE(fail_ && liveObjects_);
    }
    void TearDown() override {
        EXPECT_EQ(liveObjects_(), 0) << "a projection object was not freed";
        UnloadProjLibrary();
    }
    decltype(&fake_classic_fail) fail_ = nullptr;
    decltype(&fake_classic_live_objects) liveObjects_ = nullptr;
};

struct FailureRow {
    const char* name;
    TPress press;
    const char* failFrom;  // the transform that fails, by parts of its two definitions
    const char* failTo;
    std::set<F> changed;
    bool zoneShown;
    std::function<Lines(const FakeControls&)> section;  // the log after the header
};

const FailureRow kFailureRows[] = {
    {.name = "FromWGS84_WGS84ToSK42",
     .press = &W::btn1Click,
     .failFrom = "+datum=WGS84",
     .failTo = "+towgs84",
     .changed = {},
     .zoneShown = false,
     .section =
         [](const FakeControls&) {
             return Point("WGS84: ", "55.75", "37.62") + Block(kWGS84Line, kSK42Line);
         }},
    {.name = "FromWGS84_SK42ToGK",
     .press = &W::btn1Click,
     .failFrom = "+towgs84",
     .failTo = "tmerc",
     .changed = {F::edtsk42Lat, F::edtsk42Lon},
     .zoneShown = false,
     .section =
         [](const FakeControls& c) {
             return Point("WGS84: ", "55.75", "37.62") + Block(kWGS84Line, kSK42Line) +
                    Point("SK42: ", c.Text(F::edtsk42Lat), c.Text(F::edtsk42Lon)) +
                    Block(kSK42Line, GKLine(7));
         }},
    {.name = "FromSK42_SK42ToGK",
     .press = &W::btn3Click,
     .failFrom = "+towgs84",
     .failTo = "tmerc",
     .changed = {F::edtLat, F::edtLon},
     .zoneShown = false,
     .section =
         [](const FakeControls& c) {
             return Point("SK42: ", "55.75", "37.62") + Block(kSK42Line, GKLine(7)) +
                    Block(kSK42Line, kWGS84Line) +
                    Point("WGS84: ", c.Text(F::edtLat), c.Text(F::edtLon));
         }},
    {.name = "FromSK42_SK42ToWGS84",
     .press = &W::btn3Click,
     .failFrom = "+towgs84",
     .failTo = "+datum=WGS84",
     .changed = {F::edtGKX, F::edtGKY},
     .zoneShown = true,
     .section =
         [](const FakeControls& c) {
             return Point("SK42: ", "55.75", "37.62") + Block(kSK42Line, GKLine(7)) + Plane(c) +
                    Block(kSK42Line, kWGS84Line);
         }},
    {.name = "FromGK_GKToSK42",
     .press = &W::btn2Click,
     .failFrom = "tmerc",
     .failTo = "+towgs84",
     .changed = {},
     .zoneShown = false,
     .section =
         [](const FakeControls&) {
             return Point("GK: ", "7412345.5", "6182345.25") + Block(GKLine(7), kSK42Line);
         }},
    {.name = "FromGK_SK42ToWGS84",
     .press = &W::btn2Click,
     .failFrom = "+towgs84",
     .failTo = "+datum=WGS84",
     .changed = {F::edtsk42Lat, F::edtsk42Lon},
     .zoneShown = false,
     .section =
         [](const FakeControls& c) {
             return Point("GK: ", "7412345.5", "6182345.25") + Block(GKLine(7), kSK42Line) +
                    Point("SK42: ", c.Text(F::edtsk42Lat), c.Text(F::edtsk42Lon)) +
                    Block(kSK42Line, kWGS84Line);
         }},
};

// The row's workflow with its input typed, every other field "old", and the zone and
// hemisphere a point of its own would not give; the failure as the row says.
void RunFailureRow(const FailureRow& row, FakeControls& c) {
    const bool fromPlane = row.press == &W::btn2Click, fromWGS84 = row.press == &W::btn1Click;
    for (F field : {F::edtLat, F::edtLon, F::edtsk42Lat, F::edtsk42Lon, F::edtGKX, F::edtGKY})
        c.Type(field, "old");
    if (fromPlane) {
        c.Type(F::edtGKX, "7412345.5");
        c.Type(F::edtGKY, "6182345.25");
    } else {
        c.Type(fromWGS84 ? F::edtLat : F::edtsk42Lat, "55.75");
        c.Type(fromWGS84 ? F::edtLon : F::edtsk42Lon, "37.62");
    }
    const int zoneBefore = ZoneListIndex(fromPlane ? 7 : 42);
    c.zoneIndex = zoneBefore;
    c.north = fromPlane;
    const auto before = c.fields;

    (TConversionWorkflows(c).*row.press)();

    EXPECT_EQ(c.log, Header(TitleOf(row.press)) + row.section(c));
    for (const auto& [field, text] : before) {
        if (row.changed.count(field))
            EXPECT_NE(c.fields[field], text) << static_cast<int>(field);
        else
            EXPECT_EQ(c.fields[field], text) << static_cast<int>(field);
    }
    EXPECT_EQ(c.zoneIndex, row.zoneShown ? ZoneListIndex(7) : zoneBefore);
}

// Every row with the stand-in failing by code (0: success with a point that is no number),
// and what standard error then holds.
void RunEveryFailureRow(void (*fail)(const char*, const char*, int), int code,
                        const std::string& expectedStderr) {
    for (const auto& row : kFailureRows) {
        SCOPED_TRACE(row.name);
        fail(row.failFrom, row.failTo, code);
        FakeControls c;
        testing::internal::CaptureStderr();
        RunFailureRow(row, c);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expectedStderr);
    }
}

TEST_F(WithFakeLibrary, FailedTransformEndsTheSectionAndTheLibraryTextGoesToStandardError) {
    RunEveryFailureRow(fail_, -14, "fake failure -14\n");
}

TEST_F(WithFakeLibrary, ResultThatIsNoNumberCountsAsAFailedTransform) {
    RunEveryFailureRow(fail_, 0, "");
}

}  // namespace
