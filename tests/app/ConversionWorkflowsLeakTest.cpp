// Many presses of each workflow with the real library, over good, refused and failing
// inputs. Under LeakSanitizer (the asan preset) any projection object or text left
// behind fails the run at exit.
#include <gtest/gtest.h>

#include "ConversionWorkflows.h"
#include "FakeControls.h"
#include "Proj4.h"

namespace {

using F = TEditField;

constexpr int kPressesPerWorkflow = 10000;

struct PressInput {
    const char* first;
    const char* second;
};

// Good points, angles and plane texts that are refused, and plane points that the
// library fails to bring back.
const PressInput kInputs[] = {
    {"55.75", "37.62"},          {"-33 52 S", "151 12 E"}, {"abc", "37.62"},     {"55.75", "200"},
    {"7412345.5", "6182345.25"}, {"1e30", "1e30"},         {"7412345.5", "9e9"}, {"", ""}};

TEST(ConversionWorkflowsLeaks, TenThousandPressesOfEachWorkflow) {
    FakeControls c;
    TConversionWorkflows workflows(c);
    int completed = 0;
    for (int press = 0; press < kPressesPerWorkflow; ++press) {
        const PressInput& input = kInputs[press % std::size(kInputs)];
        c.Type(F::edtLat, input.first);
        c.Type(F::edtLon, input.second);
        workflows.btn1Click();
        c.Type(F::edtsk42Lat, input.first);
        c.Type(F::edtsk42Lon, input.second);
        workflows.btn3Click();
        c.Type(F::edtGKX, input.first);
        c.Type(F::edtGKY, input.second);
        c.zoneIndex = ZoneListIndex(7);
        workflows.btn2Click();
        if (c.log.size() >= 2 && c.log[c.log.size() - 2].rfind("WGS84: ", 0) == 0) ++completed;
    }
    EXPECT_GT(completed, 0);
    EXPECT_LT(completed, kPressesPerWorkflow);
}

}  // namespace
