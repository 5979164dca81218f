// Natives of the owned wagon and its services: riding and gear, models,
// vehicles, harness slots, placement, blips, money, roads and seats.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "sim/natives.h"

namespace sim {
namespace {

bool ModelLoaded(World& w, uint32_t model) {
    // A model counts as loaded once it is known, valid, requested and old enough as a request:
    // asked for in frame 10 with loadFrames at 5, it is loaded from frame 15. The request is
    // looked up with find, since indexing would create an entry and make a mere question look like
    // a request.
    const ModelInfo& info = w.Model(model);
    auto it = w.modelRequestedAt.find(model);
    return info.known && info.valid && it != w.modelRequestedAt.end() && w.frame - it->second >= info.loadFrames;
}

// The result is squared, so a radius compared with it has to be squared too.
float Distance2(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// A ped moved while seated is out of the vehicle.
void Place(const NativeArgs& a, size_t i, Vec3 pos) {
    Ent* e = Get(a, i);
    if (!e) return;
    e->pos = pos;
    // A seated ped is found at its vehicle's place, so with the seat kept the new position would
    // not take effect. lastVehicle is left alone and still names the vehicle the ped was in.
    if (e->kind == Kind::Ped && e->vehicle != 0) {
        e->vehicle = 0;
        e->seat = -1;
    }
}

const std::vector<NativeDef> kRows = {
    // riding, gear and the player's state
    {0x460BC76A0E10655E, "PedIsMounted", "e", [](const NativeArgs& a) {
         Ent* p = Get(a, 0);
         // The handle is checked against the world because a mount may have been removed while the
         // rider still holds its number. Such a rider counts as being on foot.
         a.Return(p && a.world.Exists(p->mount));
     }},
    {0xF9F92AF49F12F6E7, "SetVehicleForwardSpeed", "ef", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->speed = a.F(1);
     }},
    {0x6A3C24B91FD0EA09, "VehicleIndexCallA", "eii", nullptr},
    {0x081FB9D6422F804C, "VehicleIndexCallB", "eii", nullptr},
    {0xFB6BA510A533DF81, "VehicleSpeed", "e", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) a.Return(e->speed);
     }},
    {0xE7E11B8DCBED1058, "PedMount", "e", [](const NativeArgs& a) {
         Ent* p = Get(a, 0);
         a.Return(p && a.world.Exists(p->mount) ? p->mount : 0u);
     }},
    {0xB48050D326E9A2F3, "PlayerSaddleHorse", "i", [](const NativeArgs& a) {
         // A saddle horse that is gone is reported as 0, so the script never gets a handle that no
         // longer names anything.
         a.Return(a.world.Exists(a.world.saddleHorse) ? a.world.saddleHorse : 0u);
     }},
    {0x1902C4CFCC5BE57C, "PedApplyComponent", "eh", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->components.insert(a.U32(1));
     }},
    {0xD710A5007C2AC539, "PedRemoveComponent", "ehi", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->components.erase(a.U32(1));
     }},
    {0xCC8CA3E88256E58F, "PedRefreshAppearance", "ebbbbb", nullptr},
    {0x77FF8D35EEC6BBC4, "PedResetVariation", "eib", [](const NativeArgs& a) {
         // Every component goes, whatever the other arguments say. The outfit number in variation
         // is kept apart and stays.
         if (Ent* e = Get(a, 0)) e->components.clear();
     }},
    {0x30569F348D126A5A, "PedVariation", "e", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) a.Return(e->variation);
     }},
    {0xA911EE21EDF69DAF, "PedIsCarrying", "e", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         a.Return(e && e->carrying);
     }},
    {0xDF1D85BCAF60D537, "PedCarryJumpCall", "ef", nullptr},
    {0x94A3C1B804D291EC, "PedHolsterCall", "eiiii", nullptr},
    {0xADF692B254977C0C, "SetCurrentWeapon", "ehbibb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->weapon = a.U32(1);
     }},
    {0x26695EC767728D84, "PedSetFlags", "ei", [](const NativeArgs& a) {
         // The flags form a set of whole numbers, not a bit mask: setting 3 and then 4 stores two
         // entries, and PedClearFlags takes out just the number it is given.
         if (Ent* e = Get(a, 0)) e->flags.insert(a.I32(1));
     }},
    {0xD86D101FCFD00A4B, "PedClearFlags", "ei", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->flags.erase(a.I32(1));
     }},
    {0xFEBEEBC9CBDF4B12, "SetPlayerInvincible", "ib", [](const NativeArgs& a) {
         // There is one player here, so a call for another index is ignored.
         if (a.U32(0) == a.world.playerIndex) a.world.playerInvincible = a.B(1);
     }},

    // models
    {0xD6F3B6D7716CFF8E, "ModelIsKnown", "h", [](const NativeArgs& a) { a.Return(a.world.Model(a.U32(0)).known); }},
    {0x392C8D8E07B70EFC, "ModelIsValid", "h", [](const NativeArgs& a) { a.Return(a.world.Model(a.U32(0)).valid); }},
    {0xFA28FE3A6246FC30, "RequestModel", "hb", [](const NativeArgs& a) {
         // try_emplace keeps the frame of the first request. A script that repeats the request
         // every frame while it waits would otherwise restart the count each time and never see
         // the model loaded. ReleaseModel erases the entry, so the next request counts from its
         // own frame.
         a.world.modelRequestedAt.try_emplace(a.U32(0), a.world.frame);
     }},
    {0x1283B8B89DD5D1B6, "ModelIsLoaded", "h", [](const NativeArgs& a) { a.Return(ModelLoaded(a.world, a.U32(0))); }},
    {0x4AD96EF928BD4F9A, "ReleaseModel", "h", [](const NativeArgs& a) { a.world.modelRequestedAt.erase(a.U32(0)); }},

    // vehicles
    {0xAF35D0D2583051B0, "CreateVehicle", "hvfbbbb", [](const NativeArgs& a) {
         World& w = a.world;
         const uint32_t model = a.U32(0);
         // The model must still be requested at this moment: if it was released before the vehicle
         // is created, ModelLoaded is false and no handle is returned. createFails lets a model
         // refuse even when it is loaded.
         if (w.Model(model).createFails || !ModelLoaded(w, model)) return;
         // The seventh slot asks for a vehicle without its draft animals.
         const Handle v = w.SpawnVehicle(model, a.V(1), a.F(4), !a.B(7));
         a.Return(v);
     }},
    {0x7263332501E07F52, "VehiclePlaceOnGround", "eb", [](const NativeArgs& a) {
         // The origin goes straight to ground height, without the restsAbove that
         // EntityPlaceOnGround adds.
         if (Ent* e = Get(a, 0)) e->pos.z = a.world.groundZ;
     }},
    {0xAB315515C9F8803D, "VehicleKeepFlag", "eb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->keepFlag = a.B(1);
     }},
    {0xA44D65E6C624526F, "VehicleTint", "e", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) a.Return(e->tint);
     }},
    {0xBB765B8FD49A796C, "VehicleLivery", "e", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) a.Return(e->livery);
     }},
    {0x8268B098F6FCA4E2, "SetVehicleTint", "ei", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->tint = a.I32(1);
     }},
    {0xF89D82A0582E46ED, "SetVehicleLivery", "ei", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->livery = a.I32(1);
     }},
    {0xAF5E7E9A7620FFB5, "VehicleExtraExists", "ei", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         const int32_t n = a.I32(1);
         // Bit n tells whether extra n exists, with extras counted from 0: extrasExist 6 has bits
         // 1 and 2 set, so extras 1 and 2 are there and 0 is not. The range is tested first
         // because a shift by a negative number or by 32 and more is undefined.
         a.Return(e && n >= 0 && n < 32 && (e->extrasExist >> n & 1u));
     }},
    {0xFA9A55D9C4351625, "VehicleExtraOn", "ei", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         const int32_t n = a.I32(1);
         // An extra is on only if the vehicle has it, so a bit left in extrasOn for one that does
         // not exist still answers false.
         a.Return(e && n >= 0 && n < 32 && (e->extrasExist >> n & 1u) && (e->extrasOn >> n & 1u));
     }},
    {0xBB6F89150BC9D16B, "SetVehicleExtraOff", "eib", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         const int32_t n = a.I32(1);
         // An extra the vehicle lacks cannot be switched, which keeps extrasOn from gaining bits
         // that extrasExist does not have.
         if (!e || n < 0 || n >= 32 || !(e->extrasExist >> n & 1u)) return;
         // The argument says "off", so true clears the bit and false sets it. With extrasOn at 6,
         // switching extra 1 off leaves 4.
         if (a.B(2)) {
             e->extrasOn &= ~(1u << n);
         } else {
             e->extrasOn |= 1u << n;
         }
     }},
    {0xA8BA0BAE0173457B, "VehicleDraftHorse", "ei", [](const NativeArgs& a) {
         if (!HarnessSlotAsked(a, "VehicleDraftHorse", 0, 1)) return;
         Ent* e = GetKind(a, 0, Kind::Vehicle);
         const auto slot = static_cast<size_t>(a.I32(1));
         // A negative slot becomes a huge unsigned number and fails the bounds test, which runs
         // before the array is read. An empty slot, or one whose horse is gone, returns no handle.
         if (e && slot < std::size(e->draft) && a.world.Exists(e->draft[slot])) a.Return(e->draft[slot]);
     }},
    {0x7C06330BFDDA182E, "VehicleRelease", "e", [](const NativeArgs& a) {
         // Ends the halt that VehicleHalt in the hitching natives began.
         if (Ent* e = Get(a, 0)) e->halted = false;
     }},
    // the game's fixing of a vehicle: its damage, a wreck, wheels broken off
    {0x79811282A9D1AE56, "RepairVehicle", "e", [](const NativeArgs& a) {
         // All marks of damage are cleared together, because VehicleIsDriveable looks at three of
         // them: a wagon with destroyed reset but a wheel still off could not be driven.
         if (Ent* e = GetKind(a, 0, Kind::Vehicle)) {
             e->needsRepair = false;
             e->destroyed = false;
             e->dead = false;
             e->wheelsOff = 0;
             // Counts every call on an existing vehicle, even when there was nothing to mend.
             e->repairs++;
         }
     }},
    // the game's wreck test: damage short of a wreck goes unnoticed
    {0xDDBEA5506C848227, "VehicleNeedsRepair", "e", [](const NativeArgs& a) {
         Ent* e = GetKind(a, 0, Kind::Vehicle);
         a.Return(e && e->destroyed);
     }},
    {0x9A578736FF3A17C3, "ModelSeatCount", "h", [](const NativeArgs& a) {
         a.Return(static_cast<int32_t>(a.world.Model(a.U32(0)).seats));
     }},
    {0x9A7D091411C5F684, "PedEnterSeat", "eei", [](const NativeArgs& a) {
         World& w = a.world;
         Ent* ped = GetKind(a, 0, Kind::Ped);
         Ent* v = GetKind(a, 1, Kind::Vehicle);
         const int32_t seat = a.I32(2);
         // The driver's seat is -1, so that is the lowest seat allowed. When a condition fails the
         // ped stays exactly where it was and nothing is returned, so a script has to ask
         // afterwards whether the ped sits in the vehicle.
         if (!ped || !v || seat < -1 || seat >= w.Model(v->model).seats || w.blockedSeats.count(seat)) return;
         for (auto& [h, other] : w.ents) {
             // A taken seat ends the attempt, and nobody is moved. The ped's own seat is skipped,
             // so asking again for the seat it already holds does no harm. PutPedInVehicle in the
             // driver natives puts the other ped out instead.
             if (h != ped->handle && other.vehicle == v->handle && other.seat == seat) return;
         }
         ped->vehicle = v->handle;
         ped->lastVehicle = v->handle;
         ped->seat = seat;
     }},

    // placement and state of any entity
    {0xA5C38736C426FCB8, "SetEntityInvincible", "eb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->invincible = a.B(1);
     }},
    {0x06843DA7060A026B, "SetEntityCoords", "evbbbb", [](const NativeArgs& a) { Place(a, 0, a.V(1)); }},
    {0xCF2B9C0645C4651B, "SetEntityHeading", "ef", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->heading = a.F(1);
     }},

    // blips
    {0x23F74C2FDA6E7C61, "AddBlipForEntity", "he", [](const NativeArgs& a) {
         // A blip is made only for an entity that exists; otherwise no handle is returned.
         if (!a.world.Exists(a.U32(1))) return;
         const Handle blip = a.world.AddBlip(a.U32(1));
         // Blips are kept among the entities and share their handles, which is why Find reaches
         // one. The result is used without a null test because AddBlip has just made this blip.
         a.world.Find(blip)->blipType = a.U32(0);
         a.Return(blip);
     }},
    {0xCD82FA174080B3B1, "BlipExists", "e", [](const NativeArgs& a) { a.Return(GetKind(a, 0, Kind::Blip) != nullptr); }},
    {0x74F74D3207ED525C, "SetBlipSprite", "ehb", [](const NativeArgs& a) {
         if (Ent* b = GetKind(a, 0, Kind::Blip)) b->sprite = a.U32(1);
     }},
    {0xEDD964B7984AC291, "SetBlipStyle", "eh", [](const NativeArgs& a) {
         if (Ent* b = GetKind(a, 0, Kind::Blip)) b->style = a.U32(1);
     }},
    {0x662D364ABF16DE2F, "BlipAddModifier", "eh", [](const NativeArgs& a) {
         Ent* b = GetKind(a, 0, Kind::Blip);
         // Each modifier is listed at most once, in the order in which they were added, so adding
         // one twice still takes a single BlipRemoveModifier to undo.
         if (b && std::find(b->modifiers.begin(), b->modifiers.end(), a.U32(1)) == b->modifiers.end()) {
             b->modifiers.push_back(a.U32(1));
         }
     }},
    {0xB059D7BD3D78C16F, "BlipRemoveModifier", "eh", [](const NativeArgs& a) {
         if (Ent* b = GetKind(a, 0, Kind::Blip)) std::erase(b->modifiers, a.U32(1));
     }},
    {0x9CB1A1623062F402, "SetBlipName", "es", [](const NativeArgs& a) {
         // A null text becomes an empty name, since building a string from a null pointer is
         // undefined.
         if (Ent* b = GetKind(a, 0, Kind::Blip)) b->name = a.Text(1) ? a.Text(1) : "";
     }},
    {0xD38744167B2FA257, "SetBlipScale", "ef", [](const NativeArgs& a) {
         if (Ent* b = GetKind(a, 0, Kind::Blip)) b->scale = a.F(1);
     }},
    {0x6D2C41A8BD6D6FD0, "EntityBlip", "e", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         // The handle is checked because the entity may still hold the number of a blip that
         // RemoveBlip has taken away.
         if (e && a.world.Exists(e->blip)) a.Return(e->blip);
     }},
    {0x01B928CA2E198B01, "BlipReleaseCall", "e", [](const NativeArgs& a) {
         // This only marks the blip, which goes on existing. The mark is what RemoveBlip asks for,
         // so the two calls belong together in this order.
         if (Ent* b = GetKind(a, 0, Kind::Blip)) b->blipCleared = true;
     }},
    {0xF2C3C9DA47AAA54A, "RemoveBlip", "o", [](const NativeArgs& a) {
         // The handle comes through a pointer, but the script's variable is not zeroed afterwards,
         // unlike with DeleteObject. It keeps the old number after the blip is gone.
         const Handle h = HandleAt(a, 0);
         Ent* b = a.world.Find(h);
         if (!b || b->kind != Kind::Blip) return;
         // The game frees a blip's data only when _CLEAR_BLIP came first.
         if (!b->blipCleared) {
             // The blip stays in the world when the order was wrong, so the script can still clear
             // it and then remove it.
             a.world.errors.push_back("RemoveBlip of blip #" + std::to_string(h) + ", which BlipReleaseCall did not clear first");
             return;
         }
         a.world.Remove(h);
     }},

    // money and roads
    {0x0C02DABFA3B98176, "PlayerCashCents", "", [](const NativeArgs& a) { a.Return(a.world.cashCents); }},
    {0x466BC8769CF26A7A, "RemoveCashCents", "i", [](const NativeArgs& a) { a.world.cashCents -= a.I32(0); }},
    {0x591B40D4390DB54A, "NthRoadNode", "vioooiff", [](const NativeArgs& a) {
         World& w = a.world;
         const Vec3 around = a.V(0);
         const int32_t n = a.I32(3);
         std::vector<const RoadNode*> near;
         for (const RoadNode& node : w.roadNodes) {
             // Only nodes within the search radius, its edge included, take part in the count. The
             // list holds pointers into w.roadNodes, which is enough because it lives only for
             // this call.
             if (Distance2(node.pos, around) <= w.roadSearchRadius * w.roadSearchRadius) near.push_back(&node);
         }
         // A stable sort keeps nodes at equal distance in the order of w.roadNodes, so the same n
         // names the same node on every call. The first node then also agrees with the one
         // ClosestRoadNode picks, where the earlier of two equals wins too.
         std::stable_sort(near.begin(), near.end(), [&](const RoadNode* x, const RoadNode* y) {
             return Distance2(x->pos, around) < Distance2(y->pos, around);
         });
         // The count starts at 1: with nodes 30, 10 and 20 away, n = 2 gives the one at 20. Values
         // below 1 are turned away before the cast, which would make them huge, and an n past the
         // end leaves all outputs untouched.
         if (n < 1 || static_cast<size_t>(n) > near.size()) return;
         a.WriteVec(4, near[static_cast<size_t>(n) - 1]->pos);
         a.WriteF32(5, near[static_cast<size_t>(n) - 1]->heading);
         a.WriteUntyped(6, 1);
         a.Return(true);
     }},
};

// Built from the table above, so it has to stay below it.
const NativeGroup kGroup(kRows);

}  // namespace

}  // namespace sim
