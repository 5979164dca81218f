// The driver slot: the ped who drives the owned wagon for the player (or,
// during a theft, the thief), how he is hired, seated, lost and sent away.
// The slot keeps the handle of whoever holds it, the thief's too: he is the
// ped who sits and drives the wagon, and the slot's loss rule (killed,
// gone) is what clears it. The thieves read him through DriverSlotPed and
// keep no copy of their own that the loss could leave behind.
#pragma once

#include <cstdint>

#include "host/game_time.h"
#include "host/types.h"
#include "wagon/pass_facts.h"

// The drive order to the map waypoint: given, reset and forgotten as one.
struct DriveOrder {
    bool enRoute = false;        // a drive order to the current waypoint is active
    bool arrived = false;        // within 5 m of the road point, the waypoint still set
    bool stuckReported = false;  // "Driver Stuck" shown for this stall
    GameTime progressCheckAt = 0;
    Vector3 progressPosition;    // wagon at the drive order or the last reposition
    Vector3 destination;         // road point driven to; unset = none
    Vector3 lastWaypoint;        // waypoint of the last drive order
    bool waypointSeen = false;   // this waypoint handled, or the wait announced
};

// Who holds the slot and how far he has come. Each change of holder (taken,
// sent away, emptied) sets the whole of it at once.
struct SlotHolder {
    Entity ped = 0;            // driver, thief, or a ped walking away; 0 = none
    bool hired = false;        // a driver (or thief) is assigned to the wagon
    bool seated = false;       // seen in the wagon at least once
    bool leaving = false;      // dismissed or released, walking away, to be deleted
    bool enterRetried = false; // the second order to enter has been given
    GameTime hiredAt = 0;
    GameTime leaveDeadline = 0;  // when a leaving ped is deleted; 0 = none
};

struct HiredDriverRecord {
    SlotHolder holder;
    int32_t speedLevel = 5;     // 0..10
    int32_t turboLevel = 0;     // 0..3, only at level 10
    DriveOrder order;           // belongs to the ped who holds the slot
    // Wagon to waypoint at the last order; below -9999 = none. It outlives
    // the order: a reposition, the thief's too, faces the way last ordered.
    float desiredHeading = -10000.0f;
};

extern HiredDriverRecord HiredDriver;

// A driver is hired: a ped holds the slot for the player.
bool DriverHired();


// Hires a driver beside the owned wagon; every outcome but the silent
// refusal (stolen, hired or leaving) shows a message.
void HireDriver(bool wagonStolen);
// Sends the driver away (not while the wagon is stolen: the slot holds the
// thief); an empty message shows nothing.
void DismissDriver(const char* message, bool wagonStolen);
// Per pass: seating, loss, the drive, removal of a ped walking away.
void UpdateDriver(const PassFacts& facts);
// The driver ped sits in the existing owned wagon.
bool DriverInWagon();

// The ped who holds the slot or walks away from it; 0 = none.
Entity DriverSlotPed();

// The slot's changes for the thief. He takes the slot: a driver who held
// it walks off and is the game's, the drive order is forgotten.
void TakeDriverSlot(Entity ped);
// He leaves it: a living ped in the slot walks away and is deleted later.
void SendSlotPedAway();
// The slot is emptied at once: a living ped in it is deleted.
void FreeDriverSlot();
// The wagon is bound to the slot's ped again, or to nobody when the slot is
// not held by a living ped.
void RebindWagonToSlot();

// Shared with the thief: a standing place 5.25 to 7.75 m from the wagon,
// facing it.
bool FindSpawnPointNearWagon(Vector3& position, float& heading);
void BindWagon(Entity ped);
void UnbindWagon();
void PrepareDriverPed(Entity ped);
void SendPedAway(Entity ped);
// Puts a ped created near the wagon on the ground, no closer than 5.25 m.
void PlaceNewPedNearWagon(Entity ped);
