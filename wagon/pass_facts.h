// What one pass knows about the player, the owned wagon and the features:
// the game's answers and the flags that steps of several features ask. The
// script builds it at the top of the pass, reads it again after a step that
// yielded or changed one of its facts, and hands it to the steps. A step
// reads a fact another feature owns only from here.
//
// It lives in wagon/ because every feature may include wagon/, while host/
// knows no feature; the script, which includes them all, fills it.
#pragma once

#include <cstdint>

#include "wagon/owned_wagon.h"

struct PassFacts {
    PlayerSeat seat;              // the player, where he sits, the claim, the wagon class, in the owned wagon
    bool menuOpen = false;        // the customization menu is open
    bool wagonStolen = false;     // the thieves have the owned wagon
    bool driverHired = false;     // a driver is hired
    bool flightMode = false;      // flight mode is on
    bool wagonInvincible = false; // the player's invincibility toggle is on

    uint32_t yields = 0;  // YieldCount when the game's answers were asked
};
