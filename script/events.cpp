#include "script/events.h"

#include "cargo/ramp.h"
#include "customization/appearance.h"
#include "driver/driver_controls.h"
#include "hitching/hitching.h"
#include "host/messages.h"
#include "host/natives.h"
#include "modes/modes.h"
#include "wagon/owned_wagon.h"
#include "wagon/services.h"

namespace {

// What every wagon that has just become the owned wagon gets.
void AdoptWagon(bool restored) {
    AdoptWagonAppearance(restored);
    if (restored) RestoreInvincibility();
    ShowWagonAdopted();
}

}  // namespace

void ClaimSeatedWagon(Entity vehicle, Hash model) {
    if (!TakeClaimedWagon(vehicle, model)) return;
    AdoptWagon(false);
    ShowMessage("Wagon Claimed");
}

void AdoptRestoredWagon(Entity vehicle) {
    if (TakeRestoredWagon(vehicle)) AdoptWagon(true);
}

void ForgetWagon() {
    ReleaseForgottenWagonHorses();
    ForgetWagonModes();
    RemoveRamp();
    ForgetWagonAppearance();
    ResetWagonServices();
    ForgetOwnedWagonRecord();
}

void DisownOwnedWagon() {
    UnhitchSaddleHorse();
    ForgetWagon();
    ShowMessage("Wagon Disowned");
}

void UpdatePlayerDeath(const PassFacts& facts) {
    if (!PedIsDead(facts.seat.player)) {
        ReleaseHeldWagon();
        return;
    }
    UnhitchOnPlayerDeath();
    DriverOnPlayerDeath(facts.wagonStolen);
    HoldWagonForDeadPlayer();
}

void CheckWagonAppearance() {
    WagonLooks looks;
    if (!ReadWagonLooks(looks)) return;
    looks.bonusMask = WagonBonusMask(OwnedWagon.vehicle);
    const bool looksChanged = StoreWagonLooks(looks);
    const bool horsesChanged = HitchSnapshot();
    if (looksChanged || horsesChanged) SaveOwnedWagon();
}
