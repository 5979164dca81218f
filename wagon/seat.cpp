// Where the player sits, and what the owned wagon does about it each pass:
// the claim and disown holds, entering and leaving, the periodic position
// save and the appearance check; and the restore at start-up.
#include <cmath>

#include "host/controls.h"
#include "host/debug_log.h"
#include "host/entity.h"
#include "host/game_time.h"
#include "host/geometry.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "wagon/companion_file.h"
#include "wagon/owned_wagon.h"
#include "wagon/pass_facts.h"

namespace {

bool TolvClaimPending = false;  // start-up found the saved wagon in TOLV's hands

HoldControl ClaimHold{"INPUT_CONTEXT_X", kClaimHoldMs};
HoldControl DisownHold{"INPUT_CONTEXT_B", kDisownHoldMs};
bool WasInOwnedWagon = false;  // in the owned wagon at the previous pass
GameTime LastPositionSaveAt = 0;  // the periodic save is due 4.5 s after this (getting in, each look)
GameTime AppearanceCheckAt = 0;  // 0 = none; when to look for appearance changes

constexpr float kMovedDistance2 = 1.0f;  // 1 m from the saved place

// The seven game tests of a claim, in their order; the first that fails ends it.
bool PassesClaimTests(Entity player, Entity vehicle) {
    const Player index = LocalPlayerIndex();
    return !ClaimTestPed(player, 0) && !ClaimTestPlayer(index) && !ClaimTestGameA() && !ClaimTestGameB() &&
           PlayerInVehicle() && VehicleClaimTest(vehicle) && PlayerClaimTest(index);
}

bool CanClaim(const PlayerSeat& seat) {
    if (OwnedWagon.owned != 0 || seat.vehicle == 0 || !IsWagonModel(SeatModel(seat))) return false;
    return PassesClaimTests(seat.player, seat.vehicle);
}

// The wagon stands more than a metre from the place the record holds.
bool WagonMovedSinceSave() {
    if (OwnedWagon.owned != 1 || !EntityExists(OwnedWagon.vehicle)) return false;
    const Vector3 p = EntityPosition(OwnedWagon.vehicle, true, false);
    return Distance2(p, {OwnedWagon.x, OwnedWagon.y, OwnedWagon.z}) > kMovedDistance2;
}

bool WithinAMetre(float a, float b) { return std::fabs(a - b) <= 1.0f; }

// The seat is the owned wagon's; the player counts as in a vehicle.
bool InOwnedWagon(const PlayerSeat& seat) {
    return PlayerInVehicle() && seat.vehicle != 0 && seat.vehicle == OwnedWagon.vehicle && SeatInWagonClass(seat);
}

}  // namespace

bool NearWagonOnFoot() {
    const Entity wagon = OwnedWagon.vehicle;
    const Entity player = LocalPlayer();
    if (OwnedWagon.owned != 1 || !EntityExists(wagon) || player == 0 || !EntityExists(player)) return false;
    if (PedInAnyVehicle(player, false)) return false;
    const Vector3 p = EntityPosition(player, true, false);
    const Vector3 w = EntityPosition(wagon, true, false);
    return Distance2(p, w) <= 25.0f;
}

bool PlayerRides(Entity player) { return PedIsMounted(player); }

bool PlayerCarries(Entity player) { return player != 0 && PedIsCarrying(player); }

Entity RestoreOwnedWagon() {
    if (OwnedWagon.vehicle != 0 && EntityExists(OwnedWagon.vehicle)) return 0;
    // With no wagon owned the record's place is no saved wagon's, and there
    // is none for TOLV to have moved.
    if (OwnedWagon.owned != 1) {
        if (Settings.tolvCompatibility) DebugLog("TOLVTransport.dat not read: no wagon owned, none for TOLV to have moved");
        return 0;
    }
    if (Settings.tolvCompatibility && FindCompanionTransport(OwnedWagon.x, OwnedWagon.y, OwnedWagon.z)) {
        TolvClaimPending = true;
        return 0;
    }
    return RespawnOwnedWagon();
}

CompanionWagon FindCompanionWagon() {
    if (!TolvClaimPending) return {};
    const Entity wagon = PedVehicleIn(LocalPlayer(), true);
    if (!EntityLive(wagon)) return {};
    const Hash model = EntityModel(wagon);
    if (!IsWagonModel(model)) return {};
    const Vector3 p = EntityPosition(wagon, true, true);
    if (OwnedWagon.model != 0 && model != OwnedWagon.model) return {};
    if (!WithinAMetre(p.x, OwnedWagon.x) || !WithinAMetre(p.y, OwnedWagon.y) || !WithinAMetre(p.z, OwnedWagon.z)) {
        return {};
    }
    TolvClaimPending = false;
    return {wagon, model, p};
}

Hash SeatModel(const PlayerSeat& seat) {
    if (!seat.modelAsked) {
        seat.modelAsked = true;
        seat.model = seat.vehicle != 0 && EntityExists(seat.vehicle) ? EntityModel(seat.vehicle) : 0;
        seat.inWagonClass = seat.vehicle != 0 && IsWagonModel(seat.model);
    }
    return seat.model;
}

bool SeatInWagonClass(const PlayerSeat& seat) {
    SeatModel(seat);
    return seat.inWagonClass;
}

PlayerSeat FindPlayerSeat() {
    PlayerSeat seat;
    seat.player = LocalPlayer();
    seat.inVehicle = PlayerInVehicle();
    seat.vehicle = seat.inVehicle ? PedVehicleUsing(seat.player) : 0;
    seat.inOwnedWagon = InOwnedWagon(seat);
    return seat;
}

bool DrivesOwnedWagon(const PlayerSeat& seat) {
    const Entity wagon = OwnedWagon.vehicle;
    if (OwnedWagon.owned != 1 || !PlayerInVehicle() || !EntityExists(wagon) || PlayerVehicleIn() != wagon) return false;
    return wagon == seat.vehicle ? SeatInWagonClass(seat) : IsWagonModel(EntityModel(wagon));
}

bool UpdateClaim(const PassFacts& facts) {
    // The hold is only polled while the claim is possible. The claim tests
    // are asked here, not with the seat: no other step reads them.
    return CanClaim(facts.seat) && HoldFired(ClaimHold);
}

OwnedWagonSeat UpdateOwnedWagonSeat(const PassFacts& facts) {
    const bool inOwnedWagon = facts.seat.inOwnedWagon;
    const GameTime now = GameTimerMs();
    if (!inOwnedWagon && WasInOwnedWagon) {
        SaveWagonPosition();
        AppearanceCheckAt = TimeAfter(now, kAppearanceCheckAfterMs);
    }
    const bool entered = inOwnedWagon && !WasInOwnedWagon;
    if (entered) {
        if (EntityExists(OwnedWagon.vehicle)) VehicleRelease(OwnedWagon.vehicle);
        LastPositionSaveAt = now;
    }
    WasInOwnedWagon = inOwnedWagon;
    return {inOwnedWagon, entered};
}

bool AppearanceCheckDue() {
    if (AppearanceCheckAt == 0 || !TimeReached(GameTimerMs(), AppearanceCheckAt)) return false;
    AppearanceCheckAt = 0;
    return true;
}

void UpdatePositionSave(const PassFacts& facts) {
    if (TimeSince(GameTimerMs(), LastPositionSaveAt) >= kPositionSaveEveryMs) {
        // Without the player on it the wagon may still move: a driver, the
        // game, the thieves' camp. While the thieves have it the saved place
        // stays where the player left it.
        if (facts.seat.inOwnedWagon) {
            SaveWagonPosition();
        } else if (!facts.wagonStolen && WagonMovedSinceSave()) {
            SaveWagonPosition();
        }
        LastPositionSaveAt = GameTimerMs();
    }
}

bool UpdateDisown(const PassFacts& facts) {
    // Any wagon-class vehicle will do, not only the owned wagon; with none
    // owned there is nothing to give up, and the hold is not polled.
    return OwnedWagon.owned == 1 && !facts.wagonStolen && SeatInWagonClass(facts.seat) && HoldFired(DisownHold);
}
