// Scenario commands of flight and boat modes: water on the map and a
// wagon driven along its heading and pitch.
#include <algorithm>

#include "sim/host.h"
#include "sim/scenario_commands.h"

namespace sim::scenario {
namespace {

// Moves a vehicle in game time and adds boxes of water to the map. A drive alternates one roll
// with one frame, so the rest of the world advances along with the vehicle.
void RunDrive(Run& r) {
    const Ent* v = r.Entity(1);
    if (!v) return;
    // The handle is kept because the vehicle may vanish during a frame; the loop checks that it
    // exists before rolling again.
    const Handle vehicle = v->handle;
    const float speed = r.Real(2);  // metres a second
    const int64_t until = r.Int(3);
    for (int64_t passed = 0; passed < until;) {
        const int32_t step = r.world().frameMs;
        r.world().Roll(vehicle, speed * static_cast<float>(step) / 1000.0f);
        r.FramesCount(1);
        // Time counts in whole frames, so with 16 ms frames a drive of 100 ms runs 7 of them, 112
        // ms.
        passed += step;
        if (!r.world().Exists(vehicle)) return;
    }
}

const CommandGroup kModesCommands({
    {"water", 5, 5, "MINX MINY MAXX MAXY Z", "water over that box of the map, its surface at Z",
     [](Check& k) {
         // Position covers three words, here MINX, MINY and MAXX, which leaves 4 and 5.
         k.Position(1);
         k.Real(4);
         k.Real(5);
     },
     [](Run& r) {
         World::Water w;
         // Sorting each pair lets the corners come in either order.
         w.minX = std::min(r.Real(1), r.Real(3));
         w.maxX = std::max(r.Real(1), r.Real(3));
         w.minY = std::min(r.Real(2), r.Real(4));
         w.maxY = std::max(r.Real(2), r.Real(4));
         w.surfaceZ = r.Real(5);
         r.world().water.push_back(w);
     }},
    {"drive", 3, 3, "NAME SPEED MS",
     "the vehicle moves SPEED m/s along its heading and pitch for MS of game time (never below ground or water)",
     [](Check& k) {
         k.Entity(1);
         k.Real(2);
         k.Advance(k.Int(3, 1, 600000));
     },
     RunDrive},
});

}  // namespace
}  // namespace sim::scenario
