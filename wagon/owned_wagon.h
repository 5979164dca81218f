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
