// The driver slot: hiring, seating, loss, dismissal and removal of a driver
// who walks away.
#include "driver/driver.h"

#include <cmath>
#include <cstdio>

#include "driver/speeds.h"
#include "driver/waypoint_drive.h"
#include "host/controls.h"
#include "host/entity.h"
#include "host/game_time.h"
#include "host/geometry.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "wagon/owned_wagon.h"
#include "wagon/pass_facts.h"
#include "wagon/services.h"

HiredDriverRecord HiredDriver;

bool DriverHired() { return HiredDriver.holder.hired; }

namespace {

constexpr int32_t kDriverSeat = -1;
constexpr int32_t kModelWaitFrames = 240;
constexpr int32_t kSecondEnterAfterMs = 6500;
constexpr int32_t kForcedSeatAfterMs = 30000;
constexpr int32_t kLeaveDeleteAfterMs = 15000;
constexpr float kLeaveDeleteDistance2 = 2500.0f;  // 50 m


// Ground under p, probed from 3 m above it, a quarter metre up.
void GroundPoint(Vector3& p) {
    float g = 0.0f;
    if (GroundZProbe({p.x, p.y, p.z + 3.0f}, &g, false)) p.z = g + 0.25f;
}

// The first of nine probes behind the wagon that yields a standing place.
bool ProbeAroundWagon(Vector3 w, float heading, Vector3& found) {
    static constexpr float kRadii[] = {5.5f, 6.5f, 7.5f};
    static constexpr float kOffsets[] = {180.0f, 160.0f, 200.0f};
    for (float r : kRadii) {
        for (float a : kOffsets) {
            const float theta = (heading + a) * kDegToRad;
            const Vector3 q{w.x + r * std::cos(theta), w.y + r * std::sin(theta), w.z + 1.0f};
            NativeVector p{};
            if (SafePedPosition(q, true, &p, 0)) {
                found = {p.x, p.y, p.z};
                return true;
            }
            NativeVector node{};
            float nodeHeading = 0.0f;
            if (ClosestRoadNode(q, &node, &nodeHeading, 1, 3.0f, 0.0f)) {
                found = {node.x, node.y, node.z};
                return true;
            }
        }
    }
    return false;
}

// The changes of holder: each sets the whole holder and forgets the order.

// Nobody holds the slot, nobody walks away from it.
void ClearSlot() {
    HiredDriver.holder = {};
    HiredDriver.order = {};
}

// A new ped holds the slot, not yet seated; returns the time he took it.
GameTime OccupySlot(Entity ped) {
    // Toggled before the slot counts as held: the auto-pilot yields to him.
    if (AutoPilot.engaged) ToggleAutoPilot();
    const GameTime now = GameTimerMs();
    HiredDriver.holder = {.ped = ped, .hired = true, .hiredAt = now};
    HiredDriver.order = {};
    return now;
}

// The living ped in the slot walks away, to be deleted once far or late.
GameTime SendAway() {
    SendPedAway(HiredDriver.holder.ped);
    const GameTime now = GameTimerMs();
    HiredDriver.holder = {
        .ped = HiredDriver.holder.ped, .leaving = true, .leaveDeadline = TimeAfter(now, kLeaveDeleteAfterMs)};
    HiredDriver.order = {};
    return now;
}

// A ped who is gone no longer holds the slot, but it still names him until
// the loss rule of the next pass has looked at him.
void ReleaseGoneHolder() { HiredDriver.holder = {.ped = HiredDriver.holder.ped}; }

void SeatDriver(Entity ped, Entity wagon, GameTime now) {
    if (!HiredDriver.holder.seated) {
        if (PedInVehicle(ped, wagon, false)) {
            HiredDriver.holder.seated = true;
        } else {
            if (!HiredDriver.holder.enterRetried && TimeSince(now, HiredDriver.holder.hiredAt) >= kSecondEnterAfterMs) {
                HiredDriver.holder.enterRetried = true;
                TaskEnterVehicle(ped, wagon, 30000, kDriverSeat, 1.0f, 0, 0);
            }
            if (TimeSince(now, HiredDriver.holder.hiredAt) >= kForcedSeatAfterMs) {
                PutPedInVehicle(ped, wagon, kDriverSeat);
                HiredDriver.holder.seated = true;
            }
        }
    }
    if (VehicleDriveLockOn(wagon)) SetVehicleDriveLock(wagon, 0);
}

// True when the ped was lost this pass (and the slot is cleared).
bool DriverLost() {
    if (!EntityExists(HiredDriver.holder.ped)) {
        ClearSlot();
        return true;
    }
    if (!PedIsDead(HiredDriver.holder.ped)) return false;
    ShowMessage("Driver Killed");
    if (const Entity wagon = OwnedWagonIfLive()) {
        UnbindWagon();
        if (VehicleDriveLockOn(wagon)) SetVehicleDriveLock(wagon, 0);
    }
    // The body is left to the game: handed back, so that the game can clear
    // it away like any other, rather than kept for a script that forgets it.
    Entity body = HiredDriver.holder.ped;  // the release may clear the handle it is given
    ReleasePedHandle(&body);
    ClearSlot();
    return true;
}

void RemoveLeavingPed(GameTime now) {
    bool remove = HiredDriver.holder.leaveDeadline != 0 && TimeReached(now, HiredDriver.holder.leaveDeadline);
    if (!remove) {
        const Entity wagon = OwnedWagonIfLive();
        const Vector3 from = EntityPosition(HiredDriver.holder.ped, true, false);
        const Vector3 to = EntityPosition(wagon != 0 ? wagon : LocalPlayer(), true, false);
        remove = Distance2(from, to) >= kLeaveDeleteDistance2;
    }
    if (!remove) return;
    DeleteEntity(&HiredDriver.holder.ped);
    ClearSlot();
}

}  // namespace

Entity DriverSlotPed() { return HiredDriver.holder.ped; }

bool DriverInWagon() {
    return EntityLive(HiredDriver.holder.ped) && EntityLive(OwnedWagon.vehicle) &&
           PedVehicleIn(HiredDriver.holder.ped, false) == OwnedWagon.vehicle;
}

bool FindSpawnPointNearWagon(Vector3& position, float& heading) {
    const Entity wagon = OwnedWagonIfLive();
    if (wagon == 0) return false;
    const Vector3 w = EntityPosition(wagon, true, true);
    Vector3 p;
    if (!ProbeAroundWagon(w, EntityHeading(wagon), p)) return false;
    GroundPoint(p);

    const float d = HorizontalDistance(p, w);
    const float target = d > 0.001f && d < 5.0f ? 5.25f : d > 8.0f ? 7.75f : 0.0f;
    if (target > 0.0f) {
        p.x = w.x + (p.x - w.x) * target / d;
        p.y = w.y + (p.y - w.y) * target / d;
        GroundPoint(p);
    }
    position = p;
    heading = HeadingFromVector(w.x - p.x, w.y - p.y);
    return true;
}

void BindWagon(Entity ped) {
    const Entity wagon = OwnedWagon.vehicle;
    if (EntityExists(wagon)) VehicleRelease(wagon);
    SetVehicleReservedDriver(wagon, ped, 0);
    SetVehicleDriverFlag(wagon, true);
    if (EntityExists(wagon) && VehicleDriveLockOn(wagon)) SetVehicleDriveLock(wagon, 0);
}

void UnbindWagon() {
    SetVehicleReservedDriver(OwnedWagon.vehicle, 0, 0);
    SetVehicleDriverFlag(OwnedWagon.vehicle, false);
}

void PrepareDriverPed(Entity ped) {
    PedResetVariation(ped, 0, true);
    PedRefreshAppearance(ped, true, true, true, true, false);
    SetPedIgnoresEvents(ped, true);
    KeepEntity(ped, true, false);
    SetPedKeepTask(ped, true);
}

void SendPedAway(Entity ped) {
    const Entity wagon = OwnedWagonIfLive();
    const Vector3 point = EntityPosition(wagon != 0 ? wagon : ped, true, false);
    SetPedIgnoresEvents(ped, false);
    SetPedKeepTask(ped, true);
    if (wagon != 0 && PedVehicleIn(ped, false) == wagon) {
        int32_t sequence = 0;
        OpenTaskSequence(&sequence);
        TaskLeaveVehicle(0, wagon, 0, 0);
        TaskFleeFromPoint(0, point, 100.0f, -1, 1, 1.0f);
        CloseTaskSequence(sequence);
        PerformTaskSequence(ped, sequence);
        ClearTaskSequence(&sequence);
    } else {
        TaskFleeFromPoint(ped, point, 100.0f, -1, 1, 1.0f);
    }
}

void PlaceNewPedNearWagon(Entity ped) {
    EntityPlaceOnGround(ped, true);
    const Entity wagon = OwnedWagonIfLive();
    if (wagon == 0) return;
    const Vector3 w = EntityPosition(wagon, true, false);
    const Vector3 p = EntityPosition(ped, true, false);
    const float d2 = Horizontal2(p, w);
    if (d2 >= 25.0f) return;
    const float s = 5.25f / (std::sqrt(d2) + 0.001f);
    const float dx = p.x - w.x, dy = p.y - w.y;
    SetEntityCoordsB(ped, {w.x + s * dx, w.y + s * dy, p.z}, true, true, true);
    EntityPlaceOnGround(ped, true);
}

void HireDriver(bool wagonStolen) {
    if (wagonStolen || HiredDriver.holder.hired || HiredDriver.holder.leaving) return;
    if (OwnedWagon.owned != 1 || OwnedWagonIfLive() == 0) {
        ShowMessage("No Tracked Wagon");
        return;
    }
    const int32_t cost = Settings.driverHireCost > 0 ? Settings.driverHireCost : 0;
    if (PlayerCashCents() < cost) {
        char text[64];
        std::snprintf(text, sizeof text, "Need $%.2f To Hire Driver", static_cast<double>(cost) * 0.01);
        ShowMessage(text);
        return;
    }
    Vector3 spawn;
    float spawnHeading = 0.0f;
    if (!FindSpawnPointNearWagon(spawn, spawnHeading)) {
        ShowMessage("Driver Not Found");
        return;
    }
    const Hash model = NameHash("A_M_M_NBXUPPERCLASS_01");
    if (!LoadModelWithin(model, kModelWaitFrames)) {
        ShowMessage("Driver Spawn Failed (model)");
        return;
    }
    // The wait for the model let the game run: a wagon it removed meanwhile
    // gets no driver, and nothing is paid.
    if (OwnedWagonIfLive() == 0) {
        ReleaseModel(model);
        ShowMessage("No Tracked Wagon");
        return;
    }
    const Entity ped = CreatePed(model, spawn, spawnHeading, true, false, false, false);
    ReleaseModel(model);
    if (!EntityLive(ped)) {
        ShowMessage("Driver Spawn Failed");
        return;
    }
    PlaceNewPedNearWagon(ped);
    if (cost > 0) RemoveCashCents(cost);
    ShowMessage("Driver Hired");

    const Entity wagon = OwnedWagon.vehicle;
    BindWagon(ped);
    PrepareDriverPed(ped);
    TaskEnterVehicle(ped, wagon, 15000, kDriverSeat, 1.0f, 0, 0);
    const GameTime now = OccupySlot(ped);
    HiredDriver.speedLevel = 5;
    HiredDriver.turboLevel = 0;
    QuietInputFor(now, 1000);
}

void DismissDriver(const char* message, bool wagonStolen) {
    if (wagonStolen) return;
    if (!EntityLive(HiredDriver.holder.ped)) {
        // Nobody left to send away: the slot is free again.
        ClearSlot();
        return;
    }
    if (message != nullptr && message[0] != '\0') ShowMessage(message);
    if (const Entity wagon = OwnedWagonIfLive()) {
        UnbindWagon();
        VehicleRelease(wagon);
    }
    SaveWagonPosition();  // the wagon stays where he left it
    const GameTime now = SendAway();
    HiredDriver.turboLevel = 0;
    ForgetWhistlePress();
    QuietInputFor(now, 1000);
}

void TakeDriverSlot(Entity ped) {
    // The hired or leaving driver he displaces walks off and is the game's.
    const Entity earlier = HiredDriver.holder.ped;
    if (earlier != ped && EntityLive(earlier)) {
        SendPedAway(earlier);
        Entity released = earlier;  // the release may clear the handle it is given
        ReleasePedHandle(&released);
    }
    OccupySlot(ped);
}

void SendSlotPedAway() {
    if (EntityLive(HiredDriver.holder.ped)) {
        SendAway();
    } else {
        ReleaseGoneHolder();
    }
}

void FreeDriverSlot() {
    if (EntityLive(HiredDriver.holder.ped)) DeleteEntity(&HiredDriver.holder.ped);
    ClearSlot();
}

void RebindWagonToSlot() {
    if (HiredDriver.holder.hired && EntityLive(HiredDriver.holder.ped)) {
        BindWagon(HiredDriver.holder.ped);
    } else {
        UnbindWagon();
    }
}

void UpdateDriver(const PassFacts& facts) {
    const bool wagonStolen = facts.wagonStolen;
    const GameTime now = GameTimerMs();
    const Entity wagon = facts.wagon;
    if (HiredDriver.holder.hired && EntityLive(HiredDriver.holder.ped) && wagon != 0) {
        SeatDriver(HiredDriver.holder.ped, wagon, now);
    }

    if (HiredDriver.holder.ped != 0 && DriverLost()) return;

    if (HiredDriver.holder.hired) {
        if (DriverInWagon()) {
            HiredDriver.holder.seated = true;
        } else if (HiredDriver.holder.seated) {
            DismissDriver("Driver Fired", wagonStolen);
            return;
        }
        UpdateWaypointDrive(wagonStolen);
        if (HiredDriver.order.enRoute && DriverInWagon()) CheckDriveProgress(GameTimerMs());
        return;
    }
    if (HiredDriver.holder.leaving && HiredDriver.holder.ped != 0) RemoveLeavingPed(now);
}
