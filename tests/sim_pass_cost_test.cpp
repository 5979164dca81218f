// What a pass asks of the game, with the shipped VEK.ini: idle (the wagon
// owned and parked, the player on foot 20 m away) the player and the clock
// once each and at most 80 native calls (with the repair poll); with the
// customization menu open at most 170.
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

class PassCost : public vektest::WagonGame {
protected:
    // The natives of each of the next passes, by name.
    std::vector<std::map<std::string, int>> CountPasses(int count) {
        std::vector<std::map<std::string, int>> passes;
        world.onCall = [&passes](const sim::CallRecord& c) { ++passes.back()[c.name]; };
        for (int i = 0; i < count; ++i) {
            passes.emplace_back();
            game.RunFrames(1);
        }
        world.onCall = nullptr;
        return passes;
    }

    static int Total(const std::map<std::string, int>& pass) {
        int total = 0;
        for (const auto& [name, n] : pass) total += n;
        return total;
    }

    void ClaimAndStart() {
        const std::string ini = ShippedIni();
        ASSERT_NE(ini.find("[Garages]"), std::string::npos) << "the shipped VEK.ini was not found";
        world.frameMs = 16;
        StartGame(ini);
        ClaimWagonAt({100.0f, 200.0f, 0.0f}, 90.0f);
    }
};

TEST_F(PassCost, AnIdlePassAsksForThePlayerAndTheClockOnceAndMakesAtMost80Calls) {
    ClaimAndStart();
    world.UnseatPlayer();
    world.PlayerPed().pos = {120.0f, 200.0f, 0.0f};
    game.RunMs(10000);

    std::vector<std::map<std::string, int>> passes = CountPasses(600);  // the repair poll comes round within
    int polls = 0;
    for (size_t i = 0; i < passes.size(); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i));
        std::map<std::string, int>& pass = passes[i];
        EXPECT_EQ(pass["LocalPlayer"], 1);
        EXPECT_EQ(pass["GameTimerMs"], 1);
        EXPECT_LE(pass["VehicleNeedsRepair"], 1);
        polls += pass["VehicleNeedsRepair"];
        EXPECT_LE(Total(pass), 80);
        EXPECT_EQ(pass["NameHash"], 0) << "a name's hash is asked once, not in every pass";
    }
    EXPECT_GT(polls, 0) << "the repair poll came round";
    EXPECT_TRUE(world.messages.back().text == "Wagon Claimed") << "an idle pass shows nothing";
}

TEST_F(PassCost, APassWithTheMenuOpenMakesAtMost170Calls) {
    ClaimAndStart();
    game.RunMs(2000);
    world.Hold("INPUT_FRONTEND_RB");
    world.Hold("INPUT_FRONTEND_DOWN");
    game.RunFrames(1);
    world.Release("INPUT_FRONTEND_DOWN");
    game.RunFrames(1);
    world.Release("INPUT_FRONTEND_RB");
    game.RunFrames(1);
    ASSERT_FALSE(world.LastHud().rects.empty()) << "the menu is open";

    for (const std::map<std::string, int>& pass : CountPasses(300)) EXPECT_LE(Total(pass), 170);
}

}  // namespace
