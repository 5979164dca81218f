// Scenario commands for the wagon thieves: the in-game clock, the game's
// chance, roads, shooting the thief or a guard, the player aiming or dying,
// whether camp peds can see the player, props that land wrong, and a summary
// of the camp.
#include <cstdio>
#include <string>

#include "sim/scenario_commands.h"

namespace sim::scenario {
namespace {

// Blips are tried in handle order, and one whose ped is gone or dead is passed over, so a name
// shared by several guards yields the next living one each time. With three guards marked alike,
// two shoot commands kill the first two and a third takes the last. The pointer stays good until
// that ped is removed from ents.
Ent* MarkedPed(World& w, const std::string& blipName) {
    for (auto& [h, e] : w.ents) {
        if (e.kind != Kind::Blip || e.name != blipName) continue;
        Ent* ped = w.Find(e.blipEntity);
        if (ped && ped->kind == Kind::Ped && !ped->dead) return ped;
    }
    return nullptr;
}

// Shooting sets the dead flag and nothing else: ped and blip both stay in the world, and it is the
// flag that makes MarkedPed skip the body next time.
void RunShoot(Run& r) {
    if (Ent* ped = MarkedPed(r.world(), r.Word(1))) {
        ped->dead = true;
        return;
    }
    r.Fail("no living ped is marked \"" + r.Word(1) + "\" on the map");
}

void RunShootDriver(Run& r) {
    const Ent* v = r.Entity(1);
    if (!v) return;
    for (auto& [h, e] : r.world().ents) {
        // Seat -1 is the driver's. Harness horses hang on draftOf rather than vehicle, so they do
        // not match, and the player is left out even when he drives.
        if (e.kind == Kind::Ped && e.vehicle == v->handle && e.seat == -1 && h != r.world().player) {
            e.dead = true;
            return;
        }
    }
    r.Fail("nobody sits on the driver's seat of '" + r.Word(1) + "'");
}

void RunShowCamp(Run& r) {
    World& w = r.world();
    int props = 0, wagons = 0, wrecks = 0, guards = 0, fighting = 0;
    bool leader = false;
    for (const auto& [h, e] : w.ents) {
        if (e.kind == Kind::Object) ++props;
        if (e.kind == Kind::Vehicle && !r.Placed(h)) {
            ++wagons;
            if (e.wheelsOff != 0) ++wrecks;
        }
        if (e.kind == Kind::Ped && e.combatTarget == w.player && !e.dead) ++fighting;
        // Guards and leader are counted by blip, fighters by ped: a shot guard drops out of the
        // fighters at once but still counts as a guard while his blip exists.
        if (e.kind == Kind::Blip && e.name == "Wagon Camp Guard") ++guards;
        if (e.kind == Kind::Blip && e.name == "Wagon Thief Leader") leader = true;
    }
    char text[160];
    std::snprintf(text, sizeof text, "camp: %d props, %d wagons (%d wrecked), %d guards, %s, %d fighting the player",
                  props, wagons, wrecks, guards, leader ? "a marked leader" : "no marked leader", fighting);
    r.Print(text);
}

const CommandGroup kThievesCommands({
    {"clock", 1, 1, "HOUR", "the in-game clock shows that hour (0 to 23; 12 at start)",
     [](Check& k) { k.Int(1, 0, 23); },
     [](Run& r) { r.world().SetClock(static_cast<int32_t>(r.Int(1))); }},
    {"clock-rate", 1, 1, "MS", "game time per in-game hour from now on (0: the clock stands still, as at start)",
     [](Check& k) { k.Int(1, 0, 3600000); },
     [](Run& r) {
         World& w = r.world();
         // The hour depends on the time since the clock was set, so it is fixed at the present
         // hour before the rate changes. Set at 12 with 60000 ms an hour, the clock shows 14 after
         // 120000 ms; a switch to 30000 without this step would make it jump to 16.
         w.SetClock(w.ClockHour());
         w.clockMsPerHour = static_cast<int32_t>(r.Int(1));
     }},
    {"random-seed", 1, 1, "N", "the game's random numbers start again from this seed",
     [](Check& k) { k.Int(1, 0, 0xFFFFFFFF); },
     [](Run& r) { r.world().SeedRandom(static_cast<uint64_t>(r.Int(1))); }},
    {"road", 6, 6, "X1 Y1 Z1 X2 Y2 Z2", "a straight road between two end points; the road query answers the 10 m of it nearest the point",
     [](Check& k) {
         // Each position takes three words, so the second end point starts at word 4.
         k.Position(1);
         k.Position(4);
     },
     [](Run& r) { r.world().roads.push_back({r.Position(1), r.Position(4)}); }},
    {"shoot", 1, 1, "\"BLIP NAME\"", "the player shoots dead a ped marked so on the map (\"Wagon Thief Leader\", \"Wagon Camp Guard\")",
     [](Check&) {}, RunShoot},
    {"shoot-driver", 1, 1, "NAME", "the player shoots dead whoever drives the vehicle",
     [](Check& k) {
         const Book::Entity* e = k.Entity(1);
         if (e && e->kind != Kind::Vehicle) k.Error("'" + k.Word(1) + "' is not a vehicle");
     },
     RunShootDriver},
    {"aim", 1, 1, "on | off", "the player aims a weapon, or lowers it",
     [](Check& k) { k.OneOf(1, {"on", "off"}); },
     [](Run& r) { r.world().playerAiming = r.Word(1) == "on"; }},
    {"die", 0, 0, "", "the player dies", [](Check&) {}, [](Run& r) { r.world().PlayerPed().dead = true; }},
    {"sight", 1, 1, "on | off", "whether peds can see the player (on at start; off: the player keeps to cover)",
     [](Check& k) { k.OneOf(1, {"on", "off"}); },
     [](Run& r) { r.world().pedsSeePlayer = r.Word(1) == "on"; }},
    {"props-land", 2, 2, "off N | high N", "the next N objects created roll 3 m off their place, or stick 2 m above the ground",
     [](Check& k) {
         k.OneOf(1, {"off", "high"});
         k.Int(2, 0, 1000);
     },
     [](Run& r) {
         // The count replaces what was left of the chosen kind and leaves the other kind alone:
         // "off 3" followed at once by "off 1" leaves one object to roll.
         World& w = r.world();
         (r.Word(1) == "off" ? w.objectsLandOff : w.objectsLandHigh) = static_cast<int>(r.Int(2));
     }},
    {"show-camp", 0, 0, "", "prints how many props, wagons, guards and fighters the camp has",
     [](Check&) {}, RunShowCamp},
});

}  // namespace
}  // namespace sim::scenario
