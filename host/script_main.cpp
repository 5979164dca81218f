// The script entry: start-up once, then one pass of the main loop per frame.
#include "host/script_main.h"

#include "cargo/cargo.h"
#include "driver/driver.h"
#include "driver/driver_controls.h"
#include "host/controls.h"
#include "host/game_time.h"
#include "host/hook.h"
#include "host/main_loop.h"
#include "host/messages.h"
#include "host/natives.h"
#include "settings/companion_file.h"
#include "settings/garage_file.h"
#include "settings/owned_wagon_file.h"
#include "settings/settings.h"
#include "thieves/theft.h"
#include "wagon/blip.h"
#include "wagon/owned_wagon.h"
#include "wagon/services.h"

// Waits out the first frames, loads the saved record and the settings, brings the owned wagon back
// if it can, then runs passes without end. Each pass reads the player's seat once at its top and
// hands the answer to steps that run in a fixed order: claim, seat change, saves, disowning,
// driver, services. The globals carry what must outlast a pass, chiefly the last seat state and
// the times of pending work.
uint32_t InputQuietUntil = 0;
bool WasInOwnedWagon = false;
int32_t LastPositionSaveAt = 0;
// 0 means that no check is pending.
int32_t AppearanceCheckAt = 0;
int32_t RehitchAt = 0;
int32_t RehitchTriesLeft = 0;
bool TolvClaimPending = false;
// 0 means that no first tap is waiting for its second.
uint32_t HolsterTapAt = 0;

namespace {

constexpr Hash kGearComponent = 0xF08D4D50;

// The long presses the loop watches, and the time of the last summon.
struct LoopHolds {
    // Claim and gear-on share one control, as do disown and gear-off. The player's place tells
    // them apart: claiming and disowning need a vehicle, gear needs a mount.
    HoldControl claim{"INPUT_CONTEXT_X", 1300};
    HoldControl disown{"INPUT_CONTEXT_B", 1300};
    HoldControl repair{"INPUT_FRONTEND_UP", 4000};
    HoldControl gearOn{"INPUT_CONTEXT_X", 1000};
    HoldControl gearOff{"INPUT_CONTEXT_B", 1000};
    int32_t lastSummonAt = 0;
};

bool CanClaim(Entity player, Entity seatedVehicle, Hash seatedModel) {
    if (OwnedWagon.owned != 0 || seatedVehicle == 0 || !IsWagonModel(seatedModel)) return false;
    const Player index = LocalPlayerIndex();
    return !ClaimTestPed(player, 0) && !ClaimTestPlayer(index) && !ClaimTestGameA() && !ClaimTestGameB() &&
           PlayerInVehicle() && VehicleClaimTest(seatedVehicle) && PlayerClaimTest(index);
}

// Entering and leaving the owned wagon.
void TrackOwnedWagonSeat(bool inOwnedWagon) {
    const int32_t now = GameTimerMs();
    // The change is found against the last pass's state, so RunPass must overwrite WasInOwnedWagon
    // only after this call.
    if (!inOwnedWagon && WasInOwnedWagon) {
        SaveWagonPosition();
        AppearanceCheckAt = TimeAfter(now, 1000);
    } else if (inOwnedWagon && !WasInOwnedWagon) {
        if (EntityExists(OwnedWagon.vehicle)) VehicleRelease(OwnedWagon.vehicle);
        RefreshHarnessSnapshotOnEntering(OwnedWagon.vehicle);
        // Starts the save interval at the moment of entry, so the first periodic save comes 4500
        // ms later.
        LastPositionSaveAt = now;
    }
}

// Gear on or off the saddle horse the player rides.
void UpdateSaddleGear(Entity player, LoopHolds& holds) {
    if (!PedIsMounted(player)) return;
    const Entity horse = PedMount(player);
    if (horse == 0 || horse != PlayerSaddleHorse(LocalPlayerIndex()) || !EntityExists(horse)) return;
    if (HoldFired(holds.gearOn) && EntityExists(horse)) {
        PedApplyComponent(horse, kGearComponent);
        PedRefreshAppearance(horse, true, true, true, true, false);
    }
    if (HoldFired(holds.gearOff) && EntityExists(horse)) {
        PedRemoveComponent(horse, kGearComponent, 0);
        PedRemoveComponent(horse, kGearComponent, 1);
        PedRefreshAppearance(horse, true, true, true, true, false);
    }
}

// A double tap of INPUT_FRONTEND_LB in the owned wagon puts the weapon away.
void UpdateHolster(Entity player, bool inOwnedWagon) {
    if (!inOwnedWagon) {
        HolsterTapAt = 0;
        return;
    }
    if (!ControlJustPressed("INPUT_FRONTEND_LB")) return;
    const uint32_t now = static_cast<uint32_t>(GameTimerMs());
    // Taps at 10000 and 10350 are 350 ms apart and fire; a second tap at 10450 is too late and
    // becomes the first of a new pair.
    if (now - HolsterTapAt <= 400) {
        PedHolsterCall(player, 1, 0, 0, 1);
        SetCurrentWeapon(player, NameHash("WEAPON_UNARMED"), true, 0, false, false);
        // Lets a frame pass, so the weapon is set a second time in a later frame than the first.
        scriptWait(0);
        SetCurrentWeapon(player, NameHash("WEAPON_UNARMED"), true, 0, false, false);
        // Cleared so that a third quick tap starts a new pair instead of firing again.
        HolsterTapAt = 0;
    } else {
        HolsterTapAt = now;
    }
}

void RunPass(LoopHolds& holds) {
    const Entity player = LocalPlayer();

    // Where the player sits.
    const Entity seatedVehicle = PlayerInVehicle() ? PedVehicleUsing(player) : 0;
    const Hash seatedModel = EntityExists(seatedVehicle) ? EntityModel(seatedVehicle) : 0;
    const bool canClaim = CanClaim(player, seatedVehicle, seatedModel);
    const bool inWagonClass = seatedVehicle != 0 && IsWagonModel(seatedModel);

    // The owned wagon: claim, seat changes, saves.
    if (canClaim && HoldFired(holds.claim)) ClaimWagon(seatedVehicle, seatedModel);

    // Worked out after the claim step, so it compares with the OwnedWagon.vehicle which that step
    // leaves behind.
    const bool inOwnedWagon = PlayerInVehicle() && seatedVehicle != 0 && seatedVehicle == OwnedWagon.vehicle &&
                              IsWagonModel(seatedModel);
    TrackOwnedWagonSeat(inOwnedWagon);
    if (AppearanceCheckAt != 0 && GameTimerMs() >= AppearanceCheckAt) {
        // Cleared before the check, so one exit from the wagon leads to one check.
        AppearanceCheckAt = 0;
        CheckAppearanceChanges();
    }
    if (inOwnedWagon && TimeSince(GameTimerMs(), LastPositionSaveAt) >= 4500) {
        SaveWagonPosition();
        LastPositionSaveAt = GameTimerMs();
    }
    WasInOwnedWagon = inOwnedWagon;

    if (!Theft.stolen && inWagonClass && HoldFired(holds.disown)) DisownWagon();
    UpdateSaddleGear(player, holds);

    // The hired driver and the auto-pilot.
    UpdateDeathHandling();
    const bool inVehicleNow = UpdateOnFootDriverControls();
    UpdateDriverHire(inVehicleNow);
    UpdateDriver();
    UpdateInWagonDriverControls(seatedVehicle, seatedModel);

    // Services on the wagon.
    UpdateWhistle(holds.lastSummonAt);
    if (PlayerInVehicle() && seatedVehicle != 0 && seatedVehicle == OwnedWagon.vehicle && IsWagonModel(seatedModel) &&
        HoldFired(holds.repair)) {
        RepairInPlace();
    }
    UpdateHolster(player, inOwnedWagon);
    UpdateAutoPilotControls();
    UpdateHarnessGearToggle(inOwnedWagon);
    UpdateRearSeat();
    UpdateInvincibility();
    UpdateRepairNotice();
    KeepWagonBlip();
    UpdateStolenBlipColour();

    if (PedIsCarrying(player) && ControlJustReleased("INPUT_JUMP")) PedCarryJumpCall(player, 0);
    BlockLookBehind();
}

}  // namespace

void StartUp() {
    LoadOwnedWagon();
    LoadCompatibilitySettings();
    LoadHitchingCustomizationSettings();
    LoadBlipSettings();
    LoadWagonThiefSettings();
    LoadGarageSlots();

    // A recorded handle that is still live needs no second wagon.
    if (OwnedWagon.vehicle != 0 && EntityExists(OwnedWagon.vehicle)) return;
    if (Settings.tolvCompatibility && FindCompanionTransport(OwnedWagon.x, OwnedWagon.y, OwnedWagon.z)) {
        // With the companion's transport found, no wagon is created here; only the claim is left
        // pending.
        TolvClaimPending = true;
        return;
    }
    if (OwnedWagon.owned != 1) return;
    const Entity vehicle = RespawnOwnedWagon();
    if (vehicle == 0) return;
    if (EntityExists(vehicle)) AdoptRestoredWagon(vehicle);
    // Allows ten tries and sets the due time 1200 ms ahead: at 50000 that is 51200. A wagon that
    // could not be re-created has already returned above.
    RehitchTriesLeft = 10;
    RehitchAt = TimeAfter(GameTimerMs(), 1200);
}

void ScriptMain() {
    // At 60 frames a second this is about four seconds.
    for (int frame = 0; frame < 240; ++frame) scriptWait(0);
    StartUp();
    // Lives outside the loop because a hold and the time of the last summon span many passes.
    LoopHolds holds;
    for (;;) {
        RunPass(holds);
        // Hands the frame back to the game; without a yield here the loop could keep the game from
        // going on.
        scriptWait(0);
    }
}
