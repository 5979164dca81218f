// The main loop's controls for the hired driver and the auto-pilot, and the
// driver's part of the player's death. Each is one step of the pass. While
// the customization menu is open its controls (Frontend Up, Down, Accept)
// only work the menu.
#pragma once

#include <cstdint>

#include "host/controls.h"
#include "host/game_time.h"
#include "host/types.h"
#include "wagon/owned_wagon.h"
#include "wagon/pass_facts.h"

extern PressTimer AutoPilotBrakeHold; // INPUT_VEH_BRAKE held under auto-pilot

// The driver's part of the player's death, on each pass while the player is
// dead: a hired driver is dismissed (once), the auto-pilot switched off.
void DriverOnPlayerDeath(bool wagonStolen);
// On foot with a driver: tap Frontend Up for speed + 1, hold it 1 s to fire
// him, Frontend Down for speed - 1.
void UpdateOnFootDriverControls(const PassFacts& facts);
// On foot, no driver: double-tap Frontend Up to hire one.
void UpdateDriverHire(const PassFacts& facts);
// In the owned wagon with a driver: speed and turbo.
void UpdateInWagonDriverControls(const PassFacts& facts);
// In the owned wagon without a driver: the auto-pilot's engage, levels,
// disengage and speed keeping.
void UpdateAutoPilotControls(const PassFacts& facts);
