// Natives the garages rely on beside the common ones: who sits in a seat.
#include "sim/natives.h"

namespace sim {
namespace {

const std::vector<NativeDef> kRows = {
    // The ped in the seat (-1 = the driver seat), 0 when it is empty.
    {0xBB40DD2270B65366, "VehicleSeatPed", "ei", [](const NativeArgs& a) {
         const Ent* v = a.world.Find(a.U32(0));
         if (!v || v->kind != Kind::Vehicle) return;
         for (const auto& [h, e] : a.world.ents) {
             if (e.kind == Kind::Ped && e.vehicle == v->handle && e.seat == a.I32(1)) {
                 a.Return(h);
                 return;
             }
         }
     }},
};

const NativeGroup kGroup(kRows);

}  // namespace
}  // namespace sim
