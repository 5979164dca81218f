// The owned wagon's look beyond tint, livery and extras: the lantern prop
// sets the game adds to the vehicle, and the model-specific bonus items
// (lamps, crates, a trailer, circus riders, logs) that the plug-in creates
// and attaches to the wagon itself.
#pragma once

#include <cstdint>

#include "host/types.h"

// The lantern sets now on the wagon; bit i is set i of the model's list.
extern uint32_t LanternMask;

constexpr int32_t kBonusItemSlots = 8;  // most entities of one bonus item

// Handle slots of the bonus entities (0 = empty), one row per item of each
// model's catalogue line. A slot is usable when non-zero and its entity exists.
struct BonusItemSlots {
    Entity supply[6][kBonusItemSlots];  // Supply Wagon items 0..5; item 5 is the trailer
    Entity army[2][kBonusItemSlots];    // Army Supply Wagon items 0..1
    Entity circusRiders[6];             // both circus wagons, one rider per item
    Entity log[3][kBonusItemSlots];     // Log Wagon items 0..2
};

// The first of "chassis", "bodyshell", "root" the wagon has; 0 when none.
int32_t WagonBodyBone(Entity wagon);
// A script object of the model, solid or not, at position; 0 when the model
// is unknown, does not load or the object is not made.
Entity SpawnObject(Hash model, Vector3 position, bool collision, bool flag);
// Attaches entity to the wagon's body bone at an offset and rotation (degrees).
void AttachToWagon(Entity entity, Entity wagon, Vector3 offset, Vector3 rotation, bool attachFlag);

// Removes every prop set from the wagon and adds back those of LanternMask.
void ApplyLanternSets(Hash model);
// Adds or removes lantern set i of the wagon's model and saves at once.
void ToggleLanternSet(int32_t i);
// Switches vehicle extra n (1..14) of the wagon and flips its bit in the record.
void ToggleExtra(int32_t n);
// Creates (on) or deletes (off) bonus item i of the wagon's model.
void SetBonusItem(int32_t i, bool on);
// Each bonus item of the model switched as the record's bonus mask says.
void ApplyBonusItems();
// The bonus items present on the wagon, one bit per item.
uint32_t LiveBonusMask();
// Deletes every bonus entity of every model.
void RemoveAllBonusItems();

// The appearance's part of a wagon becoming the owned wagon: the live
// lantern mask takes the record's (the saved wagon, re-created or found in
// TOLV's hands, whose sets are put on again) or 0 (a claimed one, whose
// record starts at 0: the menu would otherwise show and save the sets of the
// wagon owned before), and the bonus items go as the record's mask says.
void AdoptWagonAppearance(bool saved);
// The appearance's part of forgetting the wagon: every bonus item goes and
// the lantern mask is 0 (the sets stay on the vehicle).
void ForgetWagonAppearance();
// The bonus items present on the wagon, for the appearance check: 0 on a
// model without any.
uint32_t WagonBonusMask(Entity wagon);
// Rider `row` of the circus wagons, attached; 0 when it cannot be made.
Entity CreateCircusRider(int32_t row);
