// Flight and boat modes through the whole plug-in: the supports under the
// horses, the RS double tap and hold, the pitch controls with their repeat
// and limits, the player's protection, water, and every support removed.
#include <cmath>
#include <string>
#include <vector>

#include "tests/sim_fixture.h"

namespace vektest {
namespace {

// Supports() recognises a support by this model alone, so another object of the same model placed
// by a test would be counted as one.
constexpr uint32_t kSupportModel = 0x644C5305;
constexpr uint32_t kCoach2 = 0x68F6F8F3;
constexpr uint32_t kUnlistedModel = 0x0000BEEF;  // in no model table
// Looked up in the player's flags as one whole value, not bit by bit.
constexpr int32_t kShieldFlags = 844799;

// Compares axis by axis with a tolerance, since the expected points are float sums such as 10 +
// -0.92f that need not match to the last bit.
bool Near(sim::Vec3 a, sim::Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
}

// Drives the modes by pressing controls and reads the outcome from the simulated world: support
// objects, messages shown and the player's flags. Every test goes through Claim first, directly or
// through ExpectFlightSupports, because it sets up the wagon that the other helpers work on.
class ModesTest : public WagonGame {
protected:
    // The wagon is claimed at the origin with heading 0 and height 10. Expected support heights
    // are counted from that 10, and the water rectangles in the tests use the same level, so
    // changing it here changes them all. The ini text has to be given here, as it goes in with the
    // start of the game.
    void Claim(uint32_t model = kWagonModel, const std::string& ini = "") {
        StartGame(ini);
        ClaimWagonAt({0, 0, 10}, 0.0f, model);
        game.RunFrames(2);
    }

    // The same two taps switch flight on or off, depending on the current state. Callers can count
    // supports right after it because of the frames run at the end.
    void DoubleTapRS() {
        Tap("INPUT_FRONTEND_RS");
        Tap("INPUT_FRONTEND_RS");
        game.RunFrames(4);  // the supports' model loads
    }

    // RS held long enough for boat mode, then let go.
    void HoldRS() {
        world.Hold("INPUT_FRONTEND_RS");
        // Passes the 1100 ms threshold once. Holding on to about 2200 ms would switch the mode off
        // again.
        game.RunMs(1150);
        world.Release("INPUT_FRONTEND_RS");
        game.RunFrames(2);
    }

    // The pointers lead into world.ents, so fetch them again after anything that may remove a
    // support, or keep the handles instead. The order is that of world.ents, and the tests rely on
    // it: support 0 is compared with the first support point.
    std::vector<const sim::Ent*> Supports() const {
        std::vector<const sim::Ent*> found;
        for (const auto& [h, e] : world.ents) {
            if (e.kind == sim::Kind::Object && e.model == kSupportModel) found.push_back(&e);
        }
        return found;
    }

    // The wagon must still exist: the result of Find is dereferenced directly, so don't call this
    // after world.Remove(wagon).
    sim::Ent& Wagon() { return *world.Find(wagon); }
    bool Shielded() { return world.PlayerPed().flags.count(kShieldFlags) != 0; }

    // Flight on a model: its supports at the model's points, following the
    // wagon, and gone at the next double tap.
    void ExpectFlightSupports(uint32_t model, const std::vector<sim::Vec3>& points) {
        Claim(model);
        DoubleTapRS();
        ASSERT_EQ(Shown("Flight Mode Enabled").size(), 1u);
        std::vector<const sim::Ent*> supports = Supports();
        ASSERT_EQ(supports.size(), points.size());
        for (size_t i = 0; i < supports.size(); ++i) {
            // With the wagon at x 0, y 0 and heading 0, a model point is already a world offset.
            // The point {0, 1.45, -0.92} is expected at {0, 1.45, 9.08}.
            EXPECT_TRUE(Near(supports[i]->pos, {points[i].x, points[i].y, 10 + points[i].z})) << i;
            EXPECT_FALSE(supports[i]->visible);
        }
        EXPECT_TRUE(Shielded()) << "the player is protected while flying";

        Wagon().pos = {5, 5, 30};
        Wagon().pitch = 10.0f;
        game.RunFrames(1);
        // The offset is added without being tilted by the wagon's pitch: for the first kCoach2
        // point this is {5, 6.45, 29.08}. Tilting by 10 degrees would shorten 1.45 to about 1.43
        // and fail the comparison. The pitch itself is passed on to the support.
        EXPECT_TRUE(Near(Supports()[0]->pos, {5, 5 + points[0].y, 30 + points[0].z}));
        EXPECT_FLOAT_EQ(Supports()[0]->pitch, 10.0f);

        DoubleTapRS();
        EXPECT_TRUE(Supports().empty());
        EXPECT_EQ(Shown("Flight Mode Disabled").size(), 1u);
        EXPECT_FALSE(Shielded());
    }
};

TEST_F(ModesTest, FlightOnCoach2PutsASupportUnderEachPairOfHorses) {
    ExpectFlightSupports(kCoach2, {{0, 1.45f, -0.92f}, {0, 9.8f, -0.92f}});
}

TEST_F(ModesTest, FlightOnAModelWithoutSupportPointsPutsOneAtTheDefaultPoint) {
    ExpectFlightSupports(kUnlistedModel, {{0, 1.15f, -0.67f}});
}

TEST_F(ModesTest, LeavingTheSeatEndsFlightAndTheProtectionAndDisowningRemovesTheSupports) {
    Claim(kCoach2);
    DoubleTapRS();
    ASSERT_EQ(Supports().size(), 2u);
    StepOut();
    EXPECT_TRUE(Supports().empty());
    EXPECT_EQ(Shown("Flight Mode Disabled").size(), 1u);
    EXPECT_FALSE(Shielded());
    // Only the last call counts: whatever was set during flight, the final one has to allow
    // ragdoll again.
    EXPECT_EQ(world.Calls("SetPedCanRagdoll").back()->U32(1), 1u);

    // Second half: flight is started afresh and ended by disowning while still seated, a different
    // way out from leaving the seat.
    world.SeatPlayer(wagon);
    game.RunFrames(2);
    DoubleTapRS();
    ASSERT_EQ(Supports().size(), 2u);
    HoldFor("INPUT_CONTEXT_B", 1300);
    EXPECT_FALSE(Shown("Wagon Disowned").empty());
    EXPECT_TRUE(Supports().empty());
}

TEST_F(ModesTest, AWagonTheGameRemovesInBoatModeTakesItsSupportsWithIt) {
    Claim(kCoach2);
    // Spans -100 to 100 on both axes, so the wagon claimed at the origin is in the water.
    world.water.push_back({-100, -100, 100, 100, 10.0f});
    HoldRS();
    // Together with the end of HoldRS this exceeds the 610 ms in water after which supports are
    // made.
    game.RunMs(700);
    ASSERT_EQ(Supports().size(), 2u);
    world.Remove(wagon);
    game.RunFrames(2);
    EXPECT_TRUE(Supports().empty());
}

TEST_F(ModesTest, OffTheWagonInBoatModeTheSupportsStayAsTheyAre) {
    Claim(kCoach2);
    world.water.push_back({-100, -100, 100, 100, 10.0f});
    HoldRS();
    game.RunMs(700);
    const std::vector<const sim::Ent*> made = Supports();
    ASSERT_EQ(made.size(), 2u);
    // Handles are kept, not pointers, so that the later check still works if a support has been
    // removed. With the CreateObject count they tell the same two supports from two new ones.
    const sim::Handle first = made[0]->handle, second = made[1]->handle;
    const size_t created = world.CountCalls("CreateObject");

    world.UnseatPlayer();
    // Longer than the 2500 ms after which supports go once the wagon is out of the water, so being
    // off the wagon must not count as being out of the water.
    game.RunMs(3000);
    world.SeatPlayer(wagon);
    game.RunMs(500);
    EXPECT_EQ(world.CountCalls("CreateObject"), created) << "no support made again";
    ASSERT_EQ(Supports().size(), 2u);
    EXPECT_TRUE(world.Exists(first) && world.Exists(second));
    EXPECT_TRUE(Shown("Boat Mode Disabled").empty());
}

TEST_F(ModesTest, BoatModeEndsWithTheWagonGivenUpAndTheNextWagonStartsWithoutIt) {
    Claim(kCoach2);
    world.water.push_back({-100, -100, 100, 100, 10.0f});
    HoldRS();
    game.RunMs(700);
    ASSERT_EQ(Supports().size(), 2u);
    HoldFor("INPUT_CONTEXT_B", 1300);
    ASSERT_FALSE(Shown("Wagon Disowned").empty());
    EXPECT_TRUE(Supports().empty());

    // Another wagon, claimed on the same water, floats only once asked to.
    ClaimWagonAt({30, 0, 10}, 0.0f, kCoach2);
    // Well over 610 ms in the water, so a mode left on from the first wagon would have made
    // supports by now.
    game.RunMs(1000);
    EXPECT_TRUE(Supports().empty()) << "boat mode stayed with the wagon given up";
    HoldRS();
    // Messages add up over the whole test: one for each wagon. Had the mode survived the
    // disowning, this hold would have switched it off and shown the disabled message instead.
    EXPECT_EQ(Shown("Boat Mode Enabled").size(), 2u);
    EXPECT_TRUE(Shown("Boat Mode Disabled").empty());
    game.RunMs(700);
    EXPECT_EQ(Supports().size(), 2u);
}

TEST_F(ModesTest, AWagonTheGameRemovesInFlightEndsFlightAndTheProtection) {
    Claim(kCoach2);
    DoubleTapRS();
    ASSERT_EQ(Supports().size(), 2u);
    world.Remove(wagon);
    game.RunFrames(2);
    EXPECT_TRUE(Supports().empty());
    EXPECT_FALSE(Shown("Flight Mode Disabled").empty());
    EXPECT_FALSE(Shielded());
}

TEST_F(ModesTest, HoldingPitchDownRaisesTheNoseTwoDegreesAtOnceThenEvery75MsAfter250ToThirty) {
    Claim();
    DoubleTapRS();
    // Both 250 and 75 are multiples of 5, so each step falls exactly on a frame and its time can
    // be compared exactly.
    world.frameMs = 5;
    world.Hold("INPUT_VEH_MOVE_DOWN_ONLY");
    std::vector<std::pair<int32_t, float>> steps;  // ms since the press, pitch
    const int32_t pressedAt = world.timeMs;
    float last = Wagon().pitch;
    // The time limit ends the loop if the pitch never reaches 30; the count of steps then fails.
    while (Wagon().pitch < 30.0f && world.timeMs - pressedAt < 5000) {
        game.RunFrames(1);
        // RunFrames has already moved the clock on by one frame, so a frame is taken off to get
        // the time the step was made at. That makes the first step 0 ms, not 5.
        if (Wagon().pitch != last) steps.push_back({world.timeMs - world.frameMs - pressedAt, Wagon().pitch});
        last = Wagon().pitch;
    }
    // From 0 to 30 in steps of 2 is 15 steps, the last due at 250 + 13 * 75 = 1225 ms.
    ASSERT_EQ(steps.size(), 15u);
    EXPECT_EQ(steps[0], std::make_pair(0, 2.0f));
    EXPECT_EQ(steps[1], std::make_pair(250, 4.0f));
    EXPECT_EQ(steps[2], std::make_pair(325, 6.0f));
    EXPECT_EQ(steps[14].second, 30.0f);
    game.RunMs(500);
    EXPECT_EQ(Wagon().pitch, 30.0f) << "held on, it stays at 30";
    EXPECT_TRUE(world.disabledControls.count(sim::Joaat("INPUT_VEH_MOVE_DOWN_ONLY")));
    world.Release("INPUT_VEH_MOVE_DOWN_ONLY");

    // Pitch up pushes the nose down, as far as -35.
    world.Hold("INPUT_VEH_MOVE_UP_ONLY");
    game.RunMs(3000);
    // From 30 down, 32 steps of 2 reach -34, and the next has to stop at -35 and not go on to -36.
    // At the repeat rate above, that takes about 2575 ms of the 3000.
    EXPECT_EQ(Wagon().pitch, -35.0f);
}

TEST_F(ModesTest, AirborneTheWagonIsHeldWithin35Degrees) {
    Claim();
    DoubleTapRS();
    struct Case {
        float height;  // above the ground (0)
        float pitch;
        float kept;
    };
    // At 20 m, 40 and -50 are brought back to the limit and 30 is left alone. At 0.5 m even 40
    // stays, so the limit depends on the height. Setting the pitch directly goes past the
    // controls' own limit of 30.
    const Case cases[] = {{20, 40, 35}, {20, -50, -35}, {20, 30, 30}, {0.5f, 40, 40}};
    for (const Case& c : cases) {
        Wagon().pos.z = c.height;
        Wagon().pitch = c.pitch;
        game.RunFrames(1);
        EXPECT_EQ(Wagon().pitch, c.kept) << c.height << " m, " << c.pitch;
    }
}

TEST_F(ModesTest, BoatModeNeedsTheHoldAndIsRefusedInFlightOrUnderInvincibility) {
    Claim(kWagonModel, "[Customization]\nWagonInvincibility=true\n");
    // Invincibility on: no boat mode.
    HoldFor("INPUT_FRONTEND_LS", 1000);
    ASSERT_EQ(Shown("Wagon Invincibility Enabled").size(), 1u);
    HoldRS();
    EXPECT_TRUE(Shown("Boat Mode Enabled").empty());
    HoldFor("INPUT_FRONTEND_LS", 1000);
    game.RunMs(800);

    // Flight on: no boat mode either, however long the hold.
    DoubleTapRS();
    ASSERT_EQ(Shown("Flight Mode Enabled").size(), 1u);
    HoldRS();
    EXPECT_TRUE(Shown("Boat Mode Enabled").empty());
    DoubleTapRS();
    ASSERT_EQ(Shown("Flight Mode Disabled").size(), 1u);

    // A short hold does nothing, 1100 ms switches it on, keeping on holding
    // switches it off again 1100 ms later.
    world.Hold("INPUT_FRONTEND_RS");
    game.RunMs(1000);
    EXPECT_TRUE(Shown("Boat Mode Enabled").empty());
    game.RunMs(200);
    EXPECT_EQ(Shown("Boat Mode Enabled").size(), 1u);
    // Now 2300 ms into the same hold, past the second threshold at about 2200 ms.
    game.RunMs(1100);
    EXPECT_EQ(Shown("Boat Mode Disabled").size(), 1u);
    world.Release("INPUT_FRONTEND_RS");
}

TEST_F(ModesTest, InBoatModeSupportsComeAfter610MsInWaterStayLevelAndGo2500MsAfterLeavingIt) {
    Claim(kCoach2);
    world.water.push_back({-100, -100, 100, 100, 10.0f});
    // Above the boat range of 0 to 3, so that the limit can be seen at work below.
    Wagon().pitch = 8.0f;
    HoldRS();
    ASSERT_EQ(Shown("Boat Mode Enabled").size(), 1u);
    // HoldRS spent well over 610 ms in the water with the mode off for
    // most of it: the count starts when boat mode first sees the water.
    game.RunMs(300);
    EXPECT_TRUE(Supports().empty());
    // About 350 ms have been counted so far, including the end of HoldRS; this takes it past 610.
    game.RunMs(400);
    ASSERT_EQ(Supports().size(), 2u);
    EXPECT_EQ(Wagon().pitch, 3.0f) << "the wagon's pitch is held within 0 to 3";

    // The supports hold the height they were made at, within 0.15 m, and
    // follow the wagon level, turned by its yaw only.
    Wagon().pos = {20, 0, 10.3f};
    Wagon().heading = 90.0f;
    game.RunFrames(1);
    const std::vector<const sim::Ent*> supports = Supports();
    // Heading 90 turns the forward offset of 1.45 towards negative x, which gives 18.55.
    EXPECT_NEAR(supports[0]->pos.x, 20 - 1.45f, 1e-3f);
    EXPECT_NEAR(supports[0]->pos.y, 0, 1e-3f);
    // The support was made at 9.08. The wagon rose by 0.3, but the support follows by no more than
    // 0.15, to 9.23 and not 9.38.
    EXPECT_NEAR(supports[0]->pos.z, 10 - 0.92f + 0.15f, 1e-3f);
    EXPECT_EQ(supports[0]->pitch, 0.0f);

    // Pitch controls step the boat's pitch by one degree, 0 to 3.
    Tap("INPUT_VEH_MOVE_UP_ONLY");
    EXPECT_EQ(Wagon().pitch, 2.0f);
    Tap("INPUT_VEH_MOVE_DOWN_ONLY");
    Tap("INPUT_VEH_MOVE_DOWN_ONLY");
    // The first tap goes from 2 to 3 and the second has no effect at the limit.
    EXPECT_EQ(Wagon().pitch, 3.0f);

    // Out of the water: the supports stay for 2500 ms, then go.
    Wagon().pos = {500, 0, 0};
    game.RunMs(2400);
    EXPECT_EQ(Supports().size(), 2u);
    game.RunMs(200);
    EXPECT_TRUE(Supports().empty());
    EXPECT_TRUE(Shown("Boat Mode Disabled").empty()) << "boat mode itself stays on";
}

TEST_F(ModesTest, ADoubleTapInBoatModeEndsItAndStartsFlight) {
    Claim();
    HoldRS();
    ASSERT_EQ(Shown("Boat Mode Enabled").size(), 1u);
    const size_t mark = world.messages.size();
    DoubleTapRS();
    EXPECT_EQ(MessagesSince(mark), (std::vector<std::string>{"Boat Mode Disabled", "Flight Mode Enabled"}));
    // There is no water here, so boat mode made no supports and this one belongs to flight.
    EXPECT_EQ(Supports().size(), 1u);
}

TEST_F(ModesTest, FlightWhoseSupportsCannotBeMadeIsStillSwitchedOffByTheDoubleTap) {
    Claim();
    world.Model(kSupportModel).known = false;
    DoubleTapRS();
    ASSERT_EQ(Shown("Flight Mode Enabled").size(), 1u);
    EXPECT_TRUE(Supports().empty());
    game.RunMs(400);
    DoubleTapRS();
    EXPECT_EQ(Shown("Flight Mode Disabled").size(), 1u);
    // Still one: the double tap has to go by the mode and not by whether supports exist, or the
    // second one would have started flight again.
    EXPECT_EQ(Shown("Flight Mode Enabled").size(), 1u);
    EXPECT_FALSE(Shielded());
}

TEST_F(ModesTest, FlightKeepsThePlayerProtectedWhenInvincibilityIsAvailableButOff) {
    Claim(kWagonModel, "[Customization]\nWagonInvincibility=true\n");
    DoubleTapRS();
    // More passes with the invincibility option present but off, which must not take away the
    // protection that flight gave.
    game.RunFrames(2);
    EXPECT_TRUE(Shielded());
    DoubleTapRS();
    EXPECT_FALSE(Shielded());
}

TEST_F(ModesTest, ASupportTheGameRemovesIsSkippedAndTheDeathOfThePlayerEndsBoatModeQuietly) {
    Claim(kCoach2);
    world.water.push_back({-100, -100, 100, 100, 10.0f});
    HoldRS();
    game.RunMs(700);
    ASSERT_EQ(Supports().size(), 2u);
    world.Remove(Supports()[0]->handle);
    game.RunFrames(3);
    // The removed support is not replaced, and the remaining one stays in use.
    EXPECT_EQ(Supports().size(), 1u);

    // Taken after boat mode's own message, so that only what the death brings is checked.
    const size_t mark = world.messages.size();
    world.PlayerPed().dead = true;
    game.RunFrames(2);
    EXPECT_TRUE(Supports().empty());
    EXPECT_TRUE(MessagesSince(mark).empty());
    world.PlayerPed().dead = false;
    // The wagon is still in the water, and 1000 ms is more than the 610 ms needed, so supports
    // would be back if the mode had outlived the death.
    game.RunMs(1000);
    EXPECT_TRUE(Supports().empty()) << "boat mode is off: no supports in the water";
}

}  // namespace
}  // namespace vektest
