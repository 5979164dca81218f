// Services on the owned wagon: summon by whistle, paid repairs, the repair
// notice, invincibility and the rear seat.
#pragma once

#include <cstdint>

#include "host/controls.h"
#include "host/types.h"
#include "wagon/owned_wagon.h"
#include "wagon/pass_facts.h"

// The whistle: a release after 1200-2999 ms summons the wagon, after 3000 ms
// or more it also pays for a repair; a second summon waits 3000 ms.
// A whistle held when the driver is sent away counts only from its next press.
void ForgetWhistlePress();

// INPUT_FRONTEND_UP held 4000 ms in the owned wagon pays for a repair.
constexpr int32_t kRepairHoldMs = 4000;

// A double tap of INPUT_FRONTEND_LB within 400 ms in the owned wagon puts the
// weapon away.
constexpr int32_t kHolsterDoubleTapMs = 400;

// The repair notice: the wagon's damage is looked at every 400 ms.
constexpr int32_t kRepairCheckEveryMs = 400;

// Invincibility: INPUT_FRONTEND_LS held 1000 ms in the owned wagon flips it;
// holding on flips it again after 700 ms of quiet and another hold.
constexpr int32_t kInvincibilityHoldMs = 1000;
extern bool InvincibilityOn;
// The player's invincibility toggle is on.
bool InvincibilityToggleOn();
// The player's protection flags, set while he sits in the invincible wagon
// and while flight mode is on: whether they are set, and setting or clearing
// them (a player of 0 only notes it).
bool PlayerIsShielded();
void ShieldPlayer(Entity player, bool on);

// The rear seat: INPUT_FRONTEND_RS held 1000 ms on foot beside the wagon.
constexpr int32_t kRearSeatHoldMs = 1000;

bool PayForRepair();
bool RepairWagon();
bool SummonWagon();
bool FindSummonSpot(Vector3& spot, float& heading);
bool FindRoadNodeNear(Vector3 p, Vector3& node, float& heading);

// Per-pass steps, in the order the main loop calls them.
void UpdateWhistle(const PassFacts& facts);  // a hired driver silences the whistle
void UpdateRepairInPlace(const PassFacts& facts);
void UpdateHolster(const PassFacts& facts);
// True when it put the player into a rear seat.
bool UpdateRearSeat(const PassFacts& facts);
void UpdateInvincibility(const PassFacts& facts);  // flight keeps the player shielded
void UpdateRepairNotice(const PassFacts& facts);

// Pays for and repairs the wagon the player sits in.
void RepairInPlace();
void RideInBack();

// Start-up, or the companion's wagon claimed again: the toggle as the record
// saved it. With the feature off in VEK.ini the next pass ends it.
void RestoreInvincibility();

// Back to the state of no wagon: the invincibility is switched off (with its
// message) and the repair notice and the presses are forgotten.
void ResetWagonServices();
