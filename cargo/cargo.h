// Items stowed on the owned wagon: carried bodies, animals and the like that
// the player puts on it. They stay on the wagon while it moves, are unloaded
// when carried away or all at once, and are dropped from the list when the
// game takes them away (sold or donated). Nothing here is saved.
#pragma once

#include <cstdint>
#include <vector>

#include "host/controls.h"
#include "host/types.h"
#include "wagon/pass_facts.h"

struct CargoItem {
    Entity entity = 0;
    GameTime stowedAt = 0;
    bool flag = false;  // CargoFlagTest of the item or of its linked entity
};

// A double tap of INPUT_FRONTEND_RS within 350 ms: beside the wagon (5 m) it
// stows the carried item or else the nearest suitable one; farther away it
// unloads every item in front of the player.
constexpr int32_t kCargoDoubleTapMs = 350;

// Stows the nearest item the game offers beside the wagon; false when none.
bool StowNearestItem(const PassFacts& facts, GameTime now);
// Puts the item the player carries on the wagon.
void StowCarriedItem(const PassFacts& facts, GameTime now);

// Per-pass steps, in the order the main loop calls them.
// Unloads all cargo in front of the player on the far double tap.
void UnloadAllCargo(const PassFacts& facts);
// INPUT_JUMP released while carrying: the carried item is dropped for the jump.
void UpdateCarryJump(const PassFacts& facts);
// Stows an item let go within 6 m, unloads one carried out of 6 m.
void TrackCarriedItems(const PassFacts& facts);
// Puts strayed items back on the wagon and drops the ones the game removed.
void KeepCargo(const PassFacts& facts);
// The double tap beside the wagon.
void UpdateStowTap(const PassFacts& facts);
