// The script entry: start-up once, then one pass of the main loop per frame.
// Each line below is one feature's step; the steps themselves, their state
// and their hold times live in the features' folders.
#include "script/script_main.h"

#include "cargo/cargo.h"
#include "cargo/ramp.h"
#include "customization/menu.h"
#include "driver/driver.h"
#include "driver/driver_controls.h"
#include "garages/garage_slots.h"
#include "garages/garages.h"
#include "hitching/hitching.h"
#include "hitching/rehitch.h"
#include "host/controls.h"
#include "host/pass.h"
#include "modes/modes.h"
#include "settings/settings.h"
#include "thieves/theft.h"
#include "wagon/blip.h"
#include "hitching/companion_claim.h"
#include "hitching/harness.h"
#include "wagon/owned_wagon.h"
#include "wagon/services.h"

namespace {
constexpr int kFramesBeforeStartUp = 240;
}

void StartUp() {
    LoadDebugSettings();
    LoadOwnedWagon();
    LoadCompatibilitySettings();
    LoadHitchingCustomizationSettings();
    LoadGarageSettings();
    LoadBlipSettings();
    LoadWagonThiefSettings();
    LoadGarageSlots();
    RespawnStoredWagons();
    if (RestoreOwnedWagon()) ScheduleRehitch();
}

void RunPass() {
    BeginPass();
    if (TolvClaimPending) ClaimCompanionWagon();
    PlayerSeat seat = FindPlayerSeat();
    UpdateClaim(seat);
    seat.inOwnedWagon = UpdateOwnedWagonSeat(seat);
    UpdateRehitch();
    GarageStep();
    UpdateDisown(seat);
    UpdateSaddleGear(seat.player);
    UpdatePlayerDeath(seat.player);
    const bool inVehicleNow = UpdateOnFootDriverControls();
    UpdateDriverHire(inVehicleNow);
    UpdateDriver();
    UpdateThieves();
    CustomMenuTick();
    FlightModeTick();
    BoatModeTick();
    UpdateInWagonDriverControls(seat);
    UpdateWhistle();
    UpdateRepairInPlace(seat);
    UpdateHolster(seat);
    UpdateAutoPilotControls();
    UpdateHarnessGearToggle(seat.inOwnedWagon);
    UpdateSeatHitchTaps(CustomMenuOpen());
    UpdateOnFootHitching();
    KeepHiddenHorse();
    UpdateRampControl();
    KeepRamp();
    UpdateRearSeat();
    UnloadAllCargo();
    UpdateInvincibility();
    UpdateRepairNotice();
    KeepWagonBlip();
    UpdateStolenBlipColour();
    UpdateCarryJump(seat.player);
    RefreshHitchedHorseBlip();
    TrackCarriedItems();
    KeepCargo();
    UpdateOwnedWagonSave();
    UpdateGarageSave();
    BlockLookBehind(Settings.blockRSLookBehind);
    UpdateStowTap();
}

void ScriptMain() {
    for (int frame = 0; frame < kFramesBeforeStartUp; ++frame) ScriptWait(0);
    StartUp();
    for (;;) {
        RunPass();
        ScriptWait(0);
    }
}
