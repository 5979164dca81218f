// The owned wagon: claiming, giving up, re-creating at start-up, and keeping
// its record (position and appearance) current.
#include "wagon/owned_wagon.h"

#include "host/debug_log.h"
#include "host/entity.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/save_retry.h"
#include "wagon/blip.h"
#include "wagon/model_table.h"
#include "wagon/owned_wagon_file.h"
#include "wagon/services.h"

OwnedWagonRecord OwnedWagon;

Entity OwnedWagonIfLive() { return EntityLive(OwnedWagon.vehicle) ? OwnedWagon.vehicle : 0; }

void LoadOwnedWagon() { ReadOwnedWagonFile(&OwnedWagon); }

namespace {
SaveRetry OwnedWagonSave;
bool WagonHeld = false;  // halted for the dead player, let go once he lives
}  // namespace

// The outcome of each write goes into OwnedWagonSave, which is how UpdateOwnedWagonSave learns on
// a later pass that the record still has to be written. Code that needs the record on disk should
// call this and not WriteOwnedWagonFile, or a failure would not be retried.
void SaveOwnedWagon() { NoteSaveResult(OwnedWagonSave, WriteOwnedWagonFile(&OwnedWagon)); }

void UpdateOwnedWagonSave() {
    if (!OwnedWagonSave.unsaved) return;
    bool retryNow = false;
    // The return value decides the message and retryNow decides the write, independently of each
    // other.
    if (UpdateSaveRetry(OwnedWagonSave, GameTimerMs(), &retryNow)) ShowMessage("VEK.dat could not be saved");
    if (retryNow) SaveOwnedWagon();
}

namespace {

// The limit counts frames, not time: at 30 frames a second the same 600 frames last 20 s.
constexpr int32_t kWagonModelWaitFrames = 600;  // 10 s at 60 frames a second
constexpr int32_t kFirstExtra = 1;
constexpr int32_t kLastExtra = 14;

// Bit n stands for extra n with no offset, so bit 0 is unused: a mask of 0x0A has bits 1 and 3
// set, meaning extras 1 and 3 are on.
bool ExtraBitSet(uint32_t mask, int32_t extra) { return (mask >> static_cast<uint32_t>(extra) & 1u) != 0; }

}  // namespace

// Hands back the new handle without putting it in the record; TakeRestoredWagon does that. Each
// failure returns 0 and leaves the record as loaded, so the saved wagon is not lost because its
// model failed once.
Entity RespawnOwnedWagon() {
    if (OwnedWagon.owned != 1 || OwnedWagon.model == 0) return 0;
    const Hash model = OwnedWagon.model;
    if (!ModelIsKnown(model) || !ModelIsValid(model)) {
        DebugLog("the saved wagon is not created again: the game does not know its model 0x%08X",
                 static_cast<unsigned>(model));
        return 0;
    }
    if (!LoadModelWithin(model, kWagonModelWaitFrames)) {
        ReleaseModel(model);
        DebugLog("the saved wagon is not created again: its model 0x%08X did not load",
                 static_cast<unsigned>(model));
        return 0;
    }

    const Vector3 at{OwnedWagon.x, OwnedWagon.y, OwnedWagon.z};
    RequestCollisionAt(at);
    const Entity vehicle = CreateVehicle(model, at, OwnedWagon.heading, true, false, false, false);
    // Released before the vehicle is checked, so the model is given back whether or not the
    // creation worked.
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

// Takes the place from the vehicle itself, since setting it on the ground may have moved it from
// the saved one. Tint, livery, extras, horses and the other saved fields stay as loaded. Nothing
// is saved here.
bool TakeRestoredWagon(Entity vehicle) {
    if (!EntityExists(vehicle)) return false;
    OwnedWagon.vehicle = vehicle;
    OwnedWagon.owned = 1;
    OwnedWagon.model = EntityModel(vehicle);
    const Vector3 p = EntityPosition(vehicle, true, false);
    OwnedWagon.x = p.x;
    OwnedWagon.y = p.y;
    OwnedWagon.z = p.z;
    OwnedWagon.heading = EntityHeading(vehicle);
    VehicleKeepFlag(vehicle, true);
    return true;
}

void ApplyWagonAppearance(Entity vehicle) {
    if (!EntityExists(vehicle)) return;
    // A tint or livery of -1 was never recorded, so the one the vehicle already has is kept.
    if (OwnedWagon.tint >= 0) SetVehicleTint(vehicle, OwnedWagon.tint);
    if (OwnedWagon.livery >= 0) SetVehicleLivery(vehicle, OwnedWagon.livery);
    for (int32_t extra = kFirstExtra; extra <= kLastExtra; ++extra) {
        if (!VehicleExtraExists(vehicle, extra)) continue;
        // The native's argument means "off", hence the negation: a set bit passes false and turns
        // the extra on. The mask has no "not recorded" value, so 0 turns off every extra from 1 to
        // 14 that the vehicle has.
        SetVehicleExtraOff(vehicle, extra, !ExtraBitSet(OwnedWagon.extrasMask, extra));
    }
}

uint32_t ExtrasMask(Entity vehicle) {
    uint32_t mask = 0;
    for (int32_t extra = kFirstExtra; extra <= kLastExtra; ++extra) {
        if (VehicleExtraExists(vehicle, extra) && VehicleExtraOn(vehicle, extra)) {
            // Extras 1 and 4 on give 0x02 | 0x10 = 0x12, the form ApplyWagonAppearance reads back.
            mask |= 1u << static_cast<uint32_t>(extra);
        }
    }
    return mask;
}

bool TakeClaimedWagon(Entity vehicle, Hash model) {
    // The claim fires on release; a wagon the game removed meanwhile is not
    // claimed (its record would point at nothing).
    if (!EntityExists(vehicle)) return false;
    const Vector3 p = EntityPosition(vehicle, true, true);
    const float heading = EntityHeading(vehicle);

    // Starting from a fresh record drops what belonged to an earlier wagon: horse slots return to
    // -1, and the bonus, lantern and invincibility fields to 0.
    OwnedWagon = OwnedWagonRecord{};
    // Lower than the default 3. RecordHitchedHorses lifts it to 3, StoreWagonLooks and
    // RecordBonusItem to 4, and a save to 6.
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
    return true;
}

// The vehicle is not tested here, so the caller must first rule out the 0 that means "not found".
// Unlike a claim, this leaves the saved looks and horses in the record.
void TakeCompanionWagon(const CompanionWagon& found) {
    OwnedWagon.vehicle = found.vehicle;
    OwnedWagon.owned = 1;
    OwnedWagon.model = found.model;
    OwnedWagon.x = found.at.x;
    OwnedWagon.y = found.at.y;
    OwnedWagon.z = found.at.z;
    OwnedWagon.heading = EntityHeading(found.vehicle);
    VehicleKeepFlag(found.vehicle, true);
}

void ForgetOwnedWagonRecord() {
    // The wagon stays where it stands, the game's again: one the script made
    // or kept would otherwise be held for ever.
    if (EntityExists(OwnedWagon.vehicle)) {
        Entity released = OwnedWagon.vehicle;  // the release may clear the handle it is given
        ReleasePedHandle(&released);
    }
    OwnedWagon = OwnedWagonRecord{};  // initial values, no vehicle
    RemoveWagonBlip();
    // Comes after the reset, so the file says owned 0 and RespawnOwnedWagon creates nothing at the
    // next start.
    SaveOwnedWagon();
}

void HoldWagonForDeadPlayer() {
    const Entity wagon = OwnedWagon.vehicle;
    // WagonHeld lets this be called repeatedly during one death while halting only once. It is set
    // only when a wagon was there to halt, so an earlier call without one does not use up the
    // halt.
    if (!WagonHeld && wagon != 0 && EntityExists(wagon)) {
        VehicleHalt(wagon, 3.0f, 4000, true);
        WagonHeld = true;
    }
}

void ReleaseHeldWagon() {
    if (!WagonHeld) return;
    if (EntityExists(OwnedWagon.vehicle)) VehicleRelease(OwnedWagon.vehicle);
    // Cleared even when the wagon is gone, otherwise the next death would halt nothing.
    WagonHeld = false;
}

void SaveWagonPosition() {
    // With the vehicle gone nothing is written, so the last saved place survives for the next
    // start.
    if (OwnedWagon.owned != 1 || !EntityExists(OwnedWagon.vehicle)) return;
    const Vector3 p = EntityPosition(OwnedWagon.vehicle, true, false);
    OwnedWagon.x = p.x;
    OwnedWagon.y = p.y;
    OwnedWagon.z = p.z;
    OwnedWagon.heading = EntityHeading(OwnedWagon.vehicle);
    SaveOwnedWagon();
}

// Leaves looks.bonusMask as the caller passed it. The caller must fill it before StoreWagonLooks,
// which would take a leftover 0 for a change and clear the recorded bonus items.
bool ReadWagonLooks(WagonLooks& looks) {
    if (OwnedWagon.owned != 1 || !EntityExists(OwnedWagon.vehicle)) return false;
    const Entity wagon = OwnedWagon.vehicle;
    looks.tint = VehicleTint(wagon);
    looks.livery = VehicleLivery(wagon);
    looks.extrasMask = ExtrasMask(wagon);
    return true;
}

bool StoreWagonLooks(const WagonLooks& looks) {
    if (looks.tint == OwnedWagon.tint && looks.livery == OwnedWagon.livery &&
        looks.extrasMask == OwnedWagon.extrasMask && looks.bonusMask == OwnedWagon.bonusMask) {
        return false;
    }
    OwnedWagon.tint = looks.tint;
    OwnedWagon.livery = looks.livery;
    OwnedWagon.extrasMask = looks.extrasMask;
    OwnedWagon.bonusMask = looks.bonusMask;
    // Only ever raised: 1 or 3 becomes 4, while 6 stays 6.
    if (OwnedWagon.version < 4) OwnedWagon.version = 4;
    return true;
}

namespace {
// With mask 0x0A, setting bit 2 gives 0x0E and clearing bit 1 gives 0x08. The bit must lie in 0 to
// 31, as a wider shift is undefined.
uint32_t WithBit(uint32_t mask, int32_t bit, bool on) {
    const uint32_t b = 1u << static_cast<uint32_t>(bit);
    return on ? mask | b : mask & ~b;
}
}  // namespace

void RecordWagonTint(int32_t tint) { OwnedWagon.tint = tint; }

void RecordWagonLivery(int32_t livery) { OwnedWagon.livery = livery; }

void RecordWagonExtra(int32_t n, bool on) { OwnedWagon.extrasMask = WithBit(OwnedWagon.extrasMask, n, on); }

void RecordLanternSets(uint32_t mask) { OwnedWagon.lanternPropsMask = mask; }

void RecordBonusItem(int32_t i, bool on) {
    OwnedWagon.bonusMask = WithBit(OwnedWagon.bonusMask, i, on);
    if (OwnedWagon.version < 4) OwnedWagon.version = 4;
}

bool RecordHitchedHorses(const HitchedHorses& horses) {
    OwnedWagonRecord& r = OwnedWagon;
    const bool changed = r.saddleHorseSlot != horses.saddleSlot || r.tempHorseSlot != horses.tempSlot ||
                         r.tempHorseModel != horses.tempModel || r.tempHorseVariation != horses.tempVariation;
    // Equal horses leave the version untouched too, and the false tells the caller there is
    // nothing new to save.
    if (!changed) return false;
    r.saddleHorseSlot = horses.saddleSlot;
    r.tempHorseSlot = horses.tempSlot;
    r.tempHorseModel = horses.tempModel;
    r.tempHorseVariation = horses.tempVariation;
    if (r.version < 3) r.version = 3;
    return true;
}

void RecordSaddleHorseFree() { OwnedWagon.saddleHorseSlot = -1; }
