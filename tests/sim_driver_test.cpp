// The hired driver through the simulator: hiring and its refusals, the spawn
// place, seating, firing, loss, and removal of a driver who walks away.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/sim_driver_fixture.h"

namespace vektest {
namespace {

// Cost and cash are both in cents, so a cost of 1500 appears as $15.00. A balance equal to the
// cost is enough and ends at 0, while 1499 is refused and stays 1499.
TEST_F(DriverGame, HireCostsAreTakenOnlyWhenTheCashCovers) {
    struct Case {
        const char* name;
        int32_t cost;
        int32_t cash;
        bool hired;
        int32_t cashAfter;
        const char* message;
    };
    const Case cases[] = {
        {"free", 0, 0, true, 0, "Driver Hired"},
        {"exact cash", 1500, 1500, true, 0, "Driver Hired"},
        {"one cent short", 1500, 1499, false, 1499, "Need $15.00 To Hire Driver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart("[Customization]\nDriverHireCost=" + std::to_string(c.cost) + "\n");
        world.cashCents = c.cash;
        // Taken after Restart, whose claim shows "Wagon Claimed", so the exact comparison below
        // sees only what the double tap produces.
        const size_t from = world.messages.size();
        DoubleTapUp();
        EXPECT_EQ(MessagesSince(from), std::vector<std::string>{c.message});
        EXPECT_EQ(DriverPed() != 0, c.hired);
        EXPECT_EQ(world.cashCents, c.cashAfter);
        // Cash would stay 0 even if a removal of 0 cents were requested, so only the call count
        // shows that a free hire skips the cash call.
        if (c.cost == 0) {
            EXPECT_EQ(world.CountCalls("RemoveCashCents"), 0u);
        }
    }
}

// Each case breaks one condition of a hire after a normal Restart. Cash is never set here, so it
// must remain at the starting 10000; a charge at the default cost would show as 8500.
TEST_F(DriverGame, RefusedHiresLeaveNoPedAndTakeNoCash) {
    struct Case {
        const char* name;
        std::function<void(sim::World&, sim::Handle)> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"no standing place and no road",
         [](sim::World& w, sim::Handle) { w.safePedAnywhere = false; },
         "Driver Not Found"},
        {"model never loads",
         [](sim::World& w, sim::Handle) { w.Model(kDriverModel).loadFrames = 100000; },
         "Driver Spawn Failed (model)"},
        {"no ped created", [](sim::World& w, sim::Handle) { w.pedCreateFailures = 1; }, "Driver Spawn Failed"},
        {"ped gone at once", [](sim::World& w, sim::Handle) { w.createPedDangling = true; }, "Driver Spawn Failed"},
        {"wagon gone", [](sim::World& w, sim::Handle v) { w.Remove(v); }, "No Tracked Wagon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        c.arrange(world, wagon);
        const size_t from = world.messages.size();
        DoubleTapUp();
        // The refusal for a model that never loads comes only after a wait, so the frames must
        // outlast that wait. They stay far below the 100000 frames the model would need.
        game.RunFrames(300);
        EXPECT_EQ(MessagesSince(from), std::vector<std::string>{c.message});
        EXPECT_EQ(DriverPed(), 0u);
        EXPECT_EQ(world.cashCents, 10000);
        EXPECT_EQ(world.CountCalls("TaskEnterVehicle"), 0u);
    }
}

// The wagon is present when the hire begins and gone before the ped can be created, so this passes
// only if the wagon is looked up again after the wait.
TEST_F(DriverGame, AWagonRemovedWhileTheModelLoadsGetsNoDriver) {
    Restart();
    world.Model(kDriverModel).loadFrames = 5;
    PressFor("INPUT_FRONTEND_UP", 20);
    // The second tap is written out instead of using PressFor, so that the wagon can be removed
    // while the control is still down. Only two of the five loading frames may pass before that.
    world.Hold("INPUT_FRONTEND_UP");
    game.RunFrames(2);  // the hire starts and waits for the model
    world.Remove(wagon);
    world.Release("INPUT_FRONTEND_UP");
    game.RunFrames(10);
    EXPECT_EQ(Shown("No Tracked Wagon").size(), 1u);
    EXPECT_EQ(DriverPed(), 0u);
    EXPECT_EQ(world.cashCents, 10000);
}

// The wagon stands at (100, 100) facing +y; the first probe is 5.5 m behind
// it at (94.5, 100), where the only safe spot is the one each case gives.
TEST_F(DriverGame, TheSpawnPlaceIsKeptBetweenFiveAndEightMetresFacingTheWagon) {
    struct Case {
        float spotX;
        float expectedX;
    };
    // A spot outside the range is moved along its line to the wagon, to a quarter metre inside the
    // nearer limit. 97 is 3 m away and goes out to 5.25 m, at 94.75; 90 is 10 m away and comes in
    // to 7.75 m, at 92.25; 94 is 6 m away and is kept.
    for (const Case c : {Case{97.0f, 94.75f}, Case{90.0f, 92.25f}, Case{94.0f, 94.0f}}) {
        SCOPED_TRACE(c.spotX);
        Restart();
        world.safePedSpots = {{c.spotX, 100.0f, 0.0f}};
        DoubleTapUp();
        const auto created = world.Calls("CreatePed");
        ASSERT_EQ(created.size(), 1u);
        EXPECT_NEAR(created[0]->F(1), c.expectedX, 0.01f);
        EXPECT_NEAR(created[0]->F(2), 100.0f, 0.01f);
        EXPECT_NEAR(created[0]->F(3), 0.25f, 0.01f) << "a quarter metre above the ground";
        EXPECT_NEAR(created[0]->F(4), 270.0f, 0.01f) << "faces the wagon, towards +x";
        // The place is corrected before CreatePed, so a ped that lands where he was asked to needs
        // no move afterwards.
        EXPECT_EQ(world.CountCalls("SetEntityCoordsB"), 0u);
    }
}

// With no safe spot to be found, the road node is the only candidate. It lies 60 m away along y,
// so the place keeps x = 100 and is pulled in to 7.75 m, at y = 92.25.
TEST_F(DriverGame, TheSpawnPlaceFallsBackToARoadNodeAndMovesItIn) {
    Restart();
    world.safePedAnywhere = false;
    world.roadNodes.push_back({{100.0f, 40.0f, 0.0f}, 0.0f});  // 60 m away
    DoubleTapUp();
    const auto created = world.Calls("CreatePed");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_NEAR(created[0]->F(1), 100.0f, 0.01f);
    EXPECT_NEAR(created[0]->F(2), 92.25f, 0.01f);
}

// Here the requested place is fine but the ped ends up 3 m from the wagon, so the distance has to
// be checked again on the created ped. He is moved to 5.25 m, at x = 94.75.
TEST_F(DriverGame, APedThatLandsCloseToTheWagonIsPushedOutOnTheSameLine) {
    Restart();
    world.createPedLandsAt = sim::Vec3{97.0f, 100.0f, 0.5f};
    DoubleTapUp();
    const auto moved = world.Calls("SetEntityCoordsB");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0]->F(1), 94.75f, 0.01f);
    EXPECT_NEAR(moved[0]->F(2), 100.0f, 0.01f);
    EXPECT_NEAR(moved[0]->F(3), 0.0f, 0.01f) << "at its own height, after the first placing";
    // Once where he landed, which brings him from 0.5 down to 0, and once more after the move.
    EXPECT_EQ(world.CountCalls("EntityPlaceOnGround"), 2u);
}

TEST_F(DriverGame, AHiredDriverIsBoundToTheWagonAndWalksToTheDriverSeat) {
    Restart();
    // Long enough that he is still on foot while the bindings and the first order are checked.
    world.pedEnterMs = 3000;
    const sim::Handle ped = Hire();
    ASSERT_NE(ped, 0u);
    // Restart without settings removes VEK.ini, so this is the default cost.
    EXPECT_EQ(world.cashCents, 10000 - 1500);
    const sim::Ent& w = *world.Find(wagon);
    EXPECT_EQ(w.reservedDriver, ped);
    EXPECT_TRUE(w.driverFlag);
    const sim::Ent& p = *world.Find(ped);
    EXPECT_EQ(world.keptEntities.count(ped), 1u);
    EXPECT_TRUE(p.ignoresEvents);
    EXPECT_TRUE(p.keepsTask);
    const auto enter = world.Calls("TaskEnterVehicle");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0]->args[2], 15000u);
    // The seat is recorded as an unsigned value, so 0xFFFFFFFF is cast back to -1, the driver's
    // seat.
    EXPECT_EQ(static_cast<int32_t>(enter[0]->U32(3)), -1);

    ASSERT_TRUE(game.RunUntil([&] { return world.Find(ped)->vehicle == wagon; }, 400));
    // Runs past the 6.5 s mark at which a driver who is still outside gets his second order.
    game.RunMs(8000);
    EXPECT_EQ(world.CountCalls("TaskEnterVehicle"), 1u) << "no second order for a seated driver";
    EXPECT_EQ(world.CountCalls("PutPedInVehicle"), 0u);
}

// Both deadlines count from the "Driver Hired" message. Each is bracketed by a check 20 ms before
// it and another 40 ms later: the second order at 6.5 s, the direct seating at 30 s.
TEST_F(DriverGame, ADriverWhoNeverGetsInIsOrderedAgainAndThenPutInTheSeat) {
    Restart();
    // A negative time means that he never gets in by himself.
    world.pedEnterMs = -1;
    const sim::Handle ped = Hire();
    const int32_t hiredAt = Shown("Driver Hired").at(0);
    game.RunUntil([&] { return world.timeMs >= hiredAt + 6480; });
    EXPECT_EQ(world.CountCalls("TaskEnterVehicle"), 1u);
    game.RunMs(40);
    const auto enter = world.Calls("TaskEnterVehicle");
    ASSERT_EQ(enter.size(), 2u);
    EXPECT_EQ(enter[1]->args[2], 30000u);

    game.RunUntil([&] { return world.timeMs >= hiredAt + 29980; });
    EXPECT_NE(world.Find(ped)->vehicle, wagon);
    game.RunMs(40);
    EXPECT_EQ(world.CountCalls("PutPedInVehicle"), 1u);
    EXPECT_EQ(world.Find(ped)->vehicle, wagon);
    EXPECT_EQ(world.Find(ped)->seat, -1);
}

TEST_F(DriverGame, OnlyADriverWhoHasSatInTheWagonIsFiredForBeingOutOfIt) {
    Restart();
    world.pedEnterMs = 5000;
    const sim::Handle ped = Hire();
    game.RunMs(2000);
    EXPECT_TRUE(Shown("Driver Fired").empty()) << "still walking to the wagon";

    ASSERT_TRUE(game.RunUntil([&] { return world.Find(ped)->vehicle == wagon; }, 400));
    // The plug-in has to see him seated at least once, since being out of the wagon counts as
    // leaving only after that.
    game.RunFrames(2);
    world.Find(ped)->vehicle = 0;  // pulled off the seat
    world.Find(ped)->seat = -1;
    game.RunFrames(2);
    EXPECT_EQ(Shown("Driver Fired").size(), 1u);
    EXPECT_EQ(world.Find(wagon)->reservedDriver, 0u);
    EXPECT_FALSE(world.Find(wagon)->driverFlag);
    EXPECT_TRUE(world.Find(ped)->fleeing);
}

TEST_F(DriverGame, AFiredDriverLeavesTheSeatFleesAndIsDeletedAfterFifteenSeconds) {
    Restart();
    const sim::Handle ped = SeatedDriver();
    // At most about 15 m in 15 s, so the time limit deletes him and not the distance.
    world.pedWalkSpeed = 1.0f;  // stays within 50 m for 15 s
    HoldFor("INPUT_FRONTEND_UP", 1000);
    const auto fired = Shown("Driver Fired");
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(world.CountCalls("TaskLeaveVehicle"), 1u);
    // Tasks recorded into a sequence are given to ped 0 instead of to his handle.
    EXPECT_EQ(world.Calls("TaskLeaveVehicle")[0]->U32(0), 0u) << "given in a sequence";
    EXPECT_TRUE(world.sequences.empty()) << "the sequence is cleared";
    game.RunFrames(2);
    EXPECT_NE(world.Find(ped)->vehicle, wagon);

    // While he walks away a new hire is refused without a word.
    game.RunMs(1000);
    const size_t from = world.messages.size();
    DoubleTapUp();
    EXPECT_TRUE(MessagesSince(from).empty());
    // The one ped is the driver hired at the start.
    EXPECT_EQ(world.CountCalls("CreatePed"), 1u);

    // Brackets the 15 s limit: still there 20 ms before it, gone 40 ms later.
    game.RunUntil([&] { return world.timeMs >= fired[0] + 14980; });
    EXPECT_TRUE(world.Exists(ped));
    game.RunMs(40);
    EXPECT_FALSE(world.Exists(ped));
    game.RunMs(500);
    DoubleTapUp();
    EXPECT_EQ(world.CountCalls("CreatePed"), 2u);
}

TEST_F(DriverGame, ALeavingDriverFiftyMetresAwayIsDeletedSooner) {
    Restart();
    const sim::Handle ped = SeatedDriver();
    // Covers 50 m in about 5 s. The 7 s bound below leaves time for getting off and still rules
    // out deletion by the 15 s limit.
    world.pedWalkSpeed = 10.0f;
    HoldFor("INPUT_FRONTEND_UP", 1000);
    const int32_t firedAt = Shown("Driver Fired").at(0);
    ASSERT_TRUE(game.RunUntil([&] { return !world.Exists(ped); }, 1000));
    EXPECT_LT(world.timeMs - firedAt, 7000);
}

TEST_F(DriverGame, AKilledDriverFreesTheSlotAtOnceAndAVanishedOneSilently) {
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "vanished");
        Restart();
        const sim::Handle ped = SeatedDriver();
        // Set by hand so that the check after his death can show the lock being released.
        world.Find(wagon)->driveLock = true;
        const size_t from = world.messages.size();
        if (killed) {
            world.Find(ped)->dead = true;
        } else {
            world.Remove(ped);
        }
        game.RunFrames(2);
        EXPECT_EQ(MessagesSince(from), killed ? std::vector<std::string>{"Driver Killed"} : std::vector<std::string>{});
        if (killed) {
            EXPECT_EQ(world.Find(wagon)->reservedDriver, 0u);
            EXPECT_FALSE(world.Find(wagon)->driveLock);
            EXPECT_TRUE(world.Exists(ped)) << "the body is left to the game";
            EXPECT_EQ(world.keptEntities.count(ped), 0u) << "and handed back to it, not kept";
        }
        game.RunMs(1000);
        DoubleTapUp();
        // Counts created peds instead of asking DriverPed, which would also find the body of the
        // killed driver. The two are the first hire and the new one.
        EXPECT_EQ(world.CountCalls("CreatePed"), 2u);
    }
}

TEST_F(DriverGame, ARemovedWagonLetsTheDriverGoAndHeIsDeletedNearThePlayer) {
    Restart();
    const sim::Handle ped = SeatedDriver();
    world.pedWalkSpeed = 1.0f;
    world.Remove(wagon);  // the seated driver is now outside any wagon
    game.RunFrames(2);
    EXPECT_EQ(Shown("Driver Fired").size(), 1u);
    // Longer than the 15 s limit, while at 1 m/s he cannot get 50 m away in that time.
    game.RunMs(16000);
    EXPECT_FALSE(world.Exists(ped));
    EXPECT_TRUE(world.errors.empty());
}

// The game may remove the driver or the wagon at any moment of the driver's
// life; nothing may be left behind, and the slot must come free.
TEST_F(DriverGame, TheGameRemovingThePedOrTheWagonInAnyStateLeavesNothingBehind) {
    // Each phase is run twice, once removing the ped and once the wagon, which gives six rounds.
    enum class Phase { Walking, Seated, Leaving };
    for (const Phase phase : {Phase::Walking, Phase::Seated, Phase::Leaving}) {
        for (const bool removeWagon : {false, true}) {
            SCOPED_TRACE(testing::Message() << "phase " << static_cast<int>(phase) << (removeWagon ? ", wagon" : ", ped"));
            Restart();
            // Only 8.5 m in the 17 s below, so a leaving driver is deleted by time and never by
            // distance.
            world.pedWalkSpeed = 0.5f;
            sim::Handle ped = 0;
            if (phase == Phase::Walking) {
                // Keeps him on foot for the whole round. The 18 s that pass also stay short of the
                // 30 s after which he would be put in the seat.
                world.pedEnterMs = -1;
                ped = Hire();
                game.RunMs(1000);
            } else {
                ped = SeatedDriver();
            }
            if (phase == Phase::Leaving) HoldFor("INPUT_FRONTEND_UP", 1000);
            world.Remove(removeWagon ? wagon : ped);
            game.RunMs(17000);
            if (removeWagon && phase == Phase::Walking) {
                // Never seated, so never fired: he waits until the player fires him.
                EXPECT_TRUE(world.Exists(ped));
                HoldFor("INPUT_FRONTEND_UP", 1000);
                game.RunMs(16000);
            }
            EXPECT_FALSE(world.Exists(ped));
            EXPECT_TRUE(world.sequences.empty());
            // A new hire needs a tracked wagon, so the slot can be tried only where the wagon was
            // left in place. The old ped is known to be gone by now, so any driver found is a new
            // one.
            if (!removeWagon) {
                game.RunMs(1000);
                DoubleTapUp();
                EXPECT_NE(DriverPed(), 0u) << "the slot is free again";
            }
        }
    }
}

TEST_F(DriverGame, ThePlayersDeathDismissesTheDriverOnceAndHoldsTheWagon) {
    Restart();
    const sim::Handle ped = SeatedDriver();
    world.PlayerPed().dead = true;
    // Death lasts for many frames here, so a dismissal repeated in each pass would show more than
    // one message.
    game.RunMs(2000);
    EXPECT_EQ(Shown("Driver Dismissed").size(), 1u);
    EXPECT_TRUE(world.Find(wagon)->halted);
    const auto halts = world.Calls("VehicleHalt");
    ASSERT_FALSE(halts.empty());
    EXPECT_FLOAT_EQ(halts.back()->F(1), 3.0f);
    EXPECT_EQ(halts.back()->args[2], 4000u);
    world.PlayerPed().dead = false;
    // The hold on the wagon must end as soon as the player is alive again.
    game.RunFrames(2);
    EXPECT_FALSE(world.Find(wagon)->halted);
    // Together with the 2 s of death this passes the 15 s after which a dismissed driver is
    // deleted.
    game.RunMs(14000);
    EXPECT_FALSE(world.Exists(ped));
}

TEST_F(DriverGame, TheOpenCustomizationMenuKeepsFrontendUpAndDownToItself) {
    Restart();
    world.SeatPlayer(wagon);
    game.RunFrames(2);
    world.Hold("INPUT_FRONTEND_RB");  // opens the menu from the driver's seat
    PressFor("INPUT_FRONTEND_DOWN", 20);
    world.Release("INPUT_FRONTEND_RB");
    // On foot beside the wagon a double tap would normally hire, so the open menu is the only
    // thing that can prevent it.
    StepOut();  // the menu stays open
    DoubleTapUp();
    EXPECT_EQ(DriverPed(), 0u);
    EXPECT_TRUE(Shown("Driver Hired").empty());
}

TEST_F(DriverGame, WhistlingWithADriverHiredDoesNothing) {
    Restart();
    // Gives a summoned wagon a road to appear on, so that the missing message cannot be put down
    // to the lack of one.
    world.roadNodes.push_back({{150.0f, 100.0f, 0.0f}, 90.0f});
    SeatedDriver();
    game.RunMs(1000);
    HoldFor("INPUT_WHISTLE", 1500);
    EXPECT_TRUE(Shown("Wagon Summoned").empty());
}

}  // namespace
}  // namespace vektest
