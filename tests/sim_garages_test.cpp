// Garages through the whole plug-in: labels and leaving messages, storing a
// wagon the player gets off inside an area, removing it when driven out, and
// re-creating stored wagons at the next start.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/sim_fixture.h"

namespace {

using vektest::kOtherWagonModel;
using vektest::kWagonModel;

const uint32_t kCamp = sim::Joaat("Garage.Camp");
const uint32_t kRanch = sim::Joaat("Garage.Ranch");
constexpr uint32_t kUnnamedModel = 0x00ABCDEF;

// Two garages of radius 10, 100 m apart.
const char kTwoGarages[] =
    "[Garage.Camp]\nCenterX=0\nCenterY=0\nCenterZ=0\nRadius=10\n"
    "[Garage.Ranch]\nCenterX=100\nCenterY=0\nCenterZ=0\nRadius=10\n";

const char kEmptySlot[] = "0 0 0 0 0 0 -1 -1 0 0 0\n";

class GarageTest : public vektest::WagonGame {
protected:
    // A wagon outside every garage, with the player at its reins.
    sim::Handle TakeWagon(uint32_t model = kWagonModel, sim::Vec3 at = {50, 50, 0}) {
        const sim::Handle v = AddWagon(model, at, 90.0f);
        world.SeatPlayer(v);
        game.RunFrames(2);
        return v;
    }

    void DriveTo(sim::Handle v, sim::Vec3 to) {
        world.Drive(v, to);
        game.RunFrames(2);
    }

    void GetOff() {
        world.UnseatPlayer();
        game.RunFrames(2);
    }

    // Drives a new wagon into a garage and gets off there.
    sim::Handle StoreNewWagon(sim::Vec3 at, uint32_t model = kWagonModel) {
        const sim::Handle v = TakeWagon(model);
        DriveTo(v, at);
        GetOff();
        return v;
    }

    void DriveOff(sim::Handle v, sim::Vec3 to = {50, 50, 0}) {
        world.SeatPlayer(v);
        game.RunFrames(2);
        DriveTo(v, to);
    }

    std::string Slots() const { return game.ReadFile("VEK_Garages.dat"); }

    std::vector<const sim::Ent*> Vehicles() const {
        std::vector<const sim::Ent*> found;
        for (const auto& [h, e] : world.ents) {
            if (e.kind == sim::Kind::Vehicle) found.push_back(&e);
        }
        return found;
    }
};

std::string SlotLine(uint32_t model, const std::string& place, const std::string& look, uint32_t site,
                     int32_t storedAt) {
    char text[160];
    std::snprintf(text, sizeof text, "1 %u %s %s %u %d\n", model, place.c_str(), look.c_str(), site, storedAt);
    return text;
}

TEST_F(GarageTest, AWagonLeftInsideIsStoredAndDrivingItOutRemovesIt) {
    StartGame(kTwoGarages);
    const sim::Handle v = TakeWagon();
    sim::Ent& e = *world.Find(v);
    e.tint = 4;
    e.livery = 2;
    e.extrasExist = (1u << 1) | (1u << 3) | (1u << 15);
    e.extrasOn = (1u << 3) | (1u << 15);

    size_t from = world.messages.size();
    DriveTo(v, {3, 4, 0});
    EXPECT_EQ(MessagesSince(from), (std::vector<std::string>{"Garage: Empty", "Garage: Empty"}))
        << "the label of the pass and the one of entering";
    EXPECT_FALSE(game.FileExists("VEK_Garages.dat")) << "driving in stores nothing";

    from = world.messages.size();
    const int32_t offAt = world.timeMs;
    GetOff();
    EXPECT_EQ(MessagesSince(from), std::vector<std::string>{"Stored: Cart 1"});
    EXPECT_EQ(Slots(), SlotLine(kWagonModel, "3 4 0 90", "4 2 8", kCamp, offAt) + kEmptySlot)
        << "extra 15 lies outside 1..14";
    EXPECT_TRUE(world.Exists(v)) << "a stored wagon stays where it is";

    world.SeatPlayer(v);
    game.RunFrames(2);
    from = world.messages.size();
    DriveTo(v, {50, 50, 0});
    EXPECT_EQ(MessagesSince(from), (std::vector<std::string>{"Drive Safe!", "Removed from Garage: Cart 1"}));
    EXPECT_EQ(Slots(), std::string(kEmptySlot) + kEmptySlot);
}

TEST_F(GarageTest, LabelsWhileInsideNameTheWagonsInSlotOrder) {
    StartGame(kTwoGarages);
    StoreNewWagon({2, 0, 0});
    StoreNewWagon({-2, 0, 0}, kUnnamedModel);
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);

    const size_t from = world.messages.size();
    const int32_t enteredAt = world.timeMs;
    world.PlayerPed().pos = {0, 5, 0};
    game.RunMs(2500);
    std::vector<int32_t> labelTimes;
    for (size_t i = from; i < world.messages.size(); ++i) {
        EXPECT_EQ(world.messages[i].text, "Garage: Cart 1, 0x00ABCDEF");
        labelTimes.push_back(world.messages[i].timeMs - enteredAt);
    }
    EXPECT_EQ(labelTimes, (std::vector<int32_t>{0, 0, 1200, 2400})) << "on entering, then every 1200 ms";

    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(1);
    world.PlayerPed().pos = {100, 5, 0};
    game.RunFrames(1);
    EXPECT_EQ(world.messages.back().text, "Garage: Empty") << "the other garage holds none of them";
}

// The area is a ball: the boundary counts as inside, height counts too.
TEST_F(GarageTest, TheBoundaryIsInside) {
    StartGame(kTwoGarages);
    const struct {
        sim::Vec3 at;
        bool inside;
    } cases[] = {
        {{10, 0, 0}, true}, {{0, 0, -10}, true}, {{6, 8, 0}, true},
        {{10.01f, 0, 0}, false}, {{6, 6, 6}, false}, {{90, 0, 0}, true},
    };
    for (const auto& c : cases) {
        world.PlayerPed().pos = {50, 50, 0};
        game.RunFrames(2);
        const size_t from = world.messages.size();
        world.PlayerPed().pos = c.at;
        game.RunFrames(1);
        EXPECT_EQ(!MessagesSince(from).empty(), c.inside) << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
}

TEST_F(GarageTest, OverlappingGaragesGoToTheNearerCentreAndATieToTheFirst) {
    StartGame("[Garage.Camp]\nCenterX=0\nRadius=30\n[Garage.Ranch]\nCenterX=20\nRadius=30\n");
    StoreNewWagon({12, 0, 0});
    EXPECT_EQ(Slots(), SlotLine(kWagonModel, "12 0 0 90", "0 0 0", kRanch, world.timeMs - 40) + kEmptySlot);
    world.PlayerPed().pos = {200, 0, 0};
    game.RunFrames(2);
    StoreNewWagon({10, 0, 0});
    EXPECT_NE(Slots().find(std::to_string(kCamp)), std::string::npos) << "equal distance: the first listed";
}

TEST_F(GarageTest, AThirdWagonReplacesTheOlderAndNamesIt) {
    StartGame(kTwoGarages);
    StoreNewWagon({1, 0, 0}, kOtherWagonModel);
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);
    StoreNewWagon({2, 0, 0});
    const std::string second = Slots().substr(Slots().find('\n') + 1);
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);

    const size_t from = world.messages.size();
    StoreNewWagon({3, 0, 0}, kUnnamedModel);
    EXPECT_EQ(MessagesSince(from).back(), "Stored: 0x00ABCDEF, Overwritten: Wagon 2");
    EXPECT_EQ(Slots().substr(Slots().find('\n') + 1), second) << "slot 1 held the newer wagon";
    EXPECT_EQ(Slots().rfind("1 " + std::to_string(kUnnamedModel) + " 3 0 0", 0), 0u);
}

TEST_F(GarageTest, StoringAtAnotherGarageWhileBothSlotsAreTakenReplacesSlotZeroUnnamed) {
    StartGame(kTwoGarages);
    StoreNewWagon({100, 1, 0}, kOtherWagonModel);
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);
    StoreNewWagon({100, 2, 0});
    const std::string ranchSecond = Slots().substr(Slots().find('\n') + 1);
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);

    const size_t from = world.messages.size();
    StoreNewWagon({0, 1, 0}, kUnnamedModel);
    EXPECT_EQ(MessagesSince(from).back(), "Stored: 0x00ABCDEF");
    EXPECT_EQ(Slots().rfind(SlotLine(kUnnamedModel, "0 1 0 90", "0 0 0", kCamp, world.timeMs - 40), 0), 0u);
    EXPECT_EQ(Slots().substr(Slots().find('\n') + 1), ranchSecond);
}

// One wagon in the world is one stored wagon: getting off it again stores
// its place anew in the slot it already has, and driving it out empties that.
TEST_F(GarageTest, GettingOffTheSameWagonTwiceKeepsItInOneSlot) {
    StartGame(kTwoGarages);
    const sim::Handle v = StoreNewWagon({1, 0, 0});
    world.SeatPlayer(v);
    game.RunFrames(2);
    DriveTo(v, {2, 0, 0});
    const int32_t offAt = world.timeMs;
    GetOff();
    EXPECT_EQ(Shown("Stored: Cart 1").size(), 2u);
    EXPECT_EQ(Slots(), SlotLine(kWagonModel, "2 0 0 90", "0 0 0", kCamp, offAt) + kEmptySlot);

    DriveOff(v);
    EXPECT_EQ(Shown("Removed from Garage: Cart 1").size(), 1u);
    EXPECT_EQ(Slots(), std::string(kEmptySlot) + kEmptySlot);
}

// Two wagons of one model in one garage: the one driven out frees the slot
// that remembers it, however it was painted since. A slot whose wagon is no
// longer in the world goes to a departing wagon of its model by its look
// first, and only when no look matches by the nearest stored place.
TEST_F(GarageTest, ADepartingWagonFreesItsOwnSlotElseOneWhoseWagonIsGone) {
    StartGame(kTwoGarages);
    const sim::Handle west = TakeWagon();
    world.Find(west)->tint = 1;
    DriveTo(west, {-8, 0, 0});
    GetOff();
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);
    const sim::Handle east = StoreNewWagon({8, 0, 0});
    const std::string eastSlot = Slots().substr(Slots().find('\n') + 1);

    // Both re-painted alike; the west wagon leaves past the east wagon's place.
    world.Find(west)->tint = 3;
    world.Find(east)->tint = 3;
    world.SeatPlayer(west);
    game.RunFrames(2);
    DriveTo(west, {7, 1, 0});
    DriveTo(west, {50, 0, 0});
    EXPECT_EQ(Slots(), kEmptySlot + eastSlot);

    // Stored again, then the game takes both wagons away.
    DriveTo(west, {-8, 0, 0});
    GetOff();
    const std::string westAgain = Slots().substr(0, Slots().find('\n') + 1);
    ASSERT_NE(westAgain, kEmptySlot);
    world.Remove(west);
    world.Remove(east);
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);

    // A wagon with the east wagon's look, leaving past the west wagon's place.
    const sim::Handle lookAlike = TakeWagon();
    DriveTo(lookAlike, {-7, 1, 0});
    DriveTo(lookAlike, {50, 0, 0});
    EXPECT_EQ(Slots(), westAgain + kEmptySlot);

    // A wagon of neither look, leaving past the place of a second east wagon.
    world.UnseatPlayer();
    const sim::Handle eastAgain = StoreNewWagon({8, 0, 0});
    const std::string both = Slots();
    world.Remove(eastAgain);
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);
    const sim::Handle other = TakeWagon();
    world.Find(other)->tint = 9;
    DriveTo(other, {7, 1, 0});
    DriveTo(other, {50, 0, 0});
    EXPECT_EQ(Shown("Removed from Garage: Cart 1").size(), 3u);
    EXPECT_EQ(Slots(), westAgain + kEmptySlot) << both;
}

// A stored wagon stays stored while it stands in its garage: another wagon of
// its model driven through the area frees nothing, whatever its look, and the
// owned wagon, kept by VEK.dat, never frees a slot.
TEST_F(GarageTest, AnotherWagonOfTheStoredModelDrivenThroughFreesNothing) {
    const struct {
        const char* name;
        bool owned;
        bool repainted;
    } cases[] = {
        {"the owned wagon, re-painted", true, true},
        {"the owned wagon, looking the same", true, false},
        {"a wagon of no one's, looking the same", false, false},
        {"a wagon of no one's, re-painted", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(game.Path("VEK.dat"));
        std::filesystem::remove(game.Path("VEK_Garages.dat"));
        game.Restart();
        game.WriteFile("VEK.ini", kTwoGarages);
        world.PlayerPed().pos = {50, 50, 0};
        game.RunStartup();
        StoreNewWagon({-3, 0, 0});
        const std::string stored = Slots();
        world.PlayerPed().pos = {50, 50, 0};
        game.RunFrames(2);
        sim::Handle through = 0;
        if (c.owned) {
            ClaimWagonAt({50, 40, 0});
            through = wagon;
        } else {
            through = TakeWagon();
        }
        if (c.repainted) world.Find(through)->tint = 7;
        const size_t from = world.messages.size();
        DriveTo(through, {3, 0, 0});
        DriveTo(through, {50, 0, 0});
        EXPECT_EQ(MessagesSince(from).back(), "Drive Safe!");
        EXPECT_EQ(Slots(), stored);

        game.Restart();
        game.WriteFile("VEK.ini", kTwoGarages);
        world.PlayerPed().pos = {50, 50, 0};
        game.RunStartup();
        game.RunFrames(20);
        size_t atItsPlace = 0;
        for (const sim::Ent* v : Vehicles()) atItsPlace += v->pos.x == -3.0f ? 1 : 0;
        EXPECT_EQ(atItsPlace, 1u) << "the stored wagon comes back";
    }
}

TEST_F(GarageTest, LeavingOnFootOrInAWagonThatWasNotStored) {
    StartGame(kTwoGarages);
    world.PlayerPed().pos = {0, 1, 0};
    game.RunFrames(2);
    size_t from = world.messages.size();
    world.PlayerPed().pos = {0, 20, 0};
    game.RunFrames(2);
    EXPECT_EQ(MessagesSince(from), (std::vector<std::string>{"Leaving Garage Area", "Leaving Garage Area"}));

    const sim::Handle v = TakeWagon();
    DriveTo(v, {1, 1, 0});
    from = world.messages.size();
    DriveTo(v, {1, 20, 0});
    EXPECT_EQ(MessagesSince(from), (std::vector<std::string>{"Drive Safe!", "Drive Safe!"}));

    // Walking out after getting off beside a stored wagon leaves it stored.
    DriveTo(v, {1, 1, 0});
    GetOff();
    from = world.messages.size();
    world.PlayerPed().pos = {0, 20, 0};
    game.RunFrames(2);
    EXPECT_EQ(MessagesSince(from), (std::vector<std::string>{"Leaving Garage Area", "Leaving Garage Area"}));
    EXPECT_EQ(Slots().rfind("1 ", 0), 0u);
}

// What is not driving, and what is not stored.
TEST_F(GarageTest, OnlyAWagonTheDriverGetsOffIsStored) {
    StartGame(kTwoGarages);
    world.Model(kOtherWagonModel).classB = true;  // not a drawn vehicle

    const sim::Handle passengerRide = AddWagon(kWagonModel, {1, 0, 0});
    world.SeatPlayer(passengerRide, 0);
    game.RunFrames(2);
    GetOff();

    const sim::Handle notAWagon = TakeWagon(kOtherWagonModel);
    DriveTo(notAWagon, {1, 0, 0});
    GetOff();
    world.SeatPlayer(notAWagon);
    game.RunFrames(2);
    const size_t from = world.messages.size();
    DriveTo(notAWagon, {50, 0, 0});
    EXPECT_EQ(MessagesSince(from), (std::vector<std::string>{"Drive Safe!", "Drive Safe!"}));

    const sim::Handle gone = TakeWagon();
    DriveTo(gone, {1, 0, 0});
    world.UnseatPlayer();
    world.Remove(gone);  // the game deletes it as the player gets off
    game.RunFrames(2);

    EXPECT_TRUE(Shown("Stored: Cart 1").empty());
    EXPECT_FALSE(game.FileExists("VEK_Garages.dat"));
}

// While getting off, the game still reports the wagon as in use but the
// player no longer sits in it: that already counts as having got off.
TEST_F(GarageTest, GettingOffCountsOnceThePlayerNoLongerSitsIn) {
    StartGame(kTwoGarages);
    const sim::Handle v = TakeWagon();
    DriveTo(v, {1, 0, 0});
    world.playerUsing = v;
    world.inVehicleAltTest = true;  // the game still counts the player as in a vehicle
    world.UnseatPlayer();
    game.RunFrames(1);
    EXPECT_EQ(Shown("Stored: Cart 1").size(), 1u);
    world.playerUsing = 0;
    world.inVehicleAltTest = false;
}

TEST_F(GarageTest, StoredWagonsAreCreatedAgainAtTheNextStart) {
    StartGame(kTwoGarages);
    const sim::Handle first = TakeWagon();
    sim::Ent& e = *world.Find(first);
    e.tint = 5;
    e.livery = 1;
    e.extrasExist = (1u << 1) | (1u << 4);
    e.extrasOn = 1u << 4;
    DriveTo(first, {3, 0, 0});
    GetOff();
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);
    StoreNewWagon({100, 2, 0}, kUnnamedModel);
    const std::string stored = Slots();

    game.Restart();
    game.WriteFile("VEK.ini", kTwoGarages);
    world.groundZ = -1.0f;
    world.Model(kWagonModel).extrasExist = (1u << 1) | (1u << 4);
    world.Model(kWagonModel).extrasOn = 1u << 1;
    world.Model(kUnnamedModel).loadFrames = 30;
    world.PlayerPed().pos = {50, 50, 0};
    game.RunStartup();
    game.RunFrames(60);

    const auto created = world.Calls("CreateVehicle");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1]->frame - created[0]->frame, 12 + 30) << "12 frames after each, then the model's loading";
    ASSERT_EQ(Vehicles().size(), 2u);
    const sim::Ent& camp = *Vehicles()[0];
    EXPECT_EQ(camp.model, kWagonModel);
    EXPECT_EQ(camp.pos.x, 3.0f);
    EXPECT_EQ(camp.pos.z, -1.0f) << "on the ground";
    EXPECT_EQ(camp.heading, 90.0f);
    EXPECT_EQ(camp.tint, 5);
    EXPECT_EQ(camp.livery, 1);
    EXPECT_EQ(camp.extrasOn, 1u << 4);
    EXPECT_EQ(Vehicles()[1]->model, kUnnamedModel);
    EXPECT_EQ(Slots(), stored) << "re-creating changes no slot";

    const sim::Handle again = camp.handle;
    world.SeatPlayer(again);
    game.RunFrames(2);
    DriveTo(again, {3, 1, 0});
    DriveTo(again, {50, 0, 0});
    EXPECT_EQ(Shown("Removed from Garage: Cart 1").size(), 1u);
    EXPECT_EQ(Slots(), kEmptySlot + stored.substr(stored.find('\n') + 1));
}

// The game may remove a stored wagon while the player is away; it stays
// stored and comes back at the next start.
TEST_F(GarageTest, AStoredWagonTheGameRemovesComesBackAtTheNextStart) {
    StartGame(kTwoGarages);
    const sim::Handle v = StoreNewWagon({2, 0, 0});
    const std::string stored = Slots();
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);
    world.Remove(v);
    world.PlayerPed().pos = {0, 3, 0};
    game.RunFrames(2);
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);
    EXPECT_EQ(Slots(), stored);

    game.Restart();
    world.PlayerPed().pos = {50, 50, 0};
    game.RunStartup();
    game.RunFrames(20);
    ASSERT_EQ(Vehicles().size(), 1u);
    EXPECT_EQ(Vehicles()[0]->pos.x, 2.0f);
}

// A garage file the game cannot fully use at start-up: what can be created
// is, a slot without its model, place or heading counts as empty, and the
// file stays as it is.
TEST_F(GarageTest, ADamagedOrUnusableGarageFileLosesNothing) {
    const std::string slot = SlotLine(kWagonModel, "3 0 0 0", "-1 -1 0", kCamp, 5000);
    const struct {
        const char* name;
        std::string file;
        size_t created;
        void (*setUp)(sim::World&);
    } cases[] = {
        {"a word for the flag", "true " + slot, 0, nullptr},
        {"a flag of 2", "2 " + slot.substr(2), 0, nullptr},
        {"only the first slot", slot, 1, nullptr},
        {"a slot cut off inside its place counts as empty", "1 " + std::to_string(kWagonModel) + " 3 0", 0, nullptr},
        {"a slot cut off before its heading counts as empty", "1 " + std::to_string(kWagonModel) + " 3 0 0", 0,
         nullptr},
        {"a slot cut off before its time is kept", slot.substr(0, slot.rfind(' ')), 1, nullptr},
        {"a second slot cut off inside its place counts as empty", slot + "1 " + std::to_string(kWagonModel) + " 3", 1,
         nullptr},
        {"an empty slot with a model", "0" + slot.substr(1) + slot, 1, nullptr},
        {"a model the game does not know", slot + slot, 0, [](sim::World& w) { w.Model(kWagonModel).known = false; }},
        {"a model that fails to create", slot, 0, [](sim::World& w) { w.Model(kWagonModel).createFails = true; }},
        {"a model still loading after 120 frames", slot, 0,
         [](sim::World& w) { w.Model(kWagonModel).loadFrames = 121; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.Restart();
        game.WriteFile("VEK.ini", kTwoGarages);
        game.WriteFile("VEK_Garages.dat", c.file);
        if (c.setUp) c.setUp(world);
        world.PlayerPed().pos = {50, 50, 0};
        game.RunStartup();
        game.RunFrames(300);
        EXPECT_EQ(Vehicles().size(), c.created);
        EXPECT_EQ(Slots(), c.file) << "nothing is written until a store or a removal";
    }
}

TEST_F(GarageTest, SwitchedOffGaragesDoNothing) {
    StartGame(std::string("[Garages]\nEnabled=false\n") + kTwoGarages);
    StoreNewWagon({1, 0, 0});
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);
    EXPECT_TRUE(world.messages.empty());
    EXPECT_FALSE(game.FileExists("VEK_Garages.dat"));
}

TEST_F(GarageTest, WithoutVekIniTheCampGaragesWork) {
    StartGame();
    const sim::Handle v = TakeWagon(kWagonModel, {700, -1200, 45});
    DriveTo(v, {718.813f, -1220.017f + 17.0f, 45.075f});  // Clemens Point, radius 18
    GetOff();
    EXPECT_EQ(Shown("Stored: Cart 1").size(), 1u);
    EXPECT_NE(Slots().find(std::to_string(sim::Joaat("Garage.ClemensPoint"))), std::string::npos);
}

// A store that cannot be written (the file replaced by a folder) stays
// unsaved: one message, a new try every five seconds, and once the file can
// be written the wagon is in it and comes back at the next start.
TEST_F(GarageTest, AStoreThatCannotBeSavedIsSavedOnceTheFileCanBeWritten) {
    StartGame(kTwoGarages);
    const std::string path = game.Path("VEK_Garages.dat");
    std::filesystem::create_directory(path);
    const int32_t offAt = world.timeMs + 4 * world.frameMs;  // after taking it and driving in
    StoreNewWagon({3, 0, 0});
    EXPECT_EQ(Shown("Stored: Cart 1").size(), 1u);
    game.RunMs(12000);
    EXPECT_EQ(Shown("VEK_Garages.dat could not be saved").size(), 1u) << "once, though every try failed";

    std::filesystem::remove(path);
    game.RunMs(100);
    EXPECT_FALSE(game.FileExists("VEK_Garages.dat")) << "no try in every frame";
    game.RunMs(5000);
    EXPECT_EQ(Slots(), SlotLine(kWagonModel, "3 0 0 90", "0 0 0", kCamp, offAt) + kEmptySlot);
    EXPECT_EQ(Shown("VEK_Garages.dat could not be saved").size(), 1u);

    game.Restart();
    game.WriteFile("VEK.ini", kTwoGarages);
    world.PlayerPed().pos = {50, 50, 0};
    game.RunStartup();
    game.RunFrames(20);
    ASSERT_EQ(Vehicles().size(), 1u);
    EXPECT_EQ(Vehicles()[0]->pos.x, 3.0f);
}

// A slot cut off after its heading is a stored wagon like any other: in its
// garage it is counted, created once at every start and freed by driving it
// out; cut off before its garage, it is created once where it stood and let
// go. Cut off before its heading, it counts as empty. No ghost either way,
// and the log says what was read.
TEST_F(GarageTest, ACutOffSlotIsAStoredWagonOnceItsPlaceIsRead) {
    const std::string model = std::to_string(kWagonModel);
    const std::string beforeItsTime = "1 " + model + " 3 0 0 90 -1 -1 0 " + std::to_string(kCamp);
    const auto start = [&](const std::string& file) {
        game.Restart();
        game.WriteFile("VEK.ini", std::string("[Debug]\nLog=true\n") + kTwoGarages);
        if (!file.empty()) game.WriteFile("VEK_Garages.dat", file);
        world.PlayerPed().pos = {50, 50, 0};
        game.RunStartup();
        game.RunFrames(20);
    };

    start(beforeItsTime);
    ASSERT_EQ(Vehicles().size(), 1u);
    EXPECT_EQ(Vehicles()[0]->pos.x, 3.0f);
    EXPECT_EQ(Slots(), beforeItsTime) << "nothing is written until a store or a removal";
    EXPECT_NE(game.ReadFile("VEK.log").find("VEK_Garages.dat: stored wagon 1 read in part (9 of its 10 fields), "
                                            "the rest take their empty values"),
              std::string::npos)
        << game.ReadFile("VEK.log");
    world.PlayerPed().pos = {0, 5, 0};
    game.RunFrames(1);
    EXPECT_EQ(world.messages.back().text, "Garage: Cart 1");

    start("");
    ASSERT_EQ(Vehicles().size(), 1u) << "created again at the next start, once";
    const sim::Handle again = Vehicles()[0]->handle;
    DriveOff(again);
    EXPECT_EQ(Shown("Removed from Garage: Cart 1").size(), 1u);
    EXPECT_EQ(Slots(), std::string(kEmptySlot) + kEmptySlot);
    start("");
    EXPECT_TRUE(Vehicles().empty());

    start("1 " + model + " 40 5 0 90 3");
    ASSERT_EQ(Vehicles().size(), 1u);
    EXPECT_EQ(Vehicles()[0]->pos.x, 40.0f);
    EXPECT_EQ(Vehicles()[0]->tint, 3);
    EXPECT_EQ(Slots(), std::string(kEmptySlot) + kEmptySlot) << "its garage is not known: let go";
    start("");
    EXPECT_TRUE(Vehicles().empty());

    start("1 " + model + " 3 0 0");
    EXPECT_TRUE(Vehicles().empty());
    EXPECT_NE(game.ReadFile("VEK.log").find("VEK_Garages.dat: stored wagon 1 has no model, place and heading that "
                                            "can be read, its slot counts as empty"),
              std::string::npos)
        << game.ReadFile("VEK.log");
}

// A stored wagon whose garage is no longer in VEK.ini is created once where
// it stood and its slot freed: it is not lost, and it does not come back at
// every start.
TEST_F(GarageTest, AWagonOfAGarageNoLongerListedIsCreatedOnceAndLetGo) {
    const uint32_t gone = sim::Joaat("Garage.Gone");
    const std::string ranch = SlotLine(kOtherWagonModel, "100 2 0 0", "-1 -1 0", kRanch, 300);
    game.WriteFile("VEK_Garages.dat", SlotLine(kWagonModel, "40 5 0 90", "3 -1 0", gone, 200) + ranch);
    StartGame(kTwoGarages);
    game.RunFrames(20);
    ASSERT_EQ(Vehicles().size(), 2u);
    EXPECT_EQ(Vehicles()[0]->pos.x, 40.0f);
    EXPECT_EQ(Vehicles()[0]->tint, 3);
    EXPECT_EQ(Slots(), kEmptySlot + ranch) << "the listed garage keeps its wagon";

    game.Restart();
    game.WriteFile("VEK.ini", kTwoGarages);
    game.RunStartup();
    game.RunFrames(20);
    ASSERT_EQ(Vehicles().size(), 1u);
    EXPECT_EQ(Vehicles()[0]->model, kOtherWagonModel);

    // One that cannot be created stays stored until it can.
    game.WriteFile("VEK_Garages.dat", SlotLine(kWagonModel, "40 5 0 90", "3 -1 0", gone, 200) + kEmptySlot);
    game.Restart();
    game.WriteFile("VEK.ini", kTwoGarages);
    world.Model(kWagonModel).createFails = true;
    game.RunStartup();
    game.RunFrames(20);
    EXPECT_EQ(Slots(), SlotLine(kWagonModel, "40 5 0 90", "3 -1 0", gone, 200) + kEmptySlot);
}

// The owned wagon is kept by VEK.dat, wherever it is left: a garage never
// holds it as well, so one wagon in the world is one wagon at the next start.
TEST_F(GarageTest, TheOwnedWagonIsNeverAlsoAGarageWagon) {
    StartGame(kTwoGarages);

    // Driven in and left there: not stored.
    ClaimWagonAt({50, 50, 0});
    DriveTo(wagon, {2, 0, 0});
    world.UnseatPlayer();
    game.RunMs(1000);
    EXPECT_TRUE(Shown("Stored: Cart 1").empty());
    EXPECT_FALSE(game.FileExists("VEK_Garages.dat"));

    // A stored wagon claimed: it leaves its slot at once.
    world.PlayerPed().pos = {50, 50, 0};
    game.RunFrames(2);
    HoldFor("INPUT_CONTEXT_B", 1300);  // in no wagon: nothing to give up here
    world.SeatPlayer(wagon);
    game.RunFrames(2);
    HoldFor("INPUT_CONTEXT_B", 1300);
    ASSERT_EQ(Shown("Wagon Disowned").size(), 1u);
    const sim::Handle stored = StoreNewWagon({100, 3, 0});
    EXPECT_EQ(Shown("Stored: Cart 1").size(), 1u);
    world.SeatPlayer(stored);
    game.RunFrames(2);
    HoldFor("INPUT_CONTEXT_X", 1300);
    ASSERT_EQ(Shown("Wagon Claimed").size(), 2u);
    EXPECT_EQ(Slots(), std::string(kEmptySlot) + kEmptySlot);
    world.UnseatPlayer();
    game.RunMs(1000);

    game.Restart();
    game.WriteFile("VEK.ini", kTwoGarages);
    world.PlayerPed().pos = {50, 50, 0};
    game.RunStartup();
    game.RunFrames(20);
    ASSERT_EQ(Vehicles().size(), 1u) << "only the owned wagon";
    EXPECT_EQ(Vehicles()[0]->pos.x, 100.0f);
}

// Files written before the owned wagon was kept out of the garages may hold
// it too, in a slot at the place VEK.dat gives it: it is created once, as the
// owned wagon, and that slot is freed. Any other stored wagon stays stored,
// also one of the same model and look in the garage where the owned wagon
// stands, which may be a second wagon of the player's.
TEST_F(GarageTest, AnOwnedWagonAlsoInSlotsFromAnOlderFileIsCreatedOnce) {
    const auto owned = [](const char* place) {
        return "5 1 " + std::to_string(kWagonModel) + " " + place + " 90 -1 -1 0 -1 -1 0 0 0 0";
    };
    const std::string atItsPlace = SlotLine(kWagonModel, "3 0 0 90", "-1 -1 0", kCamp, 200);
    const std::string inItsGarage = SlotLine(kWagonModel, "6 0 0 90", "-1 -1 0", kCamp, 300);
    const std::string otherLook = SlotLine(kWagonModel, "6 0 0 90", "2 -1 0", kCamp, 300);
    const std::string otherGarage = SlotLine(kWagonModel, "100 2 0 90", "-1 -1 0", kRanch, 300);
    const std::string otherModel = SlotLine(kOtherWagonModel, "6 0 0 90", "-1 -1 0", kCamp, 300);
    const std::string empty = kEmptySlot;
    const struct {
        const char* name;
        std::string vekDat;
        std::string slots;
        std::string after;
        size_t created;
    } cases[] = {
        {"at its place, with a wagon of its look in its garage", owned("3 0 0"), atItsPlace + inItsGarage,
         empty + inItsGarage, 2},
        {"in its garage, moved since", owned("4 0 0"), empty + inItsGarage, empty + inItsGarage, 2},
        {"at its place, with a wagon of another look", owned("3 0 0"), atItsPlace + otherLook, empty + otherLook, 2},
        {"at its place, with a wagon of another garage", owned("3 0 0"), atItsPlace + otherGarage,
         empty + otherGarage, 2},
        {"at its place, with a wagon of another model", owned("3 0 0"), atItsPlace + otherModel, empty + otherModel,
         2},
        {"standing in no garage", owned("50 50 0"), empty + inItsGarage, empty + inItsGarage, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int start = 0; start < 2; ++start) {
            game.Restart();
            game.WriteFile("VEK.ini", kTwoGarages);
            if (start == 0) {
                game.WriteFile("VEK.dat", c.vekDat);
                game.WriteFile("VEK_Garages.dat", c.slots);
            }
            world.PlayerPed().pos = {50, 50, 0};
            game.RunStartup();
            game.RunFrames(20);
            EXPECT_EQ(Vehicles().size(), c.created) << "start " << start + 1;
            EXPECT_EQ(Slots(), c.after) << "start " << start + 1;
        }
    }
}

}  // namespace
