// The one wagon the player owns: the record that VEK.dat stores, its live
// handle, and the operations that claim, keep and give it up.
#pragma once

#include <cstdint>

#include "host/types.h"

struct OwnedWagonRecord {
    int32_t version = 3;  // layout level of the saved fields
    int32_t owned = 0;    // 1 = a wagon is owned
    Hash model = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float heading = 0.0f;
    int32_t tint = -1;    // -1 = not recorded
    int32_t livery = -1;  // -1 = not recorded
    uint32_t extrasMask = 0;        // bit n: extra n (1..14) on
    uint32_t bonusMask = 0;         // bit i: bonus item i on
    uint32_t lanternPropsMask = 0;  // bit i: lantern prop set i applied
    int32_t saddleHorseSlot = -1;
    int32_t tempHorseSlot = -1;
    Hash tempHorseModel = 0;
    Hash tempHorseVariation = 0;

    Entity vehicle = 0;  // live handle, never saved
};

extern OwnedWagonRecord OwnedWagon;

// The horses in the harness slots, as last seen.
struct HarnessEntry {
    bool present = false;
    int32_t slot = -1;
    Hash model = 0;
    Hash variation = 0;  // outfit hash
    Entity horse = 0;
};
extern HarnessEntry HarnessSnapshot[8];
extern bool HarnessGearOn;

// The saved wagon, created anew at start-up; 0 when it cannot be.
Entity RespawnOwnedWagon();
// Makes a restored wagon the owned wagon again and saves.
void AdoptRestoredWagon(Entity vehicle);
// Makes the seated wagon the owned wagon: record, bonus items, blip, save.
void ClaimWagon(Entity vehicle, Hash model);
// Clears the record and the blip; the vehicle stays in the world.
void DisownWagon();
// Records where the wagon stands and saves.
void SaveWagonPosition();
// Records tint, livery, extras, bonus items and horses; saves on a change.
void CheckAppearanceChanges();
// Applies tint, livery and extras from the record.
void ApplyWagonAppearance(Entity vehicle);
// Bit n for each extra n (1..14) that exists and is on.
uint32_t ExtrasMask(Entity vehicle);
// Records the horses in the harness slots, keeping entries already current.
void RefreshHarnessSnapshot(Entity vehicle);
// The same on entering the wagon: every entry is taken afresh.
void RefreshHarnessSnapshotOnEntering(Entity vehicle);

// INPUT_FRONTEND_UP pressed in the owned wagon; -1 = not held.
extern int32_t GearToggleDownAt;
// Per-pass control on the harness gear: a press of INPUT_FRONTEND_UP in the
// owned wagon released within 4000 ms puts the gear on or takes it off.
void UpdateHarnessGearToggle(bool seatedInOwnedWagon);
