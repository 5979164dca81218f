// Services on the owned wagon: summon by whistle, paid repairs, the repair
// notice, invincibility and the rear seat.
#pragma once

#include <cstdint>

#include "host/controls.h"
#include "host/types.h"
#include "wagon/owned_wagon.h"

// The whistle: a release after 1200-2999 ms summons the wagon, after 3000 ms
// or more it also pays for a repair; a second summon waits 3000 ms.
extern bool WhistleHeld;       // INPUT_WHISTLE down at the previous pass
extern int32_t WhistleDownAt;  // when it went down; -1 = not held
extern int32_t LastSummonAt;   // 0 = no summon yet

// INPUT_FRONTEND_UP held 4000 ms in the owned wagon pays for a repair.
constexpr int32_t kRepairHoldMs = 4000;
extern HoldControl RepairHold;

// A double tap of INPUT_FRONTEND_LB within 400 ms in the owned wagon puts the
// weapon away.
constexpr uint32_t kHolsterDoubleTapMs = 400;
extern uint32_t HolsterTapAt;  // first press of the double tap; 0 = none

extern bool NeedsRepairShown;
extern uint32_t RepairCheckAt;
extern bool InvincibilityOn;
extern uint32_t InvincibilityPressAt;
extern uint32_t InvincibilityQuietUntil;
extern bool PlayerShielded;
extern uint32_t RearSeatHoldAt;
extern uint32_t RearSeatQuietUntil;

bool PayForRepair();
bool RepairWagon();
bool SummonWagon();
bool FindSummonSpot(Vector3& spot, float& heading);
bool FindRoadNodeNear(Vector3 p, Vector3& node, float& heading);

// Per-pass steps, in the order the main loop calls them.
void UpdateWhistle();
void UpdateRepairInPlace(const PlayerSeat& seat);
void UpdateHolster(const PlayerSeat& seat);
void UpdateRearSeat();
void UpdateInvincibility();
void UpdateRepairNotice();

// Pays for and repairs the wagon the player sits in.
void RepairInPlace();
void RideInBack();

// Back to the state of no wagon: the invincibility is switched off (with its
// message) and the repair notice and the presses are forgotten.
void ResetWagonServices();
