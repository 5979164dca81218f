// Natives of cargo and the ramp: what the player carries, the peds around a
// ped in the game's order, the stow tests of an item and its linked entity,
// and rotations.
#include <algorithm>
#include <cstring>

#include "sim/natives.h"

namespace sim {
namespace {

const World::StowItem* Item(const NativeArgs& a, size_t i) {
    auto it = a.world.stowItems.find(a.U32(i));
    return it == a.world.stowItems.end() || !a.world.Exists(it->first) ? nullptr : &it->second;
}

// The list a script hands the game: slot 0 its capacity, then one handle per
// 8-byte slot. The game fills in the live peds near the ped in creation
// (handle) order, never more than the capacity.
void NearbyPeds(const NativeArgs& a) {
    World& w = a.world;
    unsigned char* list = a.Ptr<unsigned char>(1);
    uint64_t capacity = 0;
    std::memcpy(&capacity, list, 8);
    if (capacity == 0 || capacity > 256) {
        w.errors.push_back("PedNearbyPeds: the list holds no capacity in its first slot");
        return;
    }
    const Ent* centre = Get(a, 0);
    if (!centre) return;
    const float r2 = w.nearbyRadius * w.nearbyRadius;
    int32_t filled = 0;
    for (const auto& [h, e] : w.ents) {
        if (filled >= static_cast<int32_t>(capacity)) break;
        if (e.kind != Kind::Ped || h == centre->handle) continue;
        const float dx = e.pos.x - centre->pos.x, dy = e.pos.y - centre->pos.y, dz = e.pos.z - centre->pos.z;
        if (dx * dx + dy * dy + dz * dz > r2) continue;
        const uint64_t slot = h;
        std::memcpy(list + 8 * (1 + filled), &slot, 8);
        ++filled;
    }
    a.Return(filled);
}

const std::vector<NativeDef> kRows = {
    {0xD806CD2A4F2C2996, "PedCarriedEntity", "e", [](const NativeArgs& a) {
         if (a.U32(0) == a.world.player && a.world.Exists(a.world.carried)) a.Return(a.world.carried);
     }},
    {0x23F8F5FC7E8C4A6B, "PedNearbyPeds", "eoii", NearbyPeds},
    {0x3317DEDB88C95038, "PedIsDeadOrDying", "eb", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         a.Return(e && (e->dead || e->dying));
     }},
    {0xB980061DA992779D, "StowTestB", "e", [](const NativeArgs& a) {
         const World::StowItem* item = Item(a, 0);
         a.Return(item && item->testB);
     }},
    {0xEC9A1261BF0CE510, "StowKindValue", "e", [](const NativeArgs& a) {
         const World::StowItem* item = Item(a, 0);
         a.Return(item ? item->kind : 0);
     }},
    {0xEE6AD63ABF59C0B7, "StowTestC", "e", [](const NativeArgs& a) {
         const World::StowItem* item = Item(a, 0);
         a.Return(!item || item->testC);
     }},
    {0x3AA24CCC0D451379, "CargoFlagTest", "e", [](const NativeArgs& a) {
         const World::StowItem* item = Item(a, 0);
         a.Return(item && item->flag);
     }},
    {0xCF8176912DDA4EA5, "ItemHasLinked", "e", [](const NativeArgs& a) {
         const World::StowItem* item = Item(a, 0);
         a.Return(item && item->linked != 0);
     }},
    {0x0F16D042BD640EA3, "ItemLinkedEntity", "e", [](const NativeArgs& a) {
         const World::StowItem* item = Item(a, 0);
         if (item) a.Return(item->linked);
     }},
    {0x42AC6401ABB8C7E5, "LinkedEntityCall", "efi", nullptr},

    {0x9CC8314DFEDE441E, "SetEntityRotation", "efffib", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) {
             e->pitch = a.F(1);
             e->roll = a.F(2);
             e->heading = a.F(3);
         }
     }},
};

const NativeGroup kGroup(kRows);

}  // namespace
}  // namespace sim
