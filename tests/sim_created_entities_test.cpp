// What the simulator knows of the entities the plug-in makes, for the chaos
// run's count of lost ones: which it made, which it handed back or deleted,
// and that its records hold the handles of the others.
#include <cstdint>

#include "sim/platform.h"
#include "tests/sim_fixture.h"

namespace {

const uint32_t kSaddleModel = sim::Joaat("a_c_horse_arabian_white");

// Whether a handle is among the words of the plug-in's records (a read the
// sanitizers keep out of, as the spaces between those records are theirs).
#if defined(__GNUC__) || defined(__clang__)
__attribute__((no_sanitize("address", "undefined")))
#endif
bool InPlugInRecords(sim::Handle handle) {
    for (const sim::platform::MemoryRange& range : sim::platform::PluginRecordMemory()) {
        const auto* bytes = reinterpret_cast<const volatile unsigned char*>(range.begin);
        for (size_t i = 0; i + 4 <= range.size; ++i) {
            const uint32_t value = bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24;
            if (value == handle) return true;
        }
    }
    return false;
}

using CreatedEntities = vektest::WagonGame;

TEST_F(CreatedEntities, TheHitchedCloneIsThePlugInsHeldInItsRecordsAndGoneWhenUnhitched) {
    world.nextHandle = 0x4E000000;  // no other number of the records looks like these handles
    StartGame();
    ClaimWagonAt({10.0f, 10.0f, 0.0f});
    world.UnseatPlayer();
    world.PlayerPed().pos = {12.0f, 10.0f, 0.0f};
    world.saddleHorse = world.AddPed(kSaddleModel, {7.0f, 10.0f, 0.0f});
    game.RunMs(1000);
    EXPECT_EQ(world.created.count(wagon), 0u) << "a claimed wagon is the game's own";

    PressFor("INPUT_CONTEXT_X", 1200);
    game.RunFrames(400);
    sim::Handle clone = 0;
    for (const auto& [h, c] : world.created) {
        if (c.kind == sim::Kind::Ped && c.model == kSaddleModel && world.Exists(h)) clone = h;
    }
    ASSERT_NE(clone, 0u) << "the clone in the harness is one the plug-in made";
    EXPECT_EQ(world.Find(clone)->draftOf, wagon);
    EXPECT_FALSE(world.created.at(clone).handedBack);
    EXPECT_TRUE(InPlugInRecords(clone));
    EXPECT_FALSE(InPlugInRecords(0x4EFFFFFF)) << "nor does the search find any number";

    PressFor("INPUT_CONTEXT_B", 1200);
    game.RunFrames(400);
    const uint64_t goneBefore = world.createdGone;
    world.PruneCreated();
    EXPECT_FALSE(world.Exists(clone));
    EXPECT_EQ(world.created.count(clone), 0u);
    EXPECT_GT(world.createdGone, goneBefore);
}

}  // namespace
