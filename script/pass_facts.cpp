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
    facts.wagonStolen = Theft.stolen;
    facts.driverHired = HiredDriver.holder.hired;
    facts.flightMode = FlightMode.active;
    facts.wagonInvincible = InvincibilityOn;
}

void AskGame(PassFacts& facts) {
    facts.yields = YieldCount();
    facts.seat = FindPlayerSeat();
}

}  // namespace

PassFacts ReadPassFacts() {
    PassFacts facts;
    AskGame(facts);
    ReadFlags(facts);
    return facts;
}

void RefreshPassFacts(PassFacts& facts) {
    if (facts.yields != YieldCount()) AskGame(facts);
    ReadFlags(facts);
}
