// Controls and the small tests every feature shares: held and tapped
// controls, whether the player sits in a vehicle, whether a model is a
// wagon, the look-behind block and the ground under a point.
#pragma once

#include <cstdint>

#include "host/types.h"

// Controls are read on pad 0 by the hash of their INPUT_ name, asked afresh
// at every use.
bool ControlHeld(const char* control);
bool ControlJustPressed(const char* control);
bool ControlJustReleased(const char* control);
float ControlAnalog(const char* control);

// One watched long press, kept by its caller across frames.
struct HoldControl {
    const char* control;  // INPUT_ name
    int32_t holdMs;       // hold time that fires the record
    uint32_t downAt = 0;  // game time of the first held frame
    bool held = false;    // down at the last poll
};

// True once the control has been held for holdMs; the script then waits for
// the release, so the caller acts once, after the player lets go.
bool HoldFired(HoldControl& hold);

// Before this time the whistle and the on-foot driver controls are ignored;
// a feature that has just acted on a control pushes it forward.
extern uint32_t InputQuietUntil;

// Whether the player counts as in a vehicle. For 800 ms after the game last
// reported the player in graceVehicle (the owned wagon; 0 = none), the player
// still counts as in it; any other vehicle counts only while reported.
bool PlayerInVehicle(Entity graceVehicle);
extern Entity LastPlayerVehicle;
extern int32_t InVehicleGraceUntil;

bool IsWagonModel(Hash model);

// Switches off the look-behind controls for this frame when block is set
// (the BlockRSLookBehind setting).
void BlockLookBehind(bool block);

// Ground height under p, waiting up to 25 frames for the world to load;
// p.z when no ground is found.
float GroundHeightAt(Vector3 p);
