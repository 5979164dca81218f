// A temporary horse in the harness: the horse the player rides or last rode,
// cloned into a slot (never the saddle clone's), and handed back as a free
// horse when unhitched.
#include "hitching/hitch_detail.h"
#include "hitching/hitching.h"
#include "host/entity.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "wagon/owned_wagon.h"

using namespace hitch_detail;

namespace {

// Upper limit of the wait for the ridden horse to vanish, a little over 0.8 s at 60 frames a
// second.
constexpr int32_t kRiddenHorseWaitFrames = 50;

// Setting 0 means left, and any other value means right.
bool TempSideIsLeft() { return Settings.tempHitchSide == 0; }

// Runs when CloneHorse makes a clone and again just before seating, so a plain ped from the second
// way of spawning gets the same treatment. UnhitchTempHorse and GiveCloneUp undo the calm and the
// invincibility.
void PrepareClone(Entity clone, Entity wagon) {
    Calm(clone);
    SetEntityInvincible(clone, true);
    SetNoCollisionBetween(clone, wagon, true);
    NewPedLook(clone);
    SetEntityVisible(clone, true);
}

// The test for 0 is needed because an empty slot and a missing saddle clone are both 0, and would
// otherwise count as a match.
bool IsSaddleClone(Entity horse) { return horse != 0 && horse == HitchState.saddleClone; }

// A side without a slot (-1) reads like an empty one, and the game is not asked about a negative
// slot.
Entity HorseIn(Entity wagon, int32_t slot) { return slot >= 0 ? VehicleDraftHorse(wagon, slot) : 0; }

// The ridden horse goes: the game deletes it (the deletion of a ped), and
// the script too when it still stands.
void RemoveRiddenHorse(Entity wagon, Entity temp) {
    ReleaseDraftHorse(wagon, temp);
    ClearPedTasks(temp, true, true);
    SetPedIgnoresEvents(temp, true);
    SetPedKeepTask(temp, false);
    // Out of sight and without collision before the first wait, so the player does not see two
    // horses while the deletion takes its time.
    SetEntityCollision(temp, false, false);
    SetEntityVisible(temp, false);
    KeepEntity(temp, true, true);
    ScriptWait(0);
    Entity released = temp;  // the release may clear the handle it is given
    ReleaseEntityHandle(&released);
    if (EntityLive(temp)) DeleteEntity(&temp);
    // Ends as soon as the horse is gone, and after 50 frames in any case, so a horse that will not
    // go cannot hold up the hitch.
    for (int32_t frame = 0; frame < kRiddenHorseWaitFrames && EntityLive(temp); ++frame) ScriptWait(0);
}

// Tries a clone of the ridden horse first, then a plain ped of its model, at a new place on each
// attempt. The caller must have the model loaded and releases it afterwards. Gives 0 when all 60
// attempts fail.
Entity SpawnTempClone(Entity temp, Hash model, Entity wagon, float heading) {
    for (int32_t attempt = 0; attempt < kSpawnAttempts; ++attempt) {
        const Vector3 at = EntityOffsetToWorld(wagon, CloneSpawnOffset(attempt));
        Entity clone = CloneHorse(temp, at, heading);
        if (EntityLive(clone)) {
            KeepEntity(clone, true, true);
            SetNoCollisionBetween(clone, wagon, true);
            EntityPlaceOnGround(clone, true);
            return clone;
        }
        clone = CreatePed(model, at, heading, false, false, false, false);
        if (EntityLive(clone)) {
            KeepEntity(clone, true, true);
            SetNoCollisionBetween(clone, wagon, true);
            EntityPlaceOnGround(clone, true);
            // CloneHorse has already set the look of its clone; a ped made here still needs one.
            NewPedLook(clone);
            return clone;
        }
        ScriptWait(0);
    }
    return 0;
}

// The clone stands free in place of the ridden horse, which is gone: the
// player's horse now, and the game's to keep, as an unhitched one is.
void GiveCloneUp(Entity clone) {
    // The clone may have been removed by the game before HitchTempHorse gives it up.
    if (!EntityLive(clone)) return;
    SetEntityInvincible(clone, false);
    Uncalm(clone);
    Entity released = clone;  // the release may clear the handle it is given
    ReleasePedHandle(&released);
}

}  // namespace

Entity CloneHorse(Entity horse, Vector3 position, float heading) {
    const Entity clone = NewHorseOfModel(horse, position, heading);
    if (clone == 0) return 0;
    PrepareClone(clone, OwnedWagon.vehicle);
    return clone;
}

// The clone is made before the ridden horse is removed, so a failure up to then costs the player
// nothing. After the removal, each failure goes through GiveCloneUp, which leaves him the clone in
// exchange.
void HitchTempHorse(const PassFacts& facts) {
    const Entity wagon = OwnedWagon.vehicle;
    if (EntityLive(HitchState.tempClone) || !Settings.enableHitching || !EntityLive(wagon)) return;
    if (!PlayerNearWagon(facts, Settings.tempHitchRadius)) {
        ShowMessage("Get closer to your wagon");
        return;
    }
    const Entity saddle = PlayerSaddleHorse(LocalPlayerIndex());
    const Entity temp = PedLastMount(LocalPlayer());
    // The saddle horse is refused here because it has a hitch of its own. The distance gets the
    // same 0.1 m of slack as the player's: with a radius of 5.0, a horse 5.05 m away is near
    // enough.
    if (!EntityLive(temp) || (saddle != 0 && temp == saddle) ||
        DistanceBetween(temp, wagon) > Settings.tempHitchRadius + 0.1f) {
        ShowMessage("Bring your temp horse closer");
        return;
    }
    const Hash model = EntityModel(temp);
    if (!ModelUsable(model)) {
        ShowMessage("Clone spawn failed");
        return;
    }
    if (!LoadModel(model)) {
        ReleaseModel(model);
        ShowMessage("Clone spawn failed");
        return;
    }
    const float heading = EntityHeading(wagon);
    const Entity clone = SpawnTempClone(temp, model, wagon, heading);
    ReleaseModel(model);
    if (!EntityLive(clone)) {
        ShowMessage("Clone spawn failed");
        return;
    }
    // No way back from here: the clone is now the only horse left to the player.
    RemoveRiddenHorse(wagon, temp);

    const HarnessSides sides = FindHarnessSlots(wagon);
    if (!EntityLive(wagon) || (sides.left < 0 && sides.right < 0)) {
        GiveCloneUp(clone);
        ShowMessage("No harness slot found");
        return;
    }
    const Entity leftHorse = HorseIn(wagon, sides.left);
    const Entity rightHorse = HorseIn(wagon, sides.right);
    int32_t chosen = TempSideIsLeft() ? sides.left : sides.right;
    int32_t alternative = TempSideIsLeft() ? sides.right : sides.left;
    bool sideCorrection = true;
    // The saddle clone keeps its slot and this horse takes the other side. Side correction is then
    // off, as it would find the clone on the unwanted side and try to move it back.
    if (EntityLive(HitchState.saddleClone) && IsSaddleClone(HorseIn(wagon, chosen)) && alternative >= 0) {
        chosen = alternative;
        sideCorrection = false;
    }
    // The configured side has no slot. An empty slot is preferred, then one whose horse may be
    // displaced. With left wanted, only slot 1 on the right and a wagon horse in it, the last of
    // the four tests picks slot 1.
    if (chosen < 0) {
        if (sides.left >= 0 && !EntityLive(leftHorse)) {
            chosen = sides.left;
        } else if (sides.right >= 0 && !EntityLive(rightHorse)) {
            chosen = sides.right;
        } else if (sides.left >= 0 && !IsSaddleClone(leftHorse)) {
            chosen = sides.left;
        } else if (sides.right >= 0 && !IsSaddleClone(rightHorse)) {
            chosen = sides.right;
        } else {
            GiveCloneUp(clone);
            ShowMessage("No free harness slot");
            return;
        }
    }

    PrepareClone(clone, wagon);
    const Entity occupant = HorseIn(wagon, chosen);
    // The saddle clone does not count as displaceable, because the real saddle horse is hidden on
    // the strength of it.
    bool displaces = EntityLive(occupant) && !IsSaddleClone(occupant);
    if (displaces) {
        ClearDraftSlot(wagon, chosen);
        ScriptWait(0);
    } else if (IsSaddleClone(occupant)) {
        const int32_t other = chosen == sides.left ? sides.right : sides.left;
        if (other < 0 || IsSaddleClone(HorseIn(wagon, other))) {
            // The ridden horse is gone already: its clone stays, beside the wagon.
            GiveCloneUp(clone);
            ShowMessage("No free harness slot");
            return;
        }
        chosen = other;  // seated beside whatever stands there
    }
    PutPedInDraftSlot(clone, wagon, chosen);
    ScriptWait(0);
    // Measured once the clone is seated, as its position shows which side the slot is really on.
    const bool wrongSide = IsLeftOfWagon(wagon, clone) != TempSideIsLeft();
    // Alternative can equal chosen after the search above: with left wanted and only slot 1 on the
    // right, both are 1, and the clone must not be taken out and put back for nothing.
    if (sideCorrection && wrongSide && alternative >= 0 && alternative != chosen &&
        !IsSaddleClone(HorseIn(wagon, alternative))) {
        ReleaseDraftHorse(wagon, clone);
        ScriptWait(0);
        PutPedInDraftSlot(clone, wagon, alternative);
        ScriptWait(0);
    }
    EntityPlaceOnGround(wagon, true);
    WaitFrames(2);
    PedApplyComponent(clone, kPlainHarness);
    RefreshLook(clone);
    // A clone the game removed meanwhile is no hitch: the slot gets its horse back.
    if (!EntityLive(clone) || !EntityLive(wagon)) {
        // Only a horse that was taken out of the slot goes back into it.
        if (displaces && EntityLive(occupant) && EntityLive(wagon)) PutPedInDraftSlot(occupant, wagon, chosen);
        GiveCloneUp(clone);
        ShowMessage("Clone spawn failed");
        return;
    }
    // Kept until now because the failure path above may need it for the slot.
    if (displaces) ReleaseDisplacedHorse(occupant, clone);
    HitchState.tempClone = clone;
    ShowMessage("Hitching Temp Horse");
}

// Goes by the clone's handle alone, so it also works for a horse that RestoreHitch seated after a
// restart. If the wagon is gone, only the step out of the harness is skipped.
void UnhitchTempHorse() {
    const Entity clone = HitchState.tempClone;
    if (!EntityLive(clone)) return;
    // Read before the release, so the horse is set down where it stood in the harness.
    const Vector3 at = EntityPosition(clone, true, false);
    const float heading = EntityHeading(clone);
    const Entity wagon = OwnedWagon.vehicle;
    if (EntityLive(wagon)) {
        ReleaseDraftHorse(wagon, clone);
        ScriptWait(0);
    }
    SetEntityVisible(clone, true);
    SetEntityCollision(clone, true, true);
    SetEntityInvincible(clone, false);
    FreezeEntity(clone, false);
    Uncalm(clone);
    ClearPedTasks(clone, true, true);
    // Placed twice with a frame between, so that a shift during the first frame is put right.
    for (int32_t pass = 0; pass < 2; ++pass) {
        if (pass > 0) ScriptWait(0);
        SetEntityCoords(clone, at, true, false, true, true);
        SetEntityHeading(clone, heading);
        SettleOnGround(clone);
    }
    PedResetVariation(clone, 0, true);
    RefreshLook(clone);
    // The saddle goes on after the look is reset, since a later reset could undo it.
    if (Settings.tempReequipSaddleOnUnhitch) PutSaddleBack(clone);
    HitchState.tempClone = 0;
    Entity released = clone;  // the release may clear the handle it is given
    // The handle is given up last, because all changes to the horse have to be made while the
    // script still holds it.
    ReleasePedHandle(&released);
    // The state stays active while the saddle clone is still in the harness.
    if (!EntityLive(HitchState.saddleClone)) HitchState.active = false;
    ShowMessage("Unhitching Temp Horse");
}
