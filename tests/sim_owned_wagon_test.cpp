// The owned wagon through the whole plug-in: claim, disown, saves, the blip
// and the re-creation at the next start.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/sim_fixture.h"

namespace {

using vektest::kOtherWagonModel;
using vektest::kWagonModel;

constexpr uint32_t kBlipType = 1664425300;
constexpr uint32_t kWagonSprite = 1012165077;

class OwnedWagonTest : public vektest::WagonGame {};

std::string Claimed(const std::string& position, const std::string& appearance) {
    return "6 1 " + std::to_string(kWagonModel) + " " + position + " " + appearance + " -1 -1 0 0 0 0 0";
}

// Names of the claim tests asked in the first frame that asked any of them.
std::vector<std::string> ClaimTestsOfOneFrame(const sim::World& w) {
    static const std::vector<std::string> tests = {"ClaimTestPed",  "ClaimTestPlayer",  "ClaimTestGameA",
                                                   "ClaimTestGameB", "PedVehicleIn",     "VehicleClaimTest",
                                                   "PlayerClaimTest"};
    const auto first = w.Calls("ClaimTestPed");
    std::vector<std::string> names;
    if (first.empty()) return names;
    bool started = false;
    for (const sim::CallRecord& c : w.calls) {
        if (&c == first.front()) started = true;
        if (!started || c.frame != first.front()->frame) continue;
        if (std::find(tests.begin(), tests.end(), c.name) == tests.end()) continue;
        if (names.empty() || names.back() != c.name) names.push_back(c.name);
        if (c.name == "PlayerClaimTest") break;
    }
    return names;
}

TEST_F(OwnedWagonTest, ClaimFillsTheRecordSavesAndShowsTheBlip) {
    StartGame();
    wagon = AddWagon(kWagonModel, {100.5f, -200.25f, 30.0f}, 90.0f);
    sim::Ent& e = *world.Find(wagon);
    e.tint = 2;
    e.livery = 3;
    e.extrasExist = (1u << 1) | (1u << 2) | (1u << 5) | (1u << 15);
    e.extrasOn = (1u << 1) | (1u << 5) | (1u << 15);
    world.SeatPlayer(wagon);
    game.RunFrames(2);

    HoldFor("INPUT_CONTEXT_X", 1299);
    EXPECT_TRUE(Shown("Wagon Claimed").empty()) << "released before 1300 ms";
    HoldFor("INPUT_CONTEXT_X", 1300);

    ASSERT_EQ(Shown("Wagon Claimed").size(), 1u);
    // The fifth test, the player in the vehicle, takes the seat the pass
    // already asked the game for: no native of its own.
    EXPECT_EQ(ClaimTestsOfOneFrame(world),
              (std::vector<std::string>{"ClaimTestPed", "ClaimTestPlayer", "ClaimTestGameA", "ClaimTestGameB",
                                        "VehicleClaimTest", "PlayerClaimTest"}));
    EXPECT_EQ(game.ReadFile("VEK.dat"), Claimed("100.5 -200.25 30 90", "2 3 34"))
        << "extras 1 and 5 only: extra 15 is outside 1..14";
    EXPECT_TRUE(world.Find(wagon)->keepFlag);

    const sim::Ent* blip = BlipOn(wagon);
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->blipType, kBlipType);
    EXPECT_EQ(blip->sprite, kWagonSprite);
    EXPECT_EQ(blip->style, sim::Joaat("BLIP_STYLE_MISSION"));
    EXPECT_EQ(blip->modifiers, std::vector<uint32_t>{sim::Joaat("BLIP_MODIFIER_MP_COLOR_8")});
    EXPECT_EQ(blip->name, "Wagon");
    EXPECT_EQ(blip->scale, 1.0f);

    game.RunFrames(50);
    EXPECT_EQ(Shown("Wagon Claimed").size(), 1u) << "a claimed wagon cannot be claimed again";
}

TEST_F(OwnedWagonTest, BlipTakesTheConfiguredColourAndComesBackWhenTheGameDropsIt) {
    StartGame("[Customization]\nWagonBlipColor=5\n");
    ClaimWagonAt({10.0f, 10.0f, 0.0f});
    const sim::Ent* blip = BlipOn(wagon);
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->modifiers, std::vector<uint32_t>{sim::Joaat("BLIP_MODIFIER_MP_COLOR_5")});

    world.Remove(blip->handle);
    game.RunFrames(2);
    blip = BlipOn(wagon);
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->name, "Wagon");
    EXPECT_EQ(world.Blips().size(), 1u);
}

// Each claim test, answered the wrong way, stops the claim; the tests after
// it are not asked.
TEST_F(OwnedWagonTest, EachClaimTestBlocksTheClaimAndEndsTheChecks) {
    struct Case {
        bool sim::World::*knob;
        bool blocking;
        const char* firstSkipped;
    };
    const Case cases[] = {
        {&sim::World::claimTestPed, true, "ClaimTestPlayer"},
        {&sim::World::claimTestPlayer, true, "ClaimTestGameA"},
        {&sim::World::claimTestGameA, true, "ClaimTestGameB"},
        {&sim::World::claimTestGameB, true, "VehicleClaimTest"},
        {&sim::World::vehicleClaimTest, false, "PlayerClaimTest"},
        {&sim::World::playerClaimTest, false, nullptr},
    };
    StartGame();
    wagon = AddWagon(kWagonModel, {5.0f, 5.0f, 0.0f});
    world.SeatPlayer(wagon);
    for (const Case& c : cases) {
        world.*c.knob = c.blocking;
        world.calls.clear();
        HoldFor("INPUT_CONTEXT_X", 1500);
        EXPECT_TRUE(Shown("Wagon Claimed").empty());
        if (c.firstSkipped) {
            EXPECT_EQ(world.CountCalls(c.firstSkipped), 0u) << c.firstSkipped;
        }
        world.*c.knob = !c.blocking;
    }
    HoldFor("INPUT_CONTEXT_X", 1500);
    EXPECT_EQ(Shown("Wagon Claimed").size(), 1u);
}

// The game's vehicle test is of a vehicle standing still: a wagon on the
// move is claimed once it stops.
TEST_F(OwnedWagonTest, AMovingWagonIsClaimedOnlyOnceItStandsStill) {
    StartGame();
    wagon = AddWagon(kWagonModel, {5.0f, 5.0f, 0.0f});
    world.SeatPlayer(wagon);
    world.Find(wagon)->speed = 3.0f;
    HoldFor("INPUT_CONTEXT_X", 1500);
    EXPECT_TRUE(Shown("Wagon Claimed").empty());
    EXPECT_EQ(world.CountCalls("PlayerClaimTest"), 0u) << "the tests end at the vehicle's";
    world.Find(wagon)->speed = 0.0f;
    HoldFor("INPUT_CONTEXT_X", 1500);
    EXPECT_EQ(Shown("Wagon Claimed").size(), 1u);
}

TEST_F(OwnedWagonTest, AWagonTheGameRemovesDuringTheHoldIsNotClaimed) {
    StartGame();
    wagon = AddWagon(kWagonModel, {5.0f, 5.0f, 0.0f});
    world.SeatPlayer(wagon);
    game.RunFrames(2);
    world.Hold("INPUT_CONTEXT_X");
    game.RunMs(1400);  // fired; the script waits for the release
    world.Remove(wagon);
    world.Release("INPUT_CONTEXT_X");
    game.RunFrames(3);
    EXPECT_TRUE(Shown("Wagon Claimed").empty());
    EXPECT_EQ(game.ReadFile("VEK.dat"), "1 0 0 0 0 0 0");
}

TEST_F(OwnedWagonTest, DisownFromAnotherWagonClearsRecordAndBlip) {
    StartGame();
    ClaimWagonAt({10.0f, 20.0f, 0.0f});
    StepOut();
    const sim::Handle other = AddWagon(kOtherWagonModel, {50.0f, 50.0f, 0.0f});
    world.SeatPlayer(other);
    game.RunFrames(2);

    HoldFor("INPUT_CONTEXT_B", 1300);

    EXPECT_EQ(Shown("Wagon Disowned").size(), 1u);
    EXPECT_EQ(game.ReadFile("VEK.dat"), "6 0 0 0 0 0 0 -1 -1 0 -1 -1 0 0 0 0 0");
    EXPECT_TRUE(world.Blips().empty());
    ASSERT_TRUE(world.Exists(wagon)) << "the vehicle stays in the world";
    EXPECT_EQ(world.Find(wagon)->pos.x, 10.0f);
    game.RunFrames(30);
    EXPECT_TRUE(world.Blips().empty()) << "no blip for a wagon no longer owned";
}

// With nothing owned there is nothing to give up: the hold in a wagon says
// nothing and writes nothing.
TEST_F(OwnedWagonTest, HoldingContextBWithNothingOwnedDoesNothing) {
    StartGame();
    wagon = AddWagon(kWagonModel, {10.0f, 20.0f, 0.0f});
    world.SeatPlayer(wagon);
    game.RunFrames(2);
    game.WriteFile("VEK.dat", "marker");
    const size_t from = world.messages.size();
    HoldFor("INPUT_CONTEXT_B", 1500);
    game.RunFrames(5);
    EXPECT_TRUE(MessagesSince(from).empty());
    EXPECT_EQ(game.ReadFile("VEK.dat"), "marker");
}

TEST_F(OwnedWagonTest, PositionIsSavedEveryFourAndAHalfSecondsAndOnLeaving) {
    StartGame();
    ClaimWagonAt({10.0f, 20.0f, 0.0f});
    world.Find(wagon)->pos = {110.0f, 120.0f, 1.5f};
    world.Find(wagon)->heading = 45.0f;

    game.RunMs(4000);
    EXPECT_EQ(game.ReadFile("VEK.dat"), Claimed("10 20 0 0", "0 0 0"));
    game.RunMs(600);
    EXPECT_EQ(game.ReadFile("VEK.dat"), Claimed("110 120 1.5 45", "0 0 0"));

    world.Find(wagon)->pos = {130.0f, 140.0f, 2.0f};
    StepOut();
    EXPECT_EQ(game.ReadFile("VEK.dat"), Claimed("130 140 2 45", "0 0 0"));
}

// Leaving the wagon looks at its appearance a second later and writes only
// what changed.
TEST_F(OwnedWagonTest, AppearanceCheckWritesOnlyOnChange) {
    StartGame();
    ClaimWagonAt({10.0f, 20.0f, 0.0f});
    world.Find(wagon)->extrasExist = 1u << 3;

    StepOut();  // the position is saved; the appearance is looked at later
    ASSERT_EQ(game.ReadFile("VEK.dat"), Claimed("10 20 0 0", "0 0 0"));
    game.WriteFile("VEK.dat", "marker");
    game.RunMs(1500);
    EXPECT_EQ(game.ReadFile("VEK.dat"), "marker") << "nothing changed";

    world.SeatPlayer(wagon);
    game.RunFrames(3);
    world.Find(wagon)->tint = 7;
    world.Find(wagon)->extrasOn = 1u << 3;
    StepOut();
    game.WriteFile("VEK.dat", "marker");
    game.RunMs(1500);
    EXPECT_EQ(game.ReadFile("VEK.dat"), Claimed("10 20 0 0", "7 0 8"));
}

TEST_F(OwnedWagonTest, NextStartRecreatesTheWagonFromTheRecord) {
    StartGame();
    ClaimWagonAt({10.0f, 20.0f, 0.0f}, 33.0f);
    world.Find(wagon)->tint = 4;
    world.Find(wagon)->livery = 1;
    world.Find(wagon)->extrasExist = (1u << 2) | (1u << 3);
    world.Find(wagon)->extrasOn = 1u << 3;
    StepOut();
    game.RunMs(1500);
    ASSERT_EQ(game.ReadFile("VEK.dat"), Claimed("10 20 0 33", "4 1 8"));

    game.Restart();
    world.Model(kWagonModel).extrasExist = (1u << 2) | (1u << 3);
    world.Model(kWagonModel).extrasOn = 1u << 2;
    world.groundZ = 0.5f;
    game.RunStartup();
    game.RunFrames(5);

    ASSERT_EQ(world.CountCalls("CreateVehicle"), 1u);
    sim::Handle made = 0;
    for (const auto& [h, e] : world.ents) {
        if (e.kind == sim::Kind::Vehicle && e.model == kWagonModel) made = h;
    }
    ASSERT_NE(made, 0u);
    const sim::Ent& e = *world.Find(made);
    EXPECT_EQ(e.pos.x, 10.0f);
    EXPECT_EQ(e.pos.y, 20.0f);
    EXPECT_EQ(e.pos.z, 0.5f) << "placed on the ground";
    EXPECT_EQ(e.heading, 33.0f);
    EXPECT_TRUE(e.keepFlag);
    EXPECT_EQ(e.tint, 4);
    EXPECT_EQ(e.livery, 1);
    EXPECT_EQ(e.extrasOn, 1u << 3) << "extras switched as recorded";
    EXPECT_NE(BlipOn(made), nullptr);
    EXPECT_EQ(game.ReadFile("VEK.dat"), Claimed("10 20 0.5 33", "4 1 8")) << "adopted and saved";
    EXPECT_EQ(world.CountCalls("ReleaseModel"), 1u);

    // Given up, the wagon the script made stays in the world, the game's.
    world.SeatPlayer(made);
    game.RunFrames(2);
    HoldFor("INPUT_CONTEXT_B", 1300);
    ASSERT_EQ(Shown("Wagon Disowned").size(), 1u);
    ASSERT_TRUE(world.Exists(made));
    EXPECT_TRUE(world.created.at(made).handedBack);
}

TEST_F(OwnedWagonTest, ASavedModelTheGameCannotMakeGivesNoWagonAndKeepsTheRecord) {
    StartGame();
    ClaimWagonAt({10.0f, 20.0f, 0.0f});
    const std::string saved = game.ReadFile("VEK.dat");

    for (bool unknown : {true, false}) {
        game.Restart();
        world.Model(kWagonModel).known = !unknown;
        world.Model(kWagonModel).valid = unknown;
        game.RunStartup();
        game.RunFrames(100);
        EXPECT_EQ(world.CountCalls("CreateVehicle"), 0u);
        EXPECT_EQ(world.CountCalls("RequestModel"), 0u);
        EXPECT_EQ(game.ReadFile("VEK.dat"), saved);
    }
    game.Restart();
    world.Model(kWagonModel).createFails = true;
    game.RunStartup();
    game.RunFrames(100);
    EXPECT_EQ(world.CountCalls("CreateVehicle"), 1u);
    EXPECT_EQ(game.ReadFile("VEK.dat"), saved);
    EXPECT_TRUE(world.Blips().empty());

    // A model that never loads: the start-up waits 10 s for it, then goes on
    // without the wagon, and the passes run.
    game.Restart();
    world.Model(kWagonModel).loadFrames = 1 << 30;
    game.RunStartup();
    game.RunFrames(700);
    EXPECT_EQ(world.CountCalls("CreateVehicle"), 0u);
    EXPECT_EQ(game.ReadFile("VEK.dat"), saved);
    HoldFor("INPUT_WHISTLE", 1500);
    EXPECT_EQ(Shown("No Tracked Wagon").size(), 1u) << "the script runs on after the wait";
}

// The game deletes the claimed wagon: nothing touches the dead handle, the
// services say so, and the next start creates the wagon anew.
TEST_F(OwnedWagonTest, AWagonTheGameDeletesIsLeftAloneAndRecreatedNextStart) {
    StartGame("[Customization]\nWagonInvincibility=1\n");
    ClaimWagonAt({10.0f, 20.0f, 0.0f});
    world.roadNodes.push_back({{3.0f, 3.0f, 0.0f}, 10.0f});
    const sim::Handle gone = wagon;
    world.Remove(gone);
    world.UnseatPlayer();
    world.calls.clear();
    const int32_t cash = world.cashCents;

    game.RunMs(2000);
    PressFor("INPUT_WHISTLE", 1500);
    game.RunMs(3100);
    PressFor("INPUT_WHISTLE", 3000);
    HoldFor("INPUT_FRONTEND_RS", 1200);
    HoldFor("INPUT_FRONTEND_LS", 1200);
    HoldFor("INPUT_FRONTEND_UP", 4100);
    game.RunMs(6000);

    EXPECT_EQ(Shown("No Tracked Wagon").size(), 2u);
    EXPECT_EQ(world.cashCents, cash) << "nothing paid for a wagon that is not there";
    for (const sim::CallRecord& c : world.calls) {
        if (c.name == "EntityExists") continue;
        for (uint64_t arg : c.args) EXPECT_NE(arg, gone) << c.name << " was given the deleted wagon";
    }
    EXPECT_EQ(game.ReadFile("VEK.dat"), Claimed("10 20 0 0", "0 0 0"));

    game.Restart();
    game.RunStartup();
    game.RunFrames(5);
    EXPECT_EQ(world.CountCalls("CreateVehicle"), 1u);
}

// Ways a save can fail while the game runs, each undone again later: the
// file replaced by a folder, and a full disk.
struct SaveBlock {
    const char* name;
    void (*block)(const std::string& path);
    void (*unblock)(const std::string& path);
};

void FullDisk(bool full) {
    static rlimit previous = {};
    static struct sigaction previousAction = {};
    if (full) {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previousAction);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        small.rlim_cur = 20;  // every write of a whole record stops part of the way
        setrlimit(RLIMIT_FSIZE, &small);
    } else {
        setrlimit(RLIMIT_FSIZE, &previous);
        sigaction(SIGXFSZ, &previousAction, nullptr);
    }
}

const SaveBlock kSaveBlocks[] = {
    {"the file is a folder",
     [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
     },
     [](const std::string& path) { std::filesystem::remove(path); }},
    {"the disk is full", [](const std::string&) { FullDisk(true); }, [](const std::string&) { FullDisk(false); }},
};

// A save that fails keeps the record unsaved: one message when saving starts
// to fail, none while it keeps failing, a new try every five seconds (not
// every frame), and the wagon is in the file, and back after a restart, once
// a try succeeds.
TEST_F(OwnedWagonTest, AFailedSaveIsTriedAgainUntilTheFileHoldsTheWagon) {
    for (const SaveBlock& cause : kSaveBlocks) {
        SCOPED_TRACE(cause.name);
        const std::string path = game.Path("VEK.dat");
        std::filesystem::remove(path);
        game.Restart();
        game.RunStartup();
        cause.block(path);
        ClaimWagonAt({10.0f, 20.0f, 0.0f});
        StepOut();  // the save on leaving fails as well
        game.RunMs(12000);
        EXPECT_EQ(Shown("VEK.dat could not be saved").size(), 1u) << "once, though every try failed";
        EXPECT_NE(game.ReadFile("VEK.dat"), Claimed("10 20 0 0", "0 0 0"));

        cause.unblock(path);
        const int32_t unblockedAt = world.timeMs;
        game.RunMs(100);
        EXPECT_NE(game.ReadFile("VEK.dat"), Claimed("10 20 0 0", "0 0 0")) << "no try in every frame";
        game.RunMs(5000);
        EXPECT_EQ(game.ReadFile("VEK.dat"), Claimed("10 20 0 0", "0 0 0"))
            << "saved within five seconds of " << unblockedAt;
        game.RunMs(12000);
        EXPECT_EQ(Shown("VEK.dat could not be saved").size(), 1u);

        game.Restart();
        game.RunStartup();
        game.RunFrames(5);
        EXPECT_EQ(world.CountCalls("CreateVehicle"), 1u) << "the claimed wagon is created again";
    }
}

TEST_F(OwnedWagonTest, SavingThatFailsAgainLaterShowsTheMessageAgain) {
    StartGame();
    const std::string path = game.Path("VEK.dat");
    kSaveBlocks[0].block(path);
    ClaimWagonAt({10.0f, 20.0f, 0.0f});
    game.RunFrames(2);
    kSaveBlocks[0].unblock(path);
    game.RunMs(6000);  // seated: the position saves succeed again
    ASSERT_EQ(game.ReadFile("VEK.dat"), Claimed("10 20 0 0", "0 0 0"));

    kSaveBlocks[0].block(path);
    StepOut();
    EXPECT_EQ(Shown("VEK.dat could not be saved").size(), 2u);
    kSaveBlocks[0].unblock(path);
}

}  // namespace
