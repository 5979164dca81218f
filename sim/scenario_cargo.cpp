// Scenario commands of cargo: items the player can carry and stow, carrying
// and letting go, walking with a load.
#include "sim/host.h"
#include "sim/scenario_commands.h"

namespace sim::scenario {
namespace {

const uint32_t kItemModel = Joaat("a_c_deer_01");

void RunItem(Run& r) {
    World& w = r.world();
    const Handle item = w.AddPed(kItemModel, r.Position(2));
    World::StowItem traits;
    for (size_t i = 5; i <= r.Args(); ++i) {
        if (r.Word(i) == "dead") w.Find(item)->dead = true;
        if (r.Word(i) == "flagged") traits.flag = true;
    }
    w.stowItems[item] = traits;
    r.Name(r.Word(1), item);
}

const CommandGroup kCargoCommands({
    {"item", 4, 6, "NAME X Y Z [dead] [flagged]",
     "a carcass the player can carry and stow; dead: the game counts it as dead or dying",
     [](Check& k) {
         k.Position(2);
         for (size_t i = 5; i <= k.Args(); ++i) k.OneOf(i, {"dead", "flagged"});
         k.Declare(1, Kind::Ped, kItemModel);
     },
     RunItem},
    {"carry", 1, 1, "NAME", "the player picks the entity up and carries it",
     [](Check& k) { k.Entity(1); },
     [](Run& r) {
         if (Ent* e = r.Entity(1)) r.world().Carry(e->handle);
     }},
    {"let-go", 0, 0, "", "the player puts down what he carries, at his feet",
     [](Check&) {}, [](Run& r) { r.world().LetGo(); }},
    {"walk", 3, 3, "X Y Z", "the player walks there on foot, with what he carries",
     [](Check& k) { k.Position(1); },
     [](Run& r) {
         r.world().UnseatPlayer();
         r.world().Walk(r.Position(1));
     }},
});

}  // namespace
}  // namespace sim::scenario
