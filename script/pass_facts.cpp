#include "script/pass_facts.h"

#include "customization/menu.h"
#include "driver/driver.h"
#include "host/native_call.h"
#include "host/natives.h"
#include "host/pass.h"
#include "modes/modes.h"
#include "thieves/theft.h"
#include "wagon/owned_wagon.h"
#include "wagon/services.h"

namespace {

void ReadFlags(PassFacts& facts) {
    facts.menuOpen = CustomMenuOpen();
    facts.wagonStolen = Theft.stolen;
    facts.driverHired = HiredDriver.holder.hired;
    facts.flightMode = FlightMode.active;
    facts.wagonInvincible = InvincibilityOn;
}

void AskSeat(PassFacts& facts) {
    facts.seat = FindPlayerSeat();
    facts.drivesOwnedWagon = DrivesOwnedWagon(facts.seat);
    facts.worldChanges = WorldChangeCount();
    facts.ownedWagon = OwnedWagon.vehicle;
}

void AskOnFoot(PassFacts& facts) {
    const Entity player = facts.seat.player;
    facts.onFootAsked = true;
    facts.nearWagonOnFoot = NearWagonOnFoot();
    facts.carrying = player != 0 && PedIsCarrying(player);
}

}  // namespace

PassFacts ReadPassFacts() {
    PassFacts facts;
    AskSeat(facts);
    facts.mounted = PedIsMounted(facts.seat.player);
    facts.yields = YieldCount();
    ReadFlags(facts);
    return facts;
}

void RefreshPassFacts(PassFacts& facts) {
    const bool yielded = facts.yields != YieldCount();
    const bool otherWagon = facts.ownedWagon != OwnedWagon.vehicle;
    if (yielded || otherWagon || facts.worldChanges != WorldChangeCount()) AskSeat(facts);
    if (yielded) facts.mounted = PedIsMounted(facts.seat.player);
    if ((yielded || otherWagon) && facts.onFootAsked) AskOnFoot(facts);
    facts.yields = YieldCount();
    ReadFlags(facts);
}

void ReadOnFootFacts(PassFacts& facts) {
    facts.onFootAsked = false;  // asked once, below
    RefreshPassFacts(facts);
    AskOnFoot(facts);
}
