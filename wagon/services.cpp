// Services on the owned wagon: the whistle summon, paid repairs, the repair
// notice, the invincibility toggle and the rear seat.
#include "wagon/services.h"

#include <cmath>
#include <cstdio>

#include "host/controls.h"
#include "host/game_time.h"
#include "host/geometry.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "wagon/blip.h"
#include "wagon/owned_wagon.h"

// Turns timed presses of game controls into actions on the one wagon held in the shared OwnedWagon
// record. The Update functions run once per pass: each checks its conditions, polls its own timer,
// and then calls the payment, repair, summon, seat or weapon code. Summoning searches for a road
// node over several frames, so entity handles taken before a search must be fetched again
// afterwards. Payment comes before repair, and a successful summon writes the new place back to
// the record. The invincibility toggle lives here, is applied again on later passes and is copied
// to the record when a pass changes it.
bool InvincibilityOn = false;

bool InvincibilityToggleOn() { return InvincibilityOn; }

namespace {

PressTimer WhistlePress;  // INPUT_WHISTLE: held at the last pass, since when
TapTimer HolsterTap;
// Last known state of the kShieldFlags on the player. InvincibilityStep, SetInvincibilityOff and
// ShieldPlayer change it together with the flags, so a new place that sets or clears them must
// update it too.
bool PlayerShielded = false;

GameTime LastSummonAt = 0;  // 0 = no summon yet
HoldControl RepairHold{"INPUT_FRONTEND_UP", kRepairHoldMs};
bool NeedsRepairShown = false;
GameTime RepairCheckAt = 0;  // 0 = at the next pass
PressTimer InvincibilityPress;
GameTime InvincibilityQuietUntil = 0;
PressTimer RearSeatHold;
GameTime RearSeatQuietUntil = 0;

constexpr int32_t kShieldFlags = 844799;
constexpr int32_t kRoadNodeType = 1;

// Prices are whole cents and become dollars only for display: 1250 gives 12.5, printed as $12.50.
double Dollars(int32_t cents) { return static_cast<double>(cents) * 0.01; }

// One nth-node query around a point.
bool QueryRoadNode(Vector3 around, int32_t n, Vector3& node, float& heading) {
    // The results land in locals first, so node and heading keep their old values when the query
    // fails.
    NativeVector found{};
    float foundHeading = 0.0f;
    NativeBuffer unknown;  // the game does not say what it writes here
    if (!NthRoadNode(around, n, &found, &foundHeading, &unknown, kRoadNodeType, 3.0f, 0.0f)) return false;
    node = {found.x, found.y, found.z};
    heading = foundHeading;
    return true;
}

// A handle of 0 skips the calls on that entity, but both state variables are cleared in any case.
// Showing the message and saving the record are left to the caller.
void SetInvincibilityOff(Entity wagon, Entity player) {
    if (wagon != 0) SetEntityInvincible(wagon, false);
    if (player != 0) {
        if (Settings.playerBecomesInvincibleDuringWagonInvincibility) SetPlayerInvincible(LocalPlayerIndex(), false);
        PedClearFlags(player, kShieldFlags);
    }
    PlayerShielded = false;
    InvincibilityOn = false;
}

}  // namespace

void ForgetWhistlePress() { ResetPress(WhistlePress); }

bool PlayerIsShielded() { return PlayerShielded; }

void ShieldPlayer(Entity player, bool on) {
    if (player != 0) {
        if (on) {
            PedSetFlags(player, kShieldFlags);
        } else {
            PedClearFlags(player, kShieldFlags);
        }
    }
    PlayerShielded = on;
}

// A cost of zero or less counts as paid, without a message. Cash equal to the cost is enough: with
// 500 cents and a cost of 500 the payment goes through. The money is gone once this returns true,
// so callers check for a live wagon first.
bool PayForRepair() {
    const int32_t cost = Settings.repairCost;
    if (cost <= 0) return true;
    if (PlayerCashCents() >= cost) {
        RemoveCashCents(cost);
        char paid[96];
        std::snprintf(paid, sizeof paid, "Paid $%.2f for repair", Dollars(cost));
        ShowMessage(paid);
        return true;
    }
    char refused[96];
    std::snprintf(refused, sizeof refused, "Not enough cash ($%.2f) for repair", Dollars(cost));
    ShowMessage(refused);
    return false;
}

// Charges nothing itself; both callers in this code run PayForRepair first.
bool RepairWagon() {
    const Entity wagon = OwnedWagonIfLive();
    if (wagon == 0) {
        ShowMessage("No Tracked Wagon");
        return false;
    }
    RepairVehicle(wagon);
    VehiclePlaceOnGround(wagon, true);
    return true;
}

// Tries the 1st to 100th node around p, then the first node around points on widening circles. The
// radii run 50, 150 and so on to 1750, with 12 points 30 degrees apart on each. That is up to 100
// + 18 * 12 = 316 queries with a wait after each miss, so a failing search spans many frames and
// must not be called where waiting is unacceptable.
bool FindRoadNodeNear(Vector3 p, Vector3& node, float& heading) {
    for (int32_t n = 1; n <= 100; ++n) {
        if (QueryRoadNode(p, n, node, heading)) return true;
        ScriptWait(0);
    }
    for (int32_t radius = 50; radius <= 1800; radius += 100) {
        const float r = static_cast<float>(radius);
        for (int32_t degrees = 0; degrees < 360; degrees += 30) {
            const float a = static_cast<float>(degrees) * kDegToRad;
            if (QueryRoadNode({p.x + r * std::cos(a), p.y + r * std::sin(a), p.z}, 1, node, heading)) return true;
            ScriptWait(0);
        }
    }
    return false;
}

// Goes from the best place to the last resort: around the player, then 18 single probes along one
// line from him, 100 to 1800 units out, and finally around the wagon's recorded position. Like
// FindRoadNodeNear, it can wait many frames.
bool FindSummonSpot(Vector3& spot, float& heading) {
    const Entity player = LocalPlayer();
    const Vector3 p = EntityPosition(player, true, false);
    if (FindRoadNodeNear(p, spot, heading)) return true;

    const float h = EntityHeading(LocalPlayer()) * kDegToRad;
    for (int32_t distance = 100; distance <= 1800; distance += 100) {
        const float d = static_cast<float>(distance);
        if (QueryRoadNode({p.x + d * std::sin(h), p.y + d * std::cos(h), p.z}, 1, spot, heading)) return true;
        ScriptWait(0);
    }
    // The recorded coordinates are used only while the record says a wagon is owned.
    if (OwnedWagon.owned != 1) return false;
    return FindRoadNodeNear({OwnedWagon.x, OwnedWagon.y, OwnedWagon.z}, spot, heading);
}

bool SummonWagon() {
    if (OwnedWagonIfLive() == 0) {
        ShowMessage("No Tracked Wagon");
        return false;
    }
    Vector3 spot;
    float heading = 0.0f;
    if (!FindSummonSpot(spot, heading)) {
        ShowMessage("No Road Node Found");
        return false;
    }
    // The search waited frames: the game may have removed the wagon.
    const Entity wagon = OwnedWagonIfLive();
    if (wagon == 0) {
        ShowMessage("No Tracked Wagon");
        return false;
    }
    // Collision is requested before the move because the spot can be far from the wagon's old
    // place, and VehiclePlaceOnGround needs ground there to settle on.
    RequestCollisionAt(spot);
    SetEntityCoords(wagon, spot, false, false, true, true);
    SetEntityHeading(wagon, heading);
    VehiclePlaceOnGround(wagon, true);
    // The record takes the new place before it is saved. FindSummonSpot also falls back on these
    // coordinates in a later search.
    OwnedWagon.x = spot.x;
    OwnedWagon.y = spot.y;
    OwnedWagon.z = spot.z;
    OwnedWagon.heading = heading;
    SaveOwnedWagon();
    RebuildWagonBlip();
    return true;
}

// Acts on the release, not during the hold, since the length of the hold decides between nothing,
// a summon, and a repair with summon.
void UpdateWhistle(const PassFacts& facts) {
    const GameTime now = GameTimerMs();
    if (InputQuiet(now)) {
        // Drops the time counted so far, so a whistle begun before the quiet span does not count
        // its full length afterwards.
        ResetPress(WhistlePress);
        return;
    }
    const PressPoll poll = PollPress(WhistlePress, ControlHeld("INPUT_WHISTLE"), now);
    if (!poll.released) return;
    const int32_t held = poll.heldMs;
    // Whistling from a vehicle, or with a driver hired, does nothing.
    if (facts.seat.inVehicle || facts.driverHired) return;

    const int32_t t = now;
    // Exactly 3000 ms after the last stamp is still too early. The stamp is the time of the
    // release, taken before the search, so a search lasting 2000 ms leaves about 1000 ms of the
    // wait.
    if (LastSummonAt != 0 && TimeSince(t, LastSummonAt) <= 3000) return;
    if (held >= 3000) {
        // No payment for a wagon that is not there.
        if (OwnedWagonIfLive() == 0) {
            ShowMessage("No Tracked Wagon");
            LastSummonAt = t;
            return;
        }
        // A refused payment leaves LastSummonAt alone, so the player can whistle again at once; a
        // failed summon does start the wait.
        if (!PayForRepair()) return;
        const bool repaired = RepairWagon();
        const bool summoned = SummonWagon();
        if (repaired || summoned) ShowMessage("Wagon Summoned+Repaired");
        LastSummonAt = t;
    } else if (held >= 1200) {
        if (SummonWagon()) ShowMessage("Wagon Summoned");
        LastSummonAt = t;
    }
}

void RepairInPlace() {
    // The hold waited for the release: the wagon may be gone by now, and
    // then nothing is paid.
    if (OwnedWagonIfLive() == 0) {
        ShowMessage("No Tracked Wagon");
        return;
    }
    // The order of the two calls matters: when payment is refused, the short circuit skips the
    // repair.
    if (!PayForRepair() || !RepairWagon()) return;
    ShowMessage("Wagon Repaired");
    RebuildWagonBlip();
}

// Shows the notice once per spell of damage. NeedsRepairShown is cleared when the wagon is found
// whole or is absent, and only then can the message appear again.
void UpdateRepairNotice(const PassFacts& facts) {
    if (OwnedWagon.owned != 1 || facts.wagon == 0) {
        NeedsRepairShown = false;
        return;
    }
    const GameTime now = GameTimerMs();
    if (StillBefore(RepairCheckAt, now)) return;
    RepairCheckAt = TimeAfter(now, kRepairCheckEveryMs);
    if (!VehicleNeedsRepair(OwnedWagon.vehicle)) {
        NeedsRepairShown = false;
        return;
    }
    if (!NeedsRepairShown) {
        ShowMessage("Wagon Needs Repair");
        NeedsRepairShown = true;
    }
}

// Sets only the toggle; the game entities are touched when UpdateInvincibility next runs.
void RestoreInvincibility() { InvincibilityOn = OwnedWagon.owned == 1 && OwnedWagon.invincible != 0; }

namespace {

// The toggle is saved with the wagon as soon as it changes.
void NoteInvincibility(bool was) {
    if (InvincibilityOn == was || OwnedWagon.owned != 1) return;
    OwnedWagon.invincible = InvincibilityOn ? 1 : 0;
    SaveOwnedWagon();
}

// Handles three cases in turn: feature on with wagon and player present, feature on with the
// player missing, and everything else, where a toggle still on is forced off.
void InvincibilityStep(const PassFacts& facts) {
    const bool flying = facts.flightMode;
    const Entity wagon = facts.wagon;
    const Entity player = LocalPlayer();
    const bool playerLive = player != 0 && EntityExists(player);

    if (Settings.wagonInvincibility && wagon != 0 && playerLive) {
        const bool inWagon = PedVehicleUsing(player) == wagon;
        const bool shield = InvincibilityOn && inWagon;
        // Written on each such pass with the current toggle, on or off. A flip further down
        // therefore reaches the wagon and the player on the next pass, not in this one.
        SetEntityInvincible(wagon, InvincibilityOn);
        if (Settings.playerBecomesInvincibleDuringWagonInvincibility) {
            SetPlayerInvincible(LocalPlayerIndex(), InvincibilityOn);
        }
        // Flight keeps the player protected whatever the toggle says.
        if (shield) {
            PedSetFlags(player, kShieldFlags);
        } else if (!flying) {
            PedClearFlags(player, kShieldFlags);
        }
        PlayerShielded = shield || flying;

        if (!inWagon || !ControlHeld("INPUT_FRONTEND_LS")) {
            ResetPress(InvincibilityPress);
            return;
        }
        const GameTime now = GameTimerMs();
        const PressPoll poll = PollPress(InvincibilityPress, true, now);
        // The poll comes before this check, so hold time also builds up while the quiet span runs;
        // the span only delays the flip.
        if (!StillBefore(InvincibilityQuietUntil, now) && poll.heldMs >= kInvincibilityHoldMs) {
            InvincibilityOn = !InvincibilityOn;
            ShowMessage(InvincibilityOn ? "Wagon Invincibility Enabled" : "Wagon Invincibility Disabled");
            ResetPress(InvincibilityPress);
            InvincibilityQuietUntil = TimeAfter(now, 700);
            QuietInputFor(now, 400);
        }
        return;
    }

    if (Settings.wagonInvincibility && wagon != 0) {
        // No player ped for now: the wagon loses its shield quietly while he
        // is missing; the toggle stays as the player left it, so the pass that
        // finds him again shields the wagon again (and clears his own flags
        // when it should).
        if (InvincibilityOn) SetEntityInvincible(wagon, false);
        ResetPress(InvincibilityPress);
        InvincibilityQuietUntil = 0;
        return;
    }

    // Feature off or no owned wagon: nothing may stay invincible.
    if (InvincibilityOn) {
        // Uses the recorded handle because facts.wagon may be 0 here. A handle that no longer
        // exists is passed as 0, which still clears the state.
        SetInvincibilityOff(EntityExists(OwnedWagon.vehicle) ? OwnedWagon.vehicle : 0, playerLive ? player : 0);
        ShowMessage("Wagon Invincibility Disabled");
    }
    ResetPress(InvincibilityPress);
    InvincibilityQuietUntil = 0;
}

}  // namespace

void UpdateInvincibility(const PassFacts& facts) {
    // The old value must be read before the step, since NoteInvincibility compares against it to
    // save only real changes, including a forced switch-off.
    const bool was = InvincibilityOn;
    InvincibilityStep(facts);
    NoteInvincibility(was);
}

void ResetWagonServices() {
    NeedsRepairShown = false;
    if (InvincibilityOn) {
        const Entity wagon = OwnedWagon.vehicle;
        const bool wagonLive = EntityExists(wagon);
        const Entity player = LocalPlayer();
        // This path bypasses NoteInvincibility, so the saved choice in OwnedWagon.invincible is
        // not changed here.
        SetInvincibilityOff(wagonLive ? wagon : 0, EntityExists(player) ? player : 0);
        ShowMessage("Wagon Invincibility Disabled");
    }
    ResetPress(InvincibilityPress);
    InvincibilityQuietUntil = 0;
    RepairCheckAt = 0;
}

void UpdateRepairInPlace(const PassFacts& facts) {
    if (facts.menuOpen) return;  // the menu's own UP
    const PlayerSeat& seat = facts.seat;
    // The test for 0 keeps an empty seat handle from matching an empty record. HoldFired stands
    // last, so the hold is polled only while the player sits in the owned wagon.
    if (seat.inVehicle && seat.vehicle != 0 && seat.vehicle == OwnedWagon.vehicle && SeatInWagonClass(seat) &&
        HoldFired(RepairHold)) {
        RepairInPlace();
    }
}

void UpdateHolster(const PassFacts& facts) {
    const PlayerSeat& seat = facts.seat;
    if (!seat.inOwnedWagon) {
        // Forgets a first tap, so one tap before leaving the wagon and one after returning do not
        // make a pair.
        HolsterTap = TapTimer{};
        return;
    }
    if (!ControlJustPressed("INPUT_FRONTEND_LB")) return;
    if (!DoubleTapped(HolsterTap, GameTimerMs(), kHolsterDoubleTapMs)) return;
    PedHolsterCall(seat.player, 1, 0, 0, 1);
    SetCurrentWeapon(seat.player, NameHash("WEAPON_UNARMED"), true, 0, false, false);
    ScriptWait(0);
    SetCurrentWeapon(seat.player, NameHash("WEAPON_UNARMED"), true, 0, false, false);
}

// Picks the seat index by seat count: two or fewer do nothing, three use index 2, more start with
// index 3. If that fails, the rest are tried from the last down, one per frame: with 6 seats,
// index 3, then 5, 4 and 3 again.
void RideInBack() {
    const Entity wagon = OwnedWagon.vehicle;
    const Entity player = LocalPlayer();
    if (!EntityExists(wagon) || !EntityExists(player)) return;
    const int32_t seats = ModelSeatCount(EntityModel(wagon));
    if (seats <= 2) return;
    if (seats == 3) {
        PedEnterSeat(player, wagon, 2);
        return;
    }
    PedEnterSeat(player, wagon, 3);
    if (PedVehicleUsing(player) == wagon) return;
    ScriptWait(0);
    for (int32_t seat = seats - 1; seat >= 3; --seat) {
        // Either entity may have disappeared during the wait, so both are checked before each
        // further try.
        if (!EntityExists(wagon) || !EntityExists(player)) return;
        PedEnterSeat(player, wagon, seat);
        if (PedVehicleUsing(player) == wagon) return;
        ScriptWait(0);
    }
}

bool UpdateRearSeat(const PassFacts& facts) {
    const GameTime now = GameTimerMs();
    if (StillBefore(RearSeatQuietUntil, now)) return false;
    const Entity player = LocalPlayer();
    if (player == 0 || !EntityExists(player) || facts.seat.inVehicle || PlayerMounted(facts) || !facts.nearWagonOnFoot ||
        facts.carrying) {
        ResetPress(RearSeatHold);
        return false;
    }
    if (!ControlHeld("INPUT_FRONTEND_RS")) {
        ResetPress(RearSeatHold);
        return false;
    }
    if (PollPress(RearSeatHold, true, now).heldMs < kRearSeatHoldMs) return false;
    RideInBack();
    // The quiet time counts from the start of the pass, so frames spent waiting in RideInBack use
    // up part of the 450 ms.
    RearSeatQuietUntil = TimeAfter(now, 450);
    ResetPress(RearSeatHold);
    QuietInputFor(now, 450);
    return true;
}
