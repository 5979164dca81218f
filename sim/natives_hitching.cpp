// Natives of horse hitching: entity frames, bones and attachment, created
// peds and their looks, outfit requests, tasks and giving entities up.
#include <iterator>

#include "sim/natives.h"

namespace sim {
namespace {

// Every task the ped was given stops.
void DropTasks(Ent& e) {
    // Both ResetPedTasks and ClearPedTasks end here, so a new kind of task needs its field cleared
    // in this list as well. Where the ped sits is no task: vehicle and seat stay, and a seated ped
    // remains seated.
    e.wandering = false;
    e.enterVehicle = 0;
    e.driveVehicle = 0;
    e.fleeing = false;
    e.leaveFirst = false;
    e.combatTarget = 0;
}

const std::vector<NativeDef> kRows = {
    // harness slots
    {0x5B1A26BB18E7D451, "VehicleDraftSlotCount", "h", [](const NativeArgs& a) {
         a.Return(static_cast<int32_t>(a.world.Model(a.U32(0)).draftSlots));
     }},
    {0x316CDB5B6E8F4110, "PutPedInDraftSlot", "eei", [](const NativeArgs& a) {
         // The two numbers tell the check which arguments hold the vehicle and the slot. The
         // native takes ped, vehicle, slot, whereas PutInDraftSlot wants vehicle, slot, ped.
         if (HarnessSlotAsked(a, "PutPedInDraftSlot", 1, 2)) a.world.PutInDraftSlot(a.U32(1), a.I32(2), a.U32(0));
     }},
    {0xB36D3EC70963BE60, "ReleaseDraftHorse", "ee", [](const NativeArgs& a) {
         Ent* h = Get(a, 1);
         // The horse must be harnessed to the vehicle named in the call. A horse of another wagon,
         // or a loose one, is left as it is.
         if (a.world.Exists(a.U32(0)) && h && h->draftOf == a.U32(0)) a.world.ReleaseFromHarness(h->handle);
     }},
    {0x4402960666000E62, "ClearDraftSlot", "ei", [](const NativeArgs& a) {
         if (!HarnessSlotAsked(a, "ClearDraftSlot", 0, 1)) return;
         Ent* v = GetKind(a, 0, Kind::Vehicle);
         // The cast turns a negative slot into a huge number, so the single comparison below
         // rejects both -1 and a slot past the end of the array.
         const auto slot = static_cast<size_t>(a.I32(1));
         if (!v || slot >= std::size(v->draft)) return;
         if (Ent* h = a.world.Find(v->draft[slot])) {
             // Where is asked while the horse still belongs to the vehicle, and its answer becomes
             // the horse's own position before the tie is cut.
             h->pos = a.world.Where(*h);
             h->draftOf = 0;
         }
         // The slot is emptied even when its handle no longer names an entity, which clears out
         // stale handles as well.
         v->draft[slot] = 0;
     }},

    // the state of entities the hitches change
    {0x154A3C529497053E, "EntityIsAttachedTo", "ee", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         // The test against 0 keeps an entity attached to nothing from matching a question about
         // entity 0.
         a.Return(e && e->attachedTo != 0 && e->attachedTo == a.U32(1));
     }},
    {0x64CDE9D6BF8ECAD3, "DetachEntity", "ebb", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         if (!e) return;
         if (a.world.carried == e->handle) a.world.LetGo();  // the player's hands are empty
         // As with a horse leaving the harness, the position is settled before the link is cut, so
         // the entity stays where it was held and does not fall back to an older position of its
         // own.
         e->pos = a.world.Where(*e);
         e->attachedTo = 0;
     }},
    {0x7D9EFB7AD6B19754, "FreezeEntity", "eb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->frozen = a.B(1);
     }},
    {0x239A3351AC1DA385, "SetEntityCoordsB", "evbbb", [](const NativeArgs& a) {
         // Only the position changes. SetEntityCoords in the wagon natives also takes a seated ped
         // out of its vehicle.
         if (Ent* e = Get(a, 0)) e->pos = a.V(1);
     }},
    {0x9587913B9E772D29, "EntityPlaceOnGround", "eb", [](const NativeArgs& a) {
         // The ground has one height everywhere, and restsAbove lifts the entity's origin over it:
         // with ground at 30 and restsAbove at 0.5 the entity is placed at 30.5.
         if (Ent* e = Get(a, 0)) e->pos.z = a.world.groundZ + e->restsAbove;
     }},
    {0x260BE8F09E326A20, "VehicleHalt", "efib", [](const NativeArgs& a) {
         // The halt lasts until VehicleRelease clears it. The other arguments are not read, so no
         // duration passed here ends it.
         if (Ent* e = Get(a, 0)) e->halted = true;
     }},

    {0x4C8B59171957BCF7, "PedLastMount", "e", [](const NativeArgs& a) {
         Ent* p = Get(a, 0);
         if (p && a.world.Exists(p->lastMount)) a.Return(p->lastMount);
     }},
    {0x497C6B1A2C9AE69C, "WorldToEntityOffset", "ev", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) {
             // The frame is a copy, so the offset is worked out from where the entity really is
             // without changing its stored position.
             Ent frame = *e;
             frame.pos = a.world.Where(*e);
             a.Return(a.world.WorldToOffset(frame, a.V(1)));
         }
     }},
    {0x63F58F7C80513AAD, "SetPedCanBeDisturbed", "eb", nullptr},
    {0xB128377056A54E2A, "SetPedCanRagdoll", "eb", nullptr},
    // the game's deletion of a ped: a vehicle or object passed to it stays,
    // and stays the script's
    {0xCC0EF140F99365C5, "ReleaseEntityHandle", "o", [](const NativeArgs& a) {
         const Handle h = HandleAt(a, 0);
         const Ent* e = a.world.Find(h);
         // For anything but a ped the handler stops before the write below, so the script's
         // variable keeps its handle.
         if (!e || e->kind != Kind::Ped) return;
         a.world.keptEntities.erase(h);
         a.world.Remove(h);
         a.WriteU32(0, 0);
     }},
    {0x13154A76CE0CF9AB, "RequestPedOutfit", "hh", [](const NativeArgs& a) {
         World& w = a.world;
         // A refused request returns all bits set and stores nothing, and it uses up no id.
         if (w.outfitRequestsRefused) {
             a.Return(0xFFFFFFFFu);
             return;
         }
         const uint32_t id = w.nextOutfitRequest++;
         // The frame of the request is kept because readiness is counted from it: asked for in
         // frame 100 with outfitReadyFrames at 3, the outfit is ready from frame 103 on.
         w.outfitRequests[id] = {a.U32(0), a.U32(1), w.frame};
         a.Return(id);
     }},
    {0xB25E57FC8E37114D, "PedOutfitRequestValid", "h", [](const NativeArgs& a) {
         a.Return(a.world.outfitRequests.count(a.U32(0)) != 0);
     }},
    {0x610438375E5D1801, "PedOutfitRequestReady", "h", [](const NativeArgs& a) {
         World& w = a.world;
         auto it = w.outfitRequests.find(a.U32(0));
         a.Return(it != w.outfitRequests.end() && w.frame - it->second.requestedAt >= w.outfitReadyFrames);
     }},
    {0x74F512E29CB717E2, "ApplyPedOutfitRequest", "hebb", [](const NativeArgs& a) {
         World& w = a.world;
         auto it = w.outfitRequests.find(a.U32(0));
         Ent* ped = Get(a, 1);
         // Applying does not use up the request. It stays in the map, and can be applied again,
         // until ReleasePedOutfitRequest erases it.
         if (it == w.outfitRequests.end() || !ped) return;
         // An outfit that is not ready yet does not show.
         if (w.frame - it->second.requestedAt >= w.outfitReadyFrames) ped->variation = it->second.outfit;
     }},
    {0x4592B8B9B0EF5F48, "ReleasePedOutfitRequest", "h", [](const NativeArgs& a) { a.world.outfitRequests.erase(a.U32(0)); }},
    {0xE1EF3C1216AFF2CD, "ResetPedTasks", "ebb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) DropTasks(*e);
     }},
    {0xAAA34F8A7CB32098, "ClearPedTasks", "ebb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) DropTasks(*e);
     }},
    {0xBB9CE077274F6A1B, "TaskWander", "efi", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->wandering = true;
     }},
    {0x1913FE4CBF41C463, "SetPedConfigFlag", "eib", nullptr},
    // the script no longer needs the entity, of any kind: it is the game's,
    // which may clear it away later
    {0x4971D2F8162B9674, "ReleasePedHandle", "o", [](const NativeArgs& a) {
         const Handle h = HandleAt(a, 0);
         if (!a.world.Exists(h)) return;
         // Unlike ReleaseEntityHandle, this removes nothing from the world itself: the entity
         // leaves the kept ones and is handed back, and only then is the script's variable zeroed.
         a.world.keptEntities.erase(h);
         a.world.HandBack(h);
         a.WriteU32(0, 0);
     }},
};

const NativeGroup kGroup(kRows);

}  // namespace

}  // namespace sim
