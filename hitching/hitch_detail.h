// Helpers and constants shared by the hitching files only.
#pragma once

#include <cstdint>

#include "host/entity.h"
#include "host/types.h"

namespace hitch_detail {

constexpr Hash kPlainHarness = 0xC81D2897;  // put on every freshly seated clone
constexpr Hash kSaddleA = 0x4B96E611;       // these two put the saddle back on
constexpr Hash kSaddleB = 0x1AA479FA;
constexpr int32_t kSpawnAttempts = 60;
constexpr int32_t kMaxSlots = 8;    // the largest slot count of a model the game can mean
constexpr int32_t kHarnessIds = 6;  // the game's harness has six places: rear, middle and front pairs

void WaitFrames(int32_t frames);
float DistanceBetween(Entity a, Entity b);
// The horse in a harness slot when it exists, else 0.
Entity LiveDraftHorse(Entity wagon, int32_t slot);
bool ModelUsable(Hash model);
// Requests a model and waits for it, frame by frame, up to 10 s; a model
// still not loaded then makes no horse, and the answer is false.
bool LoadModel(Hash model);
// A new ped of a live horse's model at the place, its model loaded for it and
// released after; 0 when the horse is gone, its model is not one to use or no
// live ped came of it.
Entity NewHorseOfModel(Entity horse, Vector3 position, float heading);
void RefreshLook(Entity ped);
// A horse that ignores the world around it, or one that is the game's again.
void Calm(Entity ped);
void Uncalm(Entity ped);
void PutSaddleBack(Entity horse);

}  // namespace hitch_detail
