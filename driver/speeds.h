// Speed levels of the hired driver, and the player's auto-pilot: a cruise
// that keeps the owned wagon moving forward at a chosen speed.
#pragma once

#include <cstdint>

#include "host/game_time.h"

// The driver's speed for his drive orders, from HiredDriver's levels.
float DriverTargetSpeed();
// A new drive order to the current destination at the current speed.
void ReapplyDriverSpeed();
void RaiseDriverSpeed();
void LowerDriverSpeed();
void CycleDriverTurbo();
void DriverTurboOff();

struct AutoPilotRecord {
    bool engaged = false;
    int32_t speedLevel = 5;  // 1..10
    int32_t turboLevel = 0;  // 0..3, only at level 10
    GameTime adjustAt = 0;   // no re-application before this; 0 = none
    GameTime brakeAt = 0;    // last brake input above 0.1 while engaged; 0 = none
};

extern AutoPilotRecord AutoPilot;

float AutoPilotTargetSpeed();
// On, at level 5, when the player uses the owned wagon; off again when on.
void ToggleAutoPilot();
void ApplyAutoPilotSpeed();
// Off, back to level 5; an empty message shows nothing.
void DisengageAutoPilot(const char* message);
// Re-applies the cruise speed, at most every 300 ms, when the wagon drifts.
void KeepAutoPilotSpeed(GameTime now);
void ShowAutoPilotSpeed();
void ShowAutoPilotTurbo();
void RaiseAutoPilotSpeed();
void LowerAutoPilotSpeed();
void CycleAutoPilotTurbo();
