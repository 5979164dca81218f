// What one pass knows about the player, the owned wagon and the features:
// the game's answers and the flags that steps of several features ask. The
// script builds it at the top of the pass and hands it to each step read
// again just before it (Fresh in script/pass_facts.h). A step reads a fact
// another feature owns only from here.
//
// It lives in wagon/ because every feature may include wagon/, while host/
// knows no feature; the script, which includes them all, fills it.
#pragma once

#include <cstdint>

#include "wagon/owned_wagon.h"

struct PassFacts {
    // The game's answers, asked again once the world may have changed (after
    // a yield, or a native that is no query: host/native_call.h) or another
    // wagon is the owned one.
    PlayerSeat seat;              // the player, where he sits, the wagon class, in the owned wagon
    Entity wagon = 0;             // OwnedWagonIfLive: the owned wagon while the game keeps it, else 0
    bool drivesOwnedWagon = false;  // DrivesOwnedWagon
    // Read through PlayerMounted: asked when a step first reads it in the
    // pass or after a yield (no step mounts the player or gets him down).
    mutable bool mounted = false;       // the player rides a horse
    mutable bool mountedStale = true;   // not asked in this pass or since a yield
    // Asked once the steps that may move the wagon have run (the summon, the
    // driver, the thieves...), just before the steps on foot that read them,
    // and again after a yield, once another wagon is the owned one, or once
    // the rear seat has seated the player.
    bool onFootAsked = false;
    bool nearWagonOnFoot = false;   // NearWagonOnFoot: on foot within 5 m of the owned wagon
    bool carrying = false;          // the player carries something
    // The features' flags.
    bool menuOpen = false;        // the customization menu is open
    bool wagonStolen = false;     // the thieves have the owned wagon
    bool driverHired = false;     // a driver is hired
    bool flightMode = false;      // flight mode is on
    bool wagonInvincible = false; // the player's invincibility toggle is on

    // When the game's answers were asked.
    uint32_t yields = 0;        // YieldCount
    uint32_t worldChanges = 0;  // WorldChangeCount
    Entity ownedWagon = 0;      // OwnedWagon.vehicle
};

// Whether the player rides a horse, asked of the game at the first read since
// the top of the pass or a yield.
inline bool PlayerMounted(const PassFacts& facts) {
    if (facts.mountedStale) {
        facts.mounted = PlayerRides(facts.seat.player);
        facts.mountedStale = false;
    }
    return facts.mounted;
}
