// Which way a repositioned wagon faces on a road that runs both ways.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "driver/waypoint_drive.h"

namespace {

TEST(RoadHeading, TheDirectionCloserToTheLastOrderWins) {
    struct Case {
        float desired;
        float node;
        float expected;
    };
    const Case cases[] = {
        {-10000.0f, 123.0f, 123.0f},  // no order yet: unchanged
        {20.0f, 350.0f, 350.0f},      // 30 degrees off against 150
        {0.0f, 170.0f, 350.0f},       // the reverse is 10 off
        {90.0f, -90.0f, 90.0f},       // the node heading is wrapped first
        {0.0f, 90.0f, 90.0f},         // a tie keeps the node heading
        {370.0f, 190.0f, 10.0f},      // the order's heading is wrapped too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        HiredDriver.desiredHeading = c.desired;
        EXPECT_FLOAT_EQ(PickRoadHeading(c.node), c.expected);
    }
}

}  // namespace
