// Horse hitching through the whole plug-in: the saddle horse and the
// temporary horse into the harness and out again, the controls that do it,
// what a restart brings back, and the companion claim.
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sim_fixture.h"

namespace {

using vektest::kHorseModel;
using vektest::kWagonModel;

// The two horses have different models, so a count of peds by model tells the saddle horse and its
// clone from the temporary horse and its clone. Horses a wagon brings along must have neither
// model, or PedsOf and SaddleClone would pick them up too.
const uint32_t kSaddleModel = sim::Joaat("a_c_horse_arabian_white");
const uint32_t kTempModel = sim::Joaat("a_c_horse_morgan_bay");
constexpr uint32_t kPlainHarness = 0xC81D2897;
constexpr uint32_t kSaddleA = 0x4B96E611;
constexpr uint32_t kSaddleB = 0x1AA479FA;
// Differs from the look RideTempHorseUp gives the ridden horse, so a test can tell whether a clone
// wears its model's default look or a copy of the ridden horse's.
constexpr uint32_t kTempLook = 0x5151;
constexpr sim::Vec3 kWagonAt{10.0f, 10.0f, 0.0f};

// Shared set-up and checks for the hitching tests. A test calls OwnWagon first, then presses
// controls through the base fixture and calls Settle before it looks at the world, because a hitch
// runs over many frames. Tests with several cases call NewGame before each OwnWagon. The helpers
// look entities up afresh by handle, so they still work after the plug-in or the test has removed
// one.
class HitchingTest : public vektest::WagonGame {
protected:
    // Stays 0 until OwnWagon or the test itself adds the horse. It is a plain handle, so it keeps
    // its value after the horse is removed from the world; SaddleClone relies on that to skip the
    // original.
    sim::Handle saddle = 0;

    // An owned wagon at (10, 10) facing +y, the player on foot 2 m to its
    // right and the saddle horse 3 m to its left.
    void OwnWagon(const std::string& ini = "", uint32_t model = kWagonModel) {
        // Set before Begin, so that the look is in place before the plug-in can make any horse of
        // this model.
        world.Model(kTempModel).defaultLook = kTempLook;
        Begin(ini);
        ClaimWagonAt(kWagonAt, 0.0f, model);
        // After the claim the player has to be on foot, since the same controls mean other things
        // from the seat: there a hitch takes a double tap, here a hold.
        world.UnseatPlayer();
        world.PlayerPed().pos = {12.0f, 10.0f, 0.0f};
        saddle = world.AddPed(kSaddleModel, {7.0f, 10.0f, 0.0f});
        world.saddleHorse = saddle;
        game.RunMs(1000);
    }

    // Loads the plug-in (unless a restart did) with this VEK.ini and runs its start-up.
    void Begin(const std::string& ini) {
        // Written before the start-up runs. After NewGame the plug-in is already running when this
        // file changes, so the cases that vary settings depend on the file being read in the
        // start-up and not at the restart.
        game.WriteFile("VEK.ini", ini);
        if (!game.Running()) game.Start();
        game.RunStartup();
    }

    // The next case of a table: a new game without a saved wagon.
    void NewGame() {
        // The saved record outlives a restart while the entities and messages of the simulated
        // world do not. It therefore has to be overwritten before Restart, or the next start-up
        // would bring back the wagon of the case before.
        game.WriteFile("VEK.dat", "1 0 0 0 0 0 0");
        game.Restart();
    }

    // At 20 ms a frame this is 8 s, enough for a whole hitch or unhitch, and long enough that a
    // tap before it cannot pair with a tap after it.
    void Settle() { game.RunFrames(400); }

    // 1200 ms is the shortest hold that counts as a saddle horse hitch. Nothing is checked here,
    // so the caller has to look at the slot, the message or the clone to learn whether the hitch
    // worked.
    void HitchSaddle() {
        PressFor("INPUT_CONTEXT_X", 1200);
        Settle();
    }

    // Gives 0 both for an empty slot and for a wagon that no longer exists. The slot number is not
    // checked, so callers must stay inside the draft array.
    sim::Handle Slot(int slot) { return world.Find(wagon) ? world.Find(wagon)->draft[slot] : 0; }

    // The horse in a slot, or the slot's number of the given ped (-1).
    int SlotOf(sim::Handle ped) {
        // The test for 0 matters because empty slots hold 0 as well: without it, asking for a
        // missing clone would return the first empty slot instead of -1. A wagon that is gone also
        // ends in -1.
        for (int slot = 0; slot < sim::World::kHarnessIds; ++slot) {
            if (ped != 0 && Slot(slot) == ped) return slot;
        }
        return -1;
    }

    // Finds every ped of the model, hidden ones included, in the order world.ents keeps them.
    // After a saddle hitch the list holds two horses, the hidden original and the clone in the
    // harness.
    std::vector<sim::Handle> PedsOf(uint32_t model) const {
        std::vector<sim::Handle> found;
        for (const auto& [h, e] : world.ents) {
            if (e.kind == sim::Kind::Ped && e.model == model) found.push_back(h);
        }
        return found;
    }

    // The saddle horse's clone: the ped of its model that is not the horse.
    sim::Handle SaddleClone() const {
        // Returns the first match, or 0 when there is none. Once the original has been removed,
        // whatever ped of its model is left counts as the clone.
        for (sim::Handle h : PedsOf(kSaddleModel)) {
            if (h != saddle) return h;
        }
        return 0;
    }

    // A horse the player rode to the wagon and got off, 3 m ahead of it.
    sim::Handle RideTempHorseUp(sim::Vec3 at = {10.0f, 13.5f, 0.0f}) {
        const sim::Handle horse = world.AddPed(kTempModel, at);
        // A look other than kTempLook, so a clone that copied the ridden horse would show 0x7777
        // and fail the check for 0x5151.
        world.Find(horse)->variation = 0x7777;
        world.Mount(horse);
        // Frames have to pass while the player is mounted, because the plug-in only sees the state
        // of the world in its passes. Two more after the dismount let it see the player on foot
        // again before a control is pressed.
        game.RunFrames(2);
        world.Dismount();
        game.RunFrames(2);
        return horse;
    }

    // A horse handed back to the player: nothing of the hiding left on it.
    void ExpectFree(sim::Handle h) {
        const sim::Ent* e = world.Find(h);
        // A failed ASSERT leaves only this helper, not the test that called it. The caller runs on
        // with the failure recorded, so it should not take the horse's existence as settled from
        // here.
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->visible);
        EXPECT_TRUE(e->collision);
        EXPECT_FALSE(e->frozen);
        EXPECT_FALSE(e->invincible);
        EXPECT_EQ(e->attachedTo, 0u);
        EXPECT_EQ(e->draftOf, 0u);
    }

    // A horse the plug-in made and gave up to the game: no handle of it kept.
    bool GivenUp(sim::Handle h) const {
        // All three must hold: the ped still exists, its creation record says it was handed back,
        // and it is not among the kept entities. A handle without a creation record gives false.
        const auto made = world.created.find(h);
        return world.Exists(h) && made != world.created.end() && made->second.handedBack && world.keptEntities.count(h) == 0;
    }

    // The counterpart of ExpectFree for the original horse while its clone stands in the harness.
    // It is tied to the wagon, so it travels along and is at hand for the unhitch.
    void ExpectHidden(sim::Handle h) {
        const sim::Ent* e = world.Find(h);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->visible);
        EXPECT_FALSE(e->collision);
        EXPECT_TRUE(e->frozen);
        EXPECT_TRUE(e->invincible);
        EXPECT_EQ(e->attachedTo, wagon);
    }
};

TEST_F(HitchingTest, SaddleHorseGoesIntoTheHarnessAsACloneAndComesBack) {
    OwnWagon();
    // Read before the hitch, because afterwards the slot holds the clone and the wagon no longer
    // leads to this horse.
    const sim::Handle displaced = Slot(1);
    HitchSaddle();

    // Starting at message 1 leaves out the one already shown while OwnWagon claimed the wagon.
    // Comparing the whole list also proves that the hitch shows one message and no more.
    EXPECT_EQ(MessagesSince(1), (std::vector<std::string>{"Hitching Your Horse"}));
    ExpectHidden(saddle);
    EXPECT_EQ(world.Find(saddle)->attachBone, 1) << "the \"chassis\" bone comes first";
    const sim::Handle clone = SaddleClone();
    ASSERT_NE(clone, 0u);
    EXPECT_EQ(SlotOf(clone), 1) << "the right-hand slot by default";
    EXPECT_TRUE(world.Find(clone)->visible);
    EXPECT_TRUE(world.keptEntities.count(clone));
    EXPECT_TRUE(world.Find(clone)->components.count(kPlainHarness));

    // The horse that stood in the slot, at (0.8, 3) from the wagon's centre,
    // walks free 3 m further away from the centre and 1.5 m back.
    const sim::Ent& old = *world.Find(displaced);
    EXPECT_EQ(old.draftOf, 0u);
    EXPECT_TRUE(old.wandering);
    EXPECT_TRUE(old.visible);
    // The horse is pushed along the line from the centre through its slot. The length is about
    // 3.105, so x becomes 10.8 + 0.773 = 11.573 and y becomes 13 + 2.899 - 1.5 = 14.399.
    const float length = std::sqrt(0.8f * 0.8f + 3.0f * 3.0f);
    EXPECT_NEAR(old.pos.x, 10.8f + 3.0f * 0.8f / length, 0.01f);
    EXPECT_NEAR(old.pos.y, 13.0f + 3.0f * 3.0f / length - 1.5f, 0.01f);

    game.RunFrames(20);
    ExpectHidden(saddle);  // kept hidden pass after pass

    // The clone is turned away from the wagon's heading of 0. A horse that comes back facing 33
    // can then only have taken its heading from the clone.
    world.Find(clone)->heading = 33.0f;
    // Copied by value, since the unhitch deletes the clone and a reference into it would dangle.
    const sim::Vec3 stood = world.Find(clone)->pos;
    PressFor("INPUT_CONTEXT_B", 1200);
    Settle();
    EXPECT_EQ(MessagesSince(1).back(), "Unhitching Saddle Horse");
    EXPECT_FALSE(world.Exists(clone));
    ExpectFree(saddle);
    const sim::Ent& back = *world.Find(saddle);
    EXPECT_NEAR(back.pos.x, stood.x, 0.01f);
    EXPECT_NEAR(back.pos.y, stood.y, 0.01f);
    EXPECT_EQ(back.heading, 33.0f);
    EXPECT_TRUE(back.components.count(kSaddleA) && back.components.count(kSaddleB)) << "saddle re-equipped";
    EXPECT_FALSE(back.ignoresEvents);
}

TEST_F(HitchingTest, AWagonWithoutTheNamedBonesCarriesTheHorseOnItsFirstBone) {
    // Replaces the model's bones with a single one the plug-in does not look for. The expected
    // result is bone index 0, not the 4 listed here, so the horse is still attached to something
    // and still moves with the wagon.
    world.modelBones[kWagonModel] = {{"wheel_lf", 4}};
    OwnWagon();
    HitchSaddle();
    ExpectHidden(saddle);
    EXPECT_EQ(world.Find(saddle)->attachBone, 0);
    EXPECT_EQ(SlotOf(SaddleClone()), 1);
}

// Only the saddle depends on the setting: the horse must still come back visible, solid and
// detached, which ExpectFree checks before the saddle is looked for.
TEST_F(HitchingTest, SaddleReequipCanBeSwitchedOff) {
    OwnWagon("[Hitching]\nSaddleReequipSaddleOnUnhitch=false\n");
    HitchSaddle();
    PressFor("INPUT_CONTEXT_B", 1200);
    Settle();
    ExpectFree(saddle);
    EXPECT_FALSE(world.Find(saddle)->components.count(kSaddleA));
}

TEST_F(HitchingTest, OnFootHoldWindowsChooseTheHorse) {
    struct Case {
        const char* name;
        int32_t holdMs;
        bool tempHorseNear;
        const char* shown;  // "" = nothing
    };
    // The hold times sit on both sides of each limit: 1199 ms does nothing, 1200 to 2499 ms means
    // the saddle horse, and from 2500 ms on the temporary one. The last case shows the fallback,
    // where a long hold without a temporary horse in range hitches the saddle horse.
    const Case cases[] = {
        {"too short", 1199, true, ""},
        {"saddle horse", 1200, true, "Hitching Your Horse"},
        {"still the saddle horse", 2499, true, "Hitching Your Horse"},
        {"temporary horse", 2500, true, "Hitching Temp Horse"},
        {"no temporary horse in range: the saddle horse", 2500, false, "Hitching Your Horse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        // The temporary hitch reaches 2 m when no temporary horse is meant to be near.
        OwnWagon(c.tempHorseNear ? "" : "[Hitching]\nTempHitchRadius=1.5\n");
        // The horse stands 3.5 m from the wagon's centre, beyond the 2 m reach of the last case
        // and within the default one.
        RideTempHorseUp();
        // Counted after OwnWagon and the ride, so that messages from the set-up are not taken for
        // the answer to the hold.
        const size_t before = world.messages.size();
        PressFor("INPUT_CONTEXT_X", c.holdMs);
        Settle();
        const std::vector<std::string> shown = MessagesSince(before);
        if (*c.shown == '\0') {
            EXPECT_TRUE(shown.empty());
        } else {
            // Calling back() on an empty vector is undefined, so a missing message is turned into
            // an empty string, which then fails the comparison with a readable text.
            EXPECT_EQ(shown.empty() ? "" : shown.back(), c.shown);
        }
    }
}

TEST_F(HitchingTest, PreconditionsShowTheirMessageAndChangeNothing) {
    OwnWagon();
    // The player is now 10 m from the wagon. Both hold lengths are tried, since each leads to a
    // different hitch.
    world.PlayerPed().pos = {20.0f, 10.0f, 0.0f};
    PressFor("INPUT_CONTEXT_X", 1300);
    PressFor("INPUT_CONTEXT_X", 2600);
    EXPECT_EQ(MessagesSince(1), std::vector<std::string>{}) << "the holds only count near the wagon";
    world.PlayerPed().pos = {12.0f, 10.0f, 0.0f};
    // The player is back in place but the horse is 20 m from the wagon, so the hold is taken up
    // and answered with a request instead of a hitch.
    world.Find(saddle)->pos = {10.0f, 30.0f, 0.0f};
    PressFor("INPUT_CONTEXT_X", 1300);
    world.Mount(saddle);
    world.Dismount();
    world.Find(saddle)->pos = {10.0f, 5.0f, 0.0f};
    PressFor("INPUT_CONTEXT_X", 2600);
    Settle();
    // The list covers both refused holds in order. The second asks for the temporary horse: with
    // neither horse in range the long hold does not fall back to the saddle horse.
    EXPECT_EQ(MessagesSince(1), (std::vector<std::string>{"Bring your saddled horse closer", "Bring your temp horse closer"}))
        << "riding the saddle horse does not make it a temporary horse";
    // A refused hitch has to stop before any clone is made. A clone created first and deleted
    // later would still show up in the call count.
    EXPECT_EQ(world.CountCalls("CreatePed"), 0u);
    EXPECT_TRUE(world.Find(saddle)->visible);

    // Hitching is off altogether.
    NewGame();
    OwnWagon("[Hitching]\nEnableHitching=false\n");
    HitchSaddle();
    EXPECT_EQ(MessagesSince(1), std::vector<std::string>{});
}

TEST_F(HitchingTest, SecondHitchDoesNothingAndShowsNothing) {
    OwnWagon();
    HitchSaddle();
    // Both counts are taken once the first hitch is finished. The repeated saddle hold must add
    // nothing to either, and the longer hold adds one message, because no temporary horse was
    // ridden here and the hitched saddle horse is no fallback.
    const size_t shown = world.messages.size();
    const size_t peds = world.CountCalls("CreatePed");
    HitchSaddle();
    PressFor("INPUT_CONTEXT_X", 2600);
    Settle();
    EXPECT_EQ(world.messages.size(), shown + 1) << "only the temporary hitch answers";
    EXPECT_EQ(world.CountCalls("CreatePed"), peds);
}

TEST_F(HitchingTest, SideSettingPicksTheSlot) {
    struct Case {
        const char* ini;
        int slot;
    };
    // The value is read without regard to case, and a word that is neither side gives the same
    // slot as no setting, the right-hand one.
    const Case cases[] = {
        {"", 1},
        {"[Hitching]\nSaddleHitchSide=left\n", 0},
        {"[Hitching]\nSaddleHitchSide=LEFT\n", 0},
        {"[Hitching]\nSaddleHitchSide=west\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        NewGame();
        OwnWagon(c.ini);
        HitchSaddle();
        EXPECT_EQ(SlotOf(SaddleClone()), c.slot);
    }
}

TEST_F(HitchingTest, HarnessLayouts) {
    struct Case {
        const char* name;
        int slots;
        std::vector<sim::Vec3> offsets;  // empty: pairs, even slots left
        std::vector<int> empty;          // slots without a horse
        int expected;                    // the clone's slot; -1: no hitch
    };
    // Even slots are on the left and odd ones on the right unless offsets say otherwise. With slot
    // 1 empty in a harness of four, the first right-hand horse stands in slot 3 and the clone
    // takes that place; with 1 and 3 empty in a harness of six it is slot 5.
    const Case cases[] = {
        {"a four-horse coach: the first right-hand horse", 4, {}, {1}, 3},
        {"six slots: the front pair too", 6, {}, {1, 3}, 5},
        // The game's harness has six places: slot 7 is never asked about, so
        // no right-hand horse is found and slot 1 stands for the right.
        {"eight slots the game gives", 8, {}, {1, 3, 5}, 1},
        {"a count the game cannot mean: two slots", 12, {}, {}, 1},
        {"one slot on the left: taken although the side is right", 1, {}, {}, 0},
        // Only slot 0 holds a horse, so slot 1 is taken for the right; it is
        // on the left, so the clone moves once, into slot 0.
        {"the one side move", 2, {{-0.8f, 3.0f, 0.0f}, {-0.8f, 5.5f, 0.0f}}, {1}, 0},
        {"no harness at all", 0, {}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        const uint32_t model = sim::Joaat("coach_test");
        world.Model(model).draftSlots = c.slots;
        world.Model(model).slotOffsets = c.offsets;
        OwnWagon("", model);
        sim::Ent& v = *world.Find(wagon);
        // Fills whatever slots the claimed wagon came without horses in, so that each case starts
        // from a full harness. The bound is the simulator's own slot count and not c.slots, which
        // may be a number the harness cannot have.
        for (int slot = 0; slot < world.SlotCount(model); ++slot) {
            if (!v.draft[slot]) world.PutInDraftSlot(wagon, slot, world.AddPed(kHorseModel, kWagonAt));
        }
        // Has to come after the filling loop, which would otherwise put a horse straight back into
        // the slots meant to be empty.
        for (int slot : c.empty) world.Remove(v.draft[slot]);
        HitchSaddle();
        EXPECT_EQ(SlotOf(SaddleClone()), c.expected);
        // Without a harness the hitch ends with a message, and the horse has to be left as it was,
        // with no trace of hiding on it.
        if (c.expected < 0) {
            EXPECT_EQ(MessagesSince(1).back(), "No harness slot found");
            ExpectFree(saddle);
        }
    }
}

// Every pass over the harness (the snapshot on entering, the gear toggle,
// the hitch, the slots saved on leaving) reaches each slot the wagon has and
// asks the game about no other: the simulator stops on any other slot.
TEST_F(HitchingTest, HarnessPassesReachEverySlotOfTheWagonAndNoOther) {
    struct Case {
        int slots;    // the count the game gives
        int reached;  // the harnessed horses the gear reaches
    };
    // Up to six the count is taken as given. Eight reaches only the six places a harness has, and
    // twelve is treated as a pair, so two horses get the gear.
    for (const Case c : {Case{1, 1}, Case{4, 4}, Case{6, 6}, Case{8, 6}, Case{12, 2}}) {
        SCOPED_TRACE(c.slots);
        NewGame();
        const uint32_t model = sim::Joaat("coach_test");
        world.Model(model).draftSlots = c.slots;
        OwnWagon("", model);
        sim::Ent& v = *world.Find(wagon);
        for (int slot = 0; slot < world.SlotCount(model); ++slot) {
            if (!v.draft[slot]) world.PutInDraftSlot(wagon, slot, world.AddPed(kHorseModel, kWagonAt));
        }
        HitchSaddle();
        // Stops the case if the hitch failed. Otherwise the comparison at the end could pass with
        // -1 on both sides, once as the missing clone's slot and once as the saved one.
        ASSERT_GE(SlotOf(SaddleClone()), 0);
        world.SeatPlayer(wagon);
        game.RunFrames(2);
        // The gear toggle answers from the seat, which is why the player was put back in the
        // wagon. The message has to say On, or the count below would be of a harness just
        // stripped.
        PressFor("INPUT_FRONTEND_UP", 300);
        ASSERT_EQ(MessagesSince(1).back(), "On");
        int geared = 0;
        // Walks the whole draft array, so the entries a smaller harness does not use are 0 and
        // have to be skipped before the horse is looked up. The clone is one of the horses
        // counted.
        for (sim::Handle horse : world.Find(wagon)->draft) {
            if (horse != 0 && world.Find(horse)->components.count(0xF08D4D50u) != 0) ++geared;
        }
        EXPECT_EQ(geared, c.reached);
        StepOut();
        // The record is not read straight after the player steps out: the save may come some
        // passes later.
        game.RunMs(1500);
        std::istringstream saved(game.ReadFile("VEK.dat"));
        // The record is one line of numbers split by blanks. Counting from 0, field 10 is the
        // saddle horse's slot and field 11 the temporary horse's.
        std::vector<std::string> fields{std::istream_iterator<std::string>(saved), {}};
        ASSERT_GT(fields.size(), 10u);
        EXPECT_EQ(fields[10], std::to_string(SlotOf(SaddleClone()))) << "the saddle clone's slot is saved";
    }
}

TEST_F(HitchingTest, EmptyHarnessIsLearntWithAProbeHorse) {
    OwnWagon();
    // With no horse left in either slot there is nothing to show which side a slot is on, so the
    // plug-in has to find out by seating a horse of its own.
    world.Remove(Slot(0));
    world.Remove(Slot(1));
    HitchSaddle();
    const sim::Handle clone = SaddleClone();
    EXPECT_EQ(SlotOf(clone), 1);
    // The original and the clone make two. The probe would be a third, as it is made from the same
    // model.
    EXPECT_EQ(PedsOf(kSaddleModel).size(), 2u) << "the probe horse is gone";
    std::vector<int> seated;
    // Argument 2, counted from 0, is the slot. The order of the calls shows that both slots are
    // tried before the clone is seated for good.
    for (const sim::CallRecord* c : world.Calls("PutPedInDraftSlot")) seated.push_back(static_cast<int>(c->U32(2)));
    EXPECT_EQ(seated, (std::vector<int>{0, 1, 1})) << "the probe in each slot, then the clone";
}

TEST_F(HitchingTest, CloneSpawnRing) {
    OwnWagon();
    // Attempts count from 0, so nine failures make attempt 9, the tenth, the first to succeed. Its
    // place is the wagon's plus (-4.5, 2.625 - 1, 5), which is (5.5, 11.625, 5): the scale applies
    // to x and y but not to the height.
    world.pedCreateFailures = 9;
    HitchSaddle();
    const auto created = world.Calls("CreatePed");
    ASSERT_FALSE(created.empty());
    const sim::CallRecord& made = *created.back();
    // Attempt 9: base (-3, 1.75, 5) scaled by 1.5, y - 1.
    EXPECT_NEAR(made.F(1), 10.0f - 4.5f, 0.001f);
    EXPECT_NEAR(made.F(2), 10.0f + 1.625f, 0.001f);
    EXPECT_NEAR(made.F(3), 5.0f, 0.001f);
    EXPECT_EQ(SlotOf(SaddleClone()), 1);

    NewGame();
    OwnWagon();
    // Far more failures than the hitch has attempts, so it has to give up and undo the hiding of
    // the saddle horse.
    world.pedCreateFailures = 1000;
    HitchSaddle();
    EXPECT_EQ(MessagesSince(1).back(), "Clone spawn failed");
    ExpectFree(saddle);
    EXPECT_FALSE(world.Find(saddle)->ignoresEvents);
    // No hitch is left behind: the blip step leaves the horse alone.
    world.AddBlip(saddle);
    // Three frames give the blip step its chance to run. A blip still without a name was not taken
    // for that of a hitched horse.
    game.RunFrames(3);
    EXPECT_EQ(BlipOn(saddle)->name, "");
}

// A horse model that never loads: the hitch waits for it once, 10 s at most,
// then gives up, rather than waiting again for each of its 60 spawn attempts
// with the script stuck in one pass for minutes.
TEST_F(HitchingTest, AHorseModelThatNeverLoadsEndsTheHitchAfterOneWait) {
    // In frames of 20 ms. One wait of 10 s is 500 frames and the hold of 1200 ms another 60, so
    // 560 fit into the 800 allowed, while a second wait would bring it to 1060.
    constexpr int64_t kOneWaitAndTheHold = 600 + 200;
    OwnWagon();
    world.Model(kSaddleModel).loadFrames = 1 << 30;
    const auto saddleStart = world.frame;
    PressFor("INPUT_CONTEXT_X", 1200);
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("Clone spawn failed").empty(); }, 2000));
    EXPECT_LE(world.frame - saddleStart, kOneWaitAndTheHold);
    ExpectFree(saddle);

    NewGame();
    OwnWagon();
    RideTempHorseUp();
    // Set only after the horse was ridden up, so the ridden horse exists and it is the loading for
    // the clone that hangs.
    world.Model(kTempModel).loadFrames = 1 << 30;
    const size_t shown = Shown("Clone spawn failed").size();
    const auto tempStart = world.frame;
    PressFor("INPUT_CONTEXT_X", 2500);
    ASSERT_TRUE(game.RunUntil([&] { return Shown("Clone spawn failed").size() > shown; }, 2000));
    // The 100 extra frames make room for the longer hold: 2500 ms is 125 frames against the 60 of
    // the saddle hitch. One wait gives 625 of the 900 allowed, two would give 1125.
    EXPECT_LE(world.frame - tempStart, kOneWaitAndTheHold + 100);
    EXPECT_TRUE(PedsOf(kTempModel).size() == 1u) << "the ridden horse stays, no clone is made";
}

TEST_F(HitchingTest, EntitiesTheGameRemovesMidHitchLeaveNoHiddenHorse) {
    // The saddle horse vanishes: the clone comes from the saved model.
    OwnWagon();
    PressFor("INPUT_CONTEXT_X", 1200);
    // The message appears while the hitch is still under way. Stopping here lets the test take an
    // entity away in the middle, which a full Settle would not allow.
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("Hitching Your Horse").empty(); }, 50));
    world.Remove(saddle);
    Settle();
    EXPECT_EQ(PedsOf(kSaddleModel).size(), 1u);
    EXPECT_GE(SlotOf(PedsOf(kSaddleModel)[0]), 0);

    // The clone vanishes before it is seated.
    NewGame();
    OwnWagon();
    PressFor("INPUT_CONTEXT_X", 1200);
    // Stops at the first frame in which the clone can be found, before it has a place in the
    // harness.
    ASSERT_TRUE(game.RunUntil([&] { return SaddleClone() != 0; }, 100));
    world.Remove(SaddleClone());
    Settle();
    ExpectFree(saddle);
    EXPECT_EQ(MessagesSince(1).back(), "Clone spawn failed");

    // The wagon vanishes.
    NewGame();
    OwnWagon();
    PressFor("INPUT_CONTEXT_X", 1200);
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("Hitching Your Horse").empty(); }, 50));
    // By now the saddle horse may already be hidden and tied to this wagon. It has to be set free
    // although the entity it hangs on is gone, and no clone may be left over.
    world.Remove(wagon);
    Settle();
    ExpectFree(saddle);
    EXPECT_EQ(MessagesSince(1).back(), "No harness slot found");
    EXPECT_EQ(SaddleClone(), 0u);
}

TEST_F(HitchingTest, TemporaryCloneRemovedMidHitchIsNoHitch) {
    OwnWagon();
    RideTempHorseUp();
    const sim::Handle inSlot0 = Slot(0);
    // The creation count shows when the clone has been made. Looking for a ped of the model would
    // not do, since the ridden horse is one already.
    const size_t created = world.CountCalls("CreatePed");
    PressFor("INPUT_CONTEXT_X", 2500);
    ASSERT_TRUE(game.RunUntil([&] { return world.CountCalls("CreatePed") > created; }, 100));
    world.Remove(PedsOf(kTempModel).back());  // the newest: the clone
    Settle();
    EXPECT_EQ(MessagesSince(1).back(), "Clone spawn failed");
    // The horse in the slot may only be let go once there is a clone to take its place. Otherwise
    // a failed hitch would leave a gap in the harness.
    EXPECT_EQ(Slot(0), inSlot0) << "the slot keeps its horse";
    PressFor("INPUT_CONTEXT_B", 2500);
    Settle();
    EXPECT_EQ(MessagesSince(1).back(), "Clone spawn failed") << "nothing to unhitch";
}

TEST_F(HitchingTest, CloneRemovedAfterTheHitchStillGivesTheHorseBack) {
    OwnWagon();
    HitchSaddle();
    // The unhitch normally takes the position from the clone. With the clone gone the horse is put
    // 3 m to the right of the wagon's centre instead, at x = 13, and must still come out of
    // hiding.
    world.Remove(SaddleClone());
    game.RunFrames(5);
    PressFor("INPUT_CONTEXT_B", 1200);
    Settle();
    ExpectFree(saddle);
    EXPECT_NEAR(world.Find(saddle)->pos.x, 10.0f + 3.0f, 0.01f) << "beside the wagon";
}

TEST_F(HitchingTest, SeatDoubleTapsHitchAndUnhitch) {
    OwnWagon();
    world.SeatPlayer(wagon);
    game.RunFrames(2);
    // A tap takes three 20 ms frames, so the next press comes 60 ms plus the pause later.
    PressFor("INPUT_CONTEXT_X", 20);
    // The 60 ms of the tap and this pause make 260 ms between the two presses, just too long. The
    // pause of 180 ms further down makes 240 ms, which still counts, so the limit lies between the
    // two.
    game.RunMs(200);
    PressFor("INPUT_CONTEXT_X", 20);
    Settle();
    EXPECT_EQ(SlotOf(SaddleClone()), -1) << "260 ms apart";
    // A single tap, 8 s after the last one. It must neither hitch on its own nor pair with the tap
    // before.
    PressFor("INPUT_CONTEXT_X", 20);
    Settle();
    EXPECT_EQ(SlotOf(SaddleClone()), -1) << "the tap before is long gone";
    PressFor("INPUT_CONTEXT_X", 20);
    game.RunMs(180);
    PressFor("INPUT_CONTEXT_X", 20);
    Settle();
    EXPECT_EQ(SlotOf(SaddleClone()), 1) << "240 ms apart";

    PressFor("INPUT_CONTEXT_B", 20);
    game.RunMs(180);
    PressFor("INPUT_CONTEXT_B", 20);
    Settle();
    EXPECT_EQ(SaddleClone(), 0u);
    ExpectFree(saddle);

    // From the seat the horse must be within HitchRadius, without the margin.
    world.Find(saddle)->pos = {10.0f - 4.05f, 10.0f, 0.0f};
    PressFor("INPUT_CONTEXT_X", 20);
    game.RunMs(180);
    PressFor("INPUT_CONTEXT_X", 20);
    Settle();
    // The horse was 4.05 m from the wagon's centre, just out of reach, while the 3 m of the first
    // double tap was accepted. The double tap itself is understood, so the answer is a message and
    // not silence.
    EXPECT_EQ(MessagesSince(1).back(), "Bring your saddled horse closer");
}

TEST_F(HitchingTest, HitchedHorseBlip) {
    OwnWagon("[Customization]\nWagonBlipColor=5\n");
    // The blip sits on the original horse and not on the clone, so the plug-in has to restyle the
    // blip of a horse it keeps hidden.
    const sim::Handle blip = world.AddBlip(saddle);
    HitchSaddle();
    const sim::Ent* b = world.Find(blip);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "Saddle Horse (Hitched)");
    EXPECT_EQ(b->sprite, sim::Joaat("blip_overlay_saddle"));
    EXPECT_EQ(b->style, sim::Joaat("BLIP_STYLE_PLAYER_HORSE_SADDLE"));
    // The 5 at the end comes from WagonBlipColor. The whole list is compared, so a modifier added
    // again in every pass would fail here.
    EXPECT_EQ(b->modifiers, std::vector<uint32_t>{sim::Joaat("BLIP_MODIFIER_MP_COLOR_5")});
    PressFor("INPUT_CONTEXT_B", 1200);
    Settle();
    // Read through the same pointer as before: the existing blip gets its normal sprite back and
    // loses the colour, rather than being replaced by a new one.
    EXPECT_EQ(b->sprite, sim::Joaat("blip_horse_owned_active"));
    EXPECT_TRUE(b->modifiers.empty());
}

TEST_F(HitchingTest, TemporaryHorseIsClonedIntoTheLeftSlotAndHandedBack) {
    OwnWagon();
    const sim::Handle ridden = RideTempHorseUp();
    const sim::Handle displaced = Slot(0);
    PressFor("INPUT_CONTEXT_X", 2500);
    Settle();
    EXPECT_EQ(MessagesSince(1).back(), "Hitching Temp Horse");
    // The saddle horse is hidden and kept, but the ridden horse is deleted. From here on the clone
    // is the temporary horse, and it is the clone that the unhitch gives to the player.
    EXPECT_FALSE(world.Exists(ridden));
    ASSERT_EQ(PedsOf(kTempModel).size(), 1u);
    const sim::Handle clone = PedsOf(kTempModel)[0];
    EXPECT_EQ(SlotOf(clone), 0);
    EXPECT_EQ(world.Find(clone)->variation, kTempLook) << "the clone wears its model's own look";
    EXPECT_TRUE(world.Find(displaced)->wandering);
    EXPECT_TRUE(world.Find(saddle)->visible) << "the saddle horse is not involved";

    // Since the clone itself is set free, its position before the unhitch is all that is needed to
    // see that it stays where it stood.
    const sim::Vec3 stood = world.Find(clone)->pos;
    PressFor("INPUT_CONTEXT_B", 2500);
    Settle();
    EXPECT_EQ(MessagesSince(1).back(), "Unhitching Temp Horse");
    ExpectFree(clone);
    EXPECT_TRUE(GivenUp(clone));
    EXPECT_NEAR(world.Find(clone)->pos.x, stood.x, 0.01f);
    EXPECT_EQ(world.Find(clone)->variation, kTempLook);
    EXPECT_FALSE(world.Find(clone)->components.count(kSaddleA)) << "no saddle by default";

    NewGame();
    OwnWagon("[Hitching]\nTempReequipSaddleOnUnhitch=true\n");
    RideTempHorseUp();
    PressFor("INPUT_CONTEXT_X", 2500);
    Settle();
    PressFor("INPUT_CONTEXT_B", 2500);
    Settle();
    const sim::Ent& free = *world.Find(PedsOf(kTempModel)[0]);
    EXPECT_TRUE(free.components.count(kSaddleA) && free.components.count(kSaddleB));
}

TEST_F(HitchingTest, AWagonGivenUpKeepsItsTemporaryHorseAndTheNextOwnedWagonTakesANewOne) {
    OwnWagon();
    // The second claim makes wagon stand for the new vehicle, so the handle of the first one is
    // kept for the checks at the end.
    const sim::Handle first = wagon;
    RideTempHorseUp();
    PressFor("INPUT_CONTEXT_X", 2500);
    Settle();
    ASSERT_EQ(PedsOf(kTempModel).size(), 1u);
    const sim::Handle firstClone = PedsOf(kTempModel)[0];
    world.SeatPlayer(first);
    game.RunFrames(2);
    // From the seat, holding this control gives the wagon up. On foot the same control unhitches,
    // so the player has to be seated first.
    HoldFor("INPUT_CONTEXT_B", 1300);
    ASSERT_EQ(Shown("Wagon Disowned").size(), 1u);
    world.UnseatPlayer();
    EXPECT_EQ(SlotOf(firstClone), 0) << "the wagon given up keeps its horse";
    EXPECT_TRUE(GivenUp(firstClone)) << "as the game's own: the plug-in keeps no handle of it";

    ClaimWagonAt({40.0f, 10.0f, 0.0f});
    world.UnseatPlayer();
    world.PlayerPed().pos = {42.0f, 10.0f, 0.0f};
    game.RunMs(1000);
    // This horse stands 3.5 m ahead of the second wagon, 30 m away from the first, so the hitch
    // can only concern the new one.
    RideTempHorseUp({40.0f, 13.5f, 0.0f});
    PressFor("INPUT_CONTEXT_X", 2500);
    Settle();
    EXPECT_EQ(Shown("Hitching Temp Horse").size(), 2u);
    // One clone in each wagon. The second ridden horse was deleted like the first, so a count of
    // three would mean that it was left behind.
    EXPECT_EQ(PedsOf(kTempModel).size(), 2u);
    EXPECT_EQ(world.Find(first)->draft[0], firstClone);

    // Unhitching near the new wagon hands back its own horse, not the first one.
    PressFor("INPUT_CONTEXT_B", 2500);
    Settle();
    EXPECT_EQ(world.Find(first)->draft[0], firstClone);
    EXPECT_EQ(Slot(0), 0u);
}

TEST_F(HitchingTest, BothHorsesTakeTheirOwnSlots) {
    struct Case {
        const char* ini;
        bool tempFirst;
        int saddleSlot;
        int tempSlot;
    };
    // When both settings name the same side, the horse hitched first gets it and the other takes
    // the free slot. The second and fourth cases have the same settings in the opposite order, and
    // the slots swap.
    const Case cases[] = {
        {"", false, 1, 0},
        {"[Hitching]\nSaddleHitchSide=left\nTempHitchSide=left\n", false, 0, 1},
        {"[Hitching]\nSaddleHitchSide=right\nTempHitchSide=right\n", false, 1, 0},
        {"[Hitching]\nSaddleHitchSide=left\nTempHitchSide=left\n", true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ini) + (c.tempFirst ? " temporary horse first" : ""));
        NewGame();
        OwnWagon(c.ini);
        if (!c.tempFirst) HitchSaddle();
        RideTempHorseUp();
        PressFor("INPUT_CONTEXT_X", 2500);
        Settle();
        if (c.tempFirst) HitchSaddle();
        EXPECT_EQ(SlotOf(SaddleClone()), c.saddleSlot);
        ASSERT_EQ(PedsOf(kTempModel).size(), 1u);
        EXPECT_EQ(SlotOf(PedsOf(kTempModel)[0]), c.tempSlot);

        // Unhitching one leaves the other.
        PressFor("INPUT_CONTEXT_B", 1200);
        Settle();
        EXPECT_EQ(SlotOf(PedsOf(kTempModel)[0]), c.tempSlot);
    }

    // The saddle clone first, the temporary horse into its slot later: the
    // saddle clone keeps it when it is the only one.
    NewGame();
    const uint32_t model = sim::Joaat("cart_one_slot");
    // With one slot there is nowhere to move to. The temporary horse must not push out the saddle
    // clone, whose hidden original would then have no place in the harness.
    world.Model(model).draftSlots = 1;
    OwnWagon("", model);
    HitchSaddle();
    ASSERT_EQ(SlotOf(SaddleClone()), 0);
    RideTempHorseUp();
    PressFor("INPUT_CONTEXT_X", 2500);
    Settle();
    EXPECT_EQ(MessagesSince(1).back(), "No free harness slot");
    EXPECT_EQ(SlotOf(SaddleClone()), 0);
    ASSERT_EQ(PedsOf(kTempModel).size(), 1u) << "the clone stands beside the wagon: the ridden horse is gone";
    EXPECT_TRUE(world.Find(PedsOf(kTempModel)[0])->visible);
    EXPECT_FALSE(world.Find(PedsOf(kTempModel)[0])->invincible);
    EXPECT_TRUE(GivenUp(PedsOf(kTempModel)[0]));

    // A wagon without a harness: the clone stands beside it the same way.
    NewGame();
    const uint32_t bare = sim::Joaat("cart_no_harness");
    // The hitch clones and deletes the ridden horse even though no slot is found, so the clone
    // must be given to the game or the player would be left without a horse.
    world.Model(bare).draftSlots = 0;
    OwnWagon("", bare);
    RideTempHorseUp();
    PressFor("INPUT_CONTEXT_X", 2500);
    Settle();
    EXPECT_EQ(MessagesSince(1).back(), "No harness slot found");
    ASSERT_EQ(PedsOf(kTempModel).size(), 1u);
    EXPECT_TRUE(GivenUp(PedsOf(kTempModel)[0]));
}

// The record a claim at (10, 10) writes, with the given horse fields.
std::string SavedWith(const std::string& horses) {
    // The horses are four fields: the saddle horse's slot, the temporary horse's slot, its model
    // and its look, with -1 for a slot that holds no such horse. Together with the rest the record
    // has 17 fields.
    return "6 1 " + std::to_string(kWagonModel) + " 10 10 0 0 0 0 0 " + horses + " 0 0 0";
}

TEST_F(HitchingTest, HitchedSlotsAreSavedWhenThePlayerLeavesTheWagon) {
    OwnWagon();
    HitchSaddle();
    RideTempHorseUp();
    PressFor("INPUT_CONTEXT_X", 2500);
    Settle();
    world.SeatPlayer(wagon);
    game.RunFrames(3);
    StepOut();
    game.RunMs(1500);
    // Compares the whole file, so a changed field count or order, or even a newline at the end,
    // fails the test.
    EXPECT_EQ(game.ReadFile("VEK.dat"), SavedWith("1 0 " + std::to_string(kTempModel) + " " + std::to_string(kTempLook)));

    // Disowning unhitches the saddle horse and clears the record.
    world.SeatPlayer(wagon);
    game.RunFrames(2);
    HoldFor("INPUT_CONTEXT_B", 1300);
    Settle();
    ExpectFree(saddle);
    EXPECT_EQ(SaddleClone(), 0u);
    EXPECT_EQ(Shown("Wagon Disowned").size(), 1u);
}

TEST_F(HitchingTest, RestartBringsTheTemporaryHorseBackAndTheSaddleHorseDown) {
    // The look 4660 is saved for the temporary horse and is not set as its model's default, so
    // finding it on the new horse shows that it was read from the record.
    game.WriteFile("VEK.dat", SavedWith("1 0 " + std::to_string(kTempModel) + " 4660"));
    world.Model(kTempModel);
    world.draftHorseModel = kHorseModel;
    // Far from the wagon, so the horse can only end up beside it if the plug-in moves it there.
    saddle = world.AddPed(kSaddleModel, {500.0f, 500.0f, 0.0f});
    world.saddleHorse = saddle;
    // The outfit is not ready at once. A restore that dressed the horse without waiting for the
    // request would miss the saved look.
    world.outfitReadyFrames = 40;
    Begin("");
    const int32_t started = world.timeMs;
    game.RunMs(1100);
    EXPECT_TRUE(PedsOf(kTempModel).empty()) << "not before 1200 ms";
    sim::Handle made = 0;
    // The plug-in made this wagon itself during the start-up, so the test has to search for its
    // handle. It is the only vehicle in this world.
    for (const auto& [h, e] : world.ents) {
        if (e.kind == sim::Kind::Vehicle) made = h;
    }
    ASSERT_NE(made, 0u);
    wagon = made;
    const sim::Handle inSlot0 = Slot(0);
    const sim::Handle inSlot1 = Slot(1);
    // Kept before the restore deletes both draft horses. The saddle horse is expected on this
    // spot, standing free beside the temporary horse and not hitched again.
    const sim::Vec3 slot1At = world.Find(inSlot1)->pos;
    Settle();

    ASSERT_EQ(PedsOf(kTempModel).size(), 1u);
    const sim::Handle temp = PedsOf(kTempModel)[0];
    EXPECT_EQ(SlotOf(temp), 0);
    EXPECT_EQ(world.Find(temp)->variation, 4660u) << "the saved outfit, once its request is ready";
    EXPECT_TRUE(world.Find(temp)->components.count(kPlainHarness));
    EXPECT_FALSE(world.Exists(inSlot0));
    EXPECT_FALSE(world.Exists(inSlot1));
    ExpectFree(saddle);
    EXPECT_NEAR(world.Find(saddle)->pos.x, slot1At.x, 0.01f);
    EXPECT_NEAR(world.Find(saddle)->pos.y, slot1At.y, 0.01f);
    // The first creation is checked against the time the start-up ended, which proves the delay
    // more exactly than the look at 1100 ms.
    EXPECT_GE(world.Calls("CreatePed").front()->timeMs - started, 1200);

    // The temporary horse can be unhitched as usual.
    world.PlayerPed().pos = {12.0f, 10.0f, 0.0f};
    PressFor("INPUT_CONTEXT_B", 2500);
    Settle();
    ExpectFree(temp);
}

TEST_F(HitchingTest, RestoreRetriesUntilTheSaddleHorseIsThere) {
    game.WriteFile("VEK.dat", SavedWith("1 -1 0 0"));
    Begin("");
    // Four lookups find no horse before one is added, so the fifth is the first that can succeed.
    // The count of five afterwards shows that the lookups stop there.
    ASSERT_TRUE(game.RunUntil([&] { return world.CountCalls("PlayerSaddleHorse") == 4; }, 1000));
    saddle = world.AddPed(kSaddleModel, {500.0f, 500.0f, 0.0f});
    world.saddleHorse = saddle;
    game.RunMs(5000);
    EXPECT_EQ(world.CountCalls("PlayerSaddleHorse"), 5u);
    // A horse in slot 1 would have stood off the centre line. With that slot already cleared there
    // is no place to copy, so the wagon's own x of 10 is used.
    EXPECT_NEAR(world.Find(saddle)->pos.x, 10.0f, 0.01f) << "at the wagon: its slot was emptied the first time";

    // The new world has no saddle horse, while the saved record is still on disk, so this time
    // each lookup fails.
    game.Restart();
    Begin("");
    game.RunMs(20000);
    const auto tries = world.Calls("PlayerSaddleHorse");
    // The retries come to an end. With 600 ms between them, 20 s would have room for about thirty,
    // yet the log stops at ten.
    ASSERT_EQ(tries.size(), 10u);
    for (size_t i = 1; i < tries.size(); ++i) EXPECT_GE(tries[i]->timeMs - tries[i - 1]->timeMs, 600);
}

TEST_F(HitchingTest, SavedSlotsOutOfRangeAreNeverPassedToTheGame) {
    struct Case {
        int modelSlots;  // the count the game gives for the saved wagon's model
        const char* horses;
    };
    // Slots 6 and 7 of a model the game gives eight: its harness has six.
    for (const Case c : {Case{2, "9 12"}, Case{8, "7 6"}}) {
        SCOPED_TRACE(c.horses);
        NewGame();
        // Written after NewGame has restarted the plug-in. This works because the record is read
        // in the start-up that Begin runs.
        game.WriteFile("VEK.dat", SavedWith(std::string(c.horses) + " " + std::to_string(kTempModel) + " 0"));
        world.Model(kWagonModel).draftSlots = c.modelSlots;
        saddle = world.AddPed(kSaddleModel, {500.0f, 500.0f, 0.0f});
        world.saddleHorse = saddle;
        Begin("");
        game.RunMs(3000);
        // A temporary horse whose saved slot is out of range is not made at all. The saddle horse
        // is still brought from 500 m away, to the wagon's centre since no slot gives a place.
        EXPECT_TRUE(PedsOf(kTempModel).empty());
        for (const char* name : {"PutPedInDraftSlot", "ClearDraftSlot"}) EXPECT_EQ(world.CountCalls(name), 0u) << name;
        ExpectFree(saddle);
        EXPECT_NEAR(world.Find(saddle)->pos.x, 10.0f, 0.01f);
    }
}

TEST_F(HitchingTest, DeathUnhitchesAndHaltsTheWagon) {
    OwnWagon();
    HitchSaddle();
    world.PlayerPed().dead = true;
    Settle();
    ExpectFree(saddle);
    EXPECT_TRUE(world.Find(wagon)->halted);
    // Settle runs 400 frames with the player dead, so a count of one shows that the wagon is
    // halted once for a death and not in every pass.
    EXPECT_EQ(world.CountCalls("VehicleHalt"), 1u);
}

// Covers a wagon that a companion plug-in has already put into the world. These tests do not use
// OwnWagon: the wagon stands there before the start-up and becomes the player's only when it
// matches the saved record and the player sits in it.
class CompanionClaimTest : public HitchingTest {
protected:
    // The saved wagon at (100, 200, 30) with the saddle horse in slot 1 and
    // a temporary horse in slot 0; the companion moved it half a metre.
    sim::Handle companionWagon = 0;

    void Prepare(const std::string& horses, sim::Vec3 at, uint32_t model = kWagonModel) {
        // This record starts with 5 and has 16 fields, one fewer than the kind that starts with 6.
        // The plug-in has to read it, and after a claim it writes the record back in the longer
        // form.
        game.WriteFile("VEK.dat", "5 1 " + std::to_string(kWagonModel) + " 100 200 30 0 0 0 0 " + horses + " 0 0");
        game.WriteFile("TOLVTransport.dat", "wagon 99.5 200.5 30\n");
        world.Model(kTempModel).defaultLook = kTempLook;
        world.groundZ = 30.0f;
        saddle = world.AddPed(kSaddleModel, {500.0f, 500.0f, 30.0f});
        world.saddleHorse = saddle;
        companionWagon = AddWagon(model, at);
        wagon = companionWagon;
        // Comes last, because the start-up has to find both files, the wagon and the saddle horse
        // in place.
        Begin("[Compatibility]\nTOLVCompatibility=true\n");
    }
};

TEST_F(CompanionClaimTest, ClaimsTheMovedWagonAndPutsTheSaddleHorseInPlace) {
    Prepare("1 0 " + std::to_string(kTempModel) + " 0", {100.5f, 200.5f, 30.0f});
    // The start-up must not make the saved wagon itself, or there would be two of them.
    EXPECT_EQ(world.CountCalls("CreateVehicle"), 0u);
    const sim::Handle companionHorse0 = Slot(0);
    const sim::Handle companionHorse1 = Slot(1);
    // Taken before the claim, which hides the companion's horses and puts the saddle horse on this
    // spot.
    const sim::Vec3 stood = world.Find(companionHorse1)->pos;
    game.RunFrames(20);
    EXPECT_TRUE(Shown("TOLV Wagon Claimed").empty()) << "not before the player sits in it";

    world.SeatPlayer(companionWagon);
    game.RunFrames(5);
    EXPECT_EQ(Shown("TOLV Wagon Claimed").size(), 1u);
    ExpectFree(saddle);
    EXPECT_NEAR(world.Find(saddle)->pos.x, stood.x, 0.01f);
    EXPECT_NEAR(world.Find(saddle)->pos.y, stood.y, 0.01f);
    EXPECT_FALSE(world.Find(companionHorse0)->visible);
    EXPECT_FALSE(world.Find(companionHorse1)->visible);
    // With a start position of 0, rfind returns 0 only when the file begins with this text. The
    // record now starts with 6 and holds the place where the wagon was found, 100.5 and 200.5, in
    // place of 100 and 200.
    EXPECT_EQ(game.ReadFile("VEK.dat").rfind("6 1 " + std::to_string(kWagonModel) + " 100.5 200.5 30 ", 0), 0u);

    Settle();
    ASSERT_EQ(PedsOf(kTempModel).size(), 1u);
    EXPECT_EQ(SlotOf(PedsOf(kTempModel)[0]), 0) << "the temporary horse comes back in its slot";
    EXPECT_NEAR(world.Find(saddle)->pos.x, stood.x, 0.01f) << "the re-hitch leaves the saddle horse where it stands";
    EXPECT_NEAR(world.Find(saddle)->pos.y, stood.y, 0.01f);
}

TEST_F(CompanionClaimTest, TheClaimedWagonGetsItsLanternsAndBonusItemsBack) {
    // An Army Supply Wagon saved with both its bonus items and its one lantern set.
    constexpr uint32_t kArmySupplyWagon = 0x276DFE5E;
    // The last two fields are bit masks, 3 for both bonus items and 1 for the single lantern set.
    // The companion's file has no leading word this time, and the wagon is claimed all the same.
    game.WriteFile("VEK.dat", "5 1 " + std::to_string(kArmySupplyWagon) + " 100 200 30 0 -1 -1 0 -1 -1 0 0 3 1");
    game.WriteFile("TOLVTransport.dat", "100 200 30\n");
    world.groundZ = 30.0f;
    wagon = AddWagon(kArmySupplyWagon, {100.0f, 200.0f, 30.0f});
    Begin("[Compatibility]\nTOLVCompatibility=true\n");
    world.SeatPlayer(wagon);
    game.RunFrames(60);
    ASSERT_EQ(Shown("TOLV Wagon Claimed").size(), 1u);
    EXPECT_EQ(world.propSets[wagon], (std::vector<uint32_t>{sim::Joaat("pg_veh_ArmySupplyWagon_lanterns01")}));
    EXPECT_EQ(world.AttachedTo(wagon).size(), 3u) << "the three lamps of the two bonus items";

    // Leaving the wagon records what is on it: the saved masks stay.
    world.UnseatPlayer();
    game.RunMs(2200);
    std::istringstream saved(game.ReadFile("VEK.dat"));
    std::vector<std::string> fields{std::istream_iterator<std::string>(saved), {}};
    // The record was read with 16 fields and is written with 17. The masks keep their places at 14
    // and 15, as the new field is added at the end.
    ASSERT_EQ(fields.size(), 17u);
    EXPECT_EQ(fields[14], "3") << "bonus items";
    EXPECT_EQ(fields[15], "1") << "lantern sets";
}

// The wagon the companion moved is the saved one: it gets its invincibility
// back once claimed.
TEST_F(CompanionClaimTest, TheClaimedWagonIsInvincibleAgainWhenItWasSaved) {
    // The last field, 1, marks the wagon as invincible. The wagon in the world starts without it,
    // so the plug-in has to set it again.
    game.WriteFile("VEK.dat", "6 1 " + std::to_string(kWagonModel) + " 100 200 30 0 0 0 0 -1 -1 0 0 0 0 1");
    game.WriteFile("TOLVTransport.dat", "wagon 99.5 200.5 30\n");
    world.groundZ = 30.0f;
    wagon = AddWagon(kWagonModel, {100.5f, 200.5f, 30.0f});
    Begin("[Compatibility]\nTOLVCompatibility=true\n[Customization]\nWagonInvincibility=true\n");
    game.RunFrames(5);
    EXPECT_FALSE(world.Find(wagon)->invincible) << "not before it is claimed";
    world.SeatPlayer(wagon);
    game.RunFrames(5);
    ASSERT_EQ(Shown("TOLV Wagon Claimed").size(), 1u);
    EXPECT_TRUE(world.Find(wagon)->invincible);
    // The state is restored and not switched on by the player, so the message for the switch must
    // stay away.
    EXPECT_TRUE(Shown("Wagon Invincibility Enabled").empty());
    EXPECT_EQ(game.ReadFile("VEK.dat").back(), '1');
}

TEST_F(CompanionClaimTest, OnlyAMatchingWagonWithinAMetreIsClaimed) {
    struct Case {
        const char* name;
        sim::Vec3 at;
        uint32_t model;
        bool claimed;
    };
    // Each axis is measured on its own against the saved place (100, 200, 30), with 1.0 m still
    // accepted. The first wagon is about 1.73 m away in a straight line and is claimed even so.
    const Case cases[] = {
        {"1.0 m off on every axis", {101.0f, 199.0f, 31.0f}, kWagonModel, true},
        {"1.5 m off along x", {101.5f, 200.0f, 30.0f}, kWagonModel, false},
        {"another model", {100.0f, 200.0f, 30.0f}, vektest::kOtherWagonModel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain restart is enough here, because Prepare writes a new record before it runs the
        // start-up.
        game.Restart();
        Prepare("-1 -1 0 0", c.at, c.model);
        world.SeatPlayer(companionWagon);
        game.RunFrames(5);
        EXPECT_EQ(Shown("TOLV Wagon Claimed").size(), c.claimed ? 1u : 0u);
        EXPECT_EQ(world.CountCalls("ClearDraftSlot"), 0u) << "no saved horse, no slot cleared";
    }
}

TEST_F(CompanionClaimTest, NoWagonAtThePlaceTheFileNamesMeansWaiting) {
    Prepare("-1 -1 0 0", {400.0f, 200.0f, 30.0f});
    world.SeatPlayer(companionWagon);
    // The player sits in a wagon of the right model about 300 m from the saved place. Neither a
    // claim nor a new wagon may come of that, however long he sits there.
    game.RunMs(3000);
    EXPECT_TRUE(Shown("TOLV Wagon Claimed").empty());
    EXPECT_EQ(world.CountCalls("CreateVehicle"), 0u) << "the saved wagon is not made anew";

    // The companion's wagon turns up later.
    world.UnseatPlayer();
    // Added without a restart, so the claim can only succeed if the plug-in goes on looking after
    // the first wagon did not match.
    const sim::Handle late = AddWagon(kWagonModel, {100.0f, 200.0f, 30.0f});
    world.SeatPlayer(late);
    game.RunFrames(5);
    EXPECT_EQ(Shown("TOLV Wagon Claimed").size(), 1u);
}

TEST_F(CompanionClaimTest, SlotChoiceForTheSaddleHorse) {
    struct Case {
        const char* name;
        int savedSlot;
        std::vector<int> empty;  // companion slots without a horse
        int placedFrom;          // the slot whose horse gives the place; -1: none
    };
    // The saddle horse takes the place of the horse in its saved slot. When that slot is empty, or
    // is not one of the harness's two sides, there is no place to take and the horse is not moved.
    const Case cases[] = {
        {"both sides found: the saved slot", 1, {}, 1},
        {"the saved slot on the left", 0, {}, 0},
        {"an empty harness: learnt with the probe", 1, {0, 1}, -1},
        {"a saved slot that is neither", 5, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Restart();
        Prepare(std::to_string(c.savedSlot) + " -1 0 0", {100.0f, 200.0f, 30.0f});
        // Read before the slots are emptied and before the claim moves anything. It is looked up
        // only when placedFrom names a slot, and those cases leave the horse in it.
        const sim::Vec3 stood = c.placedFrom >= 0 ? world.Find(Slot(c.placedFrom))->pos : sim::Vec3{};
        for (int slot : c.empty) world.Remove(Slot(slot));
        world.SeatPlayer(companionWagon);
        Settle();
        ASSERT_EQ(Shown("TOLV Wagon Claimed").size(), 1u);
        const sim::Ent& s = *world.Find(saddle);
        if (c.placedFrom >= 0) {
            EXPECT_NEAR(s.pos.x, stood.x, 0.01f);
            EXPECT_NEAR(s.pos.y, stood.y, 0.01f);
        } else {
            EXPECT_EQ(s.pos.x, 500.0f) << "the saddle horse stays where it was";
        }
        EXPECT_EQ(PedsOf(kSaddleModel).size(), 1u) << "no probe horse left";
    }
}

}  // namespace
