// Natives of cargo and the ramp: what the player carries, the peds around a
// ped in the game's order, the stow tests of an item and its linked entity,
// and rotations.
#include <algorithm>
#include <cstring>

#include "sim/natives.h"

namespace sim {
namespace {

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
    // The stow tests are the game's tests of a ped: human, its meta type
    // (0 man, 1 woman, 2 teen, 3 animal, 4 none), attached to something,
    // hogtied; whether an entity is a ped, and the ped of an entity (the
    // entity itself).
    {0xB980061DA992779D, "StowTestB", "e", [](const NativeArgs& a) {
         const Ent* p = GetKind(a, 0, Kind::Ped);
         a.Return(p && p->metaType >= 0 && p->metaType <= 2);
     }},
    {0xEC9A1261BF0CE510, "StowKindValue", "e", [](const NativeArgs& a) {
         const Ent* p = GetKind(a, 0, Kind::Ped);
         a.Return(p ? p->metaType : 4);
     }},
    {0xEE6AD63ABF59C0B7, "StowTestC", "e", [](const NativeArgs& a) {
         const Ent* e = Get(a, 0);
         a.Return(e && a.world.Exists(e->attachedTo));
     }},
    {0x3AA24CCC0D451379, "CargoFlagTest", "e", [](const NativeArgs& a) {
         const Ent* p = GetKind(a, 0, Kind::Ped);
         a.Return(p && p->hogtied);
     }},
    {0xCF8176912DDA4EA5, "ItemHasLinked", "e", [](const NativeArgs& a) { a.Return(GetKind(a, 0, Kind::Ped) != nullptr); }},
    {0x0F16D042BD640EA3, "ItemLinkedEntity", "e", [](const NativeArgs& a) { a.Return(a.U32(0)); }},
    // the ped is knocked out and hogtied
    {0x42AC6401ABB8C7E5, "LinkedEntityCall", "efi", [](const NativeArgs& a) {
         if (Ent* p = GetKind(a, 0, Kind::Ped)) p->hogtied = true;
     }},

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
