// The companion claim: the wagon TOLV moved becomes the owned wagon again,
// the slots of the saved horses are cleared for the restore, and the saddle
// horse is put where the companion's horse in its slot stood.
#include "hitching/companion_claim.h"

#include <cmath>

#include "customization/appearance.h"
#include "hitching/hitching.h"
#include "hitching/rehitch.h"
#include "host/controls.h"
#include "host/entity.h"
#include "host/game_time.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "wagon/owned_wagon.h"
#include "wagon/owned_wagon_file.h"
#include "wagon/services.h"

namespace {

bool TolvHorsePlacePending = false;  // the saddle horse goes where the companion's horse stood
Vector3 TolvHorsePosition;
float TolvHorseHeading = 0.0f;

bool Near(float a, float b) { return std::fabs(a - b) <= 1.0f; }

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
        OwnedWagon.saddleHorseSlot = -1;
    }
    TolvHorsePlacePending = false;
}

}  // namespace

void ClaimCompanionWagon() {
    const Entity wagon = PedVehicleIn(LocalPlayer(), true);
    if (!EntityLive(wagon)) return;
    const Hash model = EntityModel(wagon);
    if (!IsWagonModel(model)) return;
    const Vector3 p = EntityPosition(wagon, true, true);
    if (OwnedWagon.model != 0 && model != OwnedWagon.model) return;
    if (!Near(p.x, OwnedWagon.x) || !Near(p.y, OwnedWagon.y) || !Near(p.z, OwnedWagon.z)) return;

    LanternMask = OwnedWagon.lanternPropsMask;
    OwnedWagon.vehicle = wagon;
    OwnedWagon.owned = 1;
    OwnedWagon.model = model;
    ApplyLanternSets(model);
    OwnedWagon.x = p.x;
    OwnedWagon.y = p.y;
    OwnedWagon.z = p.z;
    OwnedWagon.heading = EntityHeading(wagon);
    VehicleKeepFlag(wagon, true);
    TolvHorsePlacePending = false;

    if (OwnedWagon.saddleHorseSlot >= 0) NoteCompanionHorse(wagon);
    ClearSavedHorseSlots(wagon, model);
    ApplyWagonAppearance(wagon);
    ApplyBonusItems();
    if (TolvHorsePlacePending) PlaceSaddleHorse();
    RestoreInvincibility();
    if (OwnedWagon.tempHorseSlot >= 0) {
        RehitchTriesLeft = kRehitchTries;
        RehitchAt = TimeAfter(GameTimerMs(), kRehitchRetryMs);
    }
    SaveOwnedWagon();
    ShowMessage("TOLV Wagon Claimed");
    TolvClaimPending = false;
}
