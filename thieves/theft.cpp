// The theft of the owned wagon: counting in-game hours, arming, the trigger,
// the thief in the driver's slot and his drive to the camp, and the three
// ends of a theft: the player climbs in, the thief is gone, or the wagon is
// destroyed (the player died, or it stayed stolen too long).
#include "thieves/theft.h"

#include "driver/driver.h"
#include "driver/waypoint_drive.h"
#include "hitching/hitching.h"
#include "host/entity.h"
#include "host/geometry.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "thieves/camp.h"
#include "thieves/camp_tables.h"
#include "thieves/thief_tables.h"
#include "wagon/blip.h"
#include "wagon/owned_wagon.h"
#include "wagon/services.h"

TheftRecord Theft;

bool WagonStolen() { return Theft.stolen; }

namespace {

// The thief's drive to the camp, from the theft's start to its end.
struct ThiefRecord {
    bool driving = false;          // ordered to the camp, not yet there
    Vector3 destination;           // road point near the camp
    Vector3 progressPosition;      // wagon at the drive order or the last reposition
    GameTime progressCheckAt = 0;
    GameTime enterOrderedAt = 36;  // last order to a thief to get (back) in
};

ThiefRecord Thief;

// A theft's end clears the drive; the time of the last order to get in
// stays, as the next thief's first order has always been timed from it.
void EndThiefDrive() {
    const GameTime lastOrder = Thief.enterOrderedAt;
    Thief = {};
    Thief.enterOrderedAt = lastOrder;
}

constexpr int32_t kDriverSeat = -1;
constexpr Hash kWeaponAddReason = 0x2CD419DC;

Vector3 Position(Entity e) { return EntityPosition(e, true, false); }

// The stolen colour comes off the wagon's blip; then the wagon is no longer
// bound to the thief.
void RemoveStolenColourAndUnbind(Entity wagon) {
    RemoveStolenBlipColour(wagon);
    UnbindWagon();
}

void ClearTheftDrive() {
    Theft.stolen = false;
    Theft.expiresAtHour = -1;
    EndThiefDrive();
}

bool PlayerInTown(Vector3 p) {
    for (const Town& town : kTowns) {
        if (Horizontal2(p, {town.x, town.y, 0.0f}) <= town.radius * town.radius) return true;
    }
    return false;
}

// The trigger's rules in their order; true when a thief may come now.
bool TheftDue(Entity player, Entity wagon, GameTime now) {
    if (ClaimTestGameA() || ClaimTestGameB()) return false;
    if (PedVehicleIn(player, false) == wagon) return false;
    if (Theft.playerLeftAt == 0) {
        Theft.playerLeftAt = now;
        if (now == 0) return false;
    }
    if (TimeSince(now, Theft.playerLeftAt) < kTheftAfterLeavingMs) return false;
    const float r = Settings.triggerRadiusMeters > 0.0f ? Settings.triggerRadiusMeters : kDefaultTriggerRadius;
    const Vector3 at = Position(player);
    if (Horizontal2(at, Position(wagon)) > r * r) return false;
    return !Settings.townSpawnsOnly || PlayerInTown(at);
}

// The camp wagon the player sits in, when it is one that can be driven away.
void KeepTakenCampWagon(Entity player) {
    const Entity v = PedVehicleIn(player, true);
    if (!EntityLive(v)) return;
    for (Entity wagon : Camp.wagons) {
        if (EntityLive(wagon) && wagon == v) {
            if (!PedIsDead(v) && VehicleIsDriveable(v, false, false)) {
                KeepWagon(v);
                Theft.cleanupPending = true;
            }
            return;
        }
    }
}

void UpdateCampCleanup(Entity player) {
    if (!Theft.cleanupPending) return;
    if (!Camp.active) {
        Theft.cleanupPending = false;
        return;
    }
    if (!EntityLive(player) || Horizontal2(Position(player), Camp.center) < kCampCleanupDistance2) return;
    ClearCamp();
    Theft.cleanupPending = false;
    Theft.keptWagons = {0, 0, 0};
}

// BuildCamp reads the guard keys afresh before it populates the camp.
void BuildCampNow() {
    BuildCamp();
    Theft.campRequested = true;
}

RepositionPlan ThiefRepositionPlan() {
    RepositionPlan plan;
    plan.destination = Thief.destination;
    plan.allowed = true;
    plan.lookAhead = kThiefLookAhead;
    plan.driveSpeed = kThiefDriveSpeed;
    plan.drivingStyle = 0;
    plan.progressPosition = &Thief.progressPosition;
    plan.progressCheckAt = &Thief.progressCheckAt;
    return plan;
}

void StartThiefDrive(Entity thief, Entity wagon, Vector3 w, GameTime now) {
    Vector3 camp;
    if (ChooseThiefCamp(w, camp)) {
        Vector3 road = camp;
        float heading = 0.0f;
        FindRoadPointNear(camp, road, heading);
        if (!EntityLive(thief) || !EntityLive(wagon)) return;  // the road search may wait frames
        VehicleRelease(wagon);
        TaskDriveToPoint(thief, wagon, road, kThiefDriveSpeed, 0, 0, 0, 15.0f, -1.0f);
        Thief.destination = road;
        Thief.driving = true;
        Thief.progressPosition = w;
        Thief.progressCheckAt = now;
        ShowMessage("WAGON STOLEN!!!");
    }
    if (!Theft.campRequested && IsSet(Thief.destination) && EntityLive(wagon) &&
        Horizontal2(Position(wagon), Thief.destination) <= kCampBuildFirstDistance2) {
        BuildCampNow();
    }
}

void ContinueThiefDrive(Entity wagon, Vector3 w, GameTime now) {
    if (!Camp.active) {
        const Vector3 target = IsSet(Thief.destination) ? Thief.destination : Camp.center;
        if (IsSet(target) && Horizontal2(w, target) <= kCampBuildDistance2) BuildCampNow();
    }
    if (!EntityLive(wagon)) return;  // building the camp waits frames
    if (Thief.driving && IsSet(Thief.destination) &&
        Horizontal2(Position(wagon), Thief.destination) <= kThiefArrivedDistance2) {
        Thief.driving = false;
        VehicleHalt(wagon, 2.0f, 3000, true);
        return;
    }
    if (Thief.driving && static_cast<uint32_t>(TimeSince(now, Thief.progressCheckAt)) >= static_cast<uint32_t>(kThiefProgressEveryMs)) {
        const Vector3 p = Position(wagon);
        const Vector3 from = Thief.progressPosition;
        if (Distance2(p, from) < kThiefProgressDistance2) {
            ShowMessage(RepositionWagon(ThiefRepositionPlan()) ? "Repositioning Thief" : "Thief Stuck");
        } else {
            // Progress is measured from one check to the next, so a wagon
            // that stops anywhere on the way is noticed.
            Thief.progressPosition = p;
        }
        Thief.progressCheckAt = now;
    }
}

}  // namespace

void CountClockHours(int32_t hour, int32_t& count, int32_t& lastHour) {
    if (lastHour != -1 && hour != lastHour) count += hour - lastHour + (hour < lastHour ? 24 : 0);
    lastHour = hour;
}

bool UpdateThieves() {
    if (!Settings.wagonThievesEnable) return false;
    const GameTime now = GameTimerMs();
    const Entity player = LocalPlayer();
    const Entity wagon = OwnedWagon.vehicle;
    if (OwnedWagon.owned != 1 || !EntityLive(wagon)) {
        Theft.armed = false;
        Theft.playerWasInWagon = false;
        // A stolen wagon the game removed is lost as a destroyed one is:
        // the theft ends and the wagon is forgotten, so that it neither
        // blocks the driver and the give-up nor comes back at the next start.
        if (Theft.stolen && OwnedWagon.owned == 1) {
            DestroyStolenWagon();
            return true;
        }
        // A camp left standing after the theft goes once the player leaves
        // it, also when he has given the wagon up or the game removed it.
        if (!Theft.stolen) {
            if (Camp.active) KeepTakenCampWagon(player);
            UpdateCampCleanup(player);
        }
        return false;
    }
    const bool inWagon = PedVehicleIn(player, false) == wagon;
    if (!inWagon && Theft.playerWasInWagon) Theft.playerLeftAt = now;
    Theft.playerWasInWagon = inWagon;

    if (Theft.stolen && PedIsDead(player)) {
        DestroyStolenWagon();
        return true;
    }
    CountClockHours(ClockHours(), Theft.hourCount, Theft.hourCountClockHour);

    if (Theft.stolen) {
        if (PedInVehicle(player, wagon, false)) {
            // The player took the wagon back himself: the thief gets down and
            // walks off, and the camp goes once the player has left it.
            EndTheft();
            KeepWagon(wagon);
            Theft.cleanupPending = true;
            ShowMessage("Wagon Reclaimed");
            return false;
        }
        const bool thiefGone = !EntityLive(ThiefPed());
        const bool expired = Theft.expiresAtHour >= 0 && Theft.hourCount >= Theft.expiresAtHour;
        if (thiefGone) {
            EndTheft();
            ReclaimWagon();
            return false;
        }
        if (expired) {
            EndTheft();
            DestroyStolenWagon();
            return true;
        }
        UpdateThiefDrive();
        if (Theft.stolen && Camp.active) UpdateCamp();
    }

    if (Camp.active) KeepTakenCampWagon(player);
    UpdateCampCleanup(player);
    CountClockHours(ClockHours(), Theft.cooldownHours, Theft.cooldownClockHour);

    if (Theft.stolen) return false;
    if (!Theft.armed) {
        const int32_t cooldown = Settings.spawnCooldownHours > 1 ? Settings.spawnCooldownHours : 1;
        if (Theft.cooldownHours < cooldown || !WagonNearRoad()) return false;
        Theft.armed = true;
        Theft.cooldownHours = 0;
    }
    if (!TheftDue(player, OwnedWagon.vehicle, now)) return false;
    if (WagonNearRoad()) {
        Theft.armed = false;
        StealWagon();
        Theft.playerLeftAt = 0;
    }
    return false;
}

bool WagonNearRoad() {
    const Entity wagon = OwnedWagon.vehicle;
    if (!EntityLive(wagon)) return false;
    const Vector3 w = Position(wagon);
    NativeVector a{};
    NativeVector b{};
    NativeBuffer out1{}, out2{};
    float out3 = 0.0f;
    if (!ClosestRoad(w, 300.0f, 1, &a, &b, &out1, &out2, &out3, true)) return false;
    return Horizontal2({a.x, a.y, a.z}, w) <= kNearRoadDistance2 || Horizontal2({b.x, b.y, b.z}, w) <= kNearRoadDistance2;
}

void StealWagon() {
    if (Theft.stolen) {
        EndTheft();
        ScriptWait(0);
    }
    const Entity player = LocalPlayer();
    const Entity wagon = OwnedWagon.vehicle;
    if (OwnedWagon.owned != 1 || !EntityLive(wagon) || PedVehicleIn(player, false) == wagon || ClaimTestGameA()) return;

    const Vector3 w = Position(wagon);
    Vector3 node;
    float nodeHeading = 0.0f;
    if (!FindRoadNodeNear(w, node, nodeHeading) || Horizontal2(node, w) > kThiefNodeDistance2) {
        Theft.armed = true;  // tried again once the player has been away 20 s more
        return;
    }
    Vector3 spawn;
    float spawnHeading = 0.0f;
    if (!FindSpawnPointNearWagon(spawn, spawnHeading)) return;
    const Hash model = NameHash("G_M_M_UniCriminals_01");
    if (!LoadModelWaiting(model)) return;
    // The searches and the model wait let the game run.
    if (!EntityLive(wagon) || PedVehicleIn(player, false) == wagon) {
        ReleaseModel(model);
        return;
    }
    Entity thief = CreatePed(model, spawn, spawnHeading, true, false, false, false);
    ReleaseModel(model);
    if (!EntityLive(thief)) return;
    PlaceNewPedNearWagon(thief);
    BindWagon(thief);
    GiveWeaponToPed(thief, NameHash("WEAPON_REVOLVER_CATTLEMAN"), 50, false, true, 0, false, 0.5f, 1.0f,
                    kWeaponAddReason, false, 0.0f, false);
    ScriptWait(0);
    if (!EntityLive(thief)) {
        // Gone before he took the slot: the wagon is bound as it was before.
        RebindWagonToSlot();
        return;
    }
    if (!EntityLive(wagon)) {
        DeleteEntity(&thief);
        return;
    }
    PrepareDriverPed(thief);
    TaskEnterVehicle(thief, wagon, 15000, kDriverSeat, 2.0f, 0, 0);

    // His drive record starts fresh: every end of a theft resets it.
    TakeDriverSlot(thief);
    Theft.stolen = true;
    const int32_t expiry = Settings.stolenExpireHours > 1 ? Settings.stolenExpireHours : 1;
    Theft.expiresAtHour = Theft.hourCount + expiry;
}

void UpdateThiefDrive() {
    const Entity thief = ThiefPed();
    const Entity wagon = OwnedWagon.vehicle;
    if (!Theft.stolen || !EntityLive(thief) || !EntityLive(wagon)) return;
    if (!ThiefCamps.loaded) {
        LoadThiefCamps();
        ThiefCamps.loaded = true;
    }
    const GameTime now = GameTimerMs();
    if (!PedInVehicle(thief, wagon, false)) {
        if (Camp.playerArrived || Camp.wagonParked || Camp.leaderDone) return;
        if (Thief.enterOrderedAt == 0 || TimeSince(now, Thief.enterOrderedAt) >= kThiefEnterAgainMs) {
            BindWagon(thief);
            ResetPedTasks(thief, true, true);
            TaskEnterVehicle(thief, wagon, 15000, kDriverSeat, 2.0f, 0, 0);
            Thief.enterOrderedAt = now;
        }
        return;
    }
    const Vector3 w = Position(wagon);
    if (!Thief.driving && !IsSet(Thief.destination)) {
        StartThiefDrive(thief, wagon, w, now);
    } else {
        ContinueThiefDrive(wagon, w, now);
    }
}

Entity ThiefPed() { return Theft.stolen ? DriverSlotPed() : 0; }

bool ChooseThiefCamp(Vector3 position, Vector3& camp) {
    if (ThiefCamps.camps.empty()) return false;
    size_t best = 0;
    for (size_t i = 1; i < ThiefCamps.camps.size(); ++i) {
        if (Horizontal2(ThiefCamps.camps[i], position) < Horizontal2(ThiefCamps.camps[best], position)) best = i;
    }
    Camp.index = static_cast<int32_t>(best);
    Camp.center = ThiefCamps.camps[best];
    camp = Camp.center;
    return true;
}

void EndTheft() {
    const Entity wagon = OwnedWagon.vehicle;
    if (EntityLive(wagon)) RemoveStolenColourAndUnbind(wagon);
    SendSlotPedAway();
    ClearTheftDrive();
}

void ReclaimWagon() {
    const Entity wagon = OwnedWagon.vehicle;
    if (!EntityLive(wagon)) {
        Theft.stolen = false;
        Theft.expiresAtHour = -1;
        ForgetStolenBlipColour();
        return;
    }
    RemoveStolenColourAndUnbind(wagon);
    FreeDriverSlot();
    Theft.stolen = false;
    Theft.expiresAtHour = -1;
    RebuildWagonBlip();
    Theft.keptWagon = wagon;
    Theft.cleanupPending = true;
    ShowMessage("Wagon Reclaimed");
}

void DestroyStolenWagon() {
    Entity wagon = OwnedWagon.vehicle;
    if (Camp.active) {
        Theft.keptWagon = EntityLive(wagon) ? wagon : 0;
        ClearCamp();
        Theft.keptWagon = 0;
    }
    UnhitchSaddleHorse();
    if (EntityLive(wagon)) {
        RemoveStolenColourAndUnbind(wagon);
    } else {
        ForgetStolenBlipColour();  // the blip went with the wagon
    }
    FreeDriverSlot();
    EndThiefDrive();  // the player's death and a wagon the game removed end the theft here

    if (EntityLive(wagon)) {
        KeepEntity(wagon, true, false);
        SetVehicleDestroyed(wagon, 0);
        ScriptWait(0);
        SetVehicleDestroyed(wagon, 1);
        ScriptWait(0);
    }
    if (EntityLive(wagon)) {
        VehicleRelease(wagon);
        const HarnessSides sides = FindHarnessSlots(wagon);
        for (const int32_t slot : {sides.left, sides.right}) {
            if (slot < 0 || !EntityLive(wagon)) continue;
            const Entity horse = VehicleDraftHorse(wagon, slot);
            if (EntityLive(horse)) {
                KeepEntity(horse, true, false);
                ReleaseDraftHorse(wagon, horse);
            } else {
                ClearDraftSlot(wagon, slot);
            }
            ScriptWait(0);
            // Kept only while it left the harness: the horse is the game's.
            Entity released = horse;  // the release may clear the handle it is given
            if (EntityLive(released)) ReleasePedHandle(&released);
        }
    }
    // The wreck stays where it is: forgetting the wagon hands it back.
}

void EndDestroyedTheft() {
    ShowMessage("Wagon Destroyed & Disowned");
    Theft.expiresAtHour = -1;
    Theft.stolen = false;
}

bool IsKeptWagon(Entity vehicle) {
    if (vehicle == 0) return false;
    if (Theft.keptWagon != 0 && vehicle == Theft.keptWagon) return true;
    for (Entity kept : Theft.keptWagons) {
        if (kept != 0 && kept == vehicle && EntityExists(kept)) return true;
    }
    return false;
}

void KeepWagon(Entity vehicle) {
    if (!EntityLive(vehicle) || IsKeptWagon(vehicle)) return;
    for (Entity& slot : Theft.keptWagons) {
        if (slot == 0 || !EntityExists(slot)) {
            slot = vehicle;
            break;
        }
    }
    if (Theft.keptWagon == 0) Theft.keptWagon = vehicle;
}
