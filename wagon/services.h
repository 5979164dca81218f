// Services on the owned wagon: summon by whistle, paid repairs, the repair
// notice, invincibility and the rear seat.
#pragma once

#include <cstdint>

#include "host/types.h"

extern bool WhistleHeld;      // INPUT_WHISTLE down at the previous pass
extern int32_t WhistleDownAt;  // when it went down; -1 = not held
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
void UpdateWhistle(int32_t& lastSummonAt);
void UpdateRearSeat();
void UpdateInvincibility();
void UpdateRepairNotice();

// Pays for and repairs the wagon the player sits in.
void RepairInPlace();
void RideInBack();
