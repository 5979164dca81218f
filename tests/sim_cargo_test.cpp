// Cargo and the loading ramp through the whole plug-in: items carried onto
// the wagon and off it, the RS double taps beside and away from the wagon,
// items kept on the wagon or noticed gone, and the ramp laid and taken away.
#include <cmath>
#include <string>
#include <vector>

#include "tests/sim_fixture.h"

namespace vektest {
namespace {

const uint32_t kItemModel = sim::Joaat("a_c_deer_01");
const uint32_t kWomanModel = sim::Joaat("a_f_m_valtownfolk_01");
constexpr uint32_t kRampModel = 1682723589;
// Cart 1 (the fixture's wagon) keeps items at this offset; the nearest-item
// stow uses the default offset on every model.
constexpr sim::Vec3 kCartCargoOffset = {0.0f, -0.15f, 0.2f};
constexpr sim::Vec3 kDefaultCargoOffset = {-0.053f, -0.228f, 0.596f};

bool Near(sim::Vec3 a, sim::Vec3 b, float tolerance = 1e-3f) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance && std::fabs(a.z - b.z) < tolerance;
}

class CargoTest : public WagonGame {
protected:
    // The wagon stands at the origin facing north; the player is beside it on foot.
    void SetUp() override {
        StartGame();
        ClaimWagonAt({0, 0, 0});
        StepOut();
        world.Walk({2, 0, 0});
        game.RunFrames(2);
    }

    // A deer carcass, or a ped of another meta type (1: a woman).
    sim::Handle AddItem(sim::Vec3 pos, int32_t metaType = 3) {
        const sim::Handle item = world.AddPed(metaType == 3 ? kItemModel : kWomanModel, pos);
        world.Find(item)->metaType = metaType;
        return item;
    }

    void DoubleTapRS() {
        Tap("INPUT_FRONTEND_RS");
        Tap("INPUT_FRONTEND_RS");
        game.RunFrames(2);
    }

    // Picks the item up where it lies, brings it to the wagon and puts it down.
    void CarryToWagon(sim::Handle item) {
        world.Walk(world.Find(item)->pos);
        world.Carry(item);
        game.RunFrames(2);
        world.Walk({2, 0, 0});
        game.RunFrames(2);
        world.LetGo();
        game.RunFrames(2);
    }

    sim::Vec3 PosOf(sim::Handle h) { return world.Find(h)->pos; }
};

TEST_F(CargoTest, AnItemPutDownBesideTheWagonIsStowedOnceAndCarriedOutIsUnloaded) {
    const sim::Handle deer = AddItem({20, 0, 0});
    world.Walk({20, 0, 0});
    world.Carry(deer);
    game.RunFrames(2);
    EXPECT_TRUE(Shown("Item Stowed").empty()) << "carried far from the wagon";

    world.Walk({3, 0, 0});
    game.RunFrames(3);
    EXPECT_TRUE(Shown("Item Stowed").empty()) << "not before it is put down";
    world.LetGo();
    game.RunFrames(3);
    ASSERT_EQ(Shown("Item Stowed").size(), 1u);

    // Stowed: it is kept on the wagon when it falls off.
    world.Find(deer)->pos = {7, 0, 0};
    game.RunFrames(1);
    EXPECT_TRUE(Near(PosOf(deer), kCartCargoOffset));

    // Picked up again and put down inside the zone: the message again, but
    // still one entry (it disappears with one notice).
    world.Carry(deer);
    game.RunFrames(2);
    world.LetGo();
    game.RunFrames(2);
    EXPECT_EQ(Shown("Item Stowed").size(), 2u);

    // Carried out of the 6 m zone: unloaded, no longer kept.
    world.Carry(deer);
    game.RunFrames(1);
    world.Walk({30, 0, 0});
    game.RunFrames(2);
    EXPECT_EQ(Shown("Item Unloaded").size(), 1u);
    world.LetGo();
    game.RunFrames(3);
    EXPECT_TRUE(Near(PosOf(deer), {30, 0, 0})) << "an unloaded item stays where it was put";
    EXPECT_TRUE(Shown("Item Sold/Donated").empty());
}

TEST_F(CargoTest, AStowedItemThatStraysBeyondSixMetresIsPutBackUnlessCarried) {
    const sim::Handle deer = AddItem({1, 1, 0});
    CarryToWagon(deer);
    ASSERT_EQ(Shown("Item Stowed").size(), 1u);

    struct Case {
        sim::Vec3 at;
        bool putBack;
    };
    const Case cases[] = {{{5.9f, 0, 0}, false}, {{6.0f, 0, 0}, false}, {{0, 0, -6.2f}, true}, {{0, 40, 0}, true}};
    for (const Case& c : cases) {
        world.Find(deer)->pos = c.at;
        game.RunFrames(1);
        EXPECT_TRUE(Near(PosOf(deer), c.putBack ? kCartCargoOffset : c.at)) << c.at.x << " " << c.at.y << " " << c.at.z;
    }

    // In the player's arms it is left alone, however far it is.
    world.Carry(deer);
    world.Find(deer)->pos = {0, 0, 20};
    game.RunFrames(2);
    EXPECT_TRUE(Near(PosOf(deer), {0, 0, 20}));
}

TEST_F(CargoTest, ItemsTheGameTakesAwayAreNoticedAndALostWagonEmptiesTheListQuietly) {
    const sim::Handle a = AddItem({1, 1, 0});
    const sim::Handle b = AddItem({1, -1, 0});
    CarryToWagon(a);
    CarryToWagon(b);
    world.Remove(a);
    game.RunFrames(2);
    EXPECT_EQ(Shown("Item Sold/Donated").size(), 1u);

    world.Remove(wagon);
    game.RunFrames(2);
    world.Remove(b);
    game.RunFrames(2);
    EXPECT_EQ(Shown("Item Sold/Donated").size(), 1u) << "the list went with the wagon";
}

// The game's tests let this stow take only a living woman (a human of meta
// type 1) that is not attached to anything.
TEST_F(CargoTest, TheDoubleTapBesideTheWagonStowsTheNearestSuitableItem) {
    // Equal distances: the later one in the game's list wins. A nearer dead
    // one, nearer ones the stow tests refuse and one beyond 5 m are skipped.
    const sim::Handle first = AddItem({0, 4, 0}, 1);
    const sim::Handle later = AddItem({0, -4, 0}, 1);
    const sim::Handle dead = AddItem({0, 2, 0}, 1);
    world.Find(dead)->dead = true;
    const sim::Handle refused = AddItem({1, 0, 0}, 2);  // a teen
    const sim::Handle deer = AddItem({-1, 0, 0});       // an animal
    const sim::Handle tied = AddItem({0, 1.5f, 0}, 1);  // attached to a post
    const sim::Handle post = world.AddObject(1, {0, 1.5f, 0});
    world.Find(tied)->attachedTo = post;
    const sim::Handle far = AddItem({5.5f, 0, 0}, 1);
    const sim::Handle horse = world.AddPed(kHorseModel, {0, 1, 0});  // a man, for the game's tests
    const sim::Vec3 horseAt = PosOf(horse);

    DoubleTapRS();
    ASSERT_EQ(Shown("Item Stowed").size(), 1u);
    EXPECT_TRUE(Near(PosOf(later), kDefaultCargoOffset));
    EXPECT_TRUE(Near(PosOf(first), {0, 4, 0}));

    // The next double tap within 400 ms stows nothing; after it, the next item.
    DoubleTapRS();
    EXPECT_EQ(Shown("Item Stowed").size(), 1u);
    game.RunMs(400);
    DoubleTapRS();
    ASSERT_EQ(Shown("Item Stowed").size(), 2u) << "an item already stowed is not taken again";
    EXPECT_TRUE(Near(PosOf(first), kDefaultCargoOffset));

    game.RunMs(400);
    DoubleTapRS();
    EXPECT_EQ(Shown("Item Stowed").size(), 2u);
    EXPECT_TRUE(Near(PosOf(dead), {0, 2, 0}));
    EXPECT_TRUE(Near(PosOf(refused), {1, 0, 0}));
    EXPECT_TRUE(Near(PosOf(deer), {-1, 0, 0}));
    EXPECT_EQ(world.Find(tied)->attachedTo, post);
    EXPECT_TRUE(Near(PosOf(far), {5.5f, 0, 0}));
    EXPECT_TRUE(Near(PosOf(horse), horseAt));
}

// The game's "linked entity" of an item is the item itself when it is a
// ped: a hogtied ped put on the wagon is hogtied again there.
TEST_F(CargoTest, TheDoubleTapWhileCarryingPutsTheItemOnTheWagonAndAHogtiedOneStaysTied) {
    const sim::Handle woman = AddItem({1, 1, 0}, 1);
    world.Find(woman)->hogtied = true;
    world.Carry(woman);
    game.RunFrames(2);

    DoubleTapRS();
    EXPECT_TRUE(Near(PosOf(woman), kCartCargoOffset)) << "the carried stow uses the model's offset";
    EXPECT_EQ(world.carried, 0u);
    ASSERT_EQ(world.CountCalls("LinkedEntityCall"), 1u);
    EXPECT_EQ(world.Calls("LinkedEntityCall")[0]->U32(0), woman);
    EXPECT_EQ(Shown("Item Stowed").size(), 1u) << "listed when the player's hands are empty";

    // Kept as hogtied: put back, she is tied again.
    world.Find(woman)->hogtied = false;
    world.Find(woman)->pos = {0, 30, 0};
    game.RunFrames(1);
    EXPECT_EQ(world.CountCalls("LinkedEntityCall"), 2u);
    EXPECT_TRUE(world.Find(woman)->hogtied);

    // A deer is not tied, nor is an object.
    const sim::Handle deer = AddItem({1, 1, 0});
    world.Carry(deer);
    game.RunFrames(2);
    game.RunMs(400);
    DoubleTapRS();
    EXPECT_TRUE(Near(PosOf(deer), kCartCargoOffset));
    EXPECT_EQ(world.CountCalls("LinkedEntityCall"), 2u);
}

TEST_F(CargoTest, TheDoubleTapAwayFromTheWagonUnloadsEverythingInFrontOfThePlayer) {
    const sim::Handle a = AddItem({1, 1, 0});
    const sim::Handle b = AddItem({1, -1, 0});
    CarryToWagon(a);
    CarryToWagon(b);

    struct Case {
        const char* where;
        bool inVehicle;
        bool mounted;
    };
    // A player in a vehicle or on a horse gets neither double tap.
    const Case refused[] = {{"seated in the wagon", true, false}, {"riding", false, true}};
    for (const Case& c : refused) {
        if (c.inVehicle) world.SeatPlayer(wagon);
        sim::Handle horse = 0;
        if (c.mounted) {
            horse = world.AddPed(kHorseModel, {20, 0, 0});
            world.PlayerPed().mount = horse;
            world.Walk({20, 0, 0});
        }
        game.RunFrames(2);
        DoubleTapRS();
        EXPECT_TRUE(Shown("All Items Unloaded").empty()) << c.where;
        world.UnseatPlayer();
        world.PlayerPed().mount = 0;
        if (horse) world.Remove(horse);
        game.RunMs(1000);
    }

    world.Walk({10, 0, 0});
    world.PlayerPed().heading = 0.0f;
    game.RunFrames(2);
    const int before = world.frame;
    DoubleTapRS();
    ASSERT_EQ(Shown("All Items Unloaded").size(), 1u);
    EXPECT_TRUE(Near(PosOf(a), {10, 3, 1}));
    EXPECT_TRUE(Near(PosOf(b), {10, 3, 1}));
    EXPECT_GE(world.frame - before, 2 + 2) << "a frame is given to each item laid down";

    // The list is empty: nothing is put back on the wagon, and a double tap
    // with nothing stowed says nothing.
    game.RunFrames(2);
    EXPECT_TRUE(Near(PosOf(a), {10, 3, 1}));
    game.RunMs(1000);
    DoubleTapRS();
    game.RunMs(1000);
    EXPECT_EQ(Shown("All Items Unloaded").size(), 1u);
}

// Items laid down quiet the whistle for a moment; a double tap with nothing
// on the wagon does nothing, so a whistle right after it still summons.
TEST_F(CargoTest, OnlyAnUnloadThatLaysItemsDownQuietsTheWhistle) {
    world.roadNodes.push_back({{4.0f, 3.0f, 0.0f}, 77.0f});
    for (const bool stowed : {true, false}) {
        SCOPED_TRACE(stowed ? "an item laid down" : "nothing stowed");
        if (stowed) CarryToWagon(AddItem({1, 1, 0}));
        world.Walk({10, 0, 0});
        game.RunFrames(2);
        const size_t summoned = Shown("Wagon Summoned").size();
        DoubleTapRS();
        ASSERT_EQ(Shown("All Items Unloaded").size(), 1u) << "told for the item laid down alone";
        PressFor("INPUT_WHISTLE", 1200);
        EXPECT_EQ(Shown("Wagon Summoned").size(), summoned + (stowed ? 0u : 1u));
        game.RunMs(4000);
    }
}

// ---- the ramp ----

class RampTest : public WagonGame {
protected:
    void SetUp() override {
        StartGame("[Customization]\nDoubleTapForRamp=true\n");
        ClaimWagonAt({100, 200, 10}, 90.0f);
    }

    void DoubleTapLS() {
        for (int i = 0; i < 2; ++i) {
            world.Hold("INPUT_FRONTEND_LS");
            game.RunFrames(1);
            world.Release("INPUT_FRONTEND_LS");
            game.RunFrames(1);
        }
        game.RunFrames(12);  // the pieces are laid one per frame
    }

    std::vector<const sim::Ent*> Pieces() const {
        std::vector<const sim::Ent*> found;
        for (const auto& [h, e] : world.ents) {
            if (e.kind == sim::Kind::Object && e.model == kRampModel) found.push_back(&e);
        }
        return found;
    }
};

TEST_F(RampTest, ADoubleTapLaysTheRampTheNextTakesItAwayAndAThirdLaysItAtTheWagonsNewPlace) {
    DoubleTapLS();
    std::vector<const sim::Ent*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 7u);
    // Facing 90 degrees, the wagon's forward (y) runs along -x.
    EXPECT_TRUE(Near(pieces[0]->pos, {100 - 13.0f, 200, 9}, 1e-3f));
    EXPECT_TRUE(Near(pieces[3]->pos, {100 - 21.75f, 200 + 4, 10 - 2.66f}, 1e-3f));
    EXPECT_FLOAT_EQ(pieces[2]->heading, 180.0f);
    EXPECT_FLOAT_EQ(pieces[2]->roll, 74.0f);
    EXPECT_FLOAT_EQ(pieces[5]->pitch, 16.0f);
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->collision, i < 2) << "piece " << i;
        EXPECT_TRUE(pieces[i]->frozen);
    }

    DoubleTapLS();
    EXPECT_TRUE(Pieces().empty());

    world.Find(wagon)->pos = {0, 0, 0};
    world.Find(wagon)->heading = 0.0f;
    game.RunMs(500);
    DoubleTapLS();
    pieces = Pieces();
    ASSERT_EQ(pieces.size(), 7u);
    EXPECT_TRUE(Near(pieces[0]->pos, {0, 13, -1}));
}

TEST_F(RampTest, ThePieceTheGameRemovesTakesTheWholeRampWithIt) {
    DoubleTapLS();
    ASSERT_EQ(Pieces().size(), 7u);
    world.Remove(Pieces()[4]->handle);
    game.RunFrames(1);
    EXPECT_TRUE(Pieces().empty());
    DoubleTapLS();
    EXPECT_EQ(Pieces().size(), 7u) << "a double tap lays a new one";
}

TEST_F(RampTest, TheRampGoesWhenThePlayerIsMoreThan100MetresFromEveryPiece) {
    DoubleTapLS();
    ASSERT_EQ(Pieces().size(), 7u);
    // Within 100 m of the last piece only: it stays, after a frame for each far piece.
    const sim::Vec3 last = Pieces()[6]->pos;
    world.Find(wagon)->pos = {last.x, last.y + 99.0f, last.z};
    game.RunFrames(20);
    EXPECT_EQ(Pieces().size(), 7u);

    world.Find(wagon)->pos = {last.x, last.y + 150.0f, last.z};
    EXPECT_TRUE(game.RunUntil([&] { return Pieces().empty(); }, 20));
}

TEST_F(RampTest, GivingTheWagonUpTakesTheRampAway) {
    DoubleTapLS();
    ASSERT_EQ(Pieces().size(), 7u);
    HoldFor("INPUT_CONTEXT_B", 1300);
    ASSERT_EQ(Shown("Wagon Disowned").size(), 1u);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(RampTest, TheRampOutlivesAWagonTheGameRemovesUntilThePlayerLeavesIt) {
    DoubleTapLS();
    ASSERT_EQ(Pieces().size(), 7u);
    world.Remove(wagon);
    game.RunFrames(5);
    EXPECT_EQ(Pieces().size(), 7u);
    world.Walk({100, 500, 10});
    EXPECT_TRUE(game.RunUntil([&] { return Pieces().empty(); }, 20));
}

TEST_F(RampTest, ARampModelThatNeverLoadsLaysNothingAndLeavesNoRampBehind) {
    world.Model(kRampModel).known = false;
    DoubleTapLS();
    game.RunFrames(260);
    EXPECT_TRUE(Pieces().empty());
    world.Model(kRampModel).known = true;
    DoubleTapLS();
    EXPECT_EQ(Pieces().size(), 7u) << "the next double tap tries again rather than removing";
}

class RampOffTest : public WagonGame {};

TEST_F(RampOffTest, WithoutDoubleTapForRampTheTapDoesNothing) {
    StartGame();
    ClaimWagonAt({0, 0, 0});
    for (int i = 0; i < 2; ++i) {
        world.Hold("INPUT_FRONTEND_LS");
        game.RunFrames(1);
        world.Release("INPUT_FRONTEND_LS");
        game.RunFrames(1);
    }
    game.RunFrames(12);
    EXPECT_EQ(world.CountCalls("CreateObject"), 0u);
}

}  // namespace
}  // namespace vektest
