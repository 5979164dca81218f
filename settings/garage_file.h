// VEK_Garages.dat: the two program-wide garage slots that hold stored wagons.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/types.h"
#include "settings/save_text.h"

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
};

constexpr int kGarageSlotCount = 2;  // for all garages together

extern GarageSlot GarageSlots[kGarageSlotCount];

// Empties both slots and fills them from VEK_Garages.dat. A missing file
// leaves them empty and is not created.
void LoadGarageSlots();

// Writes both slots to VEK_Garages.dat, one line each. False when the write
// failed; the previous file is then in place.
bool SaveGarageSlots();

// The text of VEK_Garages.dat read into the slots, which are emptied first.
void ReadGarageText(std::string_view text, GarageSlot slots[kGarageSlotCount]);

// Both slots, one line each, as SaveGarageSlots writes them.
void WriteGarageText(const GarageSlot slots[kGarageSlotCount], SaveText* text);
