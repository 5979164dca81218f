#include "script/events.h"

#include "cargo/ramp.h"
#include "customization/appearance.h"
#include "driver/driver_controls.h"
#include "hitching/companion_claim.h"
#include "hitching/hitching.h"
#include "host/messages.h"
#include "host/natives.h"
#include "modes/modes.h"
#include "wagon/blip.h"
#include "wagon/owned_wagon.h"
#include "wagon/services.h"

namespace {

// Where the wagon that has become the owned wagon comes from.
enum class Adopted {
    Claimed,    // a wagon of no one's: the record starts anew
    Restored,   // the saved wagon, re-created at start-up
    Companion,  // the saved wagon, moved by TOLV, with TOLV's horses in its harness
};

// What every wagon that has just become the owned wagon gets, once the record
// has taken it. The saved wagon gets its lantern sets and invincibility back.
// The companion's wagon also has the saved horses' slots emptied and the
// record's tint, livery and extras put on (a re-created wagon got them when
// it was made), and its horses placed once it looks as saved; it keeps a blip
// it has, which the blip upkeep of the pass takes.
void AdoptWagon(Entity vehicle, Adopted from) {
    const bool saved = from != Adopted::Claimed;
    const bool companion = from == Adopted::Companion;
    if (companion) ClearCompanionHorseSlots(vehicle);
    if (companion) ApplyWagonAppearance(vehicle);
    AdoptWagonAppearance(saved);
    if (saved) RestoreInvincibility();
    if (companion) PlaceCompanionHorses();
    if (!companion) RebuildWagonBlip();
    SaveOwnedWagon();
}

}  // namespace

void ClaimSeatedWagon(Entity vehicle, Hash model) {
    if (!TakeClaimedWagon(vehicle, model)) return;
    AdoptWagon(vehicle, Adopted::Claimed);
    ShowMessage("Wagon Claimed");
}

void AdoptRestoredWagon(Entity vehicle) {
    if (TakeRestoredWagon(vehicle)) AdoptWagon(vehicle, Adopted::Restored);
}

void ClaimCompanionWagon(const CompanionWagon& found) {
    TakeCompanionWagon(found);
    AdoptWagon(found.vehicle, Adopted::Companion);
    ShowMessage("TOLV Wagon Claimed");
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
