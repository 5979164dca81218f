// VEK.log: written only when VEK.ini asks for it, with the lines read, the
// fallbacks taken and each save, and never larger than its bound.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/sim_thieves_fixture.h"

namespace {

using vektest::WagonGame;

// Each test starts the simulated game with some VEK.ini, acts, and searches the log text. The
// game's folder keeps VEK.log from one start to the next, so a test that restarts sees the lines
// of all its starts together.
class DebugLog : public WagonGame {
protected:
    // The file is read afresh on each call, so an expectation after a restart also sees what that
    // start appended.
    std::string Log() const { return game.ReadFile("VEK.log"); }

    // A game start with this VEK.ini (none when empty) and no saved wagon.
    void Begin(const std::string& ini) {
        // Removing a file that does not exist is no error, so the first call in a fresh folder
        // works too. VEK.log is left alone on purpose: what an earlier start wrote stays for the
        // next check.
        std::filesystem::remove(game.Path("VEK.ini"));
        std::filesystem::remove(game.Path("VEK.dat"));
        if (!ini.empty()) game.WriteFile("VEK.ini", ini);
        // The first call in a test starts the game and later ones restart it, so Begin can be used
        // in a loop.
        if (game.Running()) {
            game.Restart();
        } else {
            game.Start();
        }
        game.RunStartup();
    }
    // A plain substring search over the whole log. Texts that end in a newline also pin the end of
    // the line; those without one leave the rest of the line open.
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }

    void RemoveVehicles() {
        // The handles are gathered first, so that nothing is removed from world.ents while the
        // loop is still walking it.
        std::vector<sim::Handle> vehicles;
        for (const auto& [h, e] : world.ents) {
            if (e.kind == sim::Kind::Vehicle) vehicles.push_back(h);
        }
        for (sim::Handle h : vehicles) world.Remove(h);
    }
};

TEST_F(DebugLog, NothingIsWrittenUnlessAskedFor) {
    // In turn: no file at all, a file with a bad value but no [Debug] section, logging switched
    // off, and a value that is neither on nor off, which has to count as off.
    for (const char* ini : {"", "[Customization]\nRepairCost=abc\n", "[Debug]\nLog=false\n", "[Debug]\nLog=maybe\n"}) {
        SCOPED_TRACE(ini);
        Begin(ini);
        // Claiming a wagon saves VEK.dat, which a switched-on log would tell, so each case has
        // something it could wrongly write.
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
    // The searched text starts after the time stamp's number, which differs from run to run.
    EXPECT_TRUE(Logged(" ms] VEK " VEK_TEST_VERSION " started\n")) << Log();
    EXPECT_TRUE(Logged("VEK.ini line 4: [Customization] RepairCost = abc, used: 0 (no whole number: counts as 0)\n"))
        << Log();
    EXPECT_TRUE(Logged("VEK.ini line 5: [Customization] wagonblipcolor is read only when spelled exactly WagonBlipColor"))
        << Log();
    EXPECT_TRUE(Logged("VEK.ini line 6: [Customization] Colour is no key VEK reads")) << Log();
    EXPECT_TRUE(Logged("VEK.ini line 7: [Customization] WagonInvincibility = yes, used: on\n")) << Log();
    EXPECT_TRUE(Logged("VEK.ini line 9: [Hitching] SaddleHitchSide = up, used: right (neither left nor right: counts as right)\n"))
        << Log();
    EXPECT_TRUE(Logged("VEK.ini line 11: [Garage.Camp] Radius = ten, used: 0 (no number: counts as 0)\n")) << Log();
    EXPECT_TRUE(Logged("VEK.dat not found: a first start, no wagon owned\n")) << Log();
    // The byte count is that of the record itself: seven digits and six spaces make 13. The
    // newline here ends the log line and is not part of the saved file.
    EXPECT_TRUE(Logged("VEK.dat saved (13 bytes): 1 0 0 0 0 0 0\n")) << Log();
    EXPECT_TRUE(Logged("VEK_Garages.dat not found: no wagon stored\n")) << Log();

    ClaimWagonAt({5, 5, 0});
    // Only the start of the record is compared; the numbers after it are left open.
    EXPECT_TRUE(Logged("VEK.dat saved (44 bytes): 6 1 ")) << Log();

    // The next start appends, and says what it found.
    game.Restart();
    game.RunStartup();
    EXPECT_TRUE(Logged("VEK.dat read: owned 1, model 0x")) << Log();
    size_t starts = 0;
    // The search resumes one character past each hit, so every start line counts once. Two are
    // expected, because the restart must append and not begin a new log.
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
    // A comment is counted in the line numbers but never told. With only five lines in the file,
    // this text can match no other line number.
    EXPECT_FALSE(Logged("line 2")) << Log();
}

// Each line of VEK.ini as the log tells it: the value used, and why when
// that is not the text as written.
TEST_F(DebugLog, EveryLineReadIsToldWithTheValueUsedAndWhy) {
    StartGame(
        "[Debug]\n"                    // 1
        "Log=true\n"                   // 2
        "[Customization]\n"            // 3
        "RepairCost=abc\n"             // 4
        "RepairCost=1.5\n"             // 5
        "RepairCost=-5\n"              // 6
        "WagonBlipColor=40\n"          // 7
        "WagonBlipColor=abc\n"         // 8
        "[Hitching]\n"                 // 9
        "HitchRadius=abc\n"            // 10
        "HitchRadius=9,5\n"            // 11
        "[Garages\n"                   // 12
        "Enabled=false\n"              // 13
        "EnableHitching=no\n"          // 14
        "[Customisation]\n"            // 15
        "RepairCost=5\n"               // 16
        "[WagonThieves]\n"             // 17
        "SpawnCooldownHours=0\n"       // 18
        "StolenExpireHours=99999999999\n"  // 19
        "[ Compatibility ]\n"          // 20
        "TOLVCompatibility=true\n"     // 21
        "[Garage.Camp]\n"              // 22
        "Radius=3.5m\n"                // 23
        "Radios=3\n"                   // 24
        "RepairCost 5\n");             // 25
    // Three outcomes are told apart: a number cut at the first character that does not fit (1.5
    // gives 1), a number moved to the nearest limit (40 gives 31), and text with no number at all,
    // which gives 0 or keeps the value before it.
    const char* const lines[] = {
        "VEK.ini line 2: [Debug] Log = true, used: on\n",
        "VEK.ini line 4: [Customization] RepairCost = abc, used: 0 (no whole number: counts as 0)\n",
        "VEK.ini line 5: [Customization] RepairCost = 1.5, used: 1 (read up to the first character that is not a "
        "digit)\n",
        "VEK.ini line 6: [Customization] RepairCost = -5, used: 0 (-5 is below 0: counts as 0)\n",
        "VEK.ini line 7: [Customization] WagonBlipColor = 40, used: 31 (40 is above 31: counts as 31)\n",
        "VEK.ini line 8: [Customization] WagonBlipColor = abc, used: 31 (no whole number: keeps 31)\n",
        "VEK.ini line 10: [Hitching] HitchRadius = abc, used: 0 (no number: counts as 0)\n",
        "VEK.ini line 11: [Hitching] HitchRadius = 9,5, used: 9 (read up to the first character that is no part of "
        "a number)\n",
        "VEK.ini line 12: [Garages is a broken section header (it needs [ and ]): it opens no section, and the lines "
        "after it stay under [Hitching]\n",
        "VEK.ini line 13: [Hitching] Enabled is no key VEK reads (the header on line 12 is broken): the line does "
        "nothing\n",
        "VEK.ini line 14: [Hitching] EnableHitching = no, used: off\n",
        "VEK.ini line 15: [Customisation] is no section VEK reads: the lines under it do nothing\n",
        "VEK.ini line 18: [WagonThieves] SpawnCooldownHours = 0, used: 1 (0 is below 1: counts as 1)\n",
        "VEK.ini line 19: [WagonThieves] StolenExpireHours = 99999999999, used: 2147483647 (beyond the "
        "whole-number range: counts as 2147483647)\n",
        "VEK.ini line 21: [Compatibility] TOLVCompatibility is read only under [Compatibility]: the line does "
        "nothing\n",
        "VEK.ini line 23: [Garage.Camp] Radius = 3.5m, used: 3.5 (read up to the first character that is no part "
        "of a number)\n",
        "VEK.ini line 24: [Garage.Camp] Radios is no key VEK reads: the line does nothing\n",
        "VEK.ini line 25: no '=' and no section header: the line does nothing\n",
    };
    for (const char* line : lines) EXPECT_TRUE(Logged(line)) << line << Log();
    EXPECT_FALSE(Logged("line 16")) << "the keys of an unknown section are told at its header";
}

// A long value is echoed cut, marked "...", in the room its line leaves:
// what was used, and why, always shows whole. Long names are cut alike.
TEST_F(DebugLog, ALongValueIsCutSoThatWhatWasUsedAndWhyShow) {
    // 301 characters, of which only the leading 7 is a number. The cut keeps 57 characters and
    // adds three dots, 60 in all.
    const std::string digitsAndMore = "7" + std::string(300, 'x');
    // Fifty nines are far above the largest float, about 3.4e38, so this value meets both reasons
    // at once: trailing characters and a number out of range.
    const std::string hugeNumberAndMore = std::string(50, '9') + std::string(250, 'x');
    // 107 characters; cut to 57 it is "Garage." and fifty of the letters.
    const std::string longGarage = "Garage." + std::string(100, 'g');
    const std::string longKey(100, 'k');
    StartGame("[Debug]\nLog=true\n"
              "[Customization]\nRepairCost=" + digitsAndMore + "\n" +  // 4
              "[Hitching]\nHitchRadius=" + hugeNumberAndMore + "\n" +   // 6
              "[" + longGarage + "]\nCenterX=" + hugeNumberAndMore + "\n" +  // 8
              longKey + "=1\n");                                             // 9
    // Both reasons stand in one line, joined by a semicolon, and must survive whole however long
    // the echoed value was.
    const std::string why = " (read up to the first character that is no part of a number; beyond the number range: "
                            "counts as 3.40282e+38)\n";
    const std::string lines[] = {
        "VEK.ini line 4: [Customization] RepairCost = " + digitsAndMore.substr(0, 57) +
            "..., used: 7 (read up to the first character that is not a digit)\n",
        "VEK.ini line 6: [Hitching] HitchRadius = " + hugeNumberAndMore.substr(0, 57) + "..., used: 3.40282e+38" + why,
        // The long section name takes room too: the value gets what is left.
        "VEK.ini line 8: [" + longGarage.substr(0, 57) + "...] CenterX = " + hugeNumberAndMore.substr(0, 18) +
            "..., used: 3.40282e+38" + why,
        "VEK.ini line 9: [" + longGarage.substr(0, 57) + "...] " + longKey.substr(0, 57) +
            "... is no key VEK reads: the line does nothing\n",
    };
    for (const std::string& line : lines) EXPECT_TRUE(Logged(line)) << line << Log();
}

// What TOLVTransport.dat held, or why it could not be read, at each start
// with a saved wagon at (5, 5, 0).
TEST_F(DebugLog, TellsWhatTheCompanionFileHeld) {
    const std::string ini = "[Debug]\nLog=true\n[Compatibility]\nTOLVCompatibility=true\n";
    StartGame(ini);
    // The claim writes the saved position that the three numbers in the companion file are
    // measured against.
    ClaimWagonAt({5, 5, 0});
    // Any words in the file are skipped and each three numbers in a row are tried as a position.
    // In the second case 1 2 5 is about 7.1 m from 5 5 0 and 2 5 5 about 5.8 m, while 5 5 0.5 is
    // half a metre away: numbers 3 to 5. The third case has a single triple, far off.
    const struct {
        const char* file;  // nullptr: none
        const char* logged;
    } cases[] = {
        {nullptr, "TOLVTransport.dat not found: no wagon of TOLV's to take over\n"},
        {"wagon 1 2 5 5 0.5 end\n",
         "TOLVTransport.dat read (22 bytes): numbers 3 to 5, 5 5 0.5, lie within 3 m of the saved wagon at 5 5 0: "
         "TOLV has it, and it is taken over when you sit in it\n"},
        {"100 200 30\n",
         "TOLVTransport.dat read (11 bytes, 3 numbers): no three in a row lie within 3 m of the saved wagon at 5 5 0: "
         "the wagon is restored as saved\n"},
    };
    // The log grows over the cases, but their texts differ, so a line left by an earlier start
    // cannot satisfy a later case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        std::filesystem::remove(game.Path("TOLVTransport.dat"));
        if (c.file) game.WriteFile("TOLVTransport.dat", c.file);
        RemoveVehicles();  // the file is looked at only for a wagon not in the world
        game.Restart();
        game.RunStartup();
        EXPECT_TRUE(Logged(c.logged)) << Log();
    }
    std::filesystem::remove(game.Path("TOLVTransport.dat"));
    // A folder of that name exists but cannot be read as a file, which must be told differently
    // from a missing file. The file has to go first, or the folder could not be created.
    std::filesystem::create_directory(game.Path("TOLVTransport.dat"));
    RemoveVehicles();
    game.Restart();
    game.RunStartup();
    EXPECT_TRUE(Logged("TOLVTransport.dat cannot be read: no wagon of TOLV's to take over\n")) << Log();
}

// With no wagon owned there is none for TOLV to have moved: the file is not
// read, and a wagon where the empty record points is not taken over.
TEST_F(DebugLog, TheCompanionFileIsNotReadWithNoWagonOwned) {
    // This position is half a metre from the origin, where the all-zero record of a start without
    // a wagon points, so distance alone would count as a match.
    game.WriteFile("TOLVTransport.dat", "0 0 0.5\n");
    StartGame("[Debug]\nLog=true\n[Compatibility]\nTOLVCompatibility=true\n");
    EXPECT_TRUE(Logged("TOLVTransport.dat not read: no wagon owned, none for TOLV to have moved\n")) << Log();
    // The line expected above says "not read", which does not contain this text, so the two checks
    // do not contradict each other.
    EXPECT_FALSE(Logged("TOLVTransport.dat read")) << Log();
    wagon = AddWagon(vektest::kWagonModel, {0, 0, 0});
    // Sitting in the wagon is what would trigger the takeover, and the frames after it give the
    // game time to show the message.
    world.SeatPlayer(wagon);
    game.RunFrames(5);
    EXPECT_TRUE(Shown("TOLV Wagon Claimed").empty());
}

TEST_F(DebugLog, DamagedFilesAndFailedSaves) {
    // Two numbers and then a word: reading stops at the third of the seven numbers needed.
    game.WriteFile("VEK.dat", "5 1 abc\n");
    // A garage file without a readable number is told as holding no wagons.
    game.WriteFile("VEK_Garages.dat", "x\n");
    StartGame("[Debug]\nLog=on\n");
    EXPECT_TRUE(Logged("VEK.dat is damaged (its first seven numbers cannot be read): no wagon is restored\n")) << Log();
    EXPECT_TRUE(Logged("VEK_Garages.dat read: wagons stored: 0\n")) << Log();

    // A folder where VEK.dat should be: it can be neither read nor replaced.
    std::filesystem::remove(game.Path("VEK.dat"));
    // The damaged file must be removed before a folder can take its name.
    std::filesystem::create_directory(game.Path("VEK.dat"));
    game.Restart();
    game.RunStartup();
    // The claim forces a save, which has to fail against the folder.
    ClaimWagonAt({5, 5, 0});
    EXPECT_TRUE(Logged("VEK.dat cannot be read: no wagon is restored, and the file is left as it is\n")) << Log();
    EXPECT_TRUE(Logged("VEK.dat not saved: it may not be written; the file is left as it was\n")) << Log();
    // The folder is empty, so a save that first deleted its target could have removed it; it must
    // still be there.
    EXPECT_TRUE(std::filesystem::is_directory(game.Path("VEK.dat")));
}

TEST_F(DebugLog, StaysWithinItsBound) {
    // A large old log starts again.
    game.WriteFile("VEK.log", std::string(200 * 1024, 'x'));
    StartGame("[Debug]\nLog=true\n");
    // No x may be left, so the old content is dropped as a whole. This also relies on none of the
    // lines written at this start containing an x.
    EXPECT_EQ(Log().find('x'), std::string::npos);
    EXPECT_TRUE(Logged("(VEK.log had grown large and was started again)")) << Log().substr(0, 300);

    // A run that logs more than the bound stops at it, saying so.
    std::string ini = "[Debug]\nLog=true\n[Customization]\n";
    for (int i = 0; i < 6000; ++i) ini += "RepairCost=1\n";
    Begin(ini);
    const std::string log = Log();
    EXPECT_LE(log.size(), static_cast<size_t>(256 * 1024));
    // The lower limit shows that the log used its room and did not stop early.
    EXPECT_GT(log.size(), static_cast<size_t>(250 * 1024));
    const std::string full = "VEK.log is full: nothing more is logged until the next start\n";
    // Without this check a shorter log would make the unsigned subtraction below wrap round, and
    // substr would throw.
    ASSERT_GE(log.size(), full.size());
    EXPECT_EQ(log.substr(log.size() - full.size()), full);
}

// The camp sections and the camp wagon tiers are read when the thieves first
// need them, and told then; the guard keys once at every camp set-up.
class CampLog : public vektest::ThiefGame {
protected:
    // The same substring search as in DebugLog, repeated because this fixture derives from
    // ThiefGame.
    bool Logged(const std::string& text) const { return game.ReadFile("VEK.log").find(text) != std::string::npos; }
};

TEST_F(CampLog, TheCampLinesAndTheGuardKeysAreTold) {
    const std::string nowhere = "nowhere" + std::string(200, 'e');
    StartThieves("PercentExtraWagonsDestroyed=150\nCampPedCountMin=8\nCampPedCountMax=6\n[Debug]\nLog=true\n"
                 "[Wagon Thieves Camps]\nB=" + nowhere + "\n");
    // Each step has to succeed before the next: the camp lines are written only once the wagon is
    // stolen and driven to the camp.
    ASSERT_NE(Steal(), 0u);
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("WAGON STOLEN!!!").empty(); }, 1000));
    ASSERT_TRUE(DriveToCamp());
    const std::string log = game.ReadFile("VEK.log");
    // Camp B has no three numbers and is dropped, which leaves one camp. The maximum of 6 guards
    // is raised to the minimum of 8, so the pair stays in order.
    const std::string lines[] = {
        "VEK.ini line 10: [Wagon Thieves Camps] B = " + nowhere.substr(0, 57) +
            "..., used: nothing (a camp is x, y, z: three numbers, then a label if you like)\n",
        "VEK.ini line 12: [Wagon Thieves Camps] A = 400,100,0, used: a camp at 400 100 0\n",
        "thieves' camps from [Wagon Thieves Camps]: 1\n",
        "VEK.ini line 4: [WagonThieves] PercentExtraWagonsDestroyed = 150, used: 100 (150 is above 100: counts as "
        "100)\n",
        "VEK.ini line 6: [WagonThieves] CampPedCountMax = 6, used: 8 (6 is below 8: counts as 8)\n",
    };
    for (const std::string& line : lines) EXPECT_TRUE(Logged(line)) << line << log;
    // The " = " after each name limits the count to lines that tell a value. Finding one twice
    // would mean the keys were read again during the same set-up.
    for (const char* key : {"PercentExtraWagonsDestroyed = ", "CampPedCountMin = ", "CampPedCountMax = "}) {
        size_t told = 0;
        for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) ++told;
        EXPECT_EQ(told, 1u) << key << " is read once at the camp's set-up\n" << log;
    }
}

}  // namespace
