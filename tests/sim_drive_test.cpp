// Driving with a hired driver and with the auto-pilot through the
// simulator: speed levels and turbo, the drive to the waypoint, arrival,
// halting, stalls and repositioning.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/sim_driver_fixture.h"

namespace vektest {
namespace {

// One press and what must follow it. The message is a borrowed pointer, so its text has to outlive
// the step; the speed is ignored when the message is null.
struct Step {
    const char* control;
    const char* message;  // nullptr: nothing is shown and nothing ordered
    float speed;
};

class Driving : public DriverGame {
protected:
    // A seated driver ordered towards a waypoint 2 km away, with no road near it.
    void DriverOnTheWay() {
        // A fresh start puts the driver back to level 5 of 10, which the step tables count from.
        Restart();
        SeatedDriver();
        // The distance keeps the drive from ending while a long table of presses is played.
        world.waypoint = sim::Vec3{100.0f, 2100.0f, 0.0f};
        game.RunFrames(15);
        // A failed ASSERT in a helper leaves only the helper: the calling test goes on and fails
        // in its later checks as well.
        ASSERT_EQ(Shown("Driver En Route").size(), 1u);
    }

    // Presses each control and checks the message and the speed ordered.
    void PlaySteps(const std::vector<Step>& steps, const char* orderName, size_t speedArg) {
        // Each step builds on the level and turbo left by the one before, so the order of the
        // table is part of the test.
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(s.control) + " -> " + (s.message ? s.message : "nothing"));
            // Both counts are taken before the press, so the checks see only what this press
            // caused.
            const size_t messages = world.messages.size();
            const size_t orders = world.CountCalls(orderName);
            PressFor(s.control, 20);
            // Two presses of Context X within 250 ms in the wagon would
            // also be the saddle horse's hitch double tap.
            game.RunMs(300);
            if (!s.message) {
                EXPECT_EQ(world.messages.size(), messages);
                EXPECT_EQ(world.CountCalls(orderName), orders);
                continue;
            }
            // Exactly one message may appear. The orders may be repeated, so only the newest one
            // is compared.
            ASSERT_EQ(MessagesSince(messages), std::vector<std::string>{s.message});
            const auto calls = world.Calls(orderName);
            ASSERT_GT(calls.size(), orders);
            EXPECT_FLOAT_EQ(calls.back()->F(speedArg), s.speed);
        }
    }

    // Two short brake taps in the wagon engage the auto-pilot. Exactly one message is demanded, so
    // a second call in the same run would fail here.
    void EngageAutoPilot() {
        world.SeatPlayer(wagon);
        // The game gets two frames to notice that the player is seated before the taps begin.
        game.RunFrames(2);
        PressFor("INPUT_VEH_BRAKE", 20);
        PressFor("INPUT_VEH_BRAKE", 20);
        ASSERT_EQ(Shown("Auto-Pilot: Engaged").size(), 1u);
    }
};

TEST_F(Driving, DriverSpeedLevelsAndTurboFromTheWagonAndOnFoot) {
    DriverOnTheWay();
    RideAlong();
    // From level 5 each press up adds 2.0 until 16.0 at level 10, where a further press does
    // nothing. Turbo runs through 25, 35 and 45 and then off, back to 16. A brake during turbo
    // only ends the turbo; the next brake lowers the level. The last steps leave turbo at 3/3 for
    // the part on foot.
    PlaySteps({{"INPUT_VEH_ACCELERATE", "Driver Speed: 6/10", 8.0f},
               {"INPUT_VEH_ACCELERATE", "Driver Speed: 7/10", 10.0f},
               {"INPUT_FRONTEND_ACCEPT", "Driver Speed: 8/10", 12.0f},
               {"INPUT_VEH_ACCELERATE", "Driver Speed: 9/10", 14.0f},
               {"INPUT_VEH_ACCELERATE", "Driver Speed: 10/10", 16.0f},
               {"INPUT_VEH_ACCELERATE", nullptr, 0.0f},
               {"INPUT_FRONTEND_DOWN", "Driver Turbo 1/3", 25.0f},
               {"INPUT_FRONTEND_DOWN", "Driver Turbo 2/3", 35.0f},
               {"INPUT_VEH_BRAKE", "Driver Turbo Off", 16.0f},
               {"INPUT_VEH_BRAKE", "Driver Speed: 9/10", 14.0f},
               {"INPUT_VEH_ACCELERATE", "Driver Speed: 10/10", 16.0f},
               {"INPUT_FRONTEND_DOWN", "Driver Turbo 1/3", 25.0f},
               {"INPUT_FRONTEND_DOWN", "Driver Turbo 2/3", 35.0f},
               {"INPUT_FRONTEND_DOWN", "Driver Turbo 3/3", 45.0f},
               {"INPUT_FRONTEND_DOWN", "Driver Turbo Off", 16.0f},
               {"INPUT_FRONTEND_DOWN", "Driver Turbo 1/3", 25.0f},
               {"INPUT_FRONTEND_DOWN", "Driver Turbo 2/3", 35.0f},
               {"INPUT_FRONTEND_DOWN", "Driver Turbo 3/3", 45.0f}},
              "TaskDriveToPoint", 5);
    // A first order towards a waypoint carries 52 in this argument instead, as the arrival test
    // checks.
    EXPECT_EQ(LastDriveOrder()->U32(8), 0u) << "a re-applied speed passes driving style 0";
    EXPECT_TRUE(Shown("Auto-Pilot: Engaged").empty()) << "the brake taps never engage the auto-pilot";

    StepOut();
    // On foot the control that was turbo in the wagon lowers the speed. The first press drops
    // turbo 3/3 and goes straight to level 9.
    std::vector<Step> onFoot = {{"INPUT_FRONTEND_DOWN", "Driver Speed: 9/10", 14.0f},
                                {"INPUT_FRONTEND_UP", "Driver Speed: 10/10", 16.0f}};
    // Indexed by level, from 0 to 9. Level 0 is a real level with speed 0, which the auto-pilot
    // does not have.
    const float speeds[] = {0.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f};
    // A step keeps only the pointer, so the texts need a place that lasts until PlaySteps has run;
    // a temporary string would leave it dangling.
    static std::string texts[10];
    for (int level = 9; level >= 0; --level) {
        texts[level] = "Driver Speed: " + std::to_string(level) + "/10";
        onFoot.push_back({"INPUT_FRONTEND_DOWN", texts[level].c_str(), speeds[level]});
    }
    // Below level 0 there is nothing, so this press may neither show a message nor give an order.
    onFoot.push_back({"INPUT_FRONTEND_DOWN", nullptr, 0.0f});
    PlaySteps(onFoot, "TaskDriveToPoint", 5);
}

TEST_F(Driving, AutoPilotEngagesWithTwoSpeedsOneFrameApartAndChangesLevels) {
    Restart();
    // Cleared so that the count below holds only the speeds set from here on.
    world.calls.clear();
    EngageAutoPilot();
    const auto applied = world.Calls("SetVehicleForwardSpeed");
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1]->frame - applied[0]->frame, 1);
    // 11.0 is the auto-pilot's level 5, the level it engages at.
    EXPECT_FLOAT_EQ(applied[0]->F(1), 11.0f);
    EXPECT_FLOAT_EQ(applied[1]->F(1), 11.0f);

    // The auto-pilot stops at level 1, so the fifth brake does nothing.
    std::vector<Step> steps = {{"INPUT_VEH_BRAKE", "Speed: 4/10", 9.0f},
                               {"INPUT_VEH_BRAKE", "Speed: 3/10", 7.0f},
                               {"INPUT_VEH_BRAKE", "Speed: 2/10", 5.0f},
                               {"INPUT_VEH_BRAKE", "Speed: 1/10", 3.0f},
                               {"INPUT_VEH_BRAKE", nullptr, 0.0f}};
    static const char* up[] = {"Speed: 2/10", "Speed: 3/10", "Speed: 4/10", "Speed: 5/10", "Speed: 6/10",
                               "Speed: 7/10", "Speed: 8/10", "Speed: 9/10", "Speed: 10/10"};
    // Entry i belongs to level i + 2. The steps are 2.0 apart except at level 8, which is 17.5.
    const float upSpeeds[] = {5.0f, 7.0f, 9.0f, 11.0f, 13.0f, 15.0f, 17.5f, 19.0f, 21.0f};
    // Even entries use the accelerator and odd ones the second control, so both are shown to raise
    // the level: i = 0 gives 2/10 at 5.0, i = 1 gives 3/10 at 7.0.
    for (int i = 0; i < 9; ++i) steps.push_back({i % 2 ? "INPUT_FRONTEND_ACCEPT" : "INPUT_VEH_ACCELERATE", up[i], upSpeeds[i]});
    // Turbo is available only at level 10: after the brake to 9/10 the turbo control does nothing
    // until the level is back at the top.
    steps.insert(steps.end(), {{"INPUT_VEH_ACCELERATE", nullptr, 0.0f},
                               {"INPUT_CONTEXT_X", "Turbo 1/3", 30.0f},
                               {"INPUT_CONTEXT_X", "Turbo 2/3", 40.0f},
                               {"INPUT_VEH_BRAKE", "Turbo Off", 21.0f},
                               {"INPUT_VEH_BRAKE", "Speed: 9/10", 19.0f},
                               {"INPUT_CONTEXT_X", nullptr, 0.0f},
                               {"INPUT_VEH_ACCELERATE", "Speed: 10/10", 21.0f},
                               {"INPUT_CONTEXT_X", "Turbo 1/3", 30.0f},
                               {"INPUT_CONTEXT_X", "Turbo 2/3", 40.0f},
                               {"INPUT_CONTEXT_X", "Turbo 3/3", 50.0f},
                               {"INPUT_CONTEXT_X", "Turbo Off", 21.0f}});
    PlaySteps(steps, "SetVehicleForwardSpeed", 1);

    // A long brake turns it off (its first frame is a tap, one level down).
    HoldFor("INPUT_VEH_BRAKE", 800);
    EXPECT_EQ(Shown("Auto-Pilot: Disengaged").size(), 1u);
    // Once on the way up, once from the brake after "Turbo Off", and once from the first frame of
    // this hold.
    EXPECT_EQ(Shown("Speed: 9/10").size(), 3u);
}

TEST_F(Driving, AutoPilotReappliesOnlyWhenMoreThanOneOffAtMostEvery300Ms) {
    Restart();
    EngageAutoPilot();
    // Lets the two speeds set on engaging and their waiting time pass, so that they do not count
    // below.
    game.RunMs(500);
    world.calls.clear();
    // Half a unit below the 11.0 of level 5, which is within the tolerance, so nothing may be set
    // for a whole second.
    world.Find(wagon)->speed = 10.5f;
    game.RunMs(1000);
    EXPECT_EQ(world.CountCalls("SetVehicleForwardSpeed"), 0u);

    // Now 1.1 below, just past the tolerance. The 320 ms after it are slightly longer than one 300
    // ms interval, and a single correction is expected.
    world.Find(wagon)->speed = 9.9f;
    game.RunMs(320);
    const auto applied = world.Calls("SetVehicleForwardSpeed");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FLOAT_EQ(applied[0]->F(1), 11.0f);

    // Knocked down every frame, the speed is still set only once per 300 ms.
    world.calls.clear();
    for (int i = 0; i < 50; ++i) {
        world.Find(wagon)->speed = 2.0f;
        game.RunFrames(1);
    }
    const auto spaced = world.Calls("SetVehicleForwardSpeed");
    // At least three calls give two gaps to compare; with fewer than two calls the loop below
    // would check nothing.
    ASSERT_GE(spaced.size(), 3u);
    for (size_t i = 1; i < spaced.size(); ++i) EXPECT_GE(spaced[i]->timeMs - spaced[i - 1]->timeMs, 300);
}

TEST_F(Driving, LeavingTheWagonDisengagesTheAutoPilotAndAToggleOutsideItIsRefused) {
    Restart();
    EngageAutoPilot();
    StepOut();
    EXPECT_EQ(Shown("Auto-Pilot: Disengaged").size(), 1u);
    // Two seconds on foot would bring out a message that is repeated on each pass.
    game.RunMs(2000);
    EXPECT_EQ(Shown("Auto-Pilot: Disengaged").size(), 1u) << "once";

    // In another wagon the double tap engages nothing.
    const sim::Handle other = AddWagon(kOtherWagonModel, {200, 200, 0});
    world.SeatPlayer(other);
    game.RunFrames(2);
    PressFor("INPUT_VEH_BRAKE", 20);
    PressFor("INPUT_VEH_BRAKE", 20);
    // The count still includes the engagement at the start of the test, so 1 means that nothing
    // was added.
    EXPECT_EQ(Shown("Auto-Pilot: Engaged").size(), 1u);
}

TEST_F(Driving, ASeatedDriverAwaitsAWaypointDrivesToItsRoadAndArrives) {
    Restart();
    world.roadNodes.push_back({{100.0f, 160.0f, 0.0f}, 0.0f});
    world.roadNodes.push_back({{100.0f, 260.0f, 0.0f}, 0.0f});
    SeatedDriver();
    EXPECT_EQ(Shown("Awaiting Waypoint Directions").size(), 1u);
    // With no waypoint the driver has to bring a rolling wagon to a halt, so a speed is forced on
    // it here.
    world.Find(wagon)->speed = 3.0f;  // rolling without a destination
    game.RunFrames(2);
    const auto halts = world.Calls("VehicleHalt");
    ASSERT_FALSE(halts.empty());
    EXPECT_FLOAT_EQ(halts.back()->F(1), 2.0f);
    EXPECT_EQ(halts.back()->args[2], 3000u);

    world.waypoint = sim::Vec3{102.0f, 162.0f, 0.0f};
    game.RunFrames(2);
    // The halt has to be lifted before the drive, or the ordered wagon would stay where it is.
    EXPECT_FALSE(world.Find(wagon)->halted);
    ASSERT_EQ(Shown("Driver En Route").size(), 1u);
    const sim::CallRecord* order = LastDriveOrder();
    EXPECT_FLOAT_EQ(order->F(3), 160.0f) << "to the road node nearest the waypoint";
    EXPECT_FLOAT_EQ(order->F(5), 6.0f);
    EXPECT_EQ(order->U32(8), 52u);

    // Removed when the wagon is 10 m short of the road point.
    ASSERT_TRUE(game.RunUntil([&] { return world.Find(wagon)->pos.y >= 150.0f; }, 1000));
    world.waypoint.reset();
    game.RunFrames(5);
    EXPECT_EQ(MessagesSince(world.messages.size() - 2),
              (std::vector<std::string>{"Arrived", "Awaiting Waypoint Directions"}));
    EXPECT_EQ(Shown("Arrived").size(), 1u);

    // Kept while the wagon comes within 5 m: shown on every pass.
    world.waypoint = sim::Vec3{100.0f, 262.0f, 0.0f};
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("Driver Arrived At Destination").empty(); }, 2000));
    EXPECT_NEAR(world.Find(wagon)->pos.y, 260.0f, 5.0f);
    // Five frames must add at least four more messages, which shows that the message comes on each
    // pass while the waypoint stays.
    game.RunFrames(5);
    EXPECT_GE(Shown("Driver Arrived At Destination").size(), 5u);
    EXPECT_TRUE(Shown("Driver Stuck").empty());

    // Removed there, after the arrival: "Arrived" once, then the wait.
    world.waypoint.reset();
    game.RunFrames(5);
    EXPECT_EQ(Shown("Arrived").size(), 2u);
    EXPECT_EQ(MessagesSince(world.messages.size() - 2),
              (std::vector<std::string>{"Arrived", "Awaiting Waypoint Directions"}));
    // More frames without a waypoint must not repeat the arrival.
    game.RunFrames(5);
    EXPECT_EQ(Shown("Arrived").size(), 2u);
    // One on sitting down and one after each of the two removed waypoints.
    EXPECT_EQ(Shown("Awaiting Waypoint Directions").size(), 3u);
}

TEST_F(Driving, OnlyAWaypointMovedMoreThanAMetreGivesANewOrder) {
    DriverOnTheWay();
    const size_t orders = world.CountCalls("TaskDriveToPoint");
    world.waypoint = sim::Vec3{100.9f, 2100.0f, 0.0f};
    game.RunFrames(15);
    EXPECT_EQ(world.CountCalls("TaskDriveToPoint"), orders);
    // 1.1 m from the waypoint of the last order but only 0.2 m from the position just before. The
    // distance is therefore measured from the ordered waypoint, and small moves add up until they
    // pass a metre.
    world.waypoint = sim::Vec3{101.1f, 2100.0f, 0.0f};
    game.RunFrames(15);
    EXPECT_EQ(world.CountCalls("TaskDriveToPoint"), orders + 1);
    EXPECT_EQ(Shown("Driver En Route").size(), 2u);
}

// The road query's stretch is 10 m of the road around its point nearest the
// asked one: near an end the road's first or last 10 m, a shorter road whole.
TEST(RoadStretch, TenMetresAroundTheNearestPointWithinTheRoad) {
    const sim::World world;
    const sim::World::Road road{{0.0f, 0.0f, 0.0f}, {0.0f, 100.0f, 0.0f}};
    const sim::World::Road shortRoad{{0.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}};
    struct Case {
        const sim::World::Road* road;
        float y;  // of the point asked about, 3 m off the road
        float from, to;
    };
    // At y = 50 the stretch is 5 m to each side. At y = 2 it would run from -3 to 7 and is shifted
    // to 0 to 10; at y = 97 it would run from 92 to 102 and becomes 90 to 100. Points beyond an
    // end use that end, and the 4 m road is returned whole.
    const Case cases[] = {
        {&road, 50.0f, 45.0f, 55.0f}, {&road, 2.0f, 0.0f, 10.0f},   {&road, -20.0f, 0.0f, 10.0f},
        {&road, 97.0f, 90.0f, 100.0f}, {&road, 130.0f, 90.0f, 100.0f}, {&shortRoad, 1.0f, 0.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // The point asked about lies 3 m to the side, while the stretch must stay on the road at x
        // = 0.
        const sim::World::Stretch stretch = world.RoadStretchNear(*c.road, {3.0f, c.y, 0.0f});
        EXPECT_FLOAT_EQ(stretch.a.y, c.from);
        EXPECT_FLOAT_EQ(stretch.b.y, c.to);
        EXPECT_FLOAT_EQ(stretch.a.x, 0.0f);
    }
}

TEST_F(Driving, TheDriveGoesToTheBestRoadPointFoundNearTheWaypoint) {
    struct Case {
        const char* name;
        bool node;
        bool nodeQueryFails;
        bool road;
        sim::Vec3 target;
    };
    // Each case takes away the source preferred in the one before. For the road, the first 10 of
    // its 20 m run from (100, 300) to (106, 308), and the middle of those is (103, 304).
    const Case cases[] = {
        {"nearest node", true, false, true, {130.0f, 300.0f, 0.0f}},
        // the middle of what the road query answers: the road's first 10 m, from the end nearest the waypoint
        {"middle of the nearest road", true, true, true, {103.0f, 304.0f, 0.0f}},
        {"first of the nth nodes", true, true, false, {130.0f, 300.0f, 0.0f}},
        {"the waypoint itself", false, false, false, {100.0f, 300.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SeatedDriver();
        if (c.node) world.roadNodes.push_back({{130.0f, 300.0f, 0.0f}, 0.0f});
        // Only the query for the closest node fails; the one for the nth nodes still finds the
        // same node, which the third case relies on.
        world.closestNodeFails = c.nodeQueryFails;
        if (c.road) world.roads.push_back({{100.0f, 300.0f, 0.0f}, {112.0f, 316.0f, 0.0f}});  // 20 m
        world.waypoint = sim::Vec3{100.0f, 300.0f, 0.0f};
        game.RunFrames(15);
        const sim::CallRecord* order = LastDriveOrder();
        ASSERT_NE(order, nullptr);
        EXPECT_FLOAT_EQ(order->F(2), c.target.x);
        EXPECT_FLOAT_EQ(order->F(3), c.target.y);
    }
}

TEST_F(Driving, AStalledWagonIsRepositionedAheadOnTheRoadAndArrives) {
    Restart();
    world.stalls.push_back({{100.0f, 100.0f, 0.0f}, 2.0f});  // stuck where it stands
    // The first node is the destination near the waypoint. The second, 20 m ahead of the wagon and
    // outside the 2 m stall, is the place to move it to.
    world.roadNodes.push_back({{100.0f, 298.0f, 0.0f}, 0.0f});
    world.roadNodes.push_back({{101.0f, 120.0f, 0.0f}, 170.0f});
    SeatedDriver();
    world.waypoint = sim::Vec3{100.0f, 300.0f, 0.0f};
    game.RunFrames(2);
    const int32_t orderedAt = Shown("Driver En Route").at(0);

    // Stops 20 ms short of twelve seconds after the order, when nothing may have happened yet; the
    // 60 ms that follow carry it past the limit.
    game.RunUntil([&] { return world.timeMs >= orderedAt + 11980; });
    EXPECT_TRUE(Shown("Repositioning Driver").empty());
    game.RunMs(60);
    ASSERT_EQ(Shown("Repositioning Driver").size(), 1u);
    const auto moved = world.Calls("SetEntityCoords");
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.back()->U32(0), wagon);
    EXPECT_FLOAT_EQ(moved.back()->F(1), 101.0f);
    EXPECT_FLOAT_EQ(moved.back()->F(2), 120.0f);
    const auto turned = world.Calls("SetEntityHeading");
    ASSERT_FALSE(turned.empty());
    // The node's road runs at 170 or, the other way, at 350. The waypoint lies almost at heading
    // 0, so 350 is about 10 degrees off and 170 nearly opposite.
    EXPECT_FLOAT_EQ(turned.back()->F(1), 350.0f) << "the road direction closer to the waypoint's";
    // After the move a new order must go to the same road point as before, again with 52.
    const sim::CallRecord* order = LastDriveOrder();
    EXPECT_FLOAT_EQ(order->F(3), 298.0f);
    EXPECT_EQ(order->U32(8), 52u);

    ASSERT_TRUE(game.RunUntil([&] { return !Shown("Driver Arrived At Destination").empty(); }, 3000));
    EXPECT_EQ(Shown("Repositioning Driver").size(), 1u);
    EXPECT_TRUE(Shown("Driver Stuck").empty());
}

TEST_F(Driving, AStallWithNoRoadAheadIsReportedOnceAndSlowLevelsAreNeverStalls) {
    Restart();
    world.stalls.push_back({{100.0f, 100.0f, 0.0f}, 2.0f});
    SeatedDriver();
    world.waypoint = sim::Vec3{100.0f, 300.0f, 0.0f};
    // Long enough for three stall periods of twelve seconds, so a report on each of them would
    // show up as more than one message.
    game.RunMs(40000);
    EXPECT_EQ(Shown("Driver Stuck").size(), 1u);
    EXPECT_TRUE(Shown("Repositioning Driver").empty());

    Restart();
    world.stalls.push_back({{100.0f, 100.0f, 0.0f}, 2.0f});
    // This time there is a road point to move to, so only the low speed level can be the reason
    // that no repositioning happens.
    world.roadNodes.push_back({{101.0f, 120.0f, 0.0f}, 0.0f});
    SeatedDriver();
    // Four presses down from level 5 give level 1, where the driver is ordered to go at 2.0.
    for (int i = 0; i < 4; ++i) PressFor("INPUT_FRONTEND_DOWN", 20);  // level 1
    world.waypoint = sim::Vec3{100.0f, 300.0f, 0.0f};
    // More than twice the twelve seconds after which a stall is acted on at level 5.
    game.RunMs(30000);
    EXPECT_TRUE(Shown("Repositioning Driver").empty());
    EXPECT_TRUE(Shown("Driver Stuck").empty());
}

}  // namespace
}  // namespace vektest
