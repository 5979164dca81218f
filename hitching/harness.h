// The horses in the owned wagon's harness, and the gear the player puts on
// the harnessed horses and on the saddle horse.
#pragma once

#include <cstdint>

#include "host/types.h"
#include "wagon/pass_facts.h"

// The gear component put on a horse and taken off it again.
constexpr Hash kGearComponent = 0xF08D4D50;

// The horses in the harness slots, as last seen: one entry for each slot
// number 0..7; an entry for a slot the wagon does not have is empty.
constexpr int32_t kHarnessEntries = 8;
struct HarnessEntry {
    bool present = false;
    int32_t slot = -1;
    Hash model = 0;
    Hash variation = 0;  // outfit hash
    Entity horse = 0;
};

// Records the horses in the harness slots, keeping entries already current.
void RefreshHarnessSnapshot(Entity vehicle);
// The same on entering the wagon: every entry is taken afresh.
void RefreshHarnessSnapshotOnEntering(Entity vehicle);

// Per-pass control on the harness gear: a press of INPUT_FRONTEND_UP in the
// owned wagon released within 4000 ms puts the gear on or takes it off.
void UpdateHarnessGearToggle(const PassFacts& facts);

// Gear on or off the saddle horse the player rides: INPUT_CONTEXT_X or
// INPUT_CONTEXT_B held for 1000 ms.
constexpr int32_t kSaddleGearHoldMs = 1000;
void UpdateSaddleGear(const PassFacts& facts);
