// Natives of flight and boat modes: rotations, water under an entity and the
// reads of controls the script has disabled for the frame.
#include "sim/natives.h"

namespace sim {
namespace {

bool RawHeld(const NativeArgs& a) { return a.world.held.count(a.U32(1)) != 0; }
bool RawHeldBefore(const NativeArgs& a) { return a.world.heldBefore.count(a.U32(1)) != 0; }

const std::vector<NativeDef> kRows = {
    {0xE09CAF86C32CB48F, "EntityRotation", "ei", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) a.Return(Vec3{e->pitch, e->roll, e->heading});
     }},
    {0xDDE5C125AC446723, "EntityIsInWater", "e", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         if (!e) return;
         Ent where = *e;
         where.pos = a.world.Where(*e);  // a seated ped is where its vehicle is
         a.Return(a.world.InWater(where));
     }},
    {0xE2587F8CBBD87B1D, "DisabledControlPressed", "ih", [](const NativeArgs& a) { a.Return(RawHeld(a)); }},
    {0x91AEF906BCA88877, "DisabledControlJustPressed", "ih", [](const NativeArgs& a) {
         a.Return(RawHeld(a) && !RawHeldBefore(a));
     }},
};

const NativeGroup kGroup(kRows);

}  // namespace
}  // namespace sim
