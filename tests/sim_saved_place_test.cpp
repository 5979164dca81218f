// Where VEK.dat says the wagon stands when it moved without the player on
// it: a hired driver's drive, a parked wagon the game moved, a wagon taken
// back from the thieves and left at their camp; and where the next start
// creates it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/sim_thieves_fixture.h"

namespace vektest {
namespace {

class SavedPlace : public ThiefGame {
protected:
    // The place in VEK.dat (its fields 4 to 6).
    sim::Vec3 Saved() const {
        std::istringstream in(game.ReadFile("VEK.dat"));
        int32_t version = 0, owned = 0;
        uint32_t model = 0;
        sim::Vec3 p;
        in >> version >> owned >> model >> p.x >> p.y >> p.z;
        return p;
    }

    // Within a frame's roll (0.5 m) when the wagon may still be rolling.
    void ExpectSavedWhereTheWagonIs(float within = 0.01f) const {
        const sim::Vec3 at = world.Find(wagon)->pos;
        const sim::Vec3 saved = Saved();
        EXPECT_NEAR(saved.x, at.x, within) << game.ReadFile("VEK.dat");
        EXPECT_NEAR(saved.y, at.y, within) << game.ReadFile("VEK.dat");
    }

    // The one vehicle of the wagon's model the plug-in created at start-up.
    const sim::Ent* CreatedWagon() const {
        const sim::Ent* found = nullptr;
        for (const auto& [h, e] : world.ents) {
            if (e.kind == sim::Kind::Vehicle && e.model == kWagonModel) {
                EXPECT_EQ(found, nullptr) << "one wagon only";
                found = &e;
            }
        }
        return found;
    }

    // A seated driver on his way up the road to (100, 260), 80 m along it.
    void DriverHalfway() {
        world.roadNodes.push_back({{100.0f, 260.0f, 0.0f}, 0.0f});
        SeatedDriver();
        world.waypoint = sim::Vec3{100.0f, 262.0f, 0.0f};
        ASSERT_TRUE(game.RunUntil([&] { return world.Find(wagon)->pos.y >= 180.0f; }, 2000));
    }
};

// However the driver stops, VEK.dat holds the place at once, and the next
// start creates the wagon there.
TEST_F(SavedPlace, WhereTheDriverStopsIsSavedAtOnceAndTheNextStartIsThere) {
    enum class Stop { FireHold, PulledOff, PlayerDies };
    const struct {
        const char* name;
        Stop stop;
        const char* message;
    } cases[] = {
        {"fired with a long press", Stop::FireHold, "Driver Fired"},
        {"pulled off his seat", Stop::PulledOff, "Driver Fired"},
        {"dismissed when the player dies", Stop::PlayerDies, "Driver Dismissed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        DriverHalfway();
        if (c.stop == Stop::FireHold) {
            HoldFor("INPUT_FRONTEND_UP", 1000);
        } else if (c.stop == Stop::PulledOff) {
            sim::Ent& ped = *world.Find(DriverPed());
            ped.vehicle = 0;
            ped.seat = -1;
            game.RunFrames(2);
        } else {
            world.PlayerPed().dead = true;
            game.RunFrames(3);
        }
        ASSERT_EQ(Shown(c.message).size(), 1u);
        game.RunFrames(2);
        ExpectSavedWhereTheWagonIs();
        world.PlayerPed().dead = false;
    }

    const sim::Vec3 left = world.Find(wagon)->pos;
    game.Restart();
    game.RunStartup();
    game.RunFrames(2);
    const sim::Ent* again = CreatedWagon();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->pos.y, left.y, 0.01f);
}

TEST_F(SavedPlace, TheDriversArrivalIsSavedAtOnce) {
    Restart();
    DriverHalfway();
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("Driver Arrived At Destination").empty(); }, 2000));
    ExpectSavedWhereTheWagonIs(0.5f);
    EXPECT_GT(Saved().y, 250.0f);
}

// A wagon the game moves while the player is away is saved where it stands
// within 4.5 s, but only once it is more than a metre from the saved place.
TEST_F(SavedPlace, AParkedWagonTheGameMovesIsSavedOnceItIsMoreThanAMetreAway) {
    Restart();
    game.RunMs(5000);
    const std::string before = game.ReadFile("VEK.dat");
    world.Find(wagon)->pos = {100.9f, 100.0f, 0.0f};
    game.RunMs(10000);
    EXPECT_EQ(game.ReadFile("VEK.dat"), before) << "moved less than a metre";

    world.Find(wagon)->pos = {140.0f, 60.0f, 0.0f};
    world.Find(wagon)->heading = 30.0f;
    game.RunMs(4600);
    ExpectSavedWhereTheWagonIs();

    // Standing still it is not written again.
    game.WriteFile("VEK.dat", "marker");
    game.RunMs(10000);
    EXPECT_EQ(game.ReadFile("VEK.dat"), "marker");
}

// While the thieves have the wagon the saved place stays where the player
// left it; once it is his again and left at the camp, the camp is saved.
TEST_F(SavedPlace, AWagonTakenBackAndLeftAtTheCampIsSavedThere) {
    StartThieves();
    const sim::Handle thief = Steal();
    ASSERT_NE(thief, 0u);
    ASSERT_TRUE(DriveToCamp());
    PlayerAt({280.0f, 100.0f, 0.0f});
    const sim::Vec3 stolen = Saved();
    EXPECT_NEAR(stolen.x, kWagonAt.x, 0.01f);
    EXPECT_NEAR(stolen.y, kWagonAt.y, 0.01f);

    world.Find(thief)->dead = true;
    game.RunFrames(3);
    ASSERT_EQ(Shown("Wagon Reclaimed").size(), 1u);
    PlayerAt({200.0f, 100.0f, 0.0f});
    game.RunMs(4600);
    ExpectSavedWhereTheWagonIs();
    EXPECT_GT(Saved().x, 390.0f);

    const sim::Vec3 camp = world.Find(wagon)->pos;
    game.Restart();
    world.SetClock(10);
    game.RunStartup();
    game.RunFrames(2);
    const sim::Ent* again = CreatedWagon();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->pos.x, camp.x, 0.01f);
}

}  // namespace
}  // namespace vektest
