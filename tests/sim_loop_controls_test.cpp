// Controls the main loop handles itself: the gear holds on the saddle horse
// and the holster double tap in the owned wagon.
#include <gtest/gtest.h>

#include "tests/sim_fixture.h"

namespace vektest {
namespace {

constexpr uint32_t kGear = 0xF08D4D50;

class LoopControls : public WagonGame {
protected:
    // The player rides a horse; it is the saddle horse unless told otherwise.
    sim::Handle Mount(bool saddleHorse = true) {
        const sim::Handle horse = world.AddPed(kHorseModel, {0, 0, 0});
        world.PlayerPed().mount = horse;
        if (saddleHorse) world.saddleHorse = horse;
        return horse;
    }
};

TEST_F(LoopControls, HoldsOnTheSaddleHorsePutItsGearOnAndTakeItOff) {
    StartGame();
    const sim::Handle horse = Mount();

    HoldFor("INPUT_CONTEXT_X", 900);
    EXPECT_EQ(world.Find(horse)->components.count(kGear), 0u) << "under a second does nothing";

    HoldFor("INPUT_CONTEXT_X", 1000);
    EXPECT_EQ(world.Find(horse)->components.count(kGear), 1u);
    const auto refresh = world.Calls("PedRefreshAppearance");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0]->args, (std::vector<uint64_t>{horse, 1, 1, 1, 1, 0}));

    HoldFor("INPUT_CONTEXT_B", 1000);
    EXPECT_EQ(world.Find(horse)->components.count(kGear), 0u);
    const auto removes = world.Calls("PedRemoveComponent");
    ASSERT_EQ(removes.size(), 2u);
    EXPECT_EQ(removes[0]->args, (std::vector<uint64_t>{horse, kGear, 0}));
    EXPECT_EQ(removes[1]->args, (std::vector<uint64_t>{horse, kGear, 1}));
    EXPECT_EQ(world.CountCalls("PedRefreshAppearance"), 2u);
}

TEST_F(LoopControls, AnyOtherHorseKeepsItsGear) {
    StartGame();
    const sim::Handle horse = Mount(false);
    HoldFor("INPUT_CONTEXT_X", 1500);
    EXPECT_TRUE(world.Find(horse)->components.empty());
    EXPECT_EQ(world.CountCalls("PedApplyComponent"), 0u);
}

TEST_F(LoopControls, DoubleTapInTheOwnedWagonPutsTheWeaponAway) {
    StartGame();
    ClaimWagonAt({10, 10, 0});
    game.RunFrames(2);

    // Two taps 500 ms apart are two first taps.
    PressFor("INPUT_FRONTEND_LB", 20);
    game.RunMs(480);
    PressFor("INPUT_FRONTEND_LB", 20);
    EXPECT_EQ(world.CountCalls("PedHolsterCall"), 0u);

    // The second of two taps within 400 ms holsters, then arms the player
    // with nothing, twice, a frame apart.
    game.RunMs(200);
    PressFor("INPUT_FRONTEND_LB", 20);
    const auto holster = world.Calls("PedHolsterCall");
    ASSERT_EQ(holster.size(), 1u);
    EXPECT_EQ(holster[0]->args, (std::vector<uint64_t>{world.player, 1, 0, 0, 1}));
    const auto weapons = world.Calls("SetCurrentWeapon");
    ASSERT_EQ(weapons.size(), 2u);
    for (const sim::CallRecord* c : weapons) {
        EXPECT_EQ(c->args, (std::vector<uint64_t>{world.player, sim::Joaat("WEAPON_UNARMED"), 1, 0, 0, 0}));
    }
    EXPECT_EQ(weapons[1]->frame - weapons[0]->frame, 1);

    // A third tap right after starts a new pair.
    PressFor("INPUT_FRONTEND_LB", 20);
    EXPECT_EQ(world.CountCalls("PedHolsterCall"), 1u);
}

TEST_F(LoopControls, TheDoubleTapNeedsTheOwnedWagon) {
    StartGame();
    const sim::Handle other = AddWagon(kWagonModel, {10, 10, 0});
    world.SeatPlayer(other);
    game.RunFrames(2);
    PressFor("INPUT_FRONTEND_LB", 20);
    PressFor("INPUT_FRONTEND_LB", 20);
    EXPECT_EQ(world.CountCalls("PedHolsterCall"), 0u);
}

// One pass in the owned wagon, seen through the first native of each step.
TEST_F(LoopControls, APassRunsItsStepsInOrder) {
    StartGame("[Customization]\nWagonInvincibility=true\n[Garage.Here]\nCenterX=10\nCenterY=10\n");
    ClaimWagonAt({10, 10, 0});
    world.frameMs = 500;  // every pass is due for the repair notice
    game.RunFrames(3);

    const char* controls[] = {"INPUT_CONTEXT_B", "INPUT_WHISTLE",     "INPUT_FRONTEND_UP",
                              "INPUT_FRONTEND_LB", "INPUT_FRONTEND_LS", "INPUT_LOOK_BEHIND"};
    auto controlName = [&](uint32_t hash) -> std::string {
        for (const char* c : controls) {
            if (sim::Joaat(c) == hash) return c;
        }
        return "";
    };
    std::vector<std::string> steps;
    for (const sim::CallRecord& c : world.calls) {
        if (c.frame != world.frame - 1) continue;
        const bool control = c.name == "IsControlPressed" || c.name == "IsControlJustPressed" ||
                             c.name == "DisableControlThisFrame";
        if (control && !controlName(c.U32(1)).empty()) {
            steps.push_back(c.name + " " + controlName(c.U32(1)));
        } else if (c.name == "VehicleSeatPed" || c.name == "PedIsMounted" || c.name == "SetEntityInvincible" || c.name == "VehicleNeedsRepair" ||
                   c.name == "EntityBlip" || c.name == "PedIsCarrying") {
            steps.push_back(c.name);
        }
    }
    const std::vector<std::string> expected = {
        "VehicleSeatPed",                           // garage step
        "IsControlPressed INPUT_CONTEXT_B",         // disown hold
        "PedIsMounted",                             // saddle gear, the pass record's first read of it
        "DisableControlThisFrame INPUT_LOOK_BEHIND", // flight mode
        "DisableControlThisFrame INPUT_LOOK_BEHIND", // boat mode
        "IsControlPressed INPUT_WHISTLE",           // whistle
        "IsControlPressed INPUT_FRONTEND_UP",       // repair in place
        "IsControlJustPressed INPUT_FRONTEND_LB",   // holster
        "IsControlJustPressed INPUT_FRONTEND_UP",   // harness gear toggle
        "IsControlJustPressed INPUT_CONTEXT_B",     // in-seat unhitch double tap
        "PedIsCarrying",                            // the pass record, before the steps on foot
        "DisableControlThisFrame INPUT_LOOK_BEHIND", // unload-all double tap
        "SetEntityInvincible",                      // invincibility
        "IsControlPressed INPUT_FRONTEND_LS",
        "VehicleNeedsRepair",                       // repair notice
        "EntityBlip",                               // the blip
        "DisableControlThisFrame INPUT_LOOK_BEHIND" // look-behind block
    };
    EXPECT_EQ(steps, expected);
}

}  // namespace
}  // namespace vektest
