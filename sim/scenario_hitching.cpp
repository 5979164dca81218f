// Scenario commands for horse hitching: horses of other models and their
// looks, and what stands in a wagon's harness.
#include <cstdio>

#include "sim/scenario_commands.h"

namespace sim::scenario {
namespace {

// Places horses of declared models in the world and reports which ones stand in a vehicle's
// harness. The check functions validate the words and record the new name as a ped, so that a
// later show-harness on that name is refused. The run functions then create the horse, set the
// look for its model or walk the slots. A look applies to new horses, so it belongs before the
// bought-horse that should wear it.
void CheckHorse(Check& k) {
    const uint32_t model = k.Model(2);
    k.Position(3);
    if (k.Args() >= 6) k.Real(6);
    k.Declare(1, Kind::Ped, model);
}

void RunHorse(Run& r) {
    const float heading = r.Args() >= 6 ? r.Real(6) : 0.0f;
    r.Name(r.Word(1), r.world().AddPed(r.Model(2), r.Position(3), heading));
}

void RunShowHarness(Run& r) {
    World& w = r.world();
    const Ent* v = r.Entity(1);
    if (!v) return;
    for (int slot = 0; slot < w.SlotCount(v->model); ++slot) {
        const Ent* h = w.Find(v->draft[slot]);
        if (!h) {
            r.Print("slot " + std::to_string(slot) + ": empty");
            continue;
        }
        // The side comes from the vehicle's own frame, so it holds whatever the heading: x of -0.6
        // prints left, and exactly 0 prints right. The printed coordinates are world ones.
        const Vec3 at = w.WorldToOffset(*v, h->pos);
        char text[160];
        std::snprintf(text, sizeof text, "model %s outfit 0x%X on the %s at (%.2f, %.2f)%s", r.ModelName(h->model).c_str(), h->variation,
                      at.x < 0 ? "left" : "right", h->pos.x, h->pos.y, h->visible ? "" : ", hidden");
        r.Print("slot " + std::to_string(slot) + ": " + r.Label(h->handle) + ", " + text);
    }
}

const CommandGroup kHitchingCommands({
    {"bought-horse", 5, 6, "NAME M X Y Z [HEADING]", "a horse of a declared model (one bought or taken) stands there",
     CheckHorse, RunHorse},
    {"look", 2, 2, "M OUTFIT", "the outfit (a number) that new horses of a declared model wear",
     [](Check& k) {
         k.Model(1);
         k.Int(2, 0, 0xFFFFFFFF);
     },
     [](Run& r) { r.world().Model(r.Model(1)).defaultLook = static_cast<uint32_t>(r.Int(2)); }},
    {"show-harness", 1, 1, "NAME", "prints the horse in each harness slot of a vehicle and its side",
     [](Check& k) {
         // The entity can be null here, so its kind is tested only when there is one.
         const Book::Entity* e = k.Entity(1);
         if (e && e->kind != Kind::Vehicle) k.Error("'" + k.Word(1) + "' is not a vehicle");
     },
     RunShowHarness},
});

}  // namespace
}  // namespace sim::scenario
