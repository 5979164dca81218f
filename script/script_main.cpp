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

// The facts are read at the top and again before each step that reads them,
// once a step before may have changed them; reading again asks the game only
// once the world may have changed (a yield, or a native that is no query).
// Whether the player stands near the wagon and what he carries are asked
// just before the steps on foot, once the summon, the driver and the thieves
// may have moved the wagon.
void RunPass() {
    BeginPass();
    const CompanionWagon companion = FindCompanionWagon();
    if (companion.vehicle != 0) ClaimCompanionWagon(companion);
    PassFacts facts = ReadPassFacts();
    if (UpdateClaim(facts)) ClaimSeatedWagon(facts.seat.vehicle, facts.seat.model);
    RefreshPassFacts(facts);
    const OwnedWagonSeat wagonSeat = UpdateOwnedWagonSeat(facts);
    facts.seat.inOwnedWagon = wagonSeat.in;
    if (wagonSeat.entered) RefreshHarnessSnapshotOnEntering(OwnedWagon.vehicle);
    if (AppearanceCheckDue()) CheckWagonAppearance();
    UpdatePositionSave(facts);
    UpdateRehitch();
    RefreshPassFacts(facts);
    GarageStep(facts);
    RefreshPassFacts(facts);
    if (UpdateDisown(facts)) DisownOwnedWagon();
    RefreshPassFacts(facts);
    UpdateSaddleGear(facts);
    RefreshPassFacts(facts);
    UpdatePlayerDeath(facts);
    RefreshPassFacts(facts);
    UpdateOnFootDriverControls(facts);
    RefreshPassFacts(facts);
    UpdateDriverHire(facts);
    RefreshPassFacts(facts);
    UpdateDriver(facts);
    if (UpdateThieves()) {
        ForgetWagon();
        EndDestroyedTheft();
    }
    RefreshPassFacts(facts);
    CustomMenuTick(facts);
    RefreshPassFacts(facts);
    FlightModeTick(facts);
    RefreshPassFacts(facts);
    BoatModeTick(facts);
    RefreshPassFacts(facts);
    UpdateInWagonDriverControls(facts);
    RefreshPassFacts(facts);
    UpdateWhistle(facts);
    RefreshPassFacts(facts);
    UpdateRepairInPlace(facts);
    RefreshPassFacts(facts);
    UpdateHolster(facts);
    RefreshPassFacts(facts);
    UpdateAutoPilotControls(facts);
    RefreshPassFacts(facts);
    UpdateHarnessGearToggle(facts);
    RefreshPassFacts(facts);
    UpdateSeatHitchTaps(facts);
    RefreshPassFacts(facts);
    UpdateOnFootHitching(facts);
    KeepHiddenHorse();
    RefreshPassFacts(facts);
    UpdateRampControl(facts);
    KeepRamp();
    ReadOnFootFacts(facts);
    if (UpdateRearSeat(facts)) ReadOnFootFacts(facts);
    RefreshPassFacts(facts);
    UnloadAllCargo(facts);
    RefreshPassFacts(facts);
    UpdateInvincibility(facts);
    UpdateRepairNotice();
    KeepWagonBlip();
    UpdateStolenBlipColour(facts);
    RefreshPassFacts(facts);
    UpdateCarryJump(facts);
    RefreshHitchedHorseBlip(facts);
    RefreshPassFacts(facts);
    TrackCarriedItems(facts);
    RefreshPassFacts(facts);
    KeepCargo(facts);
    UpdateOwnedWagonSave();
    UpdateGarageSave();
    BlockLookBehind(Settings.blockRSLookBehind);
    RefreshPassFacts(facts);
    UpdateStowTap(facts);
}

void ScriptMain() {
    for (int frame = 0; frame < kFramesBeforeStartUp; ++frame) ScriptWait(0);
    StartUp();
    for (;;) {
        RunPass();
        ScriptWait(0);
    }
}
