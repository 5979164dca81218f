// Scenario commands of cargo: items the player can carry and stow, carrying
// and letting go, walking with a load.
#include "sim/host.h"
#include "sim/scenario_commands.h"

namespace sim::scenario {
namespace {

// Backs the four commands that give the player a load and move him about with it. `item` spawns a
// ped, a deer or a woman, sets its state and files its handle under the scenario's name; `carry`
// finds it again by that name, while `let-go` and `walk` act on the player. Check handlers work on
// the book and run handlers on the World, so both sides must choose the same model for the same
// words.
const uint32_t kItemModel = Joaat("a_c_deer_01");
const uint32_t kWomanModel = Joaat("a_f_m_valtownfolk_01");

bool Has(const Check& k, const char* word) {
    for (size_t i = 5; i <= k.Args(); ++i) {
        if (k.Word(i) == word) return true;
    }
    return false;
}

void RunItem(Run& r) {
    World& w = r.world();
    bool woman = false;
    // The word "woman" may stand anywhere after the position, so it is looked for before the ped
    // is spawned with its model.
    for (size_t i = 5; i <= r.Args(); ++i) woman = woman || r.Word(i) == "woman";
    const Handle item = w.AddPed(woman ? kWomanModel : kItemModel, r.Position(2));
    Ent& e = *w.Find(item);
    e.metaType = woman ? 1 : 3;
    for (size_t i = 5; i <= r.Args(); ++i) {
        if (r.Word(i) == "dead") e.dead = true;
        if (r.Word(i) == "hogtied") e.hogtied = true;
    }
    r.Name(r.Word(1), item);
}

const CommandGroup kCargoCommands({
    {"item", 4, 7, "NAME X Y Z [dead] [hogtied] [woman]",
     "a deer carcass the player can carry and stow, or a woman (the game lets the stow without carrying take only a "
     "living woman); dead: the game counts it as dead or dying",
     [](Check& k) {
         k.Position(2);
         for (size_t i = 5; i <= k.Args(); ++i) k.OneOf(i, {"dead", "hogtied", "woman"});
         k.Declare(1, Kind::Ped, Has(k, "woman") ? kWomanModel : kItemModel);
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
