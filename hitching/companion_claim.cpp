// The companion claim's horses: the slots of the saved horses are cleared
// for the restore, and the saddle horse is put where the companion's horse
// in its slot stood.
#include "hitching/companion_claim.h"

#include "hitching/hitching.h"
#include "hitching/rehitch.h"
#include "host/entity.h"
#include "host/natives.h"
#include "host/pass.h"
#include "wagon/owned_wagon.h"

namespace {

bool TolvHorsePlacePending = false;  // the saddle horse goes where the companion's horse stood
Vector3 TolvHorsePosition;
float TolvHorseHeading = 0.0f;

// The slot that now stands for the saddle horse, or -1: the only side found,
// else the saved slot when it is one of the two.
int32_t SaddleSlotOf(Entity wagon) {
    const HarnessSides sides = FindHarnessSlots(wagon);
    const bool left = sides.left >= 0;
    const bool right = sides.right >= 0;
    if (left != right) return left ? sides.left : sides.right;
    const int32_t saved = OwnedWagon.saddleHorseSlot;
    return saved == sides.left || saved == sides.right ? saved : -1;
}

void NoteCompanionHorse(Entity wagon) {
    const int32_t slot = SaddleSlotOf(wagon);
    if (slot < 0) return;
    const Entity horse = VehicleDraftHorse(wagon, slot);
    if (!EntityLive(horse)) return;
    TolvHorsePosition = EntityPosition(horse, true, false);
    TolvHorseHeading = EntityHeading(horse);
    TolvHorsePlacePending = true;
}

// Empties the slots the saved horses will take; the companion's horses in
// them are hidden.
// A saved slot number the wagon does not have is never passed to the game.
void ClearSavedHorseSlots(Entity wagon, Hash model) {
    const int32_t temp = OwnedWagon.tempHorseSlot;
    const int32_t saddle = OwnedWagon.saddleHorseSlot;
    int32_t slots[2];
    int32_t count = 0;
    if (temp >= 0) slots[count++] = temp;
    if (saddle >= 0 && saddle != temp) slots[count++] = saddle;
    if (count == 0) return;
    VehicleRelease(wagon);
    const int32_t n = HarnessSlotCount(model);
    for (int32_t i = 0; i < count; ++i) {
        if (slots[i] >= n) continue;
        const Entity horse = VehicleDraftHorse(wagon, slots[i]);
        ClearDraftSlot(wagon, slots[i]);
        ScriptWait(0);
        if (EntityLive(horse)) {
            SetEntityCollision(horse, false, true);
            SetEntityVisible(horse, false);
        }
    }
}

void PlaceSaddleHorse() {
    const Entity horse = PlayerSaddleHorse(LocalPlayerIndex());
    if (EntityLive(horse)) {
        HandHorseBack(horse);
        Vector3 at = TolvHorsePosition;
        const float ground = GroundHeightAt(at);
        if (ground > -1000.0f) at.z = ground + 0.05f;
        SetEntityCoordsB(horse, at, true, true, true);
        SetEntityHeading(horse, TolvHorseHeading);
        EntityPlaceOnGround(horse, true);
        // The horse stands free now: the re-hitch of the temporary horse
        // must not move it again, into the wagon.
        RecordSaddleHorseFree();
    }
    TolvHorsePlacePending = false;
}

}  // namespace

void ClearCompanionHorseSlots(Entity wagon) {
    TolvHorsePlacePending = false;
    if (OwnedWagon.saddleHorseSlot >= 0) NoteCompanionHorse(wagon);
    ClearSavedHorseSlots(wagon, OwnedWagon.model);
}

void PlaceCompanionHorses() {
    if (TolvHorsePlacePending) PlaceSaddleHorse();
    if (OwnedWagon.tempHorseSlot >= 0) ScheduleCompanionRehitch();
}
