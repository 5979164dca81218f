// The saddle horse in the harness: the real horse hidden on the wagon, a
// clone of it seated in a slot on the configured side, and the way back.
#include "hitching/hitch_detail.h"
#include "hitching/hitching.h"
#include "host/controls.h"
#include "host/entity.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "wagon/model_table.h"
#include "wagon/owned_wagon.h"

using namespace hitch_detail;

namespace {

// HideOnWagon tries these in order and hangs the horse on the first bone the wagon's model has;
// with none of the three it uses bone 0.
const char* const kBones[] = {"chassis", "bodyshell", "root"};
const char kHitchedName[] = "Saddle Horse (Hitched)";

// Setting 0 means left, and any other value means right.
bool SaddleSideIsLeft() { return Settings.saddleHitchSide == 0; }

// Hides the real horse and carries it on the wagon's body.
void HideOnWagon(Entity horse, Entity wagon) {
    PedResetVariation(horse, 0, true);
    RefreshLook(horse);
    SetEntityVisible(horse, false);
    SetEntityCollision(horse, false, false);
    FreezeEntity(horse, true);
    Calm(horse);

    // Set a second time after Calm, so that hidden, without collision and frozen is how the horse
    // ends up whatever Calm changes on it.
    SetEntityVisible(horse, false);
    SetEntityCollision(horse, false, false);
    SetEntityInvincible(horse, true);
    FreezeEntity(horse, true);
    int32_t bone = 0;
    for (const char* name : kBones) {
        const int32_t index = EntityBoneIndex(wagon, name);
        if (index != -1) {
            bone = index;
            break;
        }
    }
    // The offset is looked up by the wagon's model. KeepHiddenHorse later tests for this
    // attachment before it touches the horse.
    AttachEntityToEntity(horse, wagon, bone, HorseAttachOffset(EntityModel(wagon)), {}, false, false, false, false,
                         2, true, false, false);
    // Set in both directions, so that neither body pushes the other while the horse is carried
    // inside the wagon's space.
    SetNoCollisionBetween(horse, wagon, true);
    SetNoCollisionBetween(wagon, horse, true);
}

// A hitch that did not come about: the horse is the player's again, and no
// longer counts as hidden.
void GiveHorseBack(Entity horse) {
    HandHorseBack(horse);
    Uncalm(horse);
    // RefreshHitchedHorseBlip and SetHitchedHorseBlip go by this handle; left set, it would keep a
    // free horse marked as hitched.
    HitchState.saddleHorse = 0;
}

// One spawn attempt at a ring position: a clone of the live horse, else a
// horse of the saved model; 0 when neither appears.
Entity SpawnSaddleClone(Entity horse, Hash model, Entity wagon, Vector3 at, float heading) {
    // The first choice copies the live horse and brings its own model loading; 0 from it leads to
    // the plain ped below.
    if (const Entity clone = NewHorseOfModel(horse, at, heading); clone != 0) {
        Calm(clone);
        SetEntityInvincible(clone, true);
        SetNoCollisionBetween(clone, wagon, true);
        NewPedLook(clone);
        SetEntityVisible(clone, true);
        KeepEntity(clone, true, true);
        SetNoCollisionBetween(clone, wagon, true);
        EntityPlaceOnGround(clone, true);
        return clone;
    }
    // This needs the model in memory, which is why HitchSaddleHorse loads it before its attempts
    // and releases it only after the last one.
    const Entity clone = CreatePed(model, at, heading, false, false, false, false);
    if (!EntityLive(clone)) return 0;
    KeepEntity(clone, true, true);
    SetNoCollisionBetween(clone, wagon, true);
    EntityPlaceOnGround(clone, true);
    NewPedLook(clone);
    return clone;
}

// Tells the player what is missing and returns false, or returns true with the horse filled in.
// The caller hides that horse at once, so nothing may be changed here before all the checks have
// passed.
bool SaddlePreconditions(const PassFacts& facts, bool fromSeat, Entity& horse) {
    const Entity wagon = OwnedWagon.vehicle;
    if (!fromSeat) {
        if (!PlayerNearWagon(facts, Settings.hitchRadius)) {
            ShowMessage("Get closer to your wagon");
            return false;
        }
        if (!SaddleHorseNearWagon(horse)) {
            ShowMessage("Bring your saddled horse closer");
            return false;
        }
        return true;
    }
    // Sitting in some vehicle is not enough: the one in use must be the owned wagon itself.
    if (!EntityLive(wagon) || !PlayerInVehicle() || PedVehicleUsing(LocalPlayer()) != wagon) {
        ShowMessage("Sit in your owned wagon to hitch");
        return false;
    }
    // Called here only to fill in the horse; its answer is dropped because the seat has its own
    // limit without the extra 0.1 m. With a radius of 5.0, a horse 5.05 m away will do on foot but
    // not from the seat.
    SaddleHorseNearWagon(horse);
    if (!EntityLive(horse) || DistanceBetween(horse, wagon) > Settings.hitchRadius) {
        ShowMessage("Bring your saddled horse closer");
        return false;
    }
    return true;
}

// Adding and removing the blip modifier both ask here, so the colour taken off is the one that was
// put on. A setting of 0 means no colour was chosen.
Hash HitchedColour() {
    return Settings.wagonBlipColorHash != 0 ? Settings.wagonBlipColorHash : NameHash("BLIP_MODIFIER_MP_COLOR_8");
}

// Gives -1 for a ped that is not live or sits in no slot. HitchSnapshot saves that number, and
// RestoreHitch reads a negative one as nothing to restore.
int32_t SlotHolding(Entity wagon, Entity ped) {
    if (!EntityLive(ped)) return -1;
    const int32_t n = HarnessSlotCount(EntityModel(wagon));
    for (int32_t slot = 0; slot < n; ++slot) {
        if (VehicleDraftHorse(wagon, slot) == ped) return slot;
    }
    return -1;
}

// Guards slot numbers that come from the saved record. With a count of 2 it accepts 0 and 1, and
// refuses -1 and 2.
bool SlotInRange(Entity wagon, int32_t slot) { return slot >= 0 && slot < HarnessSlotCount(EntityModel(wagon)); }

// Where a saved slot's horse stood: that horse is removed; the wagon's own
// place when the slot is empty or out of range.
void TakeSlotPlace(Entity wagon, int32_t slot, Vector3& at, float& heading) {
    Entity horse = SlotInRange(wagon, slot) ? LiveDraftHorse(wagon, slot) : 0;
    if (horse == 0) {
        at = EntityPosition(wagon, true, false);
        heading = EntityHeading(wagon);
        return;
    }
    // Place and heading are read before the slot is cleared, because the horse is deleted right
    // after.
    at = EntityPosition(horse, true, false);
    heading = EntityHeading(horse);
    ClearDraftSlot(wagon, slot);
    ScriptWait(0);
    // Tested again because a frame has passed and the game may have removed the horse in it.
    if (EntityLive(horse)) DeleteEntity(&horse);
    ScriptWait(0);
}

// Rebuilds the horse that HitchSnapshot recorded: its slot, model and outfit. It reports nothing
// back, so a failure here does not make RestoreHitch ask for another try.
void RestoreTempHorse(Entity wagon) {
    const int32_t slot = OwnedWagon.tempHorseSlot;
    const Hash model = OwnedWagon.tempHorseModel;
    // The test for a live clone matters when RestoreHitch runs again for the saddle horse: the
    // temporary horse seated on an earlier try is kept and not made twice.
    if (!SlotInRange(wagon, slot) || model == 0 || EntityLive(HitchState.tempClone)) return;
    Vector3 at;
    float heading = 0.0f;
    TakeSlotPlace(wagon, slot, at, heading);
    RequestModel(model, false);
    // Waits at most 120 frames, which is 2 s at 60 frames a second.
    for (int32_t frame = 0; frame < 120 && !ModelIsLoaded(model); ++frame) ScriptWait(0);
    if (!ModelIsLoaded(model)) {
        ReleaseModel(model);
        return;
    }
    const Entity ped = CreatePed(model, at, heading, true, false, false, false);
    ReleaseModel(model);
    if (!EntityLive(ped)) return;
    KeepEntity(ped, true, true);
    const Hash outfit = OwnedWagon.tempHorseVariation;
    // An outfit of 0 means none was recorded. That case and an outfit that could not be applied
    // both end in the default look.
    if (outfit == 0 || !ApplySavedOutfit(model, outfit, ped)) NewPedLook(ped);
    SetPedIgnoresEvents(ped, true);
    PutPedInDraftSlot(ped, wagon, slot);
    ScriptWait(0);
    // The harness goes on once the horse is seated, with a frame between the steps so that each
    // has taken effect before the next.
    PedApplyComponent(ped, kPlainHarness);
    ScriptWait(0);
    RefreshLook(ped);
    ScriptWait(0);
    EntityPlaceOnGround(wagon, true);
    ScriptWait(0);
    RefreshLook(ped);
    HitchState.tempClone = ped;
}

}  // namespace

// Hides the real horse, finds a slot, makes the clone, seats it, and records the hitch only when
// wagon and clone are both still live. After the horse is hidden, each early return must first
// give it back, or the player would be left with an invisible, frozen horse.
void HitchSaddleHorse(const PassFacts& facts, bool fromSeat) {
    if (!Settings.enableHitching || EntityLive(HitchState.saddleClone)) return;
    Entity horse = 0;
    if (!SaddlePreconditions(facts, fromSeat, horse)) return;
    const Entity wagon = OwnedWagon.vehicle;

    ShowMessage("Hitching Your Horse");
    HitchState.saddleHorse = horse;
    HideOnWagon(horse, wagon);

    const HarnessSides sides = FindHarnessSlots(wagon);
    if (!EntityLive(wagon) || (sides.left < 0 && sides.right < 0)) {
        ShowMessage("No harness slot found");
        GiveHorseBack(horse);
        return;
    }
    // Example: with the setting on left and only a right slot 1, chosen starts as -1 and
    // alternative as 1. They become 1 and -1, and the later side correction has nowhere to move
    // the clone. One side is known to exist from the test above.
    int32_t chosen = SaddleSideIsLeft() ? sides.left : sides.right;
    int32_t alternative = SaddleSideIsLeft() ? sides.right : sides.left;
    if (chosen < 0) {
        chosen = alternative;
        alternative = -1;
    }
    // The temporary horse keeps its slot when the other side is free.
    const bool takesTempSlot =
        EntityLive(HitchState.tempClone) && VehicleDraftHorse(wagon, chosen) == HitchState.tempClone;
    bool sideCorrection = true;
    // The correction is switched off as well, since it would move the clone back to the side the
    // temporary horse holds. With no other side, the temporary horse is displaced like any other
    // horse in the slot.
    if (takesTempSlot && alternative >= 0) {
        chosen = alternative;
        alternative = -1;
        sideCorrection = false;
    }

    const float heading = EntityHeading(wagon);
    const Hash model = EntityModel(horse);
    if (!ModelUsable(model)) {
        ShowMessage("Clone spawn failed");
        GiveHorseBack(horse);
        return;
    }
    if (!LoadModel(model)) {
        ReleaseModel(model);
        ShowMessage("Clone spawn failed");
        GiveHorseBack(horse);
        return;
    }
    Entity clone = 0;
    // Each of up to 60 attempts uses another place around the wagon, and a frame passes after a
    // miss, so a blocked spot does not end the hitch.
    for (int32_t attempt = 0; attempt < kSpawnAttempts && clone == 0; ++attempt) {
        const Vector3 at = EntityOffsetToWorld(wagon, CloneSpawnOffset(attempt));
        clone = SpawnSaddleClone(horse, model, wagon, at, heading);
        if (clone == 0) ScriptWait(0);
    }
    ReleaseModel(model);
    if (clone == 0) {
        ShowMessage("Clone spawn failed");
        GiveHorseBack(horse);
        return;
    }

    // Remembered before the slot is cleared, because afterwards the slot no longer tells who stood
    // there. The horse is either put back on failure or released on success.
    const Entity old = VehicleDraftHorse(wagon, chosen);
    ClearDraftSlot(wagon, chosen);
    ScriptWait(0);
    PutPedInDraftSlot(clone, wagon, chosen);
    ScriptWait(0);
    // The clone's real position decides, not the slot's number. With left wanted, slot 0 chosen
    // and slot 1 as alternative, a clone that turns out to stand on the right is moved to slot 1.
    if (sideCorrection && alternative >= 0 && IsLeftOfWagon(wagon, clone) != SaddleSideIsLeft()) {
        ReleaseDraftHorse(wagon, clone);
        ScriptWait(0);
        PutPedInDraftSlot(clone, wagon, alternative);
        ScriptWait(0);
    }
    EntityPlaceOnGround(wagon, true);
    WaitFrames(3);
    PedApplyComponent(clone, kPlainHarness);
    RefreshLook(clone);

    // The game may have removed the wagon or the clone meanwhile: no horse is
    // left hidden on a hitch that is not there.
    if (!EntityLive(wagon) || !EntityLive(clone)) {
        if (EntityLive(clone)) DeleteEntity(&clone);
        // The former horse goes back only into an empty slot, so it cannot push out one that has
        // arrived meanwhile.
        if (EntityLive(wagon) && EntityLive(old) && VehicleDraftHorse(wagon, chosen) == 0) {
            PutPedInDraftSlot(old, wagon, chosen);
        }
        ShowMessage(EntityLive(wagon) ? "Clone spawn failed" : "No harness slot found");
        if (EntityLive(horse)) GiveHorseBack(horse);
        // GiveHorseBack clears this too, but it is skipped when the real horse is gone, and a dead
        // handle must not stay recorded.
        HitchState.saddleHorse = 0;
        return;
    }
    // From here on the hitch is in force. The displaced horse is let go only now, since until this
    // point it might have been needed back in its slot.
    HitchState.saddleClone = clone;
    if (EntityLive(old)) ReleaseDisplacedHorse(old, clone);
    HitchState.active = true;
    SetHitchedHorseBlip(true);
}

// Chooses where the horse will appear, removes the clone, then brings the real horse out. The
// place is the clone's, else beside the wagon, else where the horse is when the wagon is gone too.
void UnhitchSaddleHorse() {
    const Entity wagon = OwnedWagon.vehicle;
    Entity clone = HitchState.saddleClone;
    const Entity horse = HitchState.saddleHorse;
    // A clone the game removed ends the hitch, but the real horse hidden on
    // the wagon still comes back, beside the wagon.
    const bool cloneLive = EntityLive(clone);
    if (!cloneLive && !EntityLive(horse)) return;

    Vector3 at;
    float heading = 0.0f;
    if (cloneLive) {
        // Read while the clone still exists; it is deleted a few lines below.
        at = EntityPosition(clone, true, false);
        heading = EntityHeading(clone);
        ReleaseDraftHorse(wagon, clone);
        ScriptWait(0);
        if (EntityLive(clone)) DeleteEntity(&clone);
    } else if (EntityLive(wagon)) {
        // Three metres along the wagon's own x axis, so clear of its middle whichever way it
        // faces.
        at = EntityOffsetToWorld(wagon, {3.0f, 0.0f, 0.0f});
        heading = EntityHeading(wagon);
    } else {
        at = EntityPosition(horse, true, false);
        heading = EntityHeading(horse);
    }
    HitchState.saddleClone = 0;

    if (EntityLive(horse)) {
        // Detaching and unfreezing come before the move: a horse still attached would follow the
        // wagon instead of staying at the new place.
        HandHorseBack(horse);
        if (Settings.saddleReequipSaddleOnUnhitch) PutSaddleBack(horse);
        SetEntityCoords(horse, at, true, false, true, true);
        SettleOnGround(horse);
        SetEntityHeading(horse, heading);
        Uncalm(horse);
    }
    HitchState.saddleHorse = 0;
    // A temporary horse still in the harness keeps the state active. A further call then finds
    // neither clone nor saddle horse and returns at the top.
    if (!EntityLive(HitchState.tempClone)) HitchState.active = false;
    // Called after the handle is cleared, so the blip is looked up through the player's current
    // saddle horse.
    SetHitchedHorseBlip(false);
    ShowMessage("Unhitching Saddle Horse");
}

void SetHitchedHorseBlip(bool hitched) {
    const Entity horse =
        EntityLive(HitchState.saddleHorse) ? HitchState.saddleHorse : PlayerSaddleHorse(LocalPlayerIndex());
    const Entity blip = EntityBlip(horse);
    // A horse without a blip is passed over. RefreshHitchedHorseBlip applies the hitched look on a
    // later pass if one appears.
    if (!BlipLive(blip)) return;
    SetBlipStyle(blip, NameHash("BLIP_STYLE_PLAYER_HORSE_SADDLE"));
    if (hitched) {
        SetBlipSprite(blip, NameHash("blip_horse_owned"), true);
        SetBlipSprite(blip, NameHash("blip_overlay_saddle"), true);
        BlipAddModifier(blip, HitchedColour());
        SetBlipName(blip, kHitchedName);
    } else {
        SetBlipSprite(blip, NameHash("blip_horse_owned_active"), true);
        BlipRemoveModifier(blip, HitchedColour());
    }
}

void RefreshHitchedHorseBlip(const PassFacts& facts) {
    if (!EntityLive(HitchState.saddleHorse)) return;
    const Entity blip = EntityBlip(HitchState.saddleHorse);
    if (!BlipLive(blip)) return;
    const Hash stolenColour = Settings.blipColorWhenStolenHash;
    SetBlipStyle(blip, NameHash("BLIP_STYLE_PLAYER_HORSE_SADDLE"));
    SetBlipSprite(blip, NameHash("blip_overlay_saddle"), true);
    // Both colours come off before one goes on, so modifiers do not pile up pass after pass and a
    // change of the stolen state shows at once.
    BlipRemoveModifier(blip, HitchedColour());
    if (stolenColour != 0) BlipRemoveModifier(blip, stolenColour);
    // The stolen colour needs both a stolen wagon and a colour set for it; otherwise the hitched
    // colour is used.
    BlipAddModifier(blip, facts.wagonStolen && stolenColour != 0 ? stolenColour : HitchedColour());
    SetBlipName(blip, kHitchedName);
}

void KeepHiddenHorse(const PassFacts& facts) {
    const Entity wagon = facts.wagon;
    if (!HitchState.active || wagon == 0) return;
    const Entity horse = HitchState.saddleHorse;
    // The attachment is tested so that a horse already handed back is not made invisible again.
    if (!EntityLive(HitchState.saddleClone) || !EntityLive(horse) || !EntityIsAttachedTo(horse, wagon)) return;
    SetEntityVisible(horse, false);
    SetEntityInvincible(horse, true);
    SetNoCollisionBetween(horse, wagon, true);
}

bool HitchSnapshot() {
    const Entity wagon = OwnedWagon.vehicle;
    // Without a live wagon nothing is recorded, so the saved slots stay as they were instead of
    // being overwritten with -1.
    if (!EntityLive(wagon)) return false;
    HitchedHorses horses;
    horses.saddleSlot = SlotHolding(wagon, HitchState.saddleClone);
    horses.tempSlot = SlotHolding(wagon, HitchState.tempClone);
    if (EntityLive(HitchState.tempClone)) {
        horses.tempModel = EntityModel(HitchState.tempClone);
        horses.tempVariation = PedVariation(HitchState.tempClone);
    }
    return RecordHitchedHorses(horses);
}

// True means there is nothing left to try, also when the wagon is gone. False comes only from a
// missing saddle horse, and UpdateRehitch then calls again after 600 ms while tries remain.
bool RestoreHitch() {
    const Entity wagon = OwnedWagon.vehicle;
    if (!EntityLive(wagon)) return true;
    RestoreTempHorse(wagon);
    if (OwnedWagon.saddleHorseSlot < 0) return true;

    Vector3 at;
    float heading = 0.0f;
    // The saddle horse is not harnessed again: it takes the place of the horse in its saved slot
    // and stands free. If an earlier try has emptied the slot, the wagon's own place is used.
    TakeSlotPlace(wagon, OwnedWagon.saddleHorseSlot, at, heading);
    const Entity horse = PlayerSaddleHorse(LocalPlayerIndex());
    if (!EntityLive(horse)) return false;
    HandHorseBack(horse);
    SetEntityCoords(horse, at, false, false, true, true);
    SettleOnGround(horse);
    SetEntityHeading(horse, heading);
    Uncalm(horse);
    return true;
}

void UnhitchOnPlayerDeath() {
    if (HitchState.active) UnhitchSaddleHorse();
}

void ReleaseForgottenWagonHorses() {
    // It no longer keeps the next wagon from taking a temporary horse, and
    // the script gives its handle up rather than dropping it.
    if (HitchState.tempClone != 0 && EntityExists(HitchState.tempClone)) {
        Entity released = HitchState.tempClone;  // the release may clear the handle it is given
        ReleasePedHandle(&released);
    }
    HitchState.tempClone = 0;
    // With this false, KeepHiddenHorse and the death handling leave the horses alone.
    HitchState.active = false;
}
