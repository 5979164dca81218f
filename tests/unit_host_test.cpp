// The native call protocol and the shared control helpers, called directly
// against a simulated world.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "hitching/hitching.h"
#include "host/controls.h"
#include "host/entity.h"
#include "host/game_time.h"
#include "host/hook.h"
#include "host/natives.h"
#include "sim/host.h"
#include "sim/world.h"

namespace {

class HostHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        sim::SetCurrentWorld(&world);
        BeginPass();  // the plug-in's code runs as in a pass of its own
    }
    void TearDown() override {
        EXPECT_TRUE(world.errors.empty()) << world.errors.front();
        sim::SetCurrentWorld(nullptr);
    }
    sim::World world;
};

TEST_F(HostHelpers, NameHashIsJenkinsOneAtATimeOfTheLowerCasedText) {
    EXPECT_EQ(NameHash("coach2"), 0x68F6F8F3u);
    EXPECT_EQ(NameHash("COACH2"), 0x68F6F8F3u);
    EXPECT_EQ(NameHash("INPUT_CONTEXT_X"), sim::Joaat("input_context_x"));
}

TEST_F(HostHelpers, EachNamesHashIsAskedOnceAndRightBeyondTheKnownNames) {
    const std::string longest(47, 'A');
    const std::string tooLong(48, 'B');  // not kept
    for (const std::string& name : {std::string("INPUT_ONCE"), longest, tooLong}) {
        world.calls.clear();
        EXPECT_EQ(NameHash(name.c_str()), sim::Joaat(name)) << name;
        EXPECT_EQ(NameHash(name.c_str()), sim::Joaat(name)) << name;
        EXPECT_EQ(world.calls.size(), name == tooLong ? 2u : 1u) << name;
    }
    // More names than are kept: each hash is still the game's.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 300; ++i) {
            const std::string name = "INPUT_TEST_NAME_" + std::to_string(i);
            EXPECT_EQ(NameHash(name.c_str()), sim::Joaat(name)) << name;
        }
    }
}

TEST_F(HostHelpers, ArgumentsAreSixtyFourBitSlots) {
    const sim::Handle v = world.AddVehicle(1, {});
    SetVehicleTint(v, -1);
    SetEntityCoords(v, {1.5f, -2.25f, 1.0e6f}, false, false, true, true);
    float height = 0.0f;
    GroundZProbe({0.0f, 0.0f, 10.0f}, &height, false);

    const sim::CallRecord& tint = *world.Calls("SetVehicleTint").at(0);
    EXPECT_EQ(tint.args.at(0), v);
    EXPECT_EQ(tint.args.at(1), 0xFFFFFFFFull) << "-1 sits zero-extended in the low 32 bits";

    const sim::CallRecord& coords = *world.Calls("SetEntityCoords").at(0);
    ASSERT_EQ(coords.args.size(), 8u) << "a position is three float slots";
    EXPECT_EQ(coords.args.at(1), std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(coords.args.at(2), std::bit_cast<uint32_t>(-2.25f)) << "no sign extension into the high half";
    EXPECT_EQ(coords.args.at(3), std::bit_cast<uint32_t>(1.0e6f));
    EXPECT_EQ(coords.args.at(6), 1u);

    const sim::CallRecord& probe = *world.Calls("GroundZProbe").at(0);
    EXPECT_EQ(probe.args.at(3), reinterpret_cast<uintptr_t>(&height)) << "pointers pass their full address";
}

TEST_F(HostHelpers, FloatAndVectorResults) {
    const sim::Handle e = world.AddVehicle(7, {12.5f, -3.75f, 1.0e6f}, 271.5f);
    const Vector3 p = EntityPosition(e, true, false);
    EXPECT_EQ(p.x, 12.5f);
    EXPECT_EQ(p.y, -3.75f);
    EXPECT_EQ(p.z, 1.0e6f);
    EXPECT_EQ(EntityHeading(e), 271.5f);
    EXPECT_EQ(EntityModel(e), 7u);
    EXPECT_TRUE(EntityExists(e));
    world.Remove(e);
    EXPECT_FALSE(EntityExists(e));
    const Vector3 gone = EntityPosition(e, true, false);
    EXPECT_EQ(gone.x, 0.0f);
}

TEST_F(HostHelpers, RoadNodeOutParametersAreWrittenInTheirOwnSlots) {
    world.roadNodes.push_back({{100.0f, 200.0f, 30.0f}, 45.0f});
    NativeVector node;
    float heading = 0.0f;
    NativeBuffer unknown;
    unknown.slots[2] = 7;
    ASSERT_TRUE(NthRoadNode({90.0f, 200.0f, 30.0f}, 1, &node, &heading, &unknown, 1, 3.0f, 0.0f));
    EXPECT_EQ(node.x, 100.0f);
    EXPECT_EQ(node.y, 200.0f);
    EXPECT_EQ(node.z, 30.0f);
    EXPECT_EQ(node.padX, 0u);
    EXPECT_EQ(heading, 45.0f);
    EXPECT_EQ(unknown.slots[2], 0u) << "the untyped out-parameter may be written in full";
    EXPECT_FALSE(NthRoadNode({90.0f, 200.0f, 30.0f}, 2, &node, &heading, &unknown, 1, 3.0f, 0.0f));
}

TEST_F(HostHelpers, AWrongArgumentCountIsAProtocolFault) {
    nativeInit(0xD42BD6EB2E0F1677);  // EntityExists takes one slot
    nativePush64(1);
    nativePush64(2);
    nativeCall();
    ASSERT_EQ(world.errors.size(), 1u);
    EXPECT_NE(world.errors[0].find("EntityExists"), std::string::npos);
    world.errors.clear();
}

TEST_F(HostHelpers, AnUnknownNativeIsAProtocolError) {
    nativeInit(0x1234567890ABCDEF);
    nativePush64(5);
    const uint64_t* result = nativeCall();
    EXPECT_EQ(result[0], 0u);
    ASSERT_EQ(world.calls.size(), 1u);
    EXPECT_EQ(world.calls[0].name, "0x1234567890ABCDEF");
    ASSERT_EQ(world.errors.size(), 1u);
    EXPECT_NE(world.errors[0].find("unknown native 0x1234567890ABCDEF"), std::string::npos) << world.errors[0];
    world.errors.clear();
}

// The game's harness has six places, and a model's count is believed only
// when it is 1..8. A harness native naming any other slot is a protocol
// fault in the simulator, and does nothing.
TEST_F(HostHelpers, HarnessSlotsAreTheModelsCountUpToSixAndNoOtherSlotIsNamed) {
    struct Case {
        int count;  // what the game gives for the model
        int slots;  // the slots the plug-in asks about
    };
    const Case cases[] = {{1, 1}, {2, 2}, {4, 4}, {6, 6}, {7, 6}, {8, 6}, {0, 2}, {-1, 2}, {9, 2}, {12, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const uint32_t model = 0x5100u + static_cast<uint32_t>(c.count + 1);
        world.Model(model).draftSlots = c.count;
        EXPECT_EQ(HarnessSlotCount(model), c.slots);
        const sim::Handle v = world.AddVehicle(model, {});
        const sim::Handle horse = world.AddPed(2, {});
        for (int32_t slot : {-1, 0, c.slots - 1, c.slots, 6, 7}) {
            world.errors.clear();
            world.ReleaseFromHarness(horse);
            VehicleDraftHorse(v, slot);
            ClearDraftSlot(v, slot);
            PutPedInDraftSlot(horse, v, slot);
            const bool named = slot >= 0 && slot < c.slots;
            EXPECT_EQ(world.errors.size(), named ? 0u : 3u) << "slot " << slot;
            if (!named) {
                EXPECT_EQ(world.Find(horse)->draftOf, 0u) << "slot " << slot;
            }
        }
        world.errors.clear();
    }
}

// The game frees a blip's data only when it is cleared before it is removed:
// a blip removed without that is a protocol fault and stays.
TEST_F(HostHelpers, ABlipIsRemovedOnlyOnceItIsCleared) {
    const sim::Handle wagon = world.AddVehicle(1, {});
    Entity blip = world.AddBlip(wagon);
    Entity copy = blip;
    RemoveBlip(&copy);
    ASSERT_EQ(world.errors.size(), 1u);
    EXPECT_NE(world.errors[0].find("RemoveBlip"), std::string::npos) << world.errors[0];
    EXPECT_TRUE(world.Exists(blip));
    world.errors.clear();

    world.calls.clear();
    ClearAndRemoveBlip(blip);
    EXPECT_EQ(blip, 0u);
    EXPECT_TRUE(world.Blips().empty());
    ASSERT_EQ(world.calls.size(), 2u);
    EXPECT_EQ(world.calls[0].name, "BlipReleaseCall");
    EXPECT_EQ(world.calls[1].name, "RemoveBlip");
}

// The game reads a pointer parameter as an address: a handle's value there
// would be read as memory. The native does nothing and the fault is told.
TEST_F(HostHelpers, AValueWhereTheNativeTakesAnAddressIsAProtocolFault) {
    const sim::Handle horse = world.AddPed(1, {});
    world.keptEntities.insert(horse);
    nativeInit(0x4971D2F8162B9674);  // ReleasePedHandle, the game's SET_ENTITY_AS_NO_LONGER_NEEDED(Entity*)
    nativePush64(horse);
    nativeCall();
    ASSERT_EQ(world.errors.size(), 1u);
    EXPECT_NE(world.errors[0].find("ReleasePedHandle: parameter 1 is a value where it takes an address"),
              std::string::npos) << world.errors[0];
    EXPECT_EQ(world.keptEntities.count(horse), 1u);
    world.errors.clear();

    int32_t local = 0;
    nativeInit(0xD42BD6EB2E0F1677);  // EntityExists(Entity)
    nativePush64(reinterpret_cast<uintptr_t>(&local));
    nativeCall();
    ASSERT_EQ(world.errors.size(), 1u);
    EXPECT_NE(world.errors[0].find("EntityExists: parameter 1 is an address where it takes a value"),
              std::string::npos) << world.errors[0];
    world.errors.clear();
}

// Letting go of an entity leaves it in the world, the game's; the deletion of
// a ped deletes a ped and nothing else.
TEST_F(HostHelpers, ReleasingAnEntityLeavesItAndDeletingAPedDeletesOnlyAPed) {
    for (const sim::Kind kind : {sim::Kind::Ped, sim::Kind::Vehicle}) {
        Entity handle = world.Add(kind, 1, {}, 0.0f);
        world.created[handle] = {kind, 1, 0, false};
        KeepEntity(handle, true, true);
        Entity copy = handle;
        ReleasePedHandle(&copy);
        EXPECT_TRUE(world.Exists(handle));
        EXPECT_EQ(world.keptEntities.count(handle), 0u);
        EXPECT_TRUE(world.created.at(handle).handedBack);

        copy = handle;
        ReleaseEntityHandle(&copy);
        EXPECT_EQ(world.Exists(handle), kind != sim::Kind::Ped);
    }
}

// The game's deletion of an entity clears the handle it is given, as its
// deletions of a ped and of an object do.
TEST_F(HostHelpers, DeletingAnEntityClearsItsHandle) {
    for (const sim::Kind kind : {sim::Kind::Ped, sim::Kind::Vehicle, sim::Kind::Object}) {
        Entity handle = world.Add(kind, 1, {}, 0.0f);
        const sim::Handle made = handle;
        DeleteEntity(&handle);
        EXPECT_EQ(handle, 0u);
        EXPECT_FALSE(world.Exists(made));
    }
}

// Since game build 1436 the old text natives do nothing: a menu drawn with
// them would show its boxes and no words.
TEST_F(HostHelpers, OnlyTheCurrentTextNativesDrawText) {
    const auto call = [](uint64_t hash, std::vector<uint64_t> slots) {
        nativeInit(hash);
        for (uint64_t slot : slots) nativePush64(slot);
        nativeCall();
    };
    const auto bits = [](float f) { return uint64_t{std::bit_cast<uint32_t>(f)}; };
    const auto address = reinterpret_cast<uintptr_t>(CreateVarString(10, "LITERAL_STRING", "Tint"));
    call(0x50A41AD966910F03, {255, 0, 0, 255});                   // _SET_TEXT_COLOR
    call(0xD79334A4BB99BAD1, {address, bits(0.5f), bits(0.25f)});  // _DISPLAY_TEXT
    ++world.frame;
    EXPECT_TRUE(world.LastHud().texts.empty());

    const GameText text = CreateVarString(10, "LITERAL_STRING", "Tint");
    BgSetTextScale(0.3f, 0.3f);
    BgSetTextColor(255, 0, 0, 255);
    SetTextCentre(true);
    BgDisplayText(text, 0.5f, 0.25f);
    ++world.frame;
    const sim::HudFrame hud = world.LastHud();
    ASSERT_EQ(hud.texts.size(), 1u);
    const sim::HudText& shown = hud.texts[0];
    EXPECT_EQ(shown.text, "Tint");
    EXPECT_EQ(shown.scale, 0.3f);
    EXPECT_EQ(shown.r, 255);
    EXPECT_EQ(shown.g, 0);
    EXPECT_TRUE(shown.centred);
    EXPECT_EQ(shown.x, 0.5f);
}

// The game answers the vehicle a ped sat in last when asked for it, long
// after he got out: the player on foot is not in it.
TEST_F(HostHelpers, ThePlayerOnFootIsInNoVehicleThoughTheGameRemembersHisLast) {
    const sim::Handle wagon = world.AddVehicle(1, {});
    world.SeatPlayer(wagon);
    EXPECT_TRUE(PlayerInVehicle(0));
    world.UnseatPlayer();
    BeginPass();
    EXPECT_EQ(PedVehicleIn(world.player, true), wagon);
    EXPECT_EQ(PedVehicleIn(world.player, false), 0u);
    EXPECT_TRUE(PedOutOfVehicleTestB(world.player)) << "on foot";
    EXPECT_FALSE(PlayerInVehicle(0));
}

TEST_F(HostHelpers, IsWagonModelAsksTheClassTestsInOrderUntilOneIsTrue) {
    EXPECT_FALSE(IsWagonModel(0));
    EXPECT_TRUE(world.calls.empty()) << "model 0 is never asked about";

    EXPECT_TRUE(IsWagonModel(5));
    ASSERT_EQ(world.calls.size(), 3u);
    EXPECT_EQ(world.calls[0].name, "ModelClassTestA");
    EXPECT_EQ(world.calls[1].name, "ModelClassTestB");
    EXPECT_EQ(world.calls[2].name, "ModelClassTestC");

    world.calls.clear();
    world.Model(6).classB = true;
    EXPECT_FALSE(IsWagonModel(6));
    ASSERT_EQ(world.calls.size(), 2u) << "the first true test ends it";
    EXPECT_EQ(world.calls[1].name, "ModelClassTestB");
}

TEST_F(HostHelpers, GroundHeightAtWaitsForGroundToLoad) {
    world.groundZ = 41.0f;
    world.groundLoadFrames = 3;
    const int before = world.frame;
    EXPECT_EQ(GroundHeightAt({5.0f, 6.0f, 30.0f}), 41.0f);
    EXPECT_EQ(world.frame - before, 3);
    EXPECT_EQ(world.Calls("GroundZProbe").at(0)->F(2), 40.0f) << "probed from 10 m above the point";
}

TEST_F(HostHelpers, GroundHeightAtGivesTheInputHeightAfterTwentyFiveFramesWithoutGround) {
    world.groundExists = false;
    const int before = world.frame;
    EXPECT_EQ(GroundHeightAt({5.0f, 6.0f, 30.0f}), 30.0f);
    EXPECT_EQ(world.CountCalls("GroundZProbe"), 25u);
    EXPECT_EQ(world.frame - before, 25);
}

TEST_F(HostHelpers, TwoHoldRecordsOnOneControlRunIndependently) {
    HoldControl shortHold{"INPUT_CONTEXT_X", 1000};
    HoldControl longHold{"INPUT_CONTEXT_X", 1300};
    world.frameMs = 100;
    world.Hold("INPUT_CONTEXT_X");
    int waitsAfterFire = 0;
    world.onDirectWait = [&] {
        if (++waitsAfterFire == 3) world.Release("INPUT_CONTEXT_X");
    };

    EXPECT_FALSE(longHold.held);
    EXPECT_FALSE(HoldFired(longHold));  // the long record starts at t0
    world.timeMs += 500;
    BeginPass();
    EXPECT_FALSE(HoldFired(shortHold));  // the short one only now
    world.timeMs += 900;                 // t0 + 1400
    BeginPass();
    waitsAfterFire = 0;
    EXPECT_FALSE(HoldFired(shortHold)) << "900 ms of its own hold";
    EXPECT_TRUE(HoldFired(longHold)) << "1400 ms of its own hold";
    EXPECT_EQ(waitsAfterFire, 3) << "fired only after the release";
    EXPECT_FALSE(longHold.held);
}

// The press timers keep only times; they must stay right across the wrap of
// the 32-bit game timer, just before which the clock starts here.
TEST(PressTimers, HeldReleasedAndResetAcrossTheTimerWrap) {
    const GameTime start = INT32_MAX - 150;
    PressTimer press;
    EXPECT_EQ(PollPress(press, false, start).released, false) << "up and never down: nothing";

    PressPoll poll = PollPress(press, true, start);
    EXPECT_TRUE(poll.down);
    EXPECT_EQ(poll.heldMs, 0);
    poll = PollPress(press, true, TimeAfter(start, 300));  // past the wrap
    EXPECT_EQ(poll.heldMs, 300);
    poll = PollPress(press, false, TimeAfter(start, 450));
    EXPECT_TRUE(poll.released);
    EXPECT_FALSE(poll.down);
    EXPECT_EQ(poll.heldMs, 450) << "the whole hold, at the release";
    EXPECT_FALSE(PollPress(press, false, TimeAfter(start, 500)).released) << "a release is reported once";

    // Reset while held: the next held pass counts as a new press.
    PollPress(press, true, start);
    ResetPress(press);
    EXPECT_EQ(PollPress(press, true, TimeAfter(start, 1000)).heldMs, 0);

    // Just-pressed and just-released: a second press restarts the time.
    PressTimer toggle;
    EXPECT_EQ(EndPress(toggle, start), 0) << "not pressed";
    StartPress(toggle, start);
    StartPress(toggle, TimeAfter(start, 200));
    EXPECT_EQ(EndPress(toggle, TimeAfter(start, 700)), 500);
    EXPECT_FALSE(toggle.held);
}

TEST(PressTimers, DoubleTapWindows) {
    const GameTime t = INT32_MAX - 100;
    struct Case {
        const char* name;
        int32_t gapMs;  // from the first tap to the second
        bool keepTap;
        bool second;      // the second tap is a double tap
        bool thirdAt100;  // a third tap 100 ms after the second is one too
    };
    const Case cases[] = {
        {"within the window, across the wrap", 400, false, true, false},
        {"just past the window", 401, false, false, true},
        {"a kept tap starts a new window", 200, true, true, true},
        {"a tap before the previous one", -50, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapTimer tap;
        EXPECT_FALSE(DoubleTapped(tap, t, 400, c.keepTap));
        EXPECT_EQ(DoubleTapped(tap, TimeAfter(t, c.gapMs), 400, c.keepTap), c.second);
        EXPECT_EQ(DoubleTapped(tap, TimeAfter(t, c.gapMs + 100), 400, c.keepTap), c.thirdAt100);
    }
}

TEST(GameTimes, AWaitThatHasPassedIsForgottenAndDoesNotReturnAfterTheWrap) {
    GameTime until = TimeAfter(INT32_MAX - 10, 300);  // past the wrap
    EXPECT_TRUE(StillBefore(until, INT32_MAX - 10));
    EXPECT_TRUE(StillBefore(until, TimeAfter(INT32_MAX - 10, 299)));
    EXPECT_FALSE(StillBefore(until, TimeAfter(INT32_MAX - 10, 300)));
    EXPECT_EQ(until, 0);
    // Half a timer period later the old time would read as ahead again.
    EXPECT_FALSE(StillBefore(until, TimeAfter(INT32_MAX - 10, INT32_MAX)));
    EXPECT_TRUE(TimeReached(INT32_MIN + 5, INT32_MAX - 5));
    EXPECT_FALSE(TimeReached(INT32_MAX - 5, INT32_MIN + 5));
}

}  // namespace
