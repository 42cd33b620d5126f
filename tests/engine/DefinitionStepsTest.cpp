// The PROJ pipeline steps of the definitions the engine hands the classic library: the
// same steps the library runs, the chain's as the transcript shows it, and the chain as
// one shift where the standards say what it is.
#include <gtest/gtest.h>

#include <string>

#include "Proj4.h"
#include "Systems.h"

namespace {

const TSystem& System(const char* id) { return *BuiltInSystems().At(id); }

TEST(DefinitionSteps, OfEveryPairThroughPz9011AreTheChainsPipeline) {
    for (const TSystemPtr& from : BuiltInSystems().All())
        for (const TSystemPtr& to : BuiltInSystems().All()) {
            if (from == to || ShiftJoins(*from, *to)) continue;
            SCOPED_TRACE(from->id + " to " + to->id);
            const TGeodeticPair pair = GeodeticPair(*from, *to, TShift::Gost2001);
            EXPECT_EQ("+proj=pipeline" + DefinitionSteps(pair.From(), pair.To()),
                      ChainPipeline(*from, *to));
        }
}

struct StepsCase {
    const char* what;
    std::string from, to;
    std::string steps;
};

const StepsCase kStepsCases[] = {
    {"SK-42 to WGS 84 with the window's shift: WGS 84's datum has none", std::string(ProjDefSK42),
     std::string(ProjDefWGS84),
     " +step +proj=cart +ellps=krass +step +proj=helmert +x=23.92 +y=-141.27 +z=-80.9 +rx=-0 "
     "+ry=0.35 +rz=0.82 +s=-0.12 +convention=position_vector +step +inv +proj=cart "
     "+ellps=WGS84"},
    {"WGS 84 to SK-42 with the later shift, inverted", std::string(ProjDefWGS84),
     std::string(ProjDefSK42Gost2008),
     " +step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +x=23.57 +y=-140.95 +z=-79.8 "
     "+rx=0 +ry=0.35 +rz=0.79 +s=-0.22 +convention=position_vector +step +inv +proj=cart "
     "+ellps=krass"},
    {"a plane to its geodetic definition: the plane has no shift, so none runs",
     PlaneDefinition(System("sk42"), 7, TZoneWidth::Six, true), std::string(ProjDefSK42),
     " +step +inv +proj=tmerc +lat_0=0 +lon_0=39 +k=1 +x_0=7500000 +y_0=0 +ellps=krass "
     "+units=m"},
    {"GSK-2011's southern 3-degree plane, projected from its definition",
     DefinitionToPz9011(System("gsk2011")).Text(),
     PlaneDefinition(System("gsk2011"), 13, TZoneWidth::Three, false),
     " +step +proj=tmerc +lat_0=0 +lon_0=39 +k=1 +x_0=13250000 +y_0=10000000 +a=6378136.5 "
     "+rf=298.2564151 +units=m"},
};

class DefinitionStepsCases : public testing::TestWithParam<StepsCase> {};

TEST_P(DefinitionStepsCases, AreTheLibrarysSteps) {
    SCOPED_TRACE(GetParam().what);
    EXPECT_EQ(DefinitionSteps(GetParam().from, GetParam().to), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Definitions, DefinitionStepsCases, testing::ValuesIn(kStepsCases));

// GOST R 51794-2008 derives its SK-42 to WGS 84 shift from the chain through PZ-90.11:
// 23.57, -140.95, -79.8 m, 0, -0.35, -0.79", -0.22 ppm, coordinate-frame rotations.
TEST(ShiftThroughPz9011, OfSk42IsGostR51794Of2008) {
    EXPECT_EQ(ShiftThroughPz9011(System("sk42")), "+towgs84=23.57,-140.95,-79.8,0,0.35,0.79,-0.22");
    EXPECT_EQ(ShiftThroughPz9011(System("wgs84")), "+towgs84=0,0,0,0,0,0,0");
}

}  // namespace
