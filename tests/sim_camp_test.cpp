// The thieves' camp through the simulator: what is built, the guard ring,
// the alert, props that land wrong, models that never load, and what the
// clearing spares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/sim_thieves_fixture.h"

namespace vektest {
namespace {

class CampGame : public ThiefGame {
protected:
    // A theft whose wagon has reached the camp; before is run as the
    // thief sits down, before the camp is built.
    void AtCamp(const std::string& extra = "", const std::function<void()>& before = [] {}) {
        // The ini lines in extra go in at the start. The hook waits until the theft message has
        // been shown, so random numbers queued or models blocked there apply to the camp and are
        // not used up by the theft.
        StartThieves(extra);
        ASSERT_NE(Steal(), 0u);
        ASSERT_TRUE(game.RunUntil([&] { return !Shown("WAGON STOLEN!!!").empty(); }, 1000));
        before();
        ASSERT_TRUE(DriveToCamp());
    }

    // Counts objects, not places: the break stops one object from matching two places of the same
    // model, but two objects at one place both count. Callers therefore also check the total
    // number of objects. An object counts only if it is near a place of its own model and within
    // 0.6 m of ground height.
    size_t PropsWithin(float metres) const {
        size_t n = 0;
        for (const sim::Ent* o : CampEntities(sim::Kind::Object)) {
            for (const CampPropPlace& p : kPlaces) {
                const float dx = o->pos.x - kCamp.x - p.dx, dy = o->pos.y - kCamp.y - p.dy;
                if (o->model == p.model && std::sqrt(dx * dx + dy * dy) <= metres &&
                    std::fabs(o->pos.z - world.groundZ) <= 0.6f) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }

    struct CampPropPlace {
        uint32_t model;
        float dx, dy;
    };
    // Eleven places as horizontal offsets from the camp centre. Some models stand at several
    // places, so a model alone does not identify a place. The first entry's offset is also the
    // centre of the guard ring.
    static constexpr CampPropPlace kPlaces[] = {
        {0xAD21120D, 1.32f, 4.466f},  {0x11CEF376, 5.886f, 7.503f},  {0x4969E4A3, 4.099f, -1.956f},
        {0x4969E4A3, -5.64f, 1.531f}, {0x755E088B, -0.179f, 1.133f}, {0x59B07D25, -1.697f, 1.746f},
        {0x59B07D25, 1.206f, 0.393f}, {0xF3B2320A, 3.942f, -2.021f}, {0xF3B2320A, -5.823f, 1.58f},
        {0xF3B2320A, 5.402f, 6.971f}, {0x73574940, -0.234f, 1.153f},
    };
};

TEST_F(CampGame, TheShareOfWreckedWagons) {
    // The two extremes make the outcome certain whatever the random draws are, so every wagon can
    // be checked in both directions.
    for (int percent : {0, 100}) {
        SCOPED_TRACE(percent);
        AtCamp("PercentExtraWagonsDestroyed=" + std::to_string(percent) + "\n");
        const auto wagons = CampEntities(sim::Kind::Vehicle);
        ASSERT_EQ(wagons.size(), 3u);
        for (const sim::Ent* v : wagons) {
            EXPECT_EQ(v->wheelsOff != 0, percent == 100);
            EXPECT_EQ(v->draft[0] != 0, percent == 0) << "a wreck has no horses";
        }
    }
}

TEST_F(CampGame, TierWeightsOfNothingFallBackToFiftyThirtyFiveFifteen) {
    // With weights 50, 35 and 15, draws 0 to 49 give tier 1, 50 to 84 tier 2 and 85 to 99 tier 3.
    // The queued 49, 50 and 85 sit on those borders, so a shifted weight would change a model. The
    // model draw of 1 picks the second name of tier 2, and the hex entry is used as the hash
    // itself.
    const std::string tiers =
        "CampWagonTier1Pct=0\nCampWagonTier2Pct=0\nCampWagonTier3Pct=-4\n"
        "CampWagonTier1=tierone\nCampWagonTier2=tiertwo, tiertwob\nCampWagonTier3=0x00C0FFEE\n";
    // Per place: the wreck draw, the tier draw out of 100, the model draw.
    AtCamp(tiers, [&] { world.nextRandomInts = {0, 49, 0, 0, 50, 1, 0, 85, 0}; });
    std::vector<uint32_t> models;
    for (const sim::Ent* v : CampEntities(sim::Kind::Vehicle)) models.push_back(v->model);
    EXPECT_EQ(models, (std::vector<uint32_t>{sim::Joaat("tierone"), sim::Joaat("tiertwob"), 0x00C0FFEEu}));
}

TEST_F(CampGame, TheGuardRingCountsAndSpacing) {
    struct Case {
        int least, most;
        size_t guards;
    };
    // Minimum 7 with maximum 3 expects 7 guards: a maximum below the minimum gives way to it. Zero
    // for both must leave the camp unguarded.
    for (const Case& c : {Case{5, 5, 5}, Case{7, 3, 7}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.least) + ".." + std::to_string(c.most));
        AtCamp("CampPedCountMin=" + std::to_string(c.least) + "\nCampPedCountMax=" + std::to_string(c.most) + "\n");
        // Sight is switched off before the player comes closer, because a guard who sees him
        // raises the alert and would no longer be standing at his post.
        world.pedsSeePlayer = false;
        PlayerAt({280.0f, 100.0f, 0.0f});
        const auto guards = Guards();
        ASSERT_EQ(guards.size(), c.guards);
        if (c.guards != 5) continue;
        const sim::Vec3 ring{kCamp.x + 1.32f, kCamp.y + 4.466f, 0.0f};
        std::vector<float> angles;
        for (const sim::Ent* g : guards) {
            EXPECT_NEAR(Horizontal(g->pos, ring), 3.0f, 0.01f);
            angles.push_back(std::atan2(g->pos.y - ring.y, g->pos.x - ring.x) * 57.29578f);
        }
        // atan2 gives -180 to 180 degrees, so sorting puts ring neighbours side by side. Five
        // guards share 360 degrees at 72 each, and 20 degrees either way are allowed.
        std::sort(angles.begin(), angles.end());
        for (size_t i = 1; i < angles.size(); ++i) {
            EXPECT_NEAR(angles[i] - angles[i - 1], 72.0f, 20.0f);
        }
    }
}

TEST_F(CampGame, TheCampIsAlertedByADeathBySightOrByAiming) {
    struct Case {
        const char* name;
        std::function<void()> alert;
        bool full;  // tasks dropped and fighting styles set
    };
    // Guards() hands out const entities, so the first case changes the guard through world.Find.
    // It needs at least three guards. The aiming case expects a weaker alert than the other two:
    // the guards get their target, but their combat movement stays 0.
    const Case cases[] = {
        {"a guard is shot", [this] { world.Find(Guards()[2]->handle)->dying = true; }, true},
        {"a guard sees the player within 40 m",
         [this] {
             world.pedsSeePlayer = true;
             world.PlayerPed().pos = {kCamp.x + 30.0f, kCamp.y, 0.0f};
         },
         true},
        {"the player aims within 40 m of the centre",
         [this] {
             world.PlayerPed().pos = {kCamp.x + 30.0f, kCamp.y, 0.0f};
             world.playerAiming = true;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtCamp();
        world.pedsSeePlayer = false;
        PlayerAt({280.0f, 100.0f, 0.0f});
        PlayerAt({kCamp.x + 45.0f, kCamp.y, 0.0f});
        world.playerAiming = true;  // aiming 45 m away alerts nobody
        game.RunFrames(5);
        world.playerAiming = false;
        // Without this check an empty camp would pass, since the loops over the guards would have
        // nothing to test.
        ASSERT_FALSE(Guards().empty());
        for (const sim::Ent* g : Guards()) ASSERT_EQ(g->combatTarget, 0u);
        c.alert();
        game.RunFrames(5);
        for (const sim::Ent* g : Guards()) {
            if (g->dying) continue;
            EXPECT_EQ(g->combatTarget, world.player);
            EXPECT_EQ(g->combatMovement, c.full ? 1 : 0);
            EXPECT_FALSE(g->ignoresEvents);
        }
    }
}

// The game's sight test answers 2 while it is not sure yet: that is no
// sighting.
TEST_F(CampGame, AGuardNotSureYetOfWhatItSeesAlertsNobody) {
    AtCamp();
    world.pedsSeePlayer = false;
    PlayerAt({280.0f, 100.0f, 0.0f});
    ASSERT_FALSE(Guards().empty());
    for (auto& [h, e] : world.ents) e.sightUnsure = true;  // the leader and the thief too
    world.pedsSeePlayer = true;
    world.PlayerPed().pos = {kCamp.x + 30.0f, kCamp.y, 0.0f};
    game.RunFrames(5);
    for (const sim::Ent* g : Guards()) EXPECT_EQ(g->combatTarget, 0u);
    // One guard made sure is enough to alert them all. It also proves that the doubt held them
    // back before, since the player has not moved in between.
    world.Find(Guards()[0]->handle)->sightUnsure = false;
    game.RunFrames(5);
    for (const sim::Ent* g : Guards()) EXPECT_EQ(g->combatTarget, world.player);
}

TEST_F(CampGame, PropsThatLandWrongAreTriedAgain) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        size_t createdAtLeast;
    };
    // Eleven props need eleven creations, and each bad landing costs one more: 11 + 2 = 13 and 11
    // + 5 = 16.
    const Case cases[] = {
        {"two tries off their place", [this] { world.objectsLandOff = 2; }, 13},
        {"two tries stuck above the ground", [this] { world.objectsLandHigh = 2; }, 13},
        {"five tries off: the upkeep replaces it", [this] { world.objectsLandOff = 5; }, 16},
        {"five tries stuck: the upkeep replaces it", [this] { world.objectsLandHigh = 5; }, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtCamp("", c.arrange);
        // The second of running time gives the upkeep its chance to replace a prop that used up
        // its tries while the camp was built.
        game.RunMs(1000);
        EXPECT_EQ(PropsWithin(1.5f), 11u);
        EXPECT_EQ(CampEntities(sim::Kind::Object).size(), 11u) << "a prop that stood wrong was deleted";
        EXPECT_GE(world.CountCalls("CreateObject"), c.createdAtLeast);
    }
}

TEST_F(CampGame, CampModelsThatNeverLoadLeaveTheirPlacesEmpty) {
    // All three tiers name the same model, so no tier draw can yield a wagon. The blocked prop
    // model has a single place in kPlaces, which leaves 10 of 11 objects.
    AtCamp("CampWagonTier1=nowagon\nCampWagonTier2=nowagon\nCampWagonTier3=nowagon\n", [this] {
        world.Model(0x73574940).loadFrames = 1000000;
        world.Model(sim::Joaat("nowagon")).loadFrames = 1000000;
    });
    EXPECT_EQ(CampEntities(sim::Kind::Object).size(), 10u);
    EXPECT_TRUE(CampEntities(sim::Kind::Vehicle).empty());
    PlayerAt({280.0f, 100.0f, 0.0f});
    EXPECT_FALSE(Guards().empty()) << "the camp works without them";
}

TEST_F(CampGame, AThiefWhoWillNotGetDownIsOrderedAgainThenPutBesideTheWagon) {
    struct Case {
        int ignored;
        int32_t leftAfterMs;  // from the first order
        bool warped;
    };
    // No ignored order means one order and an exit on foot. One ignored order means a second, at
    // least 800 ms after the first. When both are ignored there is no third: after at least 1300
    // ms he is placed beside the wagon.
    for (const Case& c : {Case{0, 0, false}, Case{1, 800, false}, Case{2, 1300, true}}) {
        SCOPED_TRACE(c.ignored);
        AtCamp();
        world.pedsSeePlayer = false;
        world.leaveOrdersIgnored = c.ignored;
        const sim::Handle thief = Thief();
        world.PlayerPed().pos = {280.0f, 100.0f, 0.0f};
        ASSERT_TRUE(game.RunUntil([&] { return world.Find(thief)->vehicle == 0; }, 500));
        const auto orders = world.Calls("TaskLeaveVehicle");
        ASSERT_EQ(orders.size(), static_cast<size_t>(c.ignored == 0 ? 1 : 2));
        EXPECT_GE(world.timeMs - orders.front()->timeMs, c.leftAfterMs);
        const sim::Ent& v = *world.Find(wagon);
        const sim::Vec3 beside = world.OffsetToWorld(v, {-1.5f, -2.0f, 0.0f});
        // Checked both ways: a thief who was placed stands within 1 cm of the spot, and one who
        // got down by himself must not.
        EXPECT_EQ(Horizontal(world.Find(thief)->pos, beside) < 0.01f, c.warped);
        game.RunMs(1500);
        EXPECT_NE(BlipNamed("Wagon Thief Leader"), nullptr);
    }
}

TEST_F(CampGame, AWagonThePlayerTakesFromTheCampSurvivesTheClearing) {
    AtCamp("PercentExtraWagonsDestroyed=0\n");
    world.pedsSeePlayer = false;
    PlayerAt({280.0f, 100.0f, 0.0f});
    const auto campWagons = CampEntities(sim::Kind::Vehicle);
    ASSERT_EQ(campWagons.size(), 3u);
    const sim::Handle taken = campWagons[1]->handle;
    PlayerAt({kCamp.x - 20.0f, kCamp.y, 0.0f});
    // The thief's death gives the stolen wagon back, so the player is free to take another one
    // from the camp.
    world.Find(Thief())->dead = true;
    game.RunFrames(3);
    world.SeatPlayer(taken, -1);
    game.RunFrames(3);
    // The player sits in the driver's seat, -1, so driving off takes him out of the camp and
    // triggers the clearing. The object count of 0 below confirms that it ran.
    world.Drive(taken, {250.0f, 100.0f, 0.0f});
    game.RunFrames(3);
    EXPECT_EQ(CampEntities(sim::Kind::Object).size(), 0u);
    EXPECT_TRUE(world.Exists(taken));
    ASSERT_EQ(world.created.count(taken), 1u);
    EXPECT_TRUE(world.created.at(taken).handedBack) << "the game may clear it away once the player leaves it";
    EXPECT_TRUE(world.Exists(wagon)) << "the reclaimed wagon too";
    // CampEntities does not list the reclaimed wagon, so the one vehicle left is the taken one and
    // the other two camp wagons are gone.
    const auto left = CampEntities(sim::Kind::Vehicle);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->handle, taken);
}

TEST_F(CampGame, TheCampIsClearedOnceThePlayerLeavesItAlsoWithoutAWagon) {
    struct Case {
        const char* name;
        std::function<void()> loseWagon;
    };
    // Each case loses the reclaimed wagon in its own way, so the clearing has to depend on where
    // the player is and not on a wagon still being tracked.
    const Case cases[] = {
        {"the player disowns the wagon he got back",
         [this] {
             world.SeatPlayer(wagon, -1);
             game.RunFrames(3);
             HoldFor("INPUT_CONTEXT_B", 1400);
             ASSERT_FALSE(Shown("Wagon Disowned").empty());
             world.UnseatPlayer();
         }},
        {"the game removes the wagon", [this] { world.Remove(wagon); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtCamp();
        world.pedsSeePlayer = false;
        PlayerAt({kCamp.x - 20.0f, kCamp.y, 0.0f});
        world.Find(Thief())->dead = true;
        game.RunFrames(3);
        ASSERT_FALSE(Shown("Wagon Reclaimed").empty());
        c.loseWagon();
        game.RunFrames(3);
        ASSERT_FALSE(CampEntities(sim::Kind::Object).empty()) << "the player is still at the camp";
        // At 20 m the props had to stay; at 101 m the props, blips and guards must all be gone.
        PlayerAt({kCamp.x - 101.0f, kCamp.y, 0.0f});
        EXPECT_TRUE(CampEntities(sim::Kind::Object).empty());
        EXPECT_TRUE(CampEntities(sim::Kind::Blip).empty());
        EXPECT_TRUE(Guards().empty());
    }
}

TEST_F(CampGame, EveryThiefLeadsHisCamp) {
    AtCamp();
    world.pedsSeePlayer = false;
    PlayerAt({280.0f, 100.0f, 0.0f});
    ASSERT_NE(BlipNamed("Wagon Thief Leader"), nullptr);
    // The first camp is played to its end and cleared, so anything left over from its leader would
    // show up in the second.
    world.Find(Thief())->dead = true;
    game.RunFrames(3);
    PlayerAt({150.0f, 100.0f, 0.0f});
    ASSERT_TRUE(CampEntities(sim::Kind::Object).empty());

    // The player takes the wagon home; hours later a second thief comes.
    world.SeatPlayer(wagon, -1);
    game.RunFrames(3);
    world.Drive(wagon, kWagonAt);
    world.UnseatPlayer();
    world.PlayerPed().pos = {103.0f, 100.0f, 0.0f};
    PassHours(1);
    game.RunMs(21000);
    const sim::Handle second = Thief();
    ASSERT_NE(second, 0u);
    ASSERT_TRUE(DriveToCamp());
    PlayerAt({280.0f, 100.0f, 0.0f});
    const sim::Ent* leader = BlipNamed("Wagon Thief Leader");
    ASSERT_NE(leader, nullptr);
    // A blip of the right name is not enough: it must be attached to the second thief and not to
    // the dead first one.
    EXPECT_EQ(leader->blipEntity, second);
}

}  // namespace
}  // namespace vektest
