// The script entry: start-up once, then one pass of the main loop per frame.
// Each line of RunPass is one feature's step (or an event list of
// script/events.cpp that a step's answer starts); the steps themselves, their
// state and their hold times live in the features' folders.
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
#include "script/pass_facts.h"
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

// The record of the pass is built at its top and handed to each step fresh:
// read again, it asks the game only once the world may have changed (a
// yield, a native that is no query, another owned wagon). Whether the player
// stands near the wagon and what he carries are asked just before the steps
// on foot, once the summon, the driver and the thieves may have moved the
// wagon.
void RunPass() {
    BeginPass();
    const CompanionWagon companion = FindCompanionWagon();
    if (companion.vehicle != 0) ClaimCompanionWagon(companion);
    PassFacts facts = ReadPassFacts();
    if (UpdateClaim(Fresh(facts))) ClaimSeatedWagon(facts.seat.vehicle, facts.seat.model);
    const OwnedWagonSeat wagonSeat = UpdateOwnedWagonSeat(Fresh(facts));
    if (wagonSeat.entered) RefreshHarnessSnapshotOnEntering(OwnedWagon.vehicle);
    if (AppearanceCheckDue()) CheckWagonAppearance();
    UpdatePositionSave(Fresh(facts));
    UpdateRehitch();
    GarageStep(Fresh(facts));
    if (UpdateDisown(Fresh(facts))) DisownOwnedWagon();
    UpdateSaddleGear(Fresh(facts));
    UpdatePlayerDeath(Fresh(facts));
    UpdateOnFootDriverControls(Fresh(facts));
    UpdateDriverHire(Fresh(facts));
    UpdateDriver(Fresh(facts));
    if (UpdateThieves()) {
        ForgetWagon();
        EndDestroyedTheft();
    }
    CustomMenuTick(Fresh(facts));
    FlightModeTick(Fresh(facts));
    BoatModeTick(Fresh(facts));
    UpdateInWagonDriverControls(Fresh(facts));
    UpdateWhistle(Fresh(facts));
    UpdateRepairInPlace(Fresh(facts));
    UpdateHolster(Fresh(facts));
    UpdateAutoPilotControls(Fresh(facts));
    UpdateHarnessGearToggle(Fresh(facts));
    UpdateSeatHitchTaps(Fresh(facts));
    UpdateOnFootHitching(Fresh(facts));
    KeepHiddenHorse(Fresh(facts));
    UpdateRampControl(Fresh(facts));
    KeepRamp();
    if (UpdateRearSeat(FreshOnFoot(facts))) FreshOnFoot(facts);
    UnloadAllCargo(Fresh(facts));
    UpdateInvincibility(Fresh(facts));
    UpdateRepairNotice(Fresh(facts));
    KeepWagonBlip(Fresh(facts));
    UpdateStolenBlipColour(Fresh(facts));
    UpdateCarryJump(Fresh(facts));
    RefreshHitchedHorseBlip(Fresh(facts));
    TrackCarriedItems(Fresh(facts));
    KeepCargo(Fresh(facts));
    UpdateOwnedWagonSave();
    UpdateGarageSave();
    BlockLookBehind(Settings.blockRSLookBehind);
    UpdateStowTap(Fresh(facts));
}

void ScriptMain() {
    for (int frame = 0; frame < kFramesBeforeStartUp; ++frame) ScriptWait(0);
    StartUp();
    for (;;) {
        RunPass();
        ScriptWait(0);
    }
}
