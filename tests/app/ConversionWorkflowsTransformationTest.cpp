// The transformation a press copies: PROJ pipelines that, run by PROJ itself, give the
// numbers the press wrote, its plane in the zone and hemisphere the point was shown in.
#include <gtest/gtest.h>
#include <proj.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "ConversionWorkflows.h"
#include "FakeControls.h"
#include "TestSystems.h"
#include "Tolerances.h"

namespace {

using F = TEditField;

struct ProjDeleter {
    void operator()(PJ* object) const { proj_destroy(object); }
};

// "wgs84 to sk42: +proj=pipeline ..." lines by their conversion.
std::map<std::string, std::string> Pipelines(const std::string& text) {
    std::map<std::string, std::string> pipelines;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(": ");
        pipelines[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return pipelines;
}

double Number(const FakeControls& c, F field) { return std::stod(c.Text(field)); }

// The pipeline run by PROJ on the first two fields must give the second two.
void ExpectGives(const std::string& pipeline, const FakeControls& c, F x, F y, F toX, F toY,
                 double tolerance) {
    SCOPED_TRACE(pipeline);
    const std::unique_ptr<PJ, ProjDeleter> run(proj_create(nullptr, pipeline.c_str()));
    ASSERT_TRUE(run);
    const PJ_COORD out =
        proj_trans(run.get(), PJ_FWD, proj_coord(Number(c, x), Number(c, y), 0, 0));
    EXPECT_NEAR(out.xy.x, Number(c, toX), tolerance);
    EXPECT_NEAR(out.xy.y, Number(c, toY), tolerance);
}

struct PressCase {
    const char* what;
    TSystemPtr system;
    TZoneWidth width;
    const char *lat, *lon;
    const char* zone;      // "+lon_0=..." of the plane the point was shown in
    const char* northing;  // its "+y_0=..."
};

const PressCase kPressCases[] = {
    {"Moscow in SK-42", Sys("sk42"), TZoneWidth::Six, "55.75", "37.62", "+lon_0=39 ", "+y_0=0 "},
    {"Moscow in GSK-2011, 3-degree zones", Sys("gsk2011"), TZoneWidth::Three, "55.75", "37.62",
     "+lon_0=39 ", "+y_0=0 "},
    {"Sydney, south of the equator, in SK-95", Sys("sk95"), TZoneWidth::Six, "-33.87", "151.21",
     "+lon_0=153 ", "+y_0=10000000 "},
};

class TransformationOfAPress : public testing::TestWithParam<PressCase> {};

TEST_P(TransformationOfAPress, GivesWhatEachPressWrote) {
    const PressCase& k = GetParam();
    SCOPED_TRACE(k.what);
    FakeControls c;
    c.system = k.system;
    c.zoneWidth = k.width;
    TConversionWorkflows workflows(c);
    EXPECT_EQ(workflows.LastTransformation(), "");
    c.Type(F::edtLat, k.lat);
    c.Type(F::edtLon, k.lon);
    workflows.btn1Click();
    const std::string system = k.system->id, plane = k.system->planeWord;
    auto pipelines = Pipelines(workflows.LastTransformation());
    ASSERT_EQ(pipelines.size(), 2u) << workflows.LastTransformation();
    ExpectGives(pipelines["wgs84 to " + system], c, F::edtLon, F::edtLat, F::edtsk42Lon,
                F::edtsk42Lat, kWrittenDegree);
    ExpectGives(pipelines["wgs84 to " + plane], c, F::edtLon, F::edtLat, F::edtGKX, F::edtGKY,
                kMillimetre);
    EXPECT_NE(pipelines["wgs84 to " + plane].find(k.zone), std::string::npos);
    EXPECT_NE(pipelines["wgs84 to " + plane].find(k.northing), std::string::npos);

    workflows.btn2Click();
    pipelines = Pipelines(workflows.LastTransformation());
    ASSERT_EQ(pipelines.size(), 2u) << workflows.LastTransformation();
    ExpectGives(pipelines[plane + " to " + system], c, F::edtGKX, F::edtGKY, F::edtsk42Lon,
                F::edtsk42Lat, kWrittenDegree);
    ExpectGives(pipelines[plane + " to wgs84"], c, F::edtGKX, F::edtGKY, F::edtLon, F::edtLat,
                kWrittenDegree);

    c.Type(F::edtsk42Lat, "95");
    workflows.btn3Click();
    EXPECT_EQ(workflows.LastTransformation(), "") << "a refused press has none";
}

INSTANTIATE_TEST_SUITE_P(Presses, TransformationOfAPress, testing::ValuesIn(kPressCases));

}  // namespace
