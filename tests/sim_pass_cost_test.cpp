// What an idle pass asks of the game: with the wagon owned and parked, the
// player on foot 20 m away and the shipped VEK.ini, the player and the clock
// once each, and at most 129 native calls (and the repair poll).
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sim_fixture.h"

namespace {

std::string ShippedIni() {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path() / "VEK.ini", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using PassCost = vektest::WagonGame;

TEST_F(PassCost, AnIdlePassAsksForThePlayerAndTheClockOnceAndMakesAtMost129Calls) {
    const std::string ini = ShippedIni();
    ASSERT_NE(ini.find("[Garages]"), std::string::npos) << "the shipped VEK.ini was not found";
    world.frameMs = 16;
    StartGame(ini);
    ClaimWagonAt({100.0f, 200.0f, 0.0f}, 90.0f);
    world.UnseatPlayer();
    world.PlayerPed().pos = {120.0f, 200.0f, 0.0f};
    game.RunMs(10000);

    std::vector<std::map<std::string, int>> passes;
    world.onCall = [&passes](const sim::CallRecord& c) { ++passes.back()[c.name]; };
    for (int i = 0; i < 600; ++i) {  // the repair poll comes round within
        passes.emplace_back();
        game.RunFrames(1);
    }
    world.onCall = nullptr;
    int polls = 0;
    for (size_t i = 0; i < passes.size(); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i));
        std::map<std::string, int>& pass = passes[i];
        int total = 0;
        for (const auto& [name, n] : pass) total += n;
        EXPECT_EQ(pass["LocalPlayer"], 1);
        EXPECT_EQ(pass["GameTimerMs"], 1);
        EXPECT_LE(pass["VehicleNeedsRepair"], 1);
        polls += pass["VehicleNeedsRepair"];
        EXPECT_LE(total - pass["VehicleNeedsRepair"], 129);
        EXPECT_EQ(pass["NameHash"], 0) << "a name's hash is asked once, not in every pass";
    }
    EXPECT_GT(polls, 0) << "the repair poll came round";
    EXPECT_TRUE(world.messages.back().text == "Wagon Claimed") << "an idle pass shows nothing";
}

}  // namespace
