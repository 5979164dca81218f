// Values of the main loop that other features read or push forward.
#pragma once

#include <cstdint>

// Before this time the whistle and the on-foot driver controls are ignored;
// a feature that has just acted on a control pushes it forward.
extern uint32_t InputQuietUntil;

extern bool WasInOwnedWagon;        // in the owned wagon at the previous pass
extern int32_t LastPositionSaveAt;  // last periodic position save while seated
extern int32_t AppearanceCheckAt;   // 0 = none; when to look for appearance changes
extern int32_t RehitchAt;           // 0 = none; next re-hitch of the saved horses
extern int32_t RehitchTriesLeft;
extern bool TolvClaimPending;       // a companion wagon waits to be claimed
extern uint32_t HolsterTapAt;       // first press of the holster double tap

// The start-up reads and restores, then one pass per frame, for ever.
void StartUp();
