// The garage slots and their file.
#include "garages/garage_slots.h"

#include "settings/garage_file.h"

GarageSlot GarageSlots[kGarageSlotCount];

void LoadGarageSlots() { ReadGarageFile(GarageSlots); }

void SaveGarageSlots() { WriteGarageFile(GarageSlots); }
