// The wagon thieves through the simulator: when a thief comes, his drive to
// the camp, and the ends of a theft.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/sim_thieves_fixture.h"

namespace vektest {
namespace {

using Strings = std::vector<std::string>;

// One theft followed through all its stages, with the player's distance to the camp as the
// trigger: 297 m while the thief drives in, 120 m brings the guards out, 30 m starts the fight and
// 101 m clears the camp once the wagon is won back.
TEST_F(ThiefGame, AWholeTheftFromTheRoadsideToTheClearedCamp) {
    StartThieves("StolenExpireHours=24\n");
    const sim::Handle thief = Steal();
    ASSERT_NE(thief, 0u);
    const sim::Ent& t = world.ents.at(thief);
    EXPECT_EQ(t.weaponGiven, sim::Joaat("WEAPON_REVOLVER_CATTLEMAN"));
    EXPECT_EQ(t.ammo, 50);
    EXPECT_EQ(t.weapon, 0u) << "the revolver goes in the holster, not the hand";

    ASSERT_TRUE(game.RunUntil([&] { return !Shown("WAGON STOLEN!!!").empty(); }, 1000));
    EXPECT_EQ(world.ents.at(thief).vehicle, wagon);
    ASSERT_TRUE(DriveToCamp());
    // The player still stands at x = 103, about 297 m from the camp, so the props and extra wagons
    // appear on the wagon's arrival alone. CampEntities leaves out the claimed wagon, so the three
    // vehicles below are the camp's own.
    EXPECT_EQ(CampEntities(sim::Kind::Object).size(), 11u);
    const auto campWagons = CampEntities(sim::Kind::Vehicle);
    ASSERT_EQ(campWagons.size(), 3u);
    for (const sim::Ent* v : campWagons) {
        // wheelsOff is a bit mask with one bit for each wheel: wheels 0 and 1 give 1 + 2 = 3.
        EXPECT_EQ(v->wheelsOff, 3u) << "by default every extra wagon is a wreck: wheels 0 and 1 broken off";
        for (sim::Handle horse : v->draft) EXPECT_EQ(horse, 0u);
    }
    EXPECT_TRUE(Guards().empty()) << "guards only come out when the player nears";

    PlayerAt({280.0f, 100.0f, 0.0f});  // 120 m from the camp
    const sim::Ent& parked = world.ents.at(wagon);
    // DriveToCamp accepts a halt up to 12 m from the road point. A match within 0.01 m therefore
    // shows that the wagon was put on its parking place, at an offset from the camp's centre,
    // about (401.04, 109.55).
    EXPECT_NEAR(parked.pos.x, kCamp.x + 1.039f, 0.01f);
    EXPECT_NEAR(parked.pos.y, kCamp.y + 9.553f, 0.01f);
    EXPECT_FLOAT_EQ(parked.heading, 119.634f);
    // Guards are found through their blips, so these bounds count guards marked on the map. The
    // number may differ from run to run; only the range is fixed.
    const auto guards = Guards();
    EXPECT_GE(guards.size(), 5u);
    EXPECT_LE(guards.size(), 9u);
    EXPECT_EQ(world.ents.at(thief).vehicle, 0u) << "the thief got down";
    const sim::Ent* leader = BlipNamed("Wagon Thief Leader");
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->blipEntity, thief);
    // At 120 m the guards are out but not yet fighting, which separates the distance that brings
    // them out from the one at which they attack.
    for (const sim::Ent* g : guards) EXPECT_EQ(g->combatTarget, 0u);

    PlayerAt({370.0f, 100.0f, 0.0f});  // a guard sees the player within 40 m
    for (const sim::Ent* g : Guards()) EXPECT_EQ(g->combatTarget, world.player);
    EXPECT_EQ(world.ents.at(thief).combatTarget, world.player);
    EXPECT_EQ(world.ents.at(thief).combatMovement, 3);

    // The message count is taken just before the death, so the comparison below covers only what
    // the death causes, in its exact order.
    const size_t from = world.messages.size();
    world.Find(thief)->dead = true;
    game.RunFrames(3);
    EXPECT_EQ(MessagesSince(from), (Strings{"Driver Killed", "Wagon Reclaimed"}));
    EXPECT_FALSE(CampEntities(sim::Kind::Object).empty()) << "the camp stays while the player is near";

    // The camp outlives the theft until the player leaves: it still stood at 30 m and must be gone
    // at 101 m. The ped check also covers the dead thief, whom CampEntities does not leave out.
    PlayerAt({299.0f, 100.0f, 0.0f});  // 101 m away
    EXPECT_TRUE(CampEntities(sim::Kind::Object).empty());
    EXPECT_TRUE(CampEntities(sim::Kind::Vehicle).empty());
    EXPECT_TRUE(CampEntities(sim::Kind::Ped).empty());
    EXPECT_TRUE(CampEntities(sim::Kind::Blip).empty());
    ASSERT_TRUE(world.Exists(wagon));
    EXPECT_NE(BlipOn(wagon), nullptr);
    // rfind with position 0 tests for a prefix. The second number of the save is 1 while a wagon
    // is owned and 0 once it is lost, as the tests of a destroyed wagon show.
    EXPECT_EQ(game.ReadFile("VEK.dat").rfind("6 1 ", 0), 0u) << game.ReadFile("VEK.dat");
}

TEST_F(ThiefGame, ClockHoursAreCountedAcrossMidnight) {
    struct Case {
        const char* name;
        int cooldown;
        std::vector<int> clock;  // hours the clock shows in turn
        bool armed;
    };
    // Hours are counted as steps between the readings, modulo 24: 23 to 1 is 2, and 23, 0, 1, 2
    // adds up to 3. From 22 to 22 is a step of 0, so a whole day skipped at once cannot be told
    // from no time at all.
    const Case cases[] = {
        {"23 to 1 is two hours", 2, {23, 1}, true},
        {"an hour short", 2, {23, 0}, false},
        {"a whole day round counts nothing", 1, {22, 22}, false},
        {"hour by hour", 3, {23, 0, 1, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ThievesIni already holds SpawnCooldownHours=1, so the file now has the key twice and the
        // later line has to count. With 1 still in force, the case "an hour short" would bring a
        // thief.
        StartThieves("SpawnCooldownHours=" + std::to_string(c.cooldown) + "\n", c.clock.front());
        for (int hour : c.clock) {
            world.SetClock(hour);
            // Frames must run at each reading, or the plug-in would see only the last hour and not
            // the steps between.
            game.RunFrames(2);
        }
        // 21 s is more than the 20 s the player has to be out of the wagon, so the clock hours
        // alone decide the result.
        game.RunMs(21000);
        EXPECT_EQ(Thief() != 0, c.armed);
    }
}

// Each case begins with the cooldown over and the player just out of the wagon, then changes one
// condition or a few that belong together. A case that expects no thief thus fails for the rule it
// names.
TEST_F(ThiefGame, AThiefComesOnlyWhenEveryRuleHolds) {
    const sim::Vec3 valentine{-232.719f, 719.438f, 113.803f};
    struct Case {
        const char* name;
        std::string ini;
        std::function<void()> arrange;
        int32_t awayMs;
        bool stolen;
    };
    // The inner lambda runs long after this call has returned, so it holds its own copy of p.
    const auto playerAt = [this](sim::Vec3 p) { return [this, p] { world.PlayerPed().pos = p; }; };
    // The wagon, its roads and the player moved to a spot off the centre of Valentine.
    const auto inValentine = [this, valentine](float playerOff) {
        return [this, playerOff, valentine] {
            // The wagon stands 5 m beyond the player, well inside the trigger radius. Player and
            // wagon are 120 and 125 m from the centre in one case, 160 and 165 m in the other, so
            // the edge of the town lies between the two pairs.
            const sim::Vec3 w{valentine.x + playerOff + 5.0f, valentine.y, valentine.z};
            world.Drive(wagon, w);
            world.roads.clear();
            world.roadNodes.clear();
            RoadsAt(w);
            world.PlayerPed().pos = {valentine.x + playerOff, valentine.y, valentine.z};
        };
    };
    // The wagon is at x = 100, so a player at 201 is 101 m away and just outside the default
    // radius, 195 is 95 m, and 245 is 145 m, inside a radius of 150.
    const Case cases[] = {
        {"20 s away, 3 m from the wagon", "", playerAt({103, 100, 0}), 21000, true},
        {"19 s away is too soon", "", playerAt({103, 100, 0}), 19000, false},
        {"beyond the 100 m radius", "", playerAt({201, 100, 0}), 21000, false},
        {"a radius of 0 works as 100 m", "TriggerRadiusMeters=0\n", playerAt({195, 100, 0}), 21000, true},
        {"a radius of 0 works as 100 m, not more", "TriggerRadiusMeters=0\n", playerAt({201, 100, 0}), 21000, false},
        {"a larger radius", "TriggerRadiusMeters=150\n", playerAt({245, 100, 0}), 21000, true},
        {"no road near the wagon", "", [this] { world.roads.clear(); }, 21000, false},
        {"the game forbids it", "", [this] { world.claimTestGameB = true; }, 21000, false},
        {"the player sits in the wagon", "", [this] { world.SeatPlayer(wagon, 0); }, 21000, false},
        {"towns only: 120 m from the centre of Valentine", "TownSpawnsOnly=true\n", inValentine(120), 21000, true},
        {"towns only: 160 m from it", "TownSpawnsOnly=true\n", inValentine(160), 21000, false},
        {"towns only: outside every town", "TownSpawnsOnly=true\n", playerAt({103, 100, 0}), 21000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartThieves(c.ini);
        PassHours(1);
        // Sitting down and getting out again restarts the 20 s, so awayMs counts from here and not
        // from the claim. Without it the time spent in StartThieves and PassHours would add to the
        // 19 s case.
        world.SeatPlayer(wagon, 0);
        game.RunFrames(2);
        world.UnseatPlayer();
        c.arrange();
        game.RunMs(c.awayMs);
        EXPECT_EQ(Thief() != 0, c.stolen);
    }
}

// The time before the player got in must not be added: 15 s and 19 s make 34 s out of the wagon,
// yet no thief comes. Another 1.5 s makes 20.5 s since he got out, and that is enough.
TEST_F(ThiefGame, GettingInRestartsTheTwentySeconds) {
    StartThieves();
    PassHours(1);
    game.RunMs(15000);
    world.SeatPlayer(wagon, 0);
    game.RunMs(2000);
    world.UnseatPlayer();
    game.RunMs(19000);
    EXPECT_EQ(Thief(), 0u);
    game.RunMs(1500);
    EXPECT_NE(Thief(), 0u);
}

TEST_F(ThiefGame, ClimbingInTakesTheWagonBackAndTheThiefWalksOff) {
    StartThieves("BlipColorWhenStolen=3\n");
    const sim::Handle thief = Steal();
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("WAGON STOLEN!!!").empty(); }, 1000));
    // The number at the end of the modifier's name is the 3 set as BlipColorWhenStolen.
    const uint32_t stolenColour = sim::Joaat("BLIP_MODIFIER_MP_COLOR_3");
    const auto hasStolenColour = [&] {
        const sim::Ent* b = BlipOn(wagon);
        return b && std::find(b->modifiers.begin(), b->modifiers.end(), stolenColour) != b->modifiers.end();
    };
    EXPECT_TRUE(hasStolenColour());
    game.RunMs(1000);
    const size_t from = world.messages.size();
    // The wagon has been driving for a second, so the player is moved to where it is now before he
    // takes the seat.
    world.PlayerPed().pos = world.Find(wagon)->pos;
    world.SeatPlayer(wagon, 0);
    game.RunFrames(3);
    // "Driver Killed" must be absent, since this thief is alive; that message belongs to a death
    // in the seat.
    EXPECT_EQ(MessagesSince(from), Strings{"Wagon Reclaimed"});
    EXPECT_FALSE(hasStolenColour());
    ASSERT_TRUE(world.Exists(thief));
    EXPECT_TRUE(world.Find(thief)->fleeing);
    EXPECT_EQ(world.Find(wagon)->reservedDriver, 0u);
    game.RunMs(15100);
    EXPECT_FALSE(world.Exists(thief)) << "the thief is removed 15 s later";
    EXPECT_EQ(game.ReadFile("VEK.dat").rfind("6 1 ", 0), 0u);
}

TEST_F(ThiefGame, TheStolenWagonIsDestroyedWhenThePlayerDiesOrTooManyHoursPass) {
    struct Case {
        const char* name;
        std::function<void()> end;
        bool atCamp;
    };
    // The 24 hours go by as two steps of 12, because one step of 24 shows the same hour again and
    // counts as nothing. With the 23 hours passed at the camp beforehand, the limit of 24 is
    // reached within the first step.
    const Case cases[] = {
        {"the player dies on the road", [this] { world.PlayerPed().dead = true; }, false},
        {"the player dies with the camp built", [this] { world.PlayerPed().dead = true; }, true},
        {"24 hours pass", [this] { PassHours(12); PassHours(12); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartThieves("StolenExpireHours=24\n");
        const sim::Handle thief = Steal();
        ASSERT_NE(thief, 0u);
        ASSERT_TRUE(game.RunUntil([&] { return !Shown("WAGON STOLEN!!!").empty(); }, 1000));
        if (c.atCamp) {
            ASSERT_TRUE(DriveToCamp());
            PassHours(12);
            PassHours(11);  // 23 hours: still stolen
            EXPECT_TRUE(Shown("Wagon Destroyed & Disowned").empty());
        }
        // The horses are noted before the end, because the wagon's draft slots are emptied when
        // they are let go and could not name them afterwards. A slot of 0 holds no horse.
        std::vector<sim::Handle> horses;
        for (sim::Handle horse : world.Find(wagon)->draft) {
            if (horse != 0) horses.push_back(horse);
        }
        ASSERT_FALSE(horses.empty());
        c.end();
        game.RunFrames(5);
        // Five frames have run, so a count of exactly 1 also shows that the message is not
        // repeated each frame.
        EXPECT_EQ(Shown("Wagon Destroyed & Disowned").size(), 1u);
        ASSERT_TRUE(world.Exists(wagon)) << "the wreck stays in the world";
        // Kept only while they are let go: the wreck and its horses are the
        // game's again, which clears them away in time.
        EXPECT_EQ(world.keptEntities.count(wagon), 0u) << "the wreck is handed back";
        for (sim::Handle horse : horses) EXPECT_EQ(world.keptEntities.count(horse), 0u) << "horse " << horse;
        EXPECT_EQ(world.Find(wagon)->wheelsOff, 3u) << "wheels 0 and 1 broken off";
        EXPECT_FALSE(world.Exists(thief));
        EXPECT_EQ(BlipOn(wagon), nullptr);
        EXPECT_EQ(game.ReadFile("VEK.dat").rfind("6 0 ", 0), 0u) << game.ReadFile("VEK.dat");
        EXPECT_TRUE(CampEntities(sim::Kind::Object).empty());
        EXPECT_TRUE(CampEntities(sim::Kind::Blip).empty());
        // The wreck itself is the claimed wagon and is left out by CampEntities, so a vehicle
        // found here belonged to the camp. Reporting each one gives its handle in the failure.
        for (const sim::Ent* v : CampEntities(sim::Kind::Vehicle)) ADD_FAILURE() << "camp wagon left: " << v->handle;
        for (sim::Handle horse : world.Find(wagon)->draft) EXPECT_EQ(horse, 0u) << "the horses are let go";
    }
}

// Wagon and thief share one driver slot, so the earlier driver has to be let go cleanly before the
// thief takes it, whether he is still employed or already walking off.
TEST_F(ThiefGame, TheThiefTakesTheSlotOfAHiredOrLeavingDriver) {
    for (bool leaving : {false, true}) {
        SCOPED_TRACE(leaving ? "a leaving driver" : "a seated driver");
        StartThieves();
        const sim::Handle driver = SeatedDriver();
        // The away time is used up before the clock moves, which leaves the cooldown as the last
        // condition. The thief then comes soon after PassHours, while a fired driver is still on
        // his way out.
        game.RunMs(20000);  // the player has been away from the wagon long enough
        if (leaving) {
            world.PlayerPed().pos = {103.0f, 100.0f, 0.0f};
            HoldFor("INPUT_FRONTEND_UP", 1100);
            ASSERT_FALSE(Shown("Driver Fired").empty());
        }
        world.PlayerPed().pos = {103.0f, 100.0f, 0.0f};
        PassHours(1);
        ASSERT_TRUE(game.RunUntil([&] { return Thief() != 0; }, 2000));
        const sim::Handle thief = Thief();
        game.RunFrames(3);
        ASSERT_TRUE(world.Exists(driver));
        EXPECT_TRUE(world.Find(driver)->fleeing) << "the earlier driver walks off";
        EXPECT_EQ(world.keptEntities.count(driver), 0u) << "and is left to the game";
        ASSERT_TRUE(game.RunUntil([&] { return world.Find(thief)->vehicle == wagon; }, 2000));
        // The thief dies in the seat, and the end must be reported as a theft's end, which shows
        // that the slot now holds him and not the earlier driver.
        world.Find(thief)->dead = true;
        game.RunFrames(3);
        EXPECT_FALSE(Shown("Wagon Reclaimed").empty());
    }
}

TEST_F(ThiefGame, TheThiefDrivesToTheCampNotOnTheDisplacedDriversOrder) {
    StartThieves();
    // The driver is on his way to a far waypoint but cannot get out of the
    // stall, nor can the thief after him.
    world.stalls.push_back({kWagonAt, 10.0f});
    const sim::Handle driver = SeatedDriver();
    world.waypoint = sim::Vec3{100.0f, 2100.0f, 0.0f};
    game.RunFrames(15);
    ASSERT_EQ(Shown("Driver En Route").size(), 1u);
    game.RunMs(20000);
    world.PlayerPed().pos = {103.0f, 100.0f, 0.0f};
    // The stalled driver may already have caused some of these messages and orders in the past 20
    // s. The counts taken here let the checks below look only at what comes after the thief.
    const size_t repositioned = Shown("Repositioning Driver").size();
    const size_t stuck = Shown("Driver Stuck").size();
    const size_t orders = world.CountCalls("TaskDriveToPoint");
    PassHours(1);
    ASSERT_TRUE(game.RunUntil([&] { return Thief() != 0; }, 2000));
    const sim::Handle thief = Thief();
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("WAGON STOLEN!!!").empty(); }, 2000));
    game.RunMs(40000);
    // The thief is stuck in the same stall, so one of his own messages must appear. This proves
    // that the stall was noticed, and that the unchanged driver counts below mean something.
    ASSERT_FALSE(Shown("Repositioning Thief").empty() && Shown("Thief Stuck").empty());
    EXPECT_EQ(Shown("Repositioning Driver").size(), repositioned);
    EXPECT_EQ(Shown("Driver Stuck").size(), stuck);
    EXPECT_TRUE(Shown("Driver Arrived At Destination").empty());
    const auto calls = world.Calls("TaskDriveToPoint");
    ASSERT_GT(calls.size(), orders);
    // Starts at the first order given after the counts were taken. Argument 0 is the ped and
    // arguments 2 to 4 are the target, so each later order must send the thief to the camp, not on
    // to the waypoint 2000 m north.
    for (size_t i = orders; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(calls[i]->U32(0), driver);
        EXPECT_EQ(calls[i]->U32(0), thief);
        EXPECT_LT(Horizontal({calls[i]->F(2), calls[i]->F(3), calls[i]->F(4)}, kCampRoadPoint), 1.0f)
            << "to the camp's road point";
    }
}

TEST_F(ThiefGame, AThiefTheGameRemovesAsHeIsArmedLeavesTheWagonToItsDriver) {
    for (bool hired : {false, true}) {
        SCOPED_TRACE(hired ? "a hired driver in the seat" : "nobody in the seat");
        StartThieves();
        const sim::Handle driver = hired ? SeatedDriver() : 0;
        game.RunMs(20000);
        world.PlayerPed().pos = {103.0f, 100.0f, 0.0f};
        // The thief is gone by the frame after he was armed.
        sim::Handle armed = 0;
        int armedFrame = 0;
        // The hook notes the ped that gets the weapon and removes him at the first native call of
        // a later frame. The arming frame thus ends normally, and the plug-in finds him gone when
        // it next looks.
        world.onCall = [&](const sim::CallRecord& c) {
            if (c.name == "GiveWeaponToPed") {
                armed = c.U32(0);
                armedFrame = c.frame;
            } else if (armed != 0 && c.frame > armedFrame) {
                world.Remove(armed);
                armed = 0;
            }
        };
        const size_t from = world.messages.size();
        PassHours(1);
        ASSERT_TRUE(game.RunUntil([&] { return world.CountCalls("GiveWeaponToPed") > 0 && armed == 0; }, 2000));
        game.RunFrames(5);
        // The hook refers to armed and armedFrame, which end with this pass of the loop, so it has
        // to be taken off first.
        world.onCall = nullptr;
        EXPECT_EQ(MessagesSince(from), Strings{}) << "no theft began, so none ends";
        const sim::Ent& v = *world.Find(wagon);
        // driver is 0 when nobody was hired, so this one check covers both runs: the seat is
        // reserved for the earlier driver again, or for nobody.
        EXPECT_EQ(v.reservedDriver, driver);
        EXPECT_EQ(v.driverFlag, hired);
        if (hired) {
            EXPECT_EQ(world.Find(driver)->vehicle, wagon);
        }
    }
}

TEST_F(ThiefGame, AThiefStalledOnTheWayIsPutBackOnTheRoad) {
    for (bool road : {true, false}) {
        SCOPED_TRACE(road ? "a road ahead" : "no road anywhere");
        StartThieves();
        world.stalls.push_back({{200.0f, 100.0f, 0.0f}, 3.0f});
        ASSERT_NE(Steal(), 0u);
        ASSERT_TRUE(game.RunUntil([&] { return !Shown("WAGON STOLEN!!!").empty(); }, 1000));
        // The road nodes go only after the wagon is stolen, so the theft begins in the same way in
        // both runs and just the recovery differs.
        if (!road) world.roadNodes.clear();
        game.RunMs(60000);
        if (road) {
            EXPECT_EQ(Shown("Repositioning Thief").size(), 1u);
            EXPECT_TRUE(DriveToCamp()) << "on from the road point ahead";
        } else {
            EXPECT_GE(Shown("Thief Stuck").size(), 2u) << "said again every 12 s";
            // 3.5 m is slightly more than the stall's 3, so the wagon must still be held there and
            // not have been moved elsewhere.
            EXPECT_LT(Horizontal(world.Find(wagon)->pos, {200.0f, 100.0f, 0.0f}), 3.5f);
        }
    }
}

TEST_F(ThiefGame, AWagonStolenWhenTheGameIsQuitIsBackWhereItWasLeft) {
    StartThieves();
    ASSERT_NE(Steal(), 0u);
    ASSERT_TRUE(DriveToCamp());
    // A plain restart keeps VEK.dat, whereas StartThieves would delete it. The wagon has to come
    // back from the save.
    game.Restart();
    world.SetClock(10);
    game.RunStartup();
    game.RunFrames(2);
    // The whole world is searched, not CampEntities, so that a leftover camp wagon or a second
    // copy of the claimed one would make the count wrong.
    std::vector<const sim::Ent*> wagons;
    for (const auto& [h, e] : world.ents) {
        if (e.kind == sim::Kind::Vehicle) wagons.push_back(&e);
    }
    ASSERT_EQ(wagons.size(), 1u);
    EXPECT_LT(Horizontal(wagons[0]->pos, kWagonAt), 0.01f);
    EXPECT_EQ(wagons[0]->model, kWagonModel);
}

TEST_F(ThiefGame, AThiefOrWagonTheGameRemovesEndsNothingBadly) {
    StartThieves();
    sim::Handle thief = Steal();
    ASSERT_NE(thief, 0u);
    world.Remove(thief);
    game.RunFrames(3);
    // A thief who vanishes gives the wagon back just as a dead one does, but without "Driver
    // Killed", as nobody saw him die.
    EXPECT_EQ(MessagesSince(0).back(), "Wagon Reclaimed");
    EXPECT_TRUE(Shown("Driver Killed").empty());

    PassHours(1);
    game.RunMs(21000);
    thief = Thief();
    ASSERT_NE(thief, 0u) << "a second theft after the cooldown";
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("WAGON STOLEN!!!").empty(); }, 1000));
    ASSERT_TRUE(DriveToCamp());
    PlayerAt({300.0f, 100.0f, 0.0f});  // the camp is built

    // The game removes the stolen wagon: the theft ends at once, the wagon
    // is lost as a destroyed one is, and the driver and the give-up are free.
    world.Remove(wagon);
    game.RunFrames(3);
    EXPECT_EQ(Shown("Wagon Destroyed & Disowned").size(), 1u);
    EXPECT_FALSE(world.Exists(thief));
    EXPECT_EQ(game.ReadFile("VEK.dat").rfind("6 0 ", 0), 0u) << game.ReadFile("VEK.dat");
    EXPECT_TRUE(CampEntities(sim::Kind::Object).empty());
    for (const sim::Ent* v : CampEntities(sim::Kind::Vehicle)) ADD_FAILURE() << "camp wagon left: " << v->handle;
    game.RunMs(2000);
    EXPECT_EQ(Shown("Wagon Destroyed & Disowned").size(), 1u) << "once";

    // A new wagon can be claimed and given a driver.
    world.PlayerPed().pos = {103.0f, 100.0f, 0.0f};
    // The count of 2 includes the claim made by StartThieves. Claiming and hiring again shows that
    // the lost wagon left neither the ownership nor the driver slot taken.
    ClaimWagonAt({500.0f, 500.0f, 0.0f});
    EXPECT_EQ(Shown("Wagon Claimed").size(), 2u);
    StepOut();
    world.PlayerPed().pos = {503.0f, 500.0f, 0.0f};
    game.RunFrames(2);
    DoubleTapUp();
    EXPECT_EQ(Shown("Driver Hired").size(), 1u);
}

}  // namespace
}  // namespace vektest
