// Scenario commands for the hired driver: the map waypoint, places where a
// wagon gets stuck, and how long a ped takes to climb aboard.
#include "sim/scenario_commands.h"

namespace sim::scenario {
namespace {

const CommandGroup kDriverCommands({
    {"waypoint", 3, 3, "X Y Z", "the player marks a waypoint on the map",
     [](Check& k) { k.Position(1); },
     [](Run& r) { r.world().waypoint = r.Position(1); }},
    {"no-waypoint", 0, 0, "", "the player removes the waypoint",
     [](Check&) {},
     [](Run& r) { r.world().waypoint.reset(); }},
    {"stall", 4, 4, "X Y Z RADIUS", "a vehicle driven within RADIUS metres of the point cannot get out (mud, a fallen tree)",
     [](Check& k) {
         k.Position(1);
         if (k.Real(4) <= 0.0f) k.Error("the radius must be above 0");
     },
     [](Run& r) { r.world().stalls.push_back({r.Position(1), r.Real(4)}); }},
    {"ped-enter", 1, 1, "MS | never", "how long a ped ordered into a vehicle takes to sit in it (3000 at start)",
     [](Check& k) {
         if (k.Word(1) != "never") k.Int(1, 0, 3600000);
     },
     [](Run& r) { r.world().pedEnterMs = r.Word(1) == "never" ? -1 : static_cast<int32_t>(r.Int(1)); }},
});

}  // namespace
}  // namespace sim::scenario
