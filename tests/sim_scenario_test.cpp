// The scenario runner: a file with an error is not run and the error names
// the file and the line; a good one prints what the game showed and wrote,
// and a summary of its expectations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "sim/model_table.h"
#include "sim/platform.h"
#include "sim/scenario.h"
#include "sim/scenario_commands.h"

namespace fs = std::filesystem;

namespace {

// A wagon to sit in and a started game, for the lines after it.
const char* const kWagon =
    "model coach2 seats 4\n"
    "vehicle coach coach2 1 2 0\n"
    "seat coach\n"
    "wait startup\n";

// Each test works in a temporary directory of its own. The scenario is written beside the game
// subfolder, not into it, so it never appears in the runner's listing of that folder.
class ScenarioRunner : public ::testing::Test {
protected:
    // The game folder has to exist before a run: the runner refuses a missing one with code 2 and
    // does not create it.
    void SetUp() override {
        dir = sim::platform::MakeTempDir("vek-scenario-test");
        fs::create_directories(dir + "/game");
    }
    // The error_code overload of remove_all does not throw on a file system error, so a leftover
    // that cannot be deleted does not fail a test that has passed. Links in the folder are removed
    // themselves, not what they point to.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // The path is the same on each call, so a later scenario replaces the earlier one; a test that
    // needs two at once writes the second file itself. Binary mode keeps the bytes as given, which
    // the byte order mark and binary file tests need. The temporary stream closes at the end of
    // its statement, so the text is on disk before the path is returned.
    std::string Write(const std::string& text) {
        const std::string path = dir + "/test.scn";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Returns the runner's code: 0 when the run met everything, 1 when something failed during the
    // run, 2 when the scenario was not run at all. The output replaces what the string held, so
    // one variable can serve several runs. With ownFolder the options keep their default folder,
    // and the runner makes a temporary one.
    int Run(const std::string& path, std::string& output, bool ownFolder = false) {
        std::ostringstream out;
        sim::ScenarioOptions options;
        if (!ownFolder) options.workDir = dir + "/game";
        const int code = sim::RunScenario(path, options, out);
        output = out.str();
        return code;
    }

    // A plain substring search. Where a test must pin a whole line, or the end of one, it puts the
    // line breaks into the text it looks for.
    static bool Has(const std::string& output, const std::string& text) {
        return output.find(text) != std::string::npos;
    }

    std::string dir;
};

TEST_F(ScenarioRunner, ErrorsNameTheFileAndTheLineAndNothingRuns) {
    const std::string path = Write(
        "cash 100\n"
        "# a comment\n"
        "hodl INPUT_CONTEXT_X\n"
        "wait\n"
        "say \"unterminated\n"
        "file VEK.ini\n"
        "[Customization]\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 2);
    EXPECT_TRUE(Has(output, path + ":3: unknown command 'hodl'")) << output;
    EXPECT_TRUE(Has(output, path + ":4: 'wait' takes 1 argument, not 0 (wait MS | startup)")) << output;
    EXPECT_TRUE(Has(output, path + ":5: unterminated quote")) << output;
    EXPECT_TRUE(Has(output, path + ":6: 'file' block without its closing 'end'")) << output;
    // A run prints its working directory, so the absence of these words shows that the run never
    // began.
    EXPECT_FALSE(Has(output, "working directory")) << "nothing was run";
}

// Lines that a run could only fail on half-way, or would take wrongly: each
// is an error before the first frame, on the line given.
TEST_F(ScenarioRunner, BadLinesAreErrorsBeforeTheRun) {
    struct Case {
        const char* lines;  // after the wagon set-up, from line 5 on
        int line;
        const char* problem;
    };
    // Several numbers are chosen to look valid once narrowed: 4294967296 becomes 0 in 32 bits, and
    // the low byte of 99999999999 is 255, the top of the tint range. In the clock case each line
    // is fine alone, but 2147483000 + 1000 passes 2147483647. 1e39 is a decimal number but too
    // large for a float. After a restart the name 'coach' is free again and 'coach2' is
    // undeclared, so that case must complain of the model, not of the name.
    const Case cases[] = {
        {"wait 2147483648", 5, "2147483648 is out of range (1 to 3600000)"},
        {"wait 99999999999", 5, "99999999999 is out of range (1 to 3600000)"},
        {"wait -5000", 5, "-5000 is out of range (1 to 3600000)"},
        {"wait abc", 5, "'abc' is not a whole number in decimal"},
        {"wait 09", 5, "'09' is not a whole number in decimal"},
        {"cash 015", 5, "'015' is not a whole number in decimal"},
        {"cash 0x10", 5, "'0x10' is not a whole number in decimal"},
        {"cash 4294967296", 5, "4294967296 is out of range (0 to 2147483647)"},
        {"frame-ms 0", 5, "0 is out of range (1 to 1000)"},
        {"frame-ms -20", 5, "-20 is out of range (1 to 1000)"},
        {"time 2147483000\nwait 1000", 6, "the game clock would pass 2147483647 ms"},
        {"set coach tint 99999999999", 5, "99999999999 is out of range (0 to 255)"},
        {"set coach extras-on 1,x", 5, "'1,x' is not a list of numbers 0 to 31"},
        {"set coach colour 3", 5, "'colour' is not one of tint, livery, extras-on, damaged"},
        {"model coach3 seats", 5, "model property 'seats' needs a value"},
        {"model coach3 wheels 4", 5, "unknown model property 'wheels'"},
        {"model 0xZZ", 5, "'0xZZ' is not a model hash"},
        {"vehicle cart cart01 0 0 0", 5, "model 'cart01' is not declared"},
        {"vehicle coach coach2 0 0 0", 5, "the name 'coach' is taken already"},
        {"vehicle cart coach2 nan 0 0", 5, "'nan' is not a finite decimal number"},
        {"vehicle cart coach2 0 inf 0", 5, "'inf' is not a finite decimal number"},
        {"player 0 0 1e39", 5, "'1e39' is not a finite decimal number"},
        {"road-node 0 0 0 0x1p3", 5, "'0x1p3' is not a finite decimal number"},
        {"model cart02 seats 2\nvehicle cart cart02 0 0 0\nseat cart 2", 7, "2 is out of range (-1 to 1)"},
        {"model coach", 5, "model 'coach' is not a name the simulator knows (vek-sim --models lists them; give any "
                           "other model as its 0x hash)"},
        {"seat nosuch", 5, "no entity named 'nosuch'"},
        {"delete coach\nseat coach", 6, "no entity named 'coach'"},
        {"restart\nseat coach", 6, "no entity named 'coach'"},
        {"restart\nvehicle coach coach2 0 0 0", 6, "model 'coach2' is not declared"},
        {"hold INPUT_CONTEXTX", 5, "unknown control 'INPUT_CONTEXTX'"},
        {"show horses", 5, "'horses' is not one of vehicles, player, cash, blips, entities, controls, roads, world"},
        {"file ../VEK.ini\nend", 5, "'../VEK.ini' is not a plain file name"},
        {"name wagon parked", 5, "'parked' is not one of created, seated"},
        {"mount coach", 5, "'coach' is not a horse"},
        {"weapon revolver", 5, "'revolver' is not a weapon name"},
    };
    // Each case overwrites the same scenario file. They can share one game folder because none of
    // them gets as far as a run.
    for (const Case& c : cases) {
        const std::string path = Write(std::string(kWagon) + c.lines + "\n");
        std::string output;
        EXPECT_EQ(Run(path, output), 2) << c.lines;
        EXPECT_TRUE(Has(output, path + ":" + std::to_string(c.line) + ": " + c.problem)) << c.lines << "\n" << output;
        EXPECT_FALSE(Has(output, "working directory")) << c.lines;
    }
}

// All three inputs give code 2, like a scenario with errors, and the message names the path. No
// line number is expected for the first two, as no line was read.
TEST_F(ScenarioRunner, FilesThatAreNoScenario) {
    std::string output;
    EXPECT_EQ(Run(dir + "/absent.scn", output), 2);
    EXPECT_TRUE(Has(output, "absent.scn: cannot open the scenario"));

    // On some systems a directory opens as a stream without an error and fails only when read, so
    // the runner has to tell it apart from a file to give this message.
    EXPECT_EQ(Run(dir, output), 2);
    EXPECT_TRUE(Has(output, dir + ": is a directory, not a scenario")) << output;

    // A binary file: a few errors, then the runner gives up.
    std::string binary;
    // 37 is odd, so any 256 bytes in a row hold each byte value once, zeros and line breaks
    // included. The first line break is at i = 194 (194 * 37 = 7178 = 28 * 256 + 10), and 5000
    // bytes hold 19 of them. The runner must therefore give up within 20 lines of junk.
    for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 37) % 256);
    EXPECT_EQ(Run(Write(binary), output), 2);
    EXPECT_TRUE(Has(output, "too many errors; the rest is not read")) << output;
    EXPECT_LT(std::count(output.begin(), output.end(), '\n'), 25) << output;
}

// Left in place, the three bytes would become part of the first word and make it an unknown
// command. In the literal the last hex escape ends because 's' is no hex digit; a command that
// begins with a to f, such as cash, would be drawn into the escape.
TEST_F(ScenarioRunner, AByteOrderMarkIsSkipped) {
    std::string output;
    EXPECT_EQ(Run(Write("\xEF\xBB\xBFsay \"saved by Notepad\"\n"), output), 0) << output;
    EXPECT_TRUE(Has(output, "# saved by Notepad")) << output;
}

// The steps share one folder and build on each other: first it is missing, then it holds two
// files, then six more. The same scenario is run each time, so the differences in output come from
// the folder alone.
TEST_F(ScenarioRunner, TheGameFolder) {
    const std::string path = Write("wait startup\n");
    std::string output;

    // Given with --dir: it must exist, and what is in it is not the plug-in's.
    fs::remove_all(dir + "/game");
    EXPECT_EQ(Run(path, output), 2);
    EXPECT_TRUE(Has(output, dir + "/game: no such directory")) << output;
    // A mistyped folder must not be created by the failed run, or the next run would accept it as
    // an empty one.
    EXPECT_FALSE(fs::exists(dir + "/game"));
    fs::create_directories(dir + "/game");
    // With its line break this is 14 bytes, while the plug-in's own empty save is 13, so the size
    // in the listing tells the seeded file from a rewritten one.
    std::ofstream(dir + "/game/VEK.dat") << "1 0 0 0 0 0 0\n";
    std::ofstream(dir + "/game/notes.txt") << "mine\n";
    EXPECT_EQ(Run(path, output), 0) << output;
    EXPECT_TRUE(Has(output, "already in the game folder: VEK.dat (14 bytes)")) << output;
    // "file NAME" begins the report of a file written during the run; a file that was there before
    // is listed in other words. This search therefore does not trip over the listing checked
    // above.
    EXPECT_FALSE(Has(output, "file VEK.dat")) << "the plug-in did not change it: " << output;
    EXPECT_FALSE(Has(output, "file notes.txt")) << output;
    EXPECT_TRUE(fs::exists(dir + "/game/notes.txt"));

    // Files are listed by name, whatever order the file system keeps them in.
    for (const char* name : {"f.txt", "d.txt", "b.txt", "e.txt", "a.txt", "c.txt"}) std::ofstream(dir + "/game/" + name) << "x";
    EXPECT_EQ(Run(path, output), 0) << output;
    // The names are ordered by their bytes, so the capital V (0x56) comes before a (0x61). The
    // lines are matched as one unbroken text: a wrong order, or another entry between them, would
    // break the match.
    EXPECT_TRUE(Has(output, "folder: VEK.dat (14 bytes)\nalready in the game folder: a.txt (1 bytes)\n"
                            "already in the game folder: b.txt (1 bytes)\nalready in the game folder: c.txt (1 bytes)\n"
                            "already in the game folder: d.txt (1 bytes)\nalready in the game folder: e.txt (1 bytes)\n"
                            "already in the game folder: f.txt (1 bytes)\nalready in the game folder: notes.txt (5 bytes)\n"))
        << output;

    // Not given: a temporary folder, gone after the run.
    EXPECT_EQ(Run(path, output, true), 0) << output;
    // 19 is the length of "working directory: ". The path is taken up to the next space, so the
    // temporary folder's path must not contain one.
    const size_t from = output.find("working directory: ") + 19;
    const std::string temporary = output.substr(from, output.find(' ', from) - from);
    EXPECT_FALSE(temporary.empty());
    EXPECT_FALSE(fs::exists(temporary)) << temporary;
}

TEST_F(ScenarioRunner, PrintsMessagesWithTheirTimeAndTheFilesWritten) {
    // The file is written twice: 13 bytes at start-up, with no wagon owned, then 44 bytes after
    // the claim, where the fields 1 2 0 after the model number are the place of the coach. The
    // expected body ends in a line break and the 44 bytes do not, so a final line break makes no
    // difference to 'expect-file'.
    const std::string path = Write(
        "time 50000\n"
        "file VEK.ini\n"
        "[Customization]\n"
        "end\n"
        "model coach2 seats 4\n"
        "vehicle coach coach2 1 2 0\n"
        "seat coach\n"
        "wait startup\n"
        "hold INPUT_CONTEXT_X\n"
        "wait 1400\n"
        "release INPUT_CONTEXT_X\n"
        "wait 100\n"
        "expect-message \"Wagon Claimed\"\n"
        "expect-file VEK.dat\n"
        "6 1 1761016051 1 2 0 0 0 0 0 -1 -1 0 0 0 0 0\n"
        "end\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 0) << output;
    EXPECT_TRUE(Has(output, "file VEK.dat (13 bytes): 1 0 0 0 0 0 0")) << output;
    EXPECT_TRUE(Has(output, " ms] message: Wagon Claimed")) << output;
    EXPECT_TRUE(Has(output, "file VEK.dat (44 bytes): 6 1 1761016051 1 2 0 0 0 0 0 -1 -1 0 0 0 0 0")) << output;
    EXPECT_TRUE(Has(output, "expectations: 2 met, 0 failed")) << output;
    EXPECT_FALSE(Has(output, "file VEK.ini")) << "the scenario wrote it, not the plug-in: " << output;
}

TEST_F(ScenarioRunner, FailedExpectationsSayWhatWasThere) {
    const std::string path = Write(std::string(kWagon) +
                                   "hold INPUT_CONTEXT_X\n"
                                   "wait 1400\n"
                                   "release INPUT_CONTEXT_X\n"
                                   "wait 100\n"
                                   "expect-message \"Wagon Disowned\"\n"      // 9
                                   "expect-no-message \"Wagon Claimed\"\n"    // 10
                                   "expect-no-message \"Wagon Claimed\"\n"    // 11: looked at already
                                   "expect-file VEK.dat\n"                    // 12
                                   "1 0 0 0 0 0 0\n"
                                   "end\n"
                                   "expect-no-file VEK.dat\n"                 // 15
                                   "expect-file VEK_Garages.dat\n"            // 16
                                   "end\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 1);
    EXPECT_TRUE(Has(output, path + ":9: expected the message \"Wagon Disowned\"; shown since: \"Wagon Claimed\""))
        << output;
    EXPECT_TRUE(Has(output, path + ":10: the message \"Wagon Claimed\" was shown")) << output;
    EXPECT_FALSE(Has(output, path + ":11:")) << output;
    EXPECT_TRUE(Has(output, path + ":12: the file VEK.dat holds \"6 1 1761016051 1 2 0 0 0 0 0 -1 -1 0 0 0 0 0\", "
                                   "not \"1 0 0 0 0 0 0\\n\""))
        << output;
    EXPECT_TRUE(Has(output, path + ":15: the file VEK.dat is there")) << output;
    EXPECT_TRUE(Has(output, path + ":16: expected the file VEK_Garages.dat, which is not there")) << output;
    EXPECT_TRUE(Has(output, "expectations: 1 met, 5 failed")) << output;
}

TEST_F(ScenarioRunner, TheWagonRecreatedAfterARestartCanBeNamed) {
    // A restart drops the entities and the declared models, so coach2 is declared again before the
    // start-up that creates the wagon from VEK.dat. That wagon is the plug-in's own and has no
    // name in the scenario until 'name wagon created' gives it one; the wait before it leaves the
    // plug-in frames to create it.
    const std::string path = Write(std::string(kWagon) +
                                   "hold INPUT_CONTEXT_X\n"
                                   "wait 1400\n"
                                   "release INPUT_CONTEXT_X\n"
                                   "wait 100\n"
                                   "restart\n"
                                   "model coach2 seats 4\n"
                                   "player 30 0 0\n"
                                   "wait startup\n"
                                   "wait 500\n"
                                   "name wagon created\n"
                                   "move wagon 5 6 0 90\n"
                                   "seat wagon 1\n"
                                   "show player\n"
                                   "show vehicles\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 0) << output;
    // The player was put at (30, 0, 0), so (5, 6, 0) shows that seating moved him to the wagon. He
    // takes its place but not its heading: his stays 0.0 while the wagon's is 90.0.
    EXPECT_TRUE(Has(output, "player at (5.00, 6.00, 0.00) heading 0.0, in wagon seat 1, cash $100.00")) << output;
    EXPECT_TRUE(Has(output, "vehicle wagon: model coach2 at (5.00, 6.00, 0.00) heading 90.0")) << output;
}

TEST_F(ScenarioRunner, ShowsWhatThePlayerHasAndWhatThePlugInBlocks) {
    // The state is shown before and after the double tap, so the weapon line proves a change and
    // not just a final state. Mounting takes the player out of the coach and to the horse at (5,
    // 0, 0). Cash is given in cents: 250 is $2.50.
    const std::string path = Write(std::string(kWagon) +
                                   "hold INPUT_CONTEXT_X\n"
                                   "wait 1400\n"
                                   "release INPUT_CONTEXT_X\n"
                                   "wait 100\n"
                                   "weapon WEAPON_REVOLVER_CATTLEMAN\n"
                                   "show player\n"
                                   "tap INPUT_FRONTEND_LB\n"
                                   "wait 100\n"
                                   "tap INPUT_FRONTEND_LB\n"
                                   "wait 100\n"
                                   "show player\n"
                                   "show controls\n"
                                   "horse bay 5 0 0\n"
                                   "saddle-horse bay\n"
                                   "mount bay\n"
                                   "cash 250\n"
                                   "show player\n"
                                   "show cash\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 0) << output;
    // The line break at the end pins the weapon as the last part of the line: no saddle horse is
    // listed before one has been set.
    EXPECT_TRUE(Has(output, "in coach seat -1, cash $100.00, holding WEAPON_REVOLVER_CATTLEMAN\n")) << output;
    EXPECT_TRUE(Has(output, "in coach seat -1, cash $100.00, holding WEAPON_UNARMED\n")) << "a double tap holsters: "
                                                                                        << output;
    EXPECT_TRUE(Has(output, "controls blocked this frame: INPUT_")) << output;
    EXPECT_TRUE(Has(output, "player at (5.00, 0.00, 0.00) heading 0.0, riding bay, cash $2.50, holding WEAPON_UNARMED, "
                            "saddle horse bay\n"))
        << output;
    // The leading line break makes this the line of 'show cash'; without it the cash within the
    // player's line would match too.
    EXPECT_TRUE(Has(output, "\ncash $2.50\n")) << output;
}

TEST_F(ScenarioRunner, TracePrintsTheNativeCallsAsTheyHappen) {
    const std::string path = Write(
        "ground 0\n"
        "model coach2 seats 4\n"
        "vehicle coach coach2 100 200 0 90\n"
        "seat coach -1\n"
        "wait startup\n"
        "hold INPUT_CONTEXT_X\n"
        "wait 1500\n"
        "release INPUT_CONTEXT_X\n"
        "wait 100\n");
    // The runner is called directly here because the fixture's Run has no way to ask for a trace.
    std::ostringstream out;
    sim::ScenarioOptions options;
    options.workDir = dir + "/game";
    options.trace = true;
    EXPECT_EQ(sim::RunScenario(path, options, out), 0) << out.str();
    const std::string trace = out.str();
    EXPECT_TRUE(Has(trace, " ms] native GameTimerMs()\n")) << trace;
    // Each argument as its native takes it: handles, flags, the scenario's
    // model names, texts, positions and out-parameters.
    EXPECT_TRUE(Has(trace, " ms] native PedVehicleIn(#1000, false)\n")) << trace;
    EXPECT_TRUE(Has(trace, " ms] native ModelClassTestA(coach2)\n")) << trace;
    EXPECT_TRUE(Has(trace, " ms] native MessageSetText(\"Wagon Claimed\")\n")) << trace;
    EXPECT_TRUE(Has(trace, " ms] native EntityPosition(#1000, true, false)\n")) << trace;
    // A name hash is shown by its name once the plug-in has asked for it.
    const size_t asked = trace.find(" ms] native NameHash(\"INPUT_CONTEXT_X\")\n");
    // The next search starts at this place, since a call before it could not yet show the control
    // by name. Without this check a missing line would pass npos on as the start of that search.
    ASSERT_NE(asked, std::string::npos) << trace;
    EXPECT_NE(trace.find(" ms] native IsControlPressed(0, INPUT_CONTEXT_X)\n", asked), std::string::npos) << trace;
}

// What rides on a vehicle goes where the vehicle goes, and every entity is
// listed by its model's name and its part in the world.
TEST_F(ScenarioRunner, HorsesAndSeatedPedsGoWithTheirVehicleAndEntitiesShowTheirModelsAndRoles) {
    // At heading 90 forward is -x and right is +y. The horses stand 3 m ahead and 0.8 m to each
    // side, so with the coach at (50, 60) they are at (47, 59.2) and (47, 60.8). Driving 10 m on
    // takes x from 50 to 40 and theirs from 47 to 37. The horses take the coach's heading, while
    // the seated player keeps his own of 0.0.
    const std::string path = Write(
        "cash 5000\n"
        "ground 0\n"
        "model coach2 seats 4 slots 2\n"
        "model 0x9780442F slots 0\n"
        "vehicle coach coach2 0 0 0 0\n"
        "vehicle supply 0x9780442F 40 0 0\n"
        "seat coach\n"
        "wait startup\n"
        "move coach 50 60 0 90\n"   // turned to face -x
        "show entities\n"
        "drive coach 10 1000\n"     // 10 m on along its heading
        "show entities\n"
        "hold INPUT_CONTEXT_X\n"
        "wait 1400\n"
        "release INPUT_CONTEXT_X\n"
        "wait 100\n"
        "unseat\n"
        "wait 1000\n"
        "tap INPUT_FRONTEND_UP\n"
        "wait 60\n"
        "tap INPUT_FRONTEND_UP\n"
        "wait 200\n"
        "expect-message \"Driver Hired\"\n"
        "show entities\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 0) << output;
    // The output holds three listings, and the coordinates tell them apart: x = 50 is the one
    // after the move, x = 40 the one after the drive. The driver's line stops at the bracket
    // because the test does not fix where he stands.
    for (const char* line : {
             // moved: the player in his seat and the horses at their slots, turned with the coach and ahead of it
             "ped #1000 (player): model player_zero at (50.00, 60.00, 0.00) heading 0.0, in coach seat -1\n",
             "vehicle coach: model coach2 at (50.00, 60.00, 0.00) heading 90.0\n",
             "ped #1002 (harness horse): model a_c_horse_shire_darkbay at (47.00, 59.20, 0.00) heading 90.0, "
             "in the harness of coach slot 0\n",
             "ped #1003 (harness horse): model a_c_horse_shire_darkbay at (47.00, 60.80, 0.00) heading 90.0, "
             "in the harness of coach slot 1\n",
             // driven on by the world
             "ped #1000 (player): model player_zero at (40.00, 60.00, 0.00) heading 0.0, in coach seat -1\n",
             "ped #1002 (harness horse): model a_c_horse_shire_darkbay at (37.00, 59.20, 0.00) heading 90.0, "
             "in the harness of coach slot 0\n",
             // a model declared by its hash shows the simulator's name for it
             "vehicle supply: model supplywagon at (40.00, 0.00, 0.00) heading 0.0\n",
             " (driver): model A_M_M_NBXUPPERCLASS_01 at (",
         }) {
        EXPECT_TRUE(Has(output, line)) << line << "\n" << output;
    }
}

// What rides on a carrier that rides on another is placed after it, however
// the handles run; a horse harnessed just after its vehicle turned faces the
// vehicle's way.
TEST(WorldFollow, CarriersArePlacedFirstAndHarnessHorsesFaceTheirVehicle) {
    sim::World w;
    const uint32_t coach = sim::Joaat("coach2");
    // The chain runs from vehicle to rider to box, but the box has the lowest handle. Placed in
    // handle order it would take the rider's old position and stay at (0, 0, 1).
    const sim::Handle box = w.AddObject(0x1234u, {0.0f, 0.0f, 0.0f});  // made before what carries it
    const sim::Handle v = w.SpawnVehicle(coach, {0.0f, 0.0f, 0.0f}, 0.0f, false);
    const sim::Handle rider = w.AddPed(sim::Joaat("a_f_m_valtownfolk_01"), {0.0f, 0.0f, 0.0f});
    w.Find(rider)->vehicle = v;
    w.Find(rider)->seat = 0;
    w.Find(box)->attachedTo = rider;
    w.Find(box)->attachOffset = {0.0f, 0.0f, 1.0f};
    w.Follow();

    // The heading is set directly and nothing is placed afterwards, so the horse goes into its
    // slot before any Follow has seen the new heading.
    w.Find(v)->heading = 90.0f;
    const sim::Handle horse = w.AddPed(sim::Joaat("a_c_horse_shire_darkbay"), {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(w.PutInDraftSlot(v, 0, horse));
    // Drive has to place the riders itself, as no Follow comes between it and the checks. The box
    // ends at the vehicle's (20, 30, 0) plus its own offset of 1 in z.
    w.Drive(v, {20.0f, 30.0f, 0.0f});
    const sim::Ent& b = *w.Find(box);
    EXPECT_FLOAT_EQ(b.pos.x, 20.0f);
    EXPECT_FLOAT_EQ(b.pos.y, 30.0f);
    EXPECT_FLOAT_EQ(b.pos.z, 1.0f);
    EXPECT_FLOAT_EQ(w.Find(horse)->heading, 90.0f);
    w.Find(v)->heading = 180.0f;
    w.Follow();
    EXPECT_FLOAT_EQ(w.Find(horse)->heading, 180.0f) << "and turns with it";
}

// The world a scenario starts in, as the README gives it.
TEST_F(ScenarioRunner, TheStartingWorldIsShown) {
    std::string output;
    EXPECT_EQ(Run(Write("show world\nshow player\n"), output), 0) << output;
    // Other tests rest on these values: the start-up's 240 frames of 20 ms take the clock from
    // 100000 to 104800 ms, the first time stamp they expect.
    EXPECT_TRUE(Has(output, "world: game time 100000 ms, 20 ms a frame, in-game clock 12 (standing still), ground at 0.00, "
                            "cash $100.00, 0 roads, 0 road nodes, 0 water areas\n"
                            "player at (0.00, 0.00, 0.00) heading 0.0, on foot, cash $100.00\n"))
        << output;
}

// Every model that --models lists is one a scenario may declare by name.
TEST_F(ScenarioRunner, EveryListedModelCanBeDeclaredByName) {
    std::ostringstream listing;
    sim::PrintModels(listing);
    std::istringstream lines(listing.str());
    std::string scenario, line;
    int count = 0;
    while (std::getline(lines, line)) {
        // The name is the first word of a listed line. In a line without a space find returns
        // npos, and substr then takes the whole line.
        scenario += "model " + line.substr(0, line.find(' ')) + "\n";
        ++count;
    }
    // An empty listing would give an empty scenario and prove nothing, so the number of models is
    // checked before the run.
    EXPECT_GT(count, 40) << listing.str();
    std::string output;
    EXPECT_EQ(Run(Write(scenario), output), 0) << output;
}

// With stored garage wagons the start-up re-creates them, yielding frames
// after its 240: `wait startup` waits until it is over, so a hold begun
// right after it counts in full.
TEST_F(ScenarioRunner, WaitStartupWaitsUntilTheStartUpIsOver) {
    // Two stored wagons, 8 m apart in x, give the start-up something to create after its fixed
    // frames. The hold below is 1320 ms, or 66 frames, against the 1400 ms of the other tests,
    // which leaves fewer frames to spare if the start-up ran into it.
    std::ofstream(dir + "/game/VEK_Garages.dat") << "1 3470709364 712 -1218 45 90 6 0 16 3498751331 106820\n"
                                                    "1 3470709364 720 -1218 45 90 6 0 16 3498751331 106820\n";
    const std::string path = Write(std::string(kWagon) +
                                   "hold INPUT_CONTEXT_X\n"
                                   "wait 1320\n"
                                   "release INPUT_CONTEXT_X\n"
                                   "wait 100\n"
                                   "expect-message \"Wagon Claimed\"\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 0) << output;
    EXPECT_FALSE(Has(output, "note:")) << output;
}

// An input before the start-up is over is one the plug-in never sees: the
// runner says so on its line.
TEST_F(ScenarioRunner, AnInputBeforeTheStartUpIsNoted) {
    const std::string path = Write(
        "model coach2 seats 4\n"
        "vehicle coach coach2 1 2 0\n"
        "seat coach\n"
        "hold INPUT_CONTEXT_X\n"
        "wait 1400\n"
        "release INPUT_CONTEXT_X\n"
        "wait startup\n"
        "tap INPUT_FRONTEND_LB\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 0) << output;
    EXPECT_TRUE(Has(output, path + ":4: note: INPUT_CONTEXT_X is pressed before the plug-in has finished starting "
                                   "up, and it reads no control until then (put 'wait startup' before the first input)\n"))
        << output;
    EXPECT_FALSE(Has(output, ":8: note:")) << output;
}

// A road is measured along its length: a wagon halfway along a long road
// stands by it, and the thieves take it from there. `show roads` lists it.
TEST_F(ScenarioRunner, ARoadCountsAlongItsWholeLength) {
    // The cart stands 3 m from the middle of the road but about 50 m from either end, so a
    // distance taken to the end points would put it far from any road. Moving the clock from 10 to
    // 11 lets the one-hour cooldown pass, and the player waits on foot 3 m from the cart.
    const std::string path = Write(
        "ground 0\n"
        "model cart01 seats 2 slots 2\n"
        "vehicle cart cart01 3 0 0\n"
        "road 0 -50 0 0 50 0\n"
        "road-node 0 4 0\n"  // where the thief comes from
        "road-node 400 0 0 90\n"
        "clock 10\n"
        "file VEK.ini\n"
        "[WagonThieves]\n"
        "Enable=true\n"
        "SpawnCooldownHours=1\n"
        "[Wagon Thieves Camps]\n"
        "Ridge=400, 0, 0, Ridge camp\n"
        "end\n"
        "seat cart\n"
        "wait startup\n"
        "hold INPUT_CONTEXT_X\n"
        "wait 1500\n"
        "release INPUT_CONTEXT_X\n"
        "wait 100\n"
        "unseat\n"
        "player 6 0 0\n"
        "wait 2000\n"
        "clock 11\n"
        "wait 25000\n"
        "expect-message \"WAGON STOLEN!!!\"\n"
        "show roads\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 0) << output;
    EXPECT_TRUE(Has(output, "\nroad from (0.00, -50.00, 0.00) to (0.00, 50.00, 0.00), 100.0 m\nroad node at (0.00, 4.00, 0.00) heading 0.0\n"
                            "road node at (400.00, 0.00, 0.00) heading 90.0\n"))
        << output;
}

// A message shown again and again prints once, with how often and until
// when; a failed expectation lists each message once, with its count.
TEST_F(ScenarioRunner, RepeatedMessagesPrintOnceWithTheirCountAndTimeSpan) {
    // The label comes back every 1200 ms: twice at 104800, then at 106000, 107200, 108400 and
    // 109600. The wait of 4900 ms ends at 109700, where 'say' prints its line, so the showing at
    // 110800 starts a new line after it. The failed expectation counts them all: 2 + 4 + 1 = 7.
    const std::string path = Write(
        "player -80.8 -26.1 95.4\n"  // inside the Horseshoe Overlook garage, built in without a VEK.ini
        "wait startup\n"
        "wait 4900\n"
        "say \"still there\"\n"
        "wait 1200\n"
        "expect-message \"Wagon Claimed\"\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 1);
    // the first pass inside shows the label twice: as the pass's label and as the one of entering
    EXPECT_TRUE(Has(output, "[   104800 ms] message: Garage: Empty (2 times in the same frame)\n")) << output;
    EXPECT_TRUE(Has(output, "[   106000 ms] message: Garage: Empty (4 times, up to 109600 ms)\n# still there\n"))
        << output;
    EXPECT_TRUE(Has(output, "# still there\n[   110800 ms] message: Garage: Empty\n")) << output;
    EXPECT_TRUE(Has(output, ":6: expected the message \"Wagon Claimed\"; shown since: \"Garage: Empty\" (7 times)\n"))
        << output;
}

// Of more than 20 different messages a failed expectation lists the last
// 20, each once and oldest first; what came before the mark is not listed.
TEST(ScenarioMessages, AFailedExpectationListsTheLast20DifferentMessages) {
    // The mark is the index of the first message not yet looked at, here 1, so the entry at 0 must
    // stay out of the list.
    std::vector<sim::Message> messages = {{0, 0, "looked at already"}};
    for (int i = 1; i <= 25; ++i) {
        for (int n = 0; n < (i == 25 ? 1000 : 1); ++n) messages.push_back({0, 0, "Message " + std::to_string(i)});
    }
    messages.push_back({0, 0, "Message 10"});  // shown again: listed by its last showing
    const std::string listed = sim::scenario::ListMessagesSince(messages, 1);
    // Ordered by last showing, the 25 texts run 1 to 9, 11 to 25, then 10. Dropping the first five
    // leaves 6 as the oldest, with 11 straight after 9. rfind from position 0 can match only at
    // the start, so this checks how the text begins.
    EXPECT_EQ(listed.rfind("shown since: 25 different messages, the last 20: \"Message 6\", \"Message 7\", \"Message 8\", \"Message 9\", \"Message 11\", ", 0), 0u)
        << listed;
    EXPECT_NE(listed.find("\"Message 24\", \"Message 25\" (1000 times), \"Message 10\" (2 times)"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("\"Message 5\""), std::string::npos) << listed;
    EXPECT_EQ(listed.find("looked at already"), std::string::npos) << listed;
    EXPECT_LT(listed.size(), 400u);
    // A mark at the end of the messages leaves nothing to list and gives this fixed text, the one
    // a failed expectation prints when no message was shown.
    EXPECT_EQ(sim::scenario::ListMessagesSince(messages, messages.size()), "no message since");
}

// VEK.log is shown line by line, and after a save only its new lines.
TEST_F(ScenarioRunner, TheLogShowsOnlyItsNewLines) {
    const std::string path = Write(
        "file VEK.ini\n"
        "[Debug]\n"
        "Log=true\n"
        "end\n" +
        std::string(kWagon) +
        "hold INPUT_CONTEXT_X\n"
        "wait 1400\n"
        "release INPUT_CONTEXT_X\n"
        "wait 100\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 0) << output;
    EXPECT_TRUE(Has(output, "file VEK.log (")) << output;
    // VEK_TEST_VERSION must be a string literal, since it is joined with its neighbours at compile
    // time. The time is the end of the start-up: 100000 + 240 * 20.
    EXPECT_TRUE(Has(output, " lines:\n    [    104800 ms] VEK " VEK_TEST_VERSION " started\n")) << output;
    // The hold begins at 104800 and lasts 1400 ms, and the save follows one frame of 20 ms later,
    // at 106220. The report counts one new line, so the start line printed earlier is left out.
    EXPECT_TRUE(Has(output, " bytes), 1 new line:\n    [    106220 ms] VEK.dat saved (44 bytes): 6 1 ")) << output;
    // The first and the last match are the same place, so the text occurs once; the check on the
    // start line above has already ruled out that it is missing.
    EXPECT_EQ(output.find(" started\n"), output.rfind(" started\n")) << "each line once: " << output;
}

// Several scenarios: one line each, the whole output of one that fails,
// and a summary.
TEST_F(ScenarioRunner, SeveralScenariosPrintALineEachAndASummary) {
    // The good scenario is listed before and after the bad one, to show that a failure does not
    // end the series. The summary counts list entries, so the same path given twice makes two of
    // the three.
    const std::string good = Write("say \"fine\"\n");
    const std::string bad = dir + "/bad.scn";
    std::ofstream(bad) << "wait startup\nexpect-message \"Wagon Claimed\"\n";
    std::ostringstream out;
    EXPECT_EQ(sim::RunScenarios({good, bad, good}, sim::ScenarioOptions{}, out), 1);
    const std::string output = out.str();
    EXPECT_TRUE(Has(output, good + ": passed, 0 expectations met\n")) << output;
    EXPECT_FALSE(Has(output, "# fine")) << "a scenario that passes shows one line: " << output;
    EXPECT_TRUE(Has(output, bad + ":2: expected the message \"Wagon Claimed\"; no message since\n")) << output;
    EXPECT_TRUE(Has(output, bad + ": FAILED (0 met, 1 failed)\n")) << output;
    EXPECT_TRUE(Has(output, "\n3 scenarios, 1 failed: " + bad + "\n")) << output;

    std::ostringstream all;
    EXPECT_EQ(sim::RunScenarios({good, good}, sim::ScenarioOptions{}, all), 0);
    EXPECT_TRUE(Has(all.str(), "\n2 scenarios, all passed\n")) << all.str();
}

// Odd files in the game folder: a link in a loop, a huge file, a file
// linked into a subfolder that the plug-in saves through.
TEST_F(ScenarioRunner, TheFolderListingSurvivesOddFilesAndFollowsLinks) {
    const std::string game = dir + "/game";
    // The target is relative to the link's own folder, so the link points to itself. Looking up
    // its status ends in an error, which the listing has to survive; the runner then treats the
    // file as not there.
    fs::create_symlink("VEK_Garages.dat", game + "/VEK_Garages.dat");  // a loop
    fs::create_directories(game + "/sync");
    std::ofstream(game + "/sync/VEK.dat") << "1 0 0 0 0 0 0\n";
    fs::create_symlink("sync/VEK.dat", game + "/VEK.dat");
    {
        // The block closes the stream before the file is resized through its path.
        std::ofstream huge(game + "/notes.txt");
    }
    // Only the size is set and no data is written. A listing that read each file to report on it
    // would have to take in the whole gigabyte.
    fs::resize_file(game + "/notes.txt", uintmax_t{1} << 30);  // a gigabyte, sparse
    const std::string path = Write(std::string(kWagon) +
                                   "hold INPUT_CONTEXT_X\n"
                                   "wait 1400\n"
                                   "release INPUT_CONTEXT_X\n"
                                   "wait 100\n"
                                   "expect-no-file VEK_Garages.dat\n");
    std::string output;
    EXPECT_EQ(Run(path, output), 0) << output;
    EXPECT_TRUE(Has(output, "already in the game folder: notes.txt (1073741824 bytes)\n")) << output;
    // This covers the listing at the start, the report of written files and the expectation, which
    // is met and so prints nothing about the file.
    EXPECT_FALSE(Has(output, "VEK_Garages.dat")) << output;
    EXPECT_TRUE(Has(output, "file VEK.dat (44 bytes): 6 1 1761016051 1 2 ")) << "saved through the link: " << output;
}

TEST_F(ScenarioRunner, NamingAVehicleThatIsNotThereFailsTheRun) {
    std::string output;
    // Whether there is a vehicle to name is known only once the plug-in has run, so this gives
    // code 1 and not 2. Both lines are reported: the run goes on after the first.
    EXPECT_EQ(Run(Write("wait startup\nname wagon created\nname mine seated\n"), output), 1);
    EXPECT_TRUE(Has(output, ":2: no vehicle to name 'wagon': the plug-in created none")) << output;
    EXPECT_TRUE(Has(output, ":3: no vehicle to name 'mine': the player sits in none")) << output;
}

// The README's first scenario example runs as it stands and meets its
// expectation.
TEST_F(ScenarioRunner, TheReadmesFirstExampleRuns) {
    // The README is found from this source file's path, two levels up, so the test needs the
    // source tree in place. It is read in binary mode, and the searches below expect plain line
    // feeds.
    std::ifstream in(fs::path(__FILE__).parent_path().parent_path() / "README.md", std::ios::binary);
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t section = readme.find("\n### Scenarios\n");
    ASSERT_NE(section, std::string::npos);
    // The text looked for begins with two line breaks; skipping them with from + 2 puts the reader
    // on the first indented line.
    const size_t from = readme.find("\n\n    wait startup\n", section);
    ASSERT_NE(from, std::string::npos) << "the first example starts with wait startup";
    std::string scenario;
    std::istringstream lines(readme.substr(from + 2));
    // The example ends at the first line without four leading spaces, so a blank line ends it too.
    // The indentation is cut off, as it belongs to the README and not to the scenario.
    for (std::string line; std::getline(lines, line) && line.rfind("    ", 0) == 0;) scenario += line.substr(4) + "\n";
    std::string output;
    EXPECT_EQ(Run(Write(scenario), output), 0) << output;
    EXPECT_TRUE(Has(output, "expectations: 1 met, 0 failed")) << output;
}

// The README's table of scenario commands, under "| Command | Meaning |",
// names every command of the runner and none it lacks.
TEST(ScenarioCommands, TheReadmeTableListsExactlyTheRunnersCommands) {
    std::ifstream in(fs::path(__FILE__).parent_path().parent_path() / "README.md", std::ios::binary);
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t table = readme.find("\n| Command | Meaning |\n");
    ASSERT_NE(table, std::string::npos) << "the README has no table of scenario commands";
    std::set<std::string> listed;
    // Skipping the leading line break starts the reader on the header row; on an empty first line
    // the loop below would stop at once. The header holds no word in backticks and adds nothing to
    // the set.
    std::istringstream lines(readme.substr(table + 1));
    // Matches a lower-case word straight after a backtick, so `wait MS` gives wait and the
    // arguments are left out. The regex is a named object because the iterators keep a pointer to
    // it.
    static const std::regex verb("`([a-z][a-z-]*)");
    for (std::string line; std::getline(lines, line) && line.rfind("|", 0) == 0;) {
        // The meaning column may mention other commands in backticks, so it is cut off before the
        // search. The cell is kept in a variable because the matches refer into it.
        const std::string first = line.substr(1, line.find('|', 1) - 1);  // the first column
        for (std::sregex_iterator m(first.begin(), first.end(), verb), end; m != end; ++m) listed.insert((*m)[1]);
    }
    std::set<std::string> known;
    for (const sim::scenario::CommandRow* row : sim::scenario::AllCommands()) known.insert(row->verb);
    known.insert("end");  // closes the body of a block command
    // The sets are compared in both directions, so a failure names the command and the side that
    // lacks it. If no row were read, each known command would be reported as missing.
    for (const std::string& v : known) EXPECT_TRUE(listed.count(v)) << v << " is missing from the README's table";
    for (const std::string& v : listed) EXPECT_TRUE(known.count(v)) << v << " is in the README's table but the runner has no such command";
}

}  // namespace
