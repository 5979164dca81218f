// The two program-wide garage slots that hold stored wagons, saved in
// VEK_Garages.dat.
#pragma once

#include <cstdint>

#include "host/types.h"

// A wagon kept in a garage. The defaults are the empty slot.
struct GarageSlot {
    bool used = false;
    Hash model = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float heading = 0.0f;
    int32_t tint = -1;
    int32_t livery = -1;
    uint32_t extrasMask = 0;  // bit n: extra n (1..14) existed and was on
    Hash siteHash = 0;        // name hash of the garage that holds the wagon
    uint32_t storedAtMs = 0;  // game timer at storing; the older slot is replaced

    Entity vehicle = 0;  // the wagon stored or created again in this game, never saved
};

constexpr int kGarageSlotCount = 2;  // for all garages together

extern GarageSlot GarageSlots[kGarageSlotCount];

// Empties both slots and fills them from VEK_Garages.dat. A missing file
// leaves them empty and is not created.
void LoadGarageSlots();

// Writes both slots to VEK_Garages.dat, one line each. A failed write leaves
// the previous file in place and the slots unsaved: UpdateGarageSave writes
// them again later.
void SaveGarageSlots();
// Per pass: after a failed save, shows "VEK_Garages.dat could not be saved"
// once and writes the slots again every few seconds until a write succeeds.
void UpdateGarageSave();
