// Built into a folder without the classic library: the first transform of a press raises
// the system error, after the lines before it, and changes no field.
#include <gtest/gtest.h>

#include "ConversionWorkflows.h"
#include "DefinitionLines.h"
#include "FakeControls.h"
#include "Proj4.h"

namespace {

using F = TEditField;

// Each press must leave exactly its header, the echoed input and the definition block of its first
// transform; the button and those lines are paired per press.
TEST(ConversionWorkflowsWithoutLibrary, TheFirstTransformRaisesAfterItsDefinitionBlock) {
    const std::string gk7 = GKLine(7);
    // Holds a member-function pointer so one loop drives all three buttons through
    // `(workflows.*press.click)()`.
    struct Press {
        void (TConversionWorkflows::*click)();
        std::vector<std::string> log;
    };
    const Press presses[] = {
        {&TConversionWorkflows::btn1Click,
         {"########## From WGS84 ##########", "", "WGS84: 55.75; 37.62", "", kWGS84Line, ">+to",
          kSK42Line, ""}},
        {&TConversionWorkflows::btn3Click,
         {"########## From SK-42 ##########", "", "SK42: 55.75; 37.62", "", kSK42Line, ">+to", gk7,
          ""}},
        {&TConversionWorkflows::btn2Click,
         {"########## From Gauss-Kruger ##########", "", "GK: 7412345.5; 6182345.25", "", gk7,
          ">+to", kSK42Line, ""}},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.log[0]);
        FakeControls c;
        c.Type(F::edtLat, "55.75");
        c.Type(F::edtLon, "37.62");
        c.Type(F::edtsk42Lat, "55.75");
        c.Type(F::edtsk42Lon, "37.62");
        c.Type(F::edtGKX, "7412345.5");
        c.Type(F::edtGKY, "6182345.25");
        // The plane press needs a chosen zone and hemisphere; zone 7 is also what the zone list
        // must still show afterwards.
        c.zoneIndex = ZoneListIndex(7);
        c.north = true;
        // Taken after typing, so only changes made by the press itself count.
        const auto before = c.fields;
        TConversionWorkflows workflows(c);
        // A second press must throw the same way and leave the same lines, since the log is
        // cleared at each press and nothing from the first attempt may remain.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_THROW((workflows.*press.click)(), EOSError);
            EXPECT_EQ(c.log, press.log);
            EXPECT_EQ(c.fields, before);
            EXPECT_EQ(c.zoneIndex, ZoneListIndex(7));
        }
    }
}

}  // namespace
