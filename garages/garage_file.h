// VEK_Garages.dat: the text of the two garage slots.
#pragma once

#include <string_view>

#include "garages/garage_slots.h"
#include "settings/save_text.h"

// Empties both slots and fills them from VEK_Garages.dat. A missing file
// leaves them empty and is not created.
void ReadGarageFile(GarageSlot (&slots)[kGarageSlotCount]);

// Writes both slots to VEK_Garages.dat, one line each. False when the write
// failed; the previous file is then in place.
bool WriteGarageFile(const GarageSlot (&slots)[kGarageSlotCount]);

// The text of VEK_Garages.dat read into the slots, which are emptied first.
// A used slot is kept once its model, place and heading are read: the fields
// from the first that fails on keep their empty values, and the next slot is
// not read. A used slot without those five counts as empty.
void ReadGarageText(std::string_view text, GarageSlot (&slots)[kGarageSlotCount]);

// Both slots, one line each, as WriteGarageFile writes them.
void WriteGarageText(const GarageSlot (&slots)[kGarageSlotCount], SaveText* text);
