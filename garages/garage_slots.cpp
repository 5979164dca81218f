// The garage slots and their file.
#include "garages/garage_slots.h"

#include "garages/garage_file.h"
#include "host/messages.h"
#include "host/natives.h"
#include "settings/save_retry.h"

// Holds the stored wagons in memory and writes all slots on each save; the result goes to
// GarageSave, which the per-pass update consults to repeat a failed write.
GarageSlot GarageSlots[kGarageSlotCount];

void LoadGarageSlots() { ReadGarageFile(GarageSlots); }

namespace {
SaveRetry GarageSave;
}

void SaveGarageSlots() { NoteSaveResult(GarageSave, WriteGarageFile(GarageSlots)); }

void UpdateGarageSave() {
    if (!GarageSave.unsaved) return;
    bool retryNow = false;
    if (UpdateSaveRetry(GarageSave, GameTimerMs(), &retryNow)) ShowMessage("VEK_Garages.dat could not be saved");
    // Uses the ordinary save, so the outcome of the retry is noted in GarageSave as well.
    if (retryNow) SaveGarageSlots();
}
