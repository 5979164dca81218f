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
#include "hitching/harness.h"
#include "hitching/hitching.h"
#include "hitching/rehitch.h"
#include "host/controls.h"
#include "host/pass.h"
#include "modes/modes.h"
#include "script/events.h"
#include "settings/settings.h"
#include "thieves/theft.h"
#include "wagon/blip.h"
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
    if (const Entity restored = RestoreOwnedWagon()) {
        AdoptRestoredWagon(restored);
        ScheduleRehitch();
    }
}

void RunPass() {
    BeginPass();
    const CompanionWagon companion = FindCompanionWagon();
    if (companion.vehicle != 0) ClaimCompanionWagon(companion);
    PlayerSeat seat = FindPlayerSeat();
    if (UpdateClaim(seat)) ClaimSeatedWagon(seat.vehicle, seat.model);
    const OwnedWagonSeat wagonSeat = UpdateOwnedWagonSeat(seat);
    seat.inOwnedWagon = wagonSeat.in;
    if (wagonSeat.entered) RefreshHarnessSnapshotOnEntering(OwnedWagon.vehicle);
    if (AppearanceCheckDue()) CheckWagonAppearance();
    UpdatePositionSave(seat.inOwnedWagon, Theft.stolen);
    UpdateRehitch();
    GarageStep();
    if (UpdateDisown(seat, Theft.stolen)) DisownOwnedWagon();
    UpdateSaddleGear(seat.player);
    UpdatePlayerDeath(seat.player, Theft.stolen);
    const bool inVehicleNow = UpdateOnFootDriverControls(Theft.stolen, CustomMenuOpen());
    UpdateDriverHire(inVehicleNow, Theft.stolen, CustomMenuOpen());
    UpdateDriver(Theft.stolen);
    if (UpdateThieves()) {
        ForgetWagon();
        EndDestroyedTheft();
    }
    CustomMenuTick();
    FlightModeTick();
    BoatModeTick();
    UpdateInWagonDriverControls(seat, Theft.stolen, CustomMenuOpen());
    UpdateWhistle(HiredDriver.holder.hired);
    UpdateRepairInPlace(seat, CustomMenuOpen());
    UpdateHolster(seat);
    UpdateAutoPilotControls(CustomMenuOpen());
    UpdateHarnessGearToggle(seat.inOwnedWagon, CustomMenuOpen());
    UpdateSeatHitchTaps(CustomMenuOpen());
    UpdateOnFootHitching();
    KeepHiddenHorse();
    UpdateRampControl();
    KeepRamp();
    UpdateRearSeat();
    UnloadAllCargo();
    UpdateInvincibility(FlightMode.active);
    UpdateRepairNotice();
    KeepWagonBlip();
    UpdateStolenBlipColour(Theft.stolen);
    UpdateCarryJump(seat.player);
    RefreshHitchedHorseBlip(Theft.stolen);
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
