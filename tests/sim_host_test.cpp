// The script entry and its pass, seen from the game: which natives come in
// which frame and in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifndef _WIN32
#include <link.h>
#endif

#include "sim/host.h"

namespace {

constexpr uint32_t kCoach2 = 0x68F6F8F3;

class ScriptHost : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& e : game.world.errors) ADD_FAILURE() << e;
    }

    std::vector<const sim::CallRecord*> CallsInFrame(int frame) const {
        std::vector<const sim::CallRecord*> found;
        for (const sim::CallRecord& c : game.world.calls) {
            if (c.frame == frame) found.push_back(&c);
        }
        return found;
    }

    // The player sits in a wagon of no one's.
    sim::Handle SeatInCoach() {
        const sim::Handle wagon = game.world.AddVehicle(kCoach2, {10, 10, 0});
        game.world.SeatPlayer(wagon, -1);
        return wagon;
    }

    bool Shown(const std::string& text) const {
        const auto texts = game.world.MessageTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    sim::Game game;
};

#ifndef _WIN32
// The copies of the plug-in loaded now.
int LoadedCopies() {
    int copies = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::string(info->dlpi_name).find("/libvek-") != std::string::npos) {
                ++*static_cast<int*>(data);
            }
            return 0;
        },
        &copies);
    return copies;
}

// A game that has ended leaves nothing loaded: however many games a run
// plays, one copy of the plug-in is in memory.
TEST_F(ScriptHost, ARestartUnloadsThePlugInOfTheGameThatEnded) {
    game.Start();
    game.RunStartup();
    const int before = LoadedCopies();
    for (int i = 0; i < 3; ++i) {
        game.Restart();
        game.RunStartup();
    }
    EXPECT_EQ(LoadedCopies(), before);
    EXPECT_TRUE(game.FileExists("VEK.dat")) << "the new game started up";
}

// The names of the copies of the plug-in loaded now, in load order.
std::vector<std::string> LoadedCopyNames() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::string(info->dlpi_name).find("/libvek-") != std::string::npos) {
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    return names;
}

// With two games at once, a restart unloads the copy of its own game, not
// the one loaded last, which the other game's script is still running in.
TEST_F(ScriptHost, ARestartUnloadsOnlyTheCopyOfItsOwnGame) {
    game.Start();
    game.RunStartup();
    sim::Game other;
    other.Start();
    other.RunFrames(10);
    const std::vector<std::string> before = LoadedCopyNames();  // ..., this game's, the other's
    ASSERT_GE(before.size(), 2u);
    game.Restart();
    const std::vector<std::string> after = LoadedCopyNames();
    const auto loaded = [&](const std::string& name) { return std::count(after.begin(), after.end(), name) == 1; };
    EXPECT_FALSE(loaded(before[before.size() - 2])) << "the ended game's copy went";
    EXPECT_TRUE(loaded(before.back())) << "the other game's copy stays";
    EXPECT_EQ(after.size(), before.size());
    other.RunFrames(240);
    const bool passes = std::any_of(other.world.calls.begin(), other.world.calls.end(),
                                    [&](const sim::CallRecord& c) { return c.frame == other.world.frame - 1; });
    EXPECT_TRUE(passes) << "the other game's script runs on into its main loop";
    for (const std::string& e : other.world.errors) ADD_FAILURE() << e;
}
#endif

TEST_F(ScriptHost, TheFirstFramesOnlyYield) {
    game.Start();
    game.RunFrames(240);
    EXPECT_TRUE(game.world.calls.empty());
    game.RunFrames(1);
    EXPECT_FALSE(game.world.calls.empty()) << "the start-up reads begin with the 241st frame";
}

TEST_F(ScriptHost, StartUpCreatesTheSaveFileAndEachPassBlocksTheLookBehind) {
    game.Start();
    game.RunStartup();
    game.RunFrames(3);
    EXPECT_EQ(game.ReadFile("VEK.dat"), "1 0 0 0 0 0 0");

    const int frame = game.world.frame - 1;
    std::vector<const sim::CallRecord*> calls;
    for (const auto* c : CallsInFrame(frame)) {
        if (c->name != "NameHash") calls.push_back(c);
    }
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front()->name, "LocalPlayer") << "a pass starts by asking where the player is";
    // The block comes in threes, in this order: boat mode, the unload
    // double tap and the end of the pass each block (only the stow double
    // tap follows the last).
    const char* lookBehind[] = {"INPUT_LOOK_BEHIND", "INPUT_VEH_LOOK_BEHIND", "INPUT_HORSE_LOOK_BEHIND"};
    for (int f = frame - 2; f <= frame; ++f) {
        std::vector<const sim::CallRecord*> blocks;
        for (const auto* c : CallsInFrame(f)) {
            if (c->name == "DisableControlThisFrame") blocks.push_back(c);
        }
        ASSERT_EQ(blocks.size(), 9u) << "frame " << f;
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i]->U32(0), 0u);
            EXPECT_EQ(blocks[i]->U32(1), sim::Joaat(lookBehind[i % 3]));
            EXPECT_EQ(blocks[i]->U32(2), 1u);
        }
    }
}

TEST_F(ScriptHost, TheLookBehindBlockCanBeSwitchedOff) {
    game.WriteFile("VEK.ini", "[Customization]\nBlockRSLookBehind=false\n");
    game.Start();
    game.RunStartup();
    game.RunFrames(5);
    EXPECT_EQ(game.world.CountCalls("DisableControlThisFrame"), 0u);
}

TEST_F(ScriptHost, TheClaimTestsAreAskedInOrderOnlyForAWagonModel) {
    SeatInCoach();
    game.Start();
    game.world.calls.clear();
    game.RunStartup();
    game.RunFrames(1);

    // The class of a model is asked once: at the first pass that sees it.
    std::vector<std::string> order;
    for (const sim::CallRecord& c : game.world.calls) {
        static const std::vector<std::string> wanted = {
            "ModelClassTestA", "ModelClassTestB", "ModelClassTestC", "ClaimTestPed",   "ClaimTestPlayer",
            "ClaimTestGameA",  "ClaimTestGameB",  "VehicleClaimTest", "PlayerClaimTest"};
        if (std::find(wanted.begin(), wanted.end(), c.name) != wanted.end()) order.push_back(c.name);
        if (c.name == "PlayerClaimTest") break;
    }
    const std::vector<std::string> expected = {
        "ModelClassTestA", "ModelClassTestB", "ModelClassTestC", "ClaimTestPed",    "ClaimTestPlayer",
        "ClaimTestGameA",  "ClaimTestGameB",  "VehicleClaimTest", "PlayerClaimTest"};
    EXPECT_EQ(order, expected);

    // A vehicle of an excluded class is not asked the claim tests at all.
    constexpr uint32_t kRowboat = 0x0D0D0D0D;
    game.world.Model(kRowboat).classC = true;
    game.world.SeatPlayer(game.world.AddVehicle(kRowboat, {20, 10, 0}), -1);
    game.world.calls.clear();
    game.RunFrames(1);
    EXPECT_EQ(game.world.CountCalls("ModelClassTestC"), 1u);
    EXPECT_EQ(game.world.CountCalls("ClaimTestPed"), 0u);
}

TEST_F(ScriptHost, AFailingClaimTestStopsTheRest) {
    SeatInCoach();
    game.world.claimTestGameA = true;
    game.Start();
    game.RunStartup();
    game.world.calls.clear();
    game.RunFrames(1);
    EXPECT_EQ(game.world.CountCalls("ClaimTestGameA"), 1u);
    EXPECT_EQ(game.world.CountCalls("ClaimTestGameB"), 0u);
    EXPECT_EQ(game.world.CountCalls("VehicleClaimTest"), 0u);
}

TEST_F(ScriptHost, ALongPressFiresOnceOnReleaseAndTheScriptWaitsForIt) {
    SeatInCoach();
    game.Start();
    game.RunStartup();

    // Let go before the hold time: nothing.
    game.world.Hold("INPUT_CONTEXT_X");
    game.RunMs(1200);
    game.world.Release("INPUT_CONTEXT_X");
    game.RunMs(500);
    EXPECT_FALSE(Shown("Wagon Claimed"));

    // Held far longer: the script stops in the hold until the release.
    game.world.Hold("INPUT_CONTEXT_X");
    game.RunMs(5000);
    EXPECT_FALSE(Shown("Wagon Claimed"));
    const int waiting = game.world.frame - 1;
    for (const sim::CallRecord& c : game.world.calls) {
        if (c.frame == waiting) {
            EXPECT_NE(c.name, "DisableControlThisFrame") << "no pass runs while waiting";
        }
    }
    game.world.Release("INPUT_CONTEXT_X");
    game.RunFrames(1);
    EXPECT_TRUE(Shown("Wagon Claimed"));
    game.RunMs(3000);
    const auto texts = game.world.MessageTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Wagon Claimed"), 1);
}

TEST_F(ScriptHost, ThePlayerCountsAsInAnyOtherVehicleOnlyWhileTheGameSaysSo) {
    SeatInCoach();
    game.Start();
    game.RunStartup();
    game.world.hideVehicleIn = true;  // a seat change in a wagon that is not owned
    game.world.calls.clear();
    game.RunFrames(1);
    EXPECT_EQ(game.world.CountCalls("ClaimTestPed"), 0u) << "no grace for a vehicle that is not the owned wagon";
}

TEST_F(ScriptHost, ThePlayerStillCountsAsInTheOwnedWagonFor800MsAfterTheGameLastSaidSo) {
    const sim::Handle wagon = SeatInCoach();
    game.Start();
    game.RunStartup();
    game.world.Hold("INPUT_CONTEXT_X");
    game.RunMs(1400);
    game.world.Release("INPUT_CONTEXT_X");
    game.RunFrames(2);
    ASSERT_TRUE(Shown("Wagon Claimed"));
    const std::string claimed = game.ReadFile("VEK.dat");

    // A seat change: the game briefly stops reporting the seat while the
    // wagon moves on. Leaving would save the new position at once.
    game.world.Find(wagon)->pos = {11, 10, 0};
    game.world.hideVehicleIn = true;
    game.RunMs(600);
    game.world.hideVehicleIn = false;
    game.RunFrames(2);
    EXPECT_EQ(game.ReadFile("VEK.dat"), claimed) << "still in the wagon during the grace";

    game.world.hideVehicleIn = true;
    game.RunMs(1000);
    EXPECT_NE(game.ReadFile("VEK.dat"), claimed) << "after 800 ms the player has left the wagon";
    EXPECT_EQ(game.ReadFile("VEK.dat").rfind("6 1 1761016051 11 10 0 ", 0), 0u) << game.ReadFile("VEK.dat");
}

}  // namespace
