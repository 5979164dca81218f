// A game with a claimed wagon at (100, 100) facing +y, the player on foot
// beside it, and the steps of hiring and seating a driver.
#pragma once

#include <filesystem>
#include <string>

#include "tests/sim_fixture.h"

namespace vektest {

inline const uint32_t kDriverModel = sim::Joaat("A_M_M_NBXUPPERCLASS_01");

class DriverGame : public WagonGame {
protected:
    static constexpr sim::Vec3 kWagonAt{100.0f, 100.0f, 0.0f};

    // A new game with fresh plug-in state and no saved wagon; then the claim.
    void Restart(const std::string& ini = "") {
        std::error_code ignored;
        std::filesystem::remove(game.Path("VEK.dat"), ignored);
        std::filesystem::remove(game.Path("VEK.ini"), ignored);
        if (!ini.empty()) game.WriteFile("VEK.ini", ini);
        if (game.Running()) {
            game.Restart();
        } else {
            game.Start();
        }
        game.RunStartup();
        ClaimWagonAt(kWagonAt);
        StepOut();
        world.PlayerPed().pos = {103.0f, 100.0f, 0.0f};
    }

    void DoubleTapUp() {
        PressFor("INPUT_FRONTEND_UP", 20);
        PressFor("INPUT_FRONTEND_UP", 20);
    }

    // The driver ped in the world, 0 when there is none.
    sim::Handle DriverPed() const {
        for (const auto& [h, e] : world.ents) {
            if (e.kind == sim::Kind::Ped && e.model == kDriverModel) return h;
        }
        return 0;
    }

    sim::Handle Hire() {
        DoubleTapUp();
        return DriverPed();
    }

    // Hires a driver, waits until he sits in the wagon, and past the quiet
    // second after the hire.
    sim::Handle SeatedDriver() {
        world.pedEnterMs = 500;
        const sim::Handle ped = Hire();
        EXPECT_NE(ped, 0u);
        EXPECT_TRUE(game.RunUntil([&] { return world.Find(ped)->vehicle == wagon; }, 400));
        game.RunMs(1000);
        return ped;
    }

    // The player rides along on the wagon's passenger seat.
    void RideAlong() {
        world.SeatPlayer(wagon, 0);
        game.RunFrames(2);
    }

    const sim::CallRecord* LastDriveOrder() const {
        const auto orders = world.Calls("TaskDriveToPoint");
        return orders.empty() ? nullptr : orders.back();
    }
};

}  // namespace vektest
