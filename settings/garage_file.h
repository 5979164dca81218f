// VEK_Garages.dat: the text of the two garage slots.
#pragma once

#include "garages/garage_slots.h"

// Empties both slots and fills them from VEK_Garages.dat. A missing file
// leaves them empty and is not created.
void ReadGarageFile(GarageSlot (&slots)[kGarageSlotCount]);

// Writes both slots to VEK_Garages.dat, one line each. A failed write is
// skipped and leaves the previous file in place.
void WriteGarageFile(const GarageSlot (&slots)[kGarageSlotCount]);
