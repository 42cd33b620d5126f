// Common points read for a fit: numbers past the double range refuse their row with the
// reason, as the other readers do, instead of ending the program.
#include <gtest/gtest.h>

#include <string>

#include "FitPoints.h"

namespace {

TEST(FitPoints, NumbersPastTheDoubleRangeRefuseTheirRow) {
    // One followed by 400 zeros is about 1e400, past the largest double of about 1.8e308, with no
    // exponent to spot.
    const std::string digits401 = "1" + std::string(400, '0');
    struct Case {
        TFitModel model;
        std::string row;
        std::string reason;
    };
    // The last case expects only the reason's start, "known lat not read", so whatever follows it
    // is left open.
    const Case cases[] = {
        {TFitModel::Similarity, "P1;1e309;0;7400000;6170000",
         "line 1: local easting not read: number beyond the double range"},
        {TFitModel::Similarity, "P1;0;0;7400000;" + digits401,
         "line 1: known northing not read: number beyond the double range"},
        {TFitModel::Similarity, "P1;0;-" + digits401 + ".5;7400000;6170000",
         "line 1: local northing not read: number beyond the double range"},
        {TFitModel::Helmert7, "H1;55;37;1e309;55;37;150",
         "line 1: local height not read: number beyond the double range"},
        {TFitModel::Helmert7, "H1;55;37;150;1e309;37;150", "line 1: known lat not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.substr(0, 40));
        TFitRequest request;
        request.model = c.model;
        // Helmert7 rows need a known system, taken here from the built-in gsk2011; Similarity rows
        // run with the request as constructed.
        if (c.model == TFitModel::Helmert7) request.known = {BuiltInSystems().At("gsk2011"), false};
        // A newline ends the row as a line of a file would.
        const auto read = ReadFitPoints(c.row + "\n", request);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        // The reason is compared as a prefix: text the reader adds after it is not checked.
        EXPECT_EQ(std::get<std::string>(read).substr(0, c.reason.size()), c.reason);
    }
}

}  // namespace
