// A game in the simulator with one wagon in the world, and the player's
// presses at exact game times.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/host.h"

namespace vektest {

inline const uint32_t kWagonModel = sim::Joaat("cart01");
inline const uint32_t kOtherWagonModel = sim::Joaat("wagon02x");
inline const uint32_t kHorseModel = sim::Joaat("a_c_horse_shire_darkbay");

class WagonGame : public ::testing::Test {
protected:
    sim::Game game;
    sim::World& world = game.world;  // the same object across Restart
    sim::Handle wagon = 0;

    void TearDown() override {
        for (const std::string& error : world.errors) ADD_FAILURE() << "native protocol: " << error;
    }

    // A wagon with two harnessed horses, standing on flat ground.
    sim::Handle AddWagon(uint32_t model, sim::Vec3 pos, float heading = 0.0f) {
        const sim::Handle v = world.AddVehicle(model, pos, heading);
        for (int slot = 0; slot < 2; ++slot) world.PutInDraftSlot(v, slot, world.AddPed(kHorseModel, pos));
        return v;
    }

    // Writes VEK.ini (when given), loads the plug-in and runs its start-up.
    void StartGame(const std::string& ini = "") {
        if (!ini.empty()) game.WriteFile("VEK.ini", ini);
        game.Start();
        game.RunStartup();
    }

    // The pass at T sees the control go down, the pass at T + ms still sees
    // it held, and the next pass sees it released.
    void HoldFor(const char* control, int32_t ms) {
        world.Hold(control);
        RunOneFrameOf(ms);
        game.RunFrames(1);
        world.Release(control);
        game.RunFrames(2);
    }

    // The pass at T sees the control go down, the pass at T + ms sees it up.
    void PressFor(const char* control, int32_t ms) {
        world.Hold(control);
        RunOneFrameOf(ms);
        world.Release(control);
        game.RunFrames(2);
    }

    // One pass sees the control down, the next sees it up.
    void Tap(const char* control) {
        world.Hold(control);
        game.RunFrames(1);
        world.Release(control);
        game.RunFrames(1);
    }

    void RunOneFrameOf(int32_t ms) {
        const int32_t usual = world.frameMs;
        world.frameMs = ms;
        game.RunFrames(1);
        world.frameMs = usual;
    }

    // Seats the player in the wagon and claims it with the long press.
    void ClaimWagonAt(sim::Vec3 pos, float heading = 0.0f, uint32_t model = kWagonModel) {
        wagon = AddWagon(model, pos, heading);
        world.SeatPlayer(wagon);
        game.RunFrames(2);
        HoldFor("INPUT_CONTEXT_X", 1300);
        ASSERT_FALSE(Shown("Wagon Claimed").empty());
    }

    // Takes the player out of the vehicle and past the seat grace time.
    void StepOut() {
        world.UnseatPlayer();
        game.RunMs(1000);
    }

    std::vector<int32_t> Shown(const std::string& text) const {
        std::vector<int32_t> times;
        for (const sim::Message& m : world.messages) {
            if (m.text == text) times.push_back(m.timeMs);
        }
        return times;
    }

    std::vector<std::string> MessagesSince(size_t from) const {
        std::vector<std::string> texts;
        for (size_t i = from; i < world.messages.size(); ++i) texts.push_back(world.messages[i].text);
        return texts;
    }

    const sim::Ent* BlipOn(sim::Handle entity) const {
        for (const sim::Ent* b : world.Blips()) {
            if (b->blipEntity == entity) return b;
        }
        return nullptr;
    }
};

}  // namespace vektest
