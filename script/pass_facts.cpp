/*
 * Builds the record of a pass and renews its parts at different costs: flags on each call, the
 * seat after a yield, a world change or a switch of owned wagon. The facts on foot are kept
 * through mere world changes.
 */
#include "script/pass_facts.h"

#include "customization/menu.h"
#include "driver/driver.h"
#include "host/pass.h"
#include "modes/modes.h"
#include "thieves/theft.h"
#include "wagon/owned_wagon.h"
#include "wagon/services.h"

namespace {

void ReadFlags(PassFacts& facts) {
    facts.menuOpen = CustomMenuOpen();
    facts.wagonStolen = WagonStolen();
    facts.driverHired = DriverHired();
    facts.flightMode = FlightModeOn();
    facts.wagonInvincible = InvincibilityToggleOn();
}

void AskSeat(PassFacts& facts) {
    facts.seat = FindPlayerSeat();
    facts.wagon = OwnedWagonIfLive();
    facts.drivesOwnedWagon = DrivesOwnedWagon(facts.seat);
    // Stored after the seat questions, so a later native that may change the world makes the
    // counts differ.
    facts.worldChanges = WorldChangeCount();
    facts.ownedWagon = OwnedWagon.vehicle;
}

void AskOnFoot(PassFacts& facts) {
    facts.onFootAsked = true;
    facts.nearWagonOnFoot = NearWagonOnFoot();
    facts.carrying = PlayerCarries(facts.seat.player);
}

}  // namespace

PassFacts ReadPassFacts() {
    PassFacts facts;
    AskSeat(facts);
    // Whether the player rides is not asked here, only marked as out of date.
    facts.mountedStale = true;
    facts.yields = YieldCount();
    ReadFlags(facts);
    return facts;
}

const PassFacts& Fresh(PassFacts& facts) {
    const bool yielded = facts.yields != YieldCount();
    const bool otherWagon = facts.ownedWagon != OwnedWagon.vehicle;
    if (yielded || otherWagon || facts.worldChanges != WorldChangeCount()) AskSeat(facts);
    if (yielded) facts.mountedStale = true;
    // Renewed only if a step has asked for them before, which spares passes that never need them.
    if ((yielded || otherWagon) && facts.onFootAsked) AskOnFoot(facts);
    facts.yields = YieldCount();
    ReadFlags(facts);
    return facts;
}

const PassFacts& FreshOnFoot(PassFacts& facts) {
    facts.onFootAsked = false;  // asked once, below
    Fresh(facts);
    AskOnFoot(facts);
    return facts;
}
