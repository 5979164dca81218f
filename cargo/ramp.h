// The loading ramp: with DoubleTapForRamp on, a double tap of
// INPUT_FRONTEND_LS in the owned wagon lays seven objects ahead of it, or
// takes them away. The ramp goes by itself when one of its objects is gone
// or the player is more than 100 m from all of them, and with the wagon when
// it is forgotten (given up, or lost to the thieves).
#pragma once

#include <cstdint>

#include "host/types.h"
#include "wagon/pass_facts.h"

constexpr int32_t kRampDoubleTapMs = 350;
constexpr Hash kRampModel = 1682723589;
constexpr int32_t kModelLoadPolls = 240;

// Requests the model and waits up to 240 frames for it; whether it loaded.
bool LoadModel(Hash model);
void DeployRamp();
void RemoveRamp();

// Per-pass steps, in the order the main loop calls them.
void UpdateRampControl(const PassFacts& facts);
void KeepRamp();
