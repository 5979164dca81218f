// The owned wagon: claiming, giving up, re-creating at start-up, and keeping
// its record (position and appearance) current.
#include "wagon/owned_wagon.h"

#include "customization/appearance.h"
#include "wagon/model_table.h"
#include "hitching/hitching.h"
#include "host/debug_log.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "modes/modes.h"
#include "wagon/owned_wagon_file.h"
#include "settings/save_retry.h"
#include "wagon/blip.h"
#include "wagon/services.h"

OwnedWagonRecord OwnedWagon;

void LoadOwnedWagon() { ReadOwnedWagonFile(&OwnedWagon); }

namespace {
SaveRetry OwnedWagonSave;
}

void SaveOwnedWagon() { NoteSaveResult(OwnedWagonSave, WriteOwnedWagonFile(&OwnedWagon)); }

void UpdateOwnedWagonSave() {
    if (!OwnedWagonSave.unsaved) return;
    bool retryNow = false;
    if (UpdateSaveRetry(OwnedWagonSave, GameTimerMs(), &retryNow)) ShowMessage("VEK.dat could not be saved");
    if (retryNow) SaveOwnedWagon();
}

namespace {

constexpr int32_t kFirstExtra = 1;
constexpr int32_t kLastExtra = 14;

bool ExtraBitSet(uint32_t mask, int32_t extra) { return (mask >> static_cast<uint32_t>(extra) & 1u) != 0; }

}  // namespace

Entity RespawnOwnedWagon() {
    if (OwnedWagon.owned != 1 || OwnedWagon.model == 0) return 0;
    const Hash model = OwnedWagon.model;
    if (!ModelIsKnown(model) || !ModelIsValid(model)) {
        DebugLog("the saved wagon is not created again: the game does not know its model 0x%08X",
                 static_cast<unsigned>(model));
        return 0;
    }
    RequestModel(model, true);
    while (!ModelIsLoaded(model)) ScriptWait(0);

    const Vector3 at{OwnedWagon.x, OwnedWagon.y, OwnedWagon.z};
    RequestCollisionAt(at);
    const Entity vehicle = CreateVehicle(model, at, OwnedWagon.heading, true, false, false, false);
    ReleaseModel(model);
    if (vehicle == 0 || !EntityExists(vehicle)) {
        DebugLog("the saved wagon is not created again: the game made no vehicle of model 0x%08X",
                 static_cast<unsigned>(model));
        return 0;
    }
    VehiclePlaceOnGround(vehicle, true);
    VehicleKeepFlag(vehicle, true);
    ApplyWagonAppearance(vehicle);
    return vehicle;
}

void AdoptRestoredWagon(Entity vehicle) {
    if (!EntityExists(vehicle)) return;
    OwnedWagon.vehicle = vehicle;
    OwnedWagon.owned = 1;
    LanternMask = OwnedWagon.lanternPropsMask;
    OwnedWagon.model = EntityModel(vehicle);
    ApplyLanternSets(OwnedWagon.model);
    const Vector3 p = EntityPosition(vehicle, true, false);
    OwnedWagon.x = p.x;
    OwnedWagon.y = p.y;
    OwnedWagon.z = p.z;
    OwnedWagon.heading = EntityHeading(vehicle);
    VehicleKeepFlag(vehicle, true);
    ApplyBonusItems();
    RebuildWagonBlip();
    SaveOwnedWagon();
}

void ApplyWagonAppearance(Entity vehicle) {
    if (!EntityExists(vehicle)) return;
    if (OwnedWagon.tint >= 0) SetVehicleTint(vehicle, OwnedWagon.tint);
    if (OwnedWagon.livery >= 0) SetVehicleLivery(vehicle, OwnedWagon.livery);
    for (int32_t extra = kFirstExtra; extra <= kLastExtra; ++extra) {
        if (!VehicleExtraExists(vehicle, extra)) continue;
        SetVehicleExtraOff(vehicle, extra, !ExtraBitSet(OwnedWagon.extrasMask, extra));
    }
}

uint32_t ExtrasMask(Entity vehicle) {
    uint32_t mask = 0;
    for (int32_t extra = kFirstExtra; extra <= kLastExtra; ++extra) {
        if (VehicleExtraExists(vehicle, extra) && VehicleExtraOn(vehicle, extra)) {
            mask |= 1u << static_cast<uint32_t>(extra);
        }
    }
    return mask;
}

void ClaimWagon(Entity vehicle, Hash model) {
    // The claim fires on release; a wagon the game removed meanwhile is not
    // claimed (its record would point at nothing).
    if (!EntityExists(vehicle)) return;
    const Vector3 p = EntityPosition(vehicle, true, true);
    const float heading = EntityHeading(vehicle);

    OwnedWagon = OwnedWagonRecord{};
    OwnedWagon.version = 1;
    OwnedWagon.owned = 1;
    OwnedWagon.model = model;
    OwnedWagon.x = p.x;
    OwnedWagon.y = p.y;
    OwnedWagon.z = p.z;
    OwnedWagon.heading = heading;
    OwnedWagon.vehicle = vehicle;
    VehicleKeepFlag(vehicle, true);
    if (EntityExists(vehicle)) {
        OwnedWagon.tint = VehicleTint(vehicle);
        OwnedWagon.livery = VehicleLivery(vehicle);
        OwnedWagon.extrasMask = ExtrasMask(vehicle);
    }
    // The record's lantern mask is 0: so is the live one, or the menu would
    // show and save the sets of the wagon owned before.
    LanternMask = 0;
    ApplyBonusItems();  // the mask is 0: every bonus item of the model goes
    RebuildWagonBlip();
    SaveOwnedWagon();
    ShowMessage("Wagon Claimed");
}

void ForgetOwnedWagon() {
    // A temporary horse stays in the harness of the wagon given up, as the
    // game's own horse: it no longer keeps the next wagon from taking one,
    // and the script gives its handle up rather than dropping it.
    if (HitchState.tempClone != 0 && EntityExists(HitchState.tempClone)) {
        Entity released = HitchState.tempClone;  // the release may clear the handle it is given
        ReleaseEntityHandle(&released);
    }
    HitchState.tempClone = 0;
    HitchState.active = false;
    ClearSupportObjects();
    ForgetBoatMode();
    RemoveAllBonusItems();
    LanternMask = 0;
    ResetWagonServices();

    OwnedWagon = OwnedWagonRecord{};  // initial values, no vehicle
    RemoveWagonBlip();
    SaveOwnedWagon();
}

void DisownWagon() {
    UnhitchSaddleHorse();
    ForgetOwnedWagon();
    ShowMessage("Wagon Disowned");
}

void SaveWagonPosition() {
    if (OwnedWagon.owned != 1 || !EntityExists(OwnedWagon.vehicle)) return;
    const Vector3 p = EntityPosition(OwnedWagon.vehicle, true, false);
    OwnedWagon.x = p.x;
    OwnedWagon.y = p.y;
    OwnedWagon.z = p.z;
    OwnedWagon.heading = EntityHeading(OwnedWagon.vehicle);
    SaveOwnedWagon();
}

void CheckAppearanceChanges() {
    if (OwnedWagon.owned != 1 || !EntityExists(OwnedWagon.vehicle)) return;
    const Entity wagon = OwnedWagon.vehicle;
    const int32_t tint = VehicleTint(wagon);
    const int32_t livery = VehicleLivery(wagon);
    const uint32_t extras = ExtrasMask(wagon);
    const uint32_t bonus = BonusCount(EntityModel(wagon)) > 0 ? LiveBonusMask() : 0u;
    if (tint == OwnedWagon.tint && livery == OwnedWagon.livery && extras == OwnedWagon.extrasMask &&
        bonus == OwnedWagon.bonusMask) {
        if (HitchSnapshot()) SaveOwnedWagon();
        return;
    }
    OwnedWagon.tint = tint;
    OwnedWagon.livery = livery;
    OwnedWagon.extrasMask = extras;
    OwnedWagon.bonusMask = bonus;
    if (OwnedWagon.version < 4) OwnedWagon.version = 4;
    HitchSnapshot();
    SaveOwnedWagon();
}
