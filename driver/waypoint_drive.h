// The seated driver's drive to the map waypoint, and the stall recovery
// that puts the wagon back on a road further along its way.
#pragma once

#include <cstdint>

#include "host/game_time.h"
#include "host/types.h"

// Per pass, for a seated driver: orders, arrival, halting without a waypoint.
void UpdateWaypointDrive(bool wagonStolen);
// Per pass while en route: a wagon that has not moved 6 m in 12 s is moved.
void CheckDriveProgress(GameTime now);

// How a reposition drives on: the driver's and the thief's differ.
struct RepositionPlan {
    Vector3 destination;
    bool allowed = true;  // the caller's own condition
    float lookAhead = 0.0f;
    float driveSpeed = 0.0f;
    int32_t drivingStyle = 0;
    Vector3* progressPosition = nullptr;  // set to the new place
    GameTime* progressCheckAt = nullptr;  // set to now
};

// The hired driver's plan: his destination, speed level 2 or more, 19 m ahead.
RepositionPlan DriverRepositionPlan();
// Moves the wagon onto a road L metres towards the destination and orders
// the drive again; false when it cannot.
bool RepositionWagon(const RepositionPlan& plan);
// The node heading or its reverse, whichever is closer to the last order's.
float PickRoadHeading(float heading);
// A point on a road near P; false keeps the caller's point.
bool FindRoadPointNear(Vector3 p, Vector3& point, float& heading);
