// The drive to the map waypoint: drive orders, arrival, halting without a
// waypoint, and moving a stalled wagon onto a road further along.
#include "driver/waypoint_drive.h"

#include <cmath>

#include "driver/driver.h"
#include "driver/speeds.h"
#include "host/entity.h"
#include "host/geometry.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "wagon/owned_wagon.h"
#include "wagon/services.h"

namespace {

// Takes the hired driver to the map waypoint, keeping the state of the drive in HiredDriver.order.
// UpdateWaypointDrive halts the wagon when there is no waypoint, gives a drive order when one is
// new or has moved, and notes the arrival. CheckDriveProgress watches for a stall and has
// RepositionWagon put the wagon on a road nearer the destination and repeat the order. Road
// searches can wait frames, so entity handles are tested again after them and the clock is read
// afresh. OrderDrive also records the heading by which PickRoadHeading later chooses the wagon's
// direction.
constexpr int32_t kFirstOrderStyle = 52;
constexpr int32_t kProgressIntervalMs = 12000;
// The distance limits are squares, compared with squared distances so that no root is needed: 6 *
// 6 = 36.
constexpr float kProgressDistance2 = 36.0f;  // 6 m
constexpr float kArrivedDistance2 = 25.0f;   // 5 m, waypoint still set
constexpr float kCloseDistance2 = 144.0f;    // 12 m, waypoint removed
// A waypoint that shifts by no more than this counts as the same one and causes no new order.
constexpr float kWaypointMove2 = 1.0f;       // 1 m

void AwaitWaypoint(Entity wagon, Vector3 w) {
    // An arrival ends the drive order but not the drive: removing the
    // waypoint there still says so.
    if ((HiredDriver.order.enRoute || HiredDriver.order.arrived) && IsSet(HiredDriver.order.destination) &&
        Horizontal2(w, HiredDriver.order.destination) <= kCloseDistance2) {
        // Clearing the destination and flags keeps this branch from running again on the next
        // pass, which goes on to halt the wagon.
        HiredDriver.order = {};  // the drive is over
        ShowMessage("Arrived");
        return;
    }
    // A wagon that already stands is not given the halt again on each pass.
    if (VehicleSpeed(wagon) > 0.12f) VehicleHalt(wagon, 2.0f, 3000, true);
    if (!HiredDriver.order.waypointSeen) {
        ShowMessage("Awaiting Waypoint Directions");
        // Serves here as the mark that the message has been shown, so it does not repeat on every
        // pass.
        HiredDriver.order.waypointSeen = true;
    }
}

void OrderDrive(Entity wagon, Vector3 w, Vector3 wp) {
    // The search leaves its outputs alone when it fails, so the order then goes to the waypoint
    // itself.
    Vector3 road = wp;
    float roadHeading = 0.0f;
    FindRoadPointNear(wp, road, roadHeading);
    // The road search may have waited frames.
    if (!EntityLive(wagon) || !EntityLive(HiredDriver.holder.ped)) return;
    HiredDriver.desiredHeading = Wrap360(std::atan2(wp.x - w.x, wp.y - w.y) * kRadToDeg);
    TaskDriveToPoint(HiredDriver.holder.ped, wagon, road, DriverTargetSpeed(), 0, 0, kFirstOrderStyle, 15.0f, -1.0f);
    ShowMessage("Driver En Route");
    // The raw waypoint is kept to notice when the player moves it, while the destination below is
    // the road point, against which arrival is measured.
    HiredDriver.order.lastWaypoint = wp;
    HiredDriver.order.waypointSeen = true;
    HiredDriver.order.enRoute = true;
    HiredDriver.order.arrived = false;
    HiredDriver.order.stuckReported = false;
    HiredDriver.order.progressPosition = w;
    HiredDriver.order.progressCheckAt = GameTimerMs();
    HiredDriver.order.destination = road;
}

}  // namespace

// Tries the closest node, then the closest road segment, then the 1st to 10th nearest nodes, and
// stops at the first success. Point and heading are written only on success. The last stage waits
// a frame after each miss, so callers must test their entities again afterwards.
bool FindRoadPointNear(Vector3 p, Vector3& point, float& heading) {
    NativeVector node{};
    float nodeHeading = 0.0f;
    if (ClosestRoadNode(p, &node, &nodeHeading, 1, 3.0f, 0.0f)) {
        point = {node.x, node.y, node.z};
        heading = nodeHeading;
        return true;
    }
    NativeVector a{}, b{};
    NativeBuffer out1{}, out2{};
    float out3 = 0.0f;
    if (ClosestRoad(p, 1.0f, 1, &a, &b, &out1, &out2, &out3, true)) {
        // The middle of the segment's two ends: (0, 0) and (10, 4) give (5, 2). The heading runs
        // from the first end to the second.
        point = {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.z + b.z) / 2.0f};
        heading = HeadingFromVector(b.x - a.x, b.y - a.y);
        return true;
    }
    for (int32_t n = 1; n <= 10; ++n) {
        NativeVector nth{};
        float nthHeading = 0.0f;
        NativeBuffer unknown;  // the game does not say what it writes here
        if (NthRoadNode(p, n, &nth, &nthHeading, &unknown, 1, 3.0f, 0.0f)) {
            point = {nth.x, nth.y, nth.z};
            heading = nthHeading;
            return true;
        }
        ScriptWait(0);
    }
    return false;
}

void UpdateWaypointDrive(bool wagonStolen) {
    const Entity wagon = OwnedWagon.vehicle;
    if (wagonStolen || !HiredDriver.holder.hired || !EntityLive(wagon) || !DriverInWagon()) return;
    const Vector3 w = EntityPosition(wagon, true, false);
    if (!WaypointActive()) {
        AwaitWaypoint(wagon, w);
        return;
    }
    // Lifts the halt that AwaitWaypoint may have set, which has to happen before the driver can
    // move off.
    VehicleRelease(wagon);
    const Vector3 wp = WaypointPosition();
    if (!HiredDriver.order.waypointSeen || Horizontal2(wp, HiredDriver.order.lastWaypoint) > kWaypointMove2) {
        OrderDrive(wagon, w, wp);
    }
    // The destination is still unset if the order was given up because the wagon or driver
    // vanished during the road search.
    const Vector3 target = IsSet(HiredDriver.order.destination) ? HiredDriver.order.destination : wp;
    if (Horizontal2(w, target) <= kArrivedDistance2) {
        ShowMessage("Driver Arrived At Destination");
        // enRoute is cleared right after, so the position is saved once per drive, although later
        // passes still find the wagon within range.
        if (HiredDriver.order.enRoute) SaveWagonPosition();  // he stops here
        HiredDriver.order.enRoute = false;
        HiredDriver.order.arrived = true;
    }
}

void CheckDriveProgress(GameTime now) {
    // At levels 0 and 1 slow or no movement is expected. Moving the check time along gives the
    // driver a full 12 s once the speed is raised.
    if (HiredDriver.speedLevel <= 1) {
        HiredDriver.order.stuckReported = false;
        HiredDriver.order.progressCheckAt = now;
        return;
    }
    if (TimeSince(now, HiredDriver.order.progressCheckAt) < kProgressIntervalMs) return;
    const Vector3 w = EntityPosition(OwnedWagon.vehicle, true, false);
    const Vector3 from = HiredDriver.order.progressPosition;
    if (Distance2(w, from) >= kProgressDistance2) {
        HiredDriver.order.stuckReported = false;
        HiredDriver.order.progressCheckAt = now;
        return;
    }
    if (RepositionWagon(DriverRepositionPlan())) {
        ShowMessage("Repositioning Driver");
        HiredDriver.order.stuckReported = false;
    } else if (!HiredDriver.order.stuckReported) {
        // A failed reposition is tried again after each interval, but reported only once until the
        // flag is cleared.
        ShowMessage("Driver Stuck");
        HiredDriver.order.stuckReported = true;
    }
    // The reposition may have waited frames, which makes the time passed in too old to start the
    // next interval from.
    HiredDriver.order.progressCheckAt = GameTimerMs();
}

RepositionPlan DriverRepositionPlan() {
    RepositionPlan plan;
    plan.destination = HiredDriver.order.destination;
    plan.allowed = HiredDriver.speedLevel >= 2;
    plan.lookAhead = 19.0f;
    plan.driveSpeed = DriverTargetSpeed();
    plan.drivingStyle = kFirstOrderStyle;
    // These pointers let RepositionWagon restart the stall check from the wagon's new place.
    plan.progressPosition = &HiredDriver.order.progressPosition;
    plan.progressCheckAt = &HiredDriver.order.progressCheckAt;
    return plan;
}

bool RepositionWagon(const RepositionPlan& plan) {
    const Entity wagon = OwnedWagon.vehicle;
    if (OwnedWagon.owned != 1 || !EntityLive(wagon) || HiredDriver.holder.ped == 0 || !IsSet(plan.destination) ||
        !plan.allowed) {
        return false;
    }
    const Vector3 w = EntityPosition(wagon, true, false);
    const Vector3 d = plan.destination;
    const float distance = HorizontalDistance(d, w);
    // The next step divides by this distance.
    if (distance < 0.001f) return false;
    // A point lookAhead metres along the straight line to the destination, at the wagon's own
    // height. From (0, 0) towards (30, 40), 50 m away, 19 m ahead is (11.4, 15.2).
    const Vector3 probe{w.x + plan.lookAhead * (d.x - w.x) / distance, w.y + plan.lookAhead * (d.y - w.y) / distance,
                        w.z};

    Vector3 node;
    float nodeHeading = 0.0f;
    NativeVector nth{};
    NativeBuffer unknown;  // the game does not say what it writes here
    if (NthRoadNode(probe, 1, &nth, &nodeHeading, &unknown, 1, 3.0f, 0.0f)) {
        node = {nth.x, nth.y, nth.z};
    } else if (!FindRoadNodeNear(probe, node, nodeHeading)) {
        return false;
    }
    // The exhaustive search waits frames: the game may have removed either.
    if (!EntityLive(wagon) || !EntityLive(HiredDriver.holder.ped)) return false;

    RequestCollisionAt(node);
    SetEntityCoords(wagon, node, false, false, true, true);
    SetEntityHeading(wagon, PickRoadHeading(nodeHeading));
    VehiclePlaceOnGround(wagon, true);
    // The order is given again from the new place, to the same destination.
    TaskDriveToPoint(HiredDriver.holder.ped, wagon, d, plan.driveSpeed, 0, 0, plan.drivingStyle, 15.0f, -1.0f);
    if (plan.progressPosition) *plan.progressPosition = node;
    if (plan.progressCheckAt) *plan.progressCheckAt = GameTimerMs();
    return true;
}

float PickRoadHeading(float heading) {
    // A value this low means there is no wanted direction, so the node's heading is returned as it
    // came.
    if (HiredDriver.desiredHeading < -9999.0f) return heading;
    const float a = Wrap360(heading);
    const float b = Wrap360(heading + 180.0f);
    const float desired = Wrap360(HiredDriver.desiredHeading);
    float da = a - desired;
    float db = b - desired;
    // Brings both differences into -180..180, so that headings on either side of north compare as
    // close. For a node at 350 and a wanted 10, da goes from 340 to -20 and db is 160, so 350 wins
    // over 170. On a tie the node's own heading is kept.
    if (da > 180.0f) da -= 360.0f;
    if (db > 180.0f) db -= 360.0f;
    if (da < -180.0f) da += 360.0f;
    if (db < -180.0f) db += 360.0f;
    return std::fabs(da) > std::fabs(db) ? b : a;
}
