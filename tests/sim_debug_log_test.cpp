// VEK.log: written only when VEK.ini asks for it, with the lines read, the
// fallbacks taken and each save, and never larger than its bound.
#include <filesystem>
#include <string>

#include "tests/sim_fixture.h"

namespace {

using vektest::WagonGame;

class DebugLog : public WagonGame {
protected:
    std::string Log() const { return game.ReadFile("VEK.log"); }

    // A game start with this VEK.ini (none when empty) and no saved wagon.
    void Begin(const std::string& ini) {
        std::filesystem::remove(game.Path("VEK.ini"));
        std::filesystem::remove(game.Path("VEK.dat"));
        if (!ini.empty()) game.WriteFile("VEK.ini", ini);
        if (game.Running()) {
            game.Restart();
        } else {
            game.Start();
        }
        game.RunStartup();
    }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }
};

TEST_F(DebugLog, NothingIsWrittenUnlessAskedFor) {
    for (const char* ini : {"", "[Customization]\nRepairCost=abc\n", "[Debug]\nLog=false\n", "[Debug]\nLog=maybe\n"}) {
        SCOPED_TRACE(ini);
        Begin(ini);
        ClaimWagonAt({5, 5, 0});
        EXPECT_FALSE(game.FileExists("VEK.log"));
    }
}

TEST_F(DebugLog, TellsTheVersionTheLinesReadTheFallbacksAndTheSaves) {
    StartGame(
        "[Debug]\n"
        "Log=true\n"
        "[Customization]\n"
        "RepairCost=abc\n"       // 4: not a number
        "wagonblipcolor=3\n"     // 5: must be spelled exactly
        "Colour=3\n"             // 6: no such key
        "WagonInvincibility=yes\n"
        "[Hitching]\n"
        "SaddleHitchSide=up\n"   // 9
        "[Garage.Camp]\n"
        "Radius=ten\n");         // 11
    EXPECT_TRUE(Logged(" ms] VEK " VEK_TEST_VERSION " started\n")) << Log();
    EXPECT_TRUE(Logged("VEK.ini line 4: [Customization] RepairCost = abc (not a plain whole number: a fallback applies)\n"))
        << Log();
    EXPECT_TRUE(Logged("VEK.ini line 5: [Customization] wagonblipcolor is read only when spelled exactly WagonBlipColor"))
        << Log();
    EXPECT_TRUE(Logged("VEK.ini line 6: [Customization] Colour is no key VEK reads")) << Log();
    EXPECT_TRUE(Logged("VEK.ini line 7: [Customization] WagonInvincibility = yes\n")) << Log();
    EXPECT_TRUE(Logged("VEK.ini line 9: [Hitching] SaddleHitchSide = up (neither left nor right: counts as right)\n"))
        << Log();
    EXPECT_TRUE(Logged("VEK.ini line 11: [Garage.Camp] Radius = ten (not a plain number: a fallback applies)\n")) << Log();
    EXPECT_TRUE(Logged("VEK.dat not found: a first start, no wagon owned\n")) << Log();
    EXPECT_TRUE(Logged("VEK.dat saved (13 bytes): 1 0 0 0 0 0 0\n")) << Log();
    EXPECT_TRUE(Logged("VEK_Garages.dat not found: no wagon stored\n")) << Log();

    ClaimWagonAt({5, 5, 0});
    EXPECT_TRUE(Logged("VEK.dat saved (42 bytes): 5 1 ")) << Log();

    // The next start appends, and says what it found.
    game.Restart();
    game.RunStartup();
    EXPECT_TRUE(Logged("VEK.dat read: owned 1, model 0x")) << Log();
    size_t starts = 0;
    for (size_t at = Log().find(" started\n"); at != std::string::npos; at = Log().find(" started\n", at + 1)) ++starts;
    EXPECT_EQ(starts, 2u) << Log();
}

TEST_F(DebugLog, KeysBeforeAnySectionAreNamedWithTheirLines) {
    StartGame("\xEF\xBB\xBF"
              "RepairCost=5\n"
              "; a comment\n"
              "Log=true\n"
              "[Debug]\n"
              "Log=true\n");
    EXPECT_TRUE(Logged("VEK.ini line 1: RepairCost comes before any [section]: the line does nothing\n")) << Log();
    EXPECT_TRUE(Logged("VEK.ini line 3: Log comes before any [section]: the line does nothing\n")) << Log();
    EXPECT_FALSE(Logged("line 2")) << Log();
}

TEST_F(DebugLog, DamagedFilesAndFailedSaves) {
    game.WriteFile("VEK.dat", "5 1 abc\n");
    game.WriteFile("VEK_Garages.dat", "x\n");
    StartGame("[Debug]\nLog=on\n");
    EXPECT_TRUE(Logged("VEK.dat is damaged (its first seven numbers cannot be read): no wagon is restored\n")) << Log();
    EXPECT_TRUE(Logged("VEK_Garages.dat read: wagons stored: 0\n")) << Log();

    // A folder where VEK.dat should be: it can be neither read nor replaced.
    std::filesystem::remove(game.Path("VEK.dat"));
    std::filesystem::create_directory(game.Path("VEK.dat"));
    game.Restart();
    game.RunStartup();
    ClaimWagonAt({5, 5, 0});
    EXPECT_TRUE(Logged("VEK.dat cannot be read: no wagon is restored, and the file is left as it is\n")) << Log();
    EXPECT_TRUE(Logged("VEK.dat not saved: it may not be written; the file is left as it was\n")) << Log();
    EXPECT_TRUE(std::filesystem::is_directory(game.Path("VEK.dat")));
}

TEST_F(DebugLog, StaysWithinItsBound) {
    // A large old log starts again.
    game.WriteFile("VEK.log", std::string(200 * 1024, 'x'));
    StartGame("[Debug]\nLog=true\n");
    EXPECT_EQ(Log().find('x'), std::string::npos);
    EXPECT_TRUE(Logged("(VEK.log had grown large and was started again)")) << Log().substr(0, 300);

    // A run that logs more than the bound stops at it, saying so.
    std::string ini = "[Debug]\nLog=true\n[Customization]\n";
    for (int i = 0; i < 6000; ++i) ini += "RepairCost=1\n";
    Begin(ini);
    const std::string log = Log();
    EXPECT_LE(log.size(), static_cast<size_t>(256 * 1024));
    EXPECT_GT(log.size(), static_cast<size_t>(250 * 1024));
    const std::string full = "VEK.log is full: nothing more is logged until the next start\n";
    ASSERT_GE(log.size(), full.size());
    EXPECT_EQ(log.substr(log.size() - full.size()), full);
}

}  // namespace
