// The driver slot: the ped who drives the owned wagon for the player (or,
// during a theft, the thief), how he is hired, seated, lost and sent away.
#pragma once

#include <cstdint>

#include "host/game_time.h"
#include "host/types.h"

struct HiredDriverRecord {
    Entity ped = 0;            // driver, thief, or a ped walking away; 0 = none
    bool hired = false;        // a driver (or thief) is assigned to the wagon
    bool seated = false;       // seen in the wagon at least once
    bool leaving = false;      // dismissed or released, walking away, to be deleted
    bool enterRetried = false; // the second order to enter has been given
    GameTime hiredAt = 0;
    GameTime leaveDeadline = 0;  // when a leaving ped is deleted; 0 = none
    int32_t speedLevel = 5;     // 0..10
    int32_t turboLevel = 0;     // 0..3, only at level 10

    // the drive to the waypoint
    bool enRoute = false;        // a drive order to the current waypoint is active
    bool arrived = false;        // within 5 m of the road point, the waypoint still set
    bool stuckReported = false;  // "Driver Stuck" shown for this stall
    GameTime progressCheckAt = 0;
    Vector3 progressPosition;    // wagon at the drive order or the last reposition
    Vector3 destination;         // road point driven to; unset = none
    Vector3 lastWaypoint;        // waypoint of the last drive order
    bool waypointSeen = false;   // this waypoint handled, or the wait announced
    float desiredHeading = -10000.0f;  // wagon to waypoint at the last order; below -9999 = none
};

extern HiredDriverRecord HiredDriver;

inline bool IsSet(Vector3 v) { return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f; }

// Hires a driver beside the owned wagon; every outcome but the silent
// refusal (stolen, hired or leaving) shows a message.
void HireDriver(bool wagonStolen);
// Sends the driver away (not while the wagon is stolen: the slot holds the
// thief); an empty message shows nothing.
void DismissDriver(const char* message, bool wagonStolen);
// Per pass: seating, loss, the drive, removal of a ped walking away.
void UpdateDriver(bool wagonStolen);
// The driver ped sits in the existing owned wagon.
bool DriverInWagon();

// Shared with the thief: a standing place 5.25 to 7.75 m from the wagon,
// facing it.
bool FindSpawnPointNearWagon(Vector3& position, float& heading);
void BindWagon(Entity ped);
void UnbindWagon();
void PrepareDriverPed(Entity ped);
void SendPedAway(Entity ped);
// Puts a ped created near the wagon on the ground, no closer than 5.25 m.
void PlaceNewPedNearWagon(Entity ped);
