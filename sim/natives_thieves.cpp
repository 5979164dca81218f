// Natives of the wagon thieves: the in-game clock, the game's random
// numbers, the thief's weapon, camp props and wrecked wagons, and camp peds
// that see the player, go down and fight.
#include <algorithm>

#include "sim/natives.h"

namespace sim {
namespace {

const std::vector<NativeDef> kRows = {
    {0xC82CF208C2B19199, "ClockHours", "", [](const NativeArgs& a) { a.Return(a.world.ClockHour()); }},
    {0xD53343AA4FB7DD28, "RandomInt", "ii", [](const NativeArgs& a) {
         World& w = a.world;
         const int32_t low = a.I32(0), high = a.I32(1);
         // The upper bound is exclusive, so equal or reversed bounds leave nothing to choose from.
         // Returning low here also keeps the modulo below from dividing by zero. Such a call takes
         // no number from the queue.
         if (high <= low) {
             a.Return(low);
             return;
         }
         // The width is worked out in 64 bits because it can exceed a 32-bit integer: from
         // -2147483648 to 2147483647 it is 4294967295.
         const int64_t span = static_cast<int64_t>(high) - low;
         int64_t n = 0;
         if (!w.nextRandomInts.empty()) {
             // Queued numbers go before the generator, one for each call, and are pulled into the
             // range: for bounds 0 and 10 a queued 25 gives 9. Subtracting low makes n an offset,
             // as in the other branch, so one return serves both.
             n = std::clamp<int64_t>(w.nextRandomInts.front(), low, high - 1) - low;
             w.nextRandomInts.pop_front();
         } else {
             n = static_cast<int64_t>(w.NextRandom() % static_cast<uint64_t>(span));
         }
         a.Return(static_cast<int32_t>(low + n));
     }},
    {0xE29F927A961F8AAA, "RandomFloat", "ff", [](const NativeArgs& a) {
         const float low = a.F(0), high = a.F(1);
         // Dropping the low 8 bits leaves 24 of a 32-bit draw, which a float holds exactly, so
         // rounding cannot push the result up to 1. A draw of 0x80000000 becomes 8388608 /
         // 16777216 = 0.5, and bounds 2 and 6 then give 4.
         const float unit = static_cast<float>(a.world.NextRandom() >> 8) / 16777216.0f;
         a.Return(low + (high - low) * unit);
     }},
    {0x5E3BDDBCB83F3D84, "GiveWeaponToPed", "ehibbibffhbfb", [](const NativeArgs& a) {
         Ent* p = GetKind(a, 0, Kind::Ped);
         if (!p) return;
         p->weaponGiven = a.U32(1);
         // Ammunition adds up over repeated gifts, while weaponGiven holds just the latest. The
         // weapon goes into the ped's hands only when the fourth argument is set.
         p->ammo += a.I32(2);
         if (a.B(3)) p->weapon = a.U32(1);
     }},
    // a wreck cannot be driven, nor can a wagon with a wheel off
    {0xB86D29B10F627379, "VehicleIsDriveable", "ebb", [](const NativeArgs& a) {
         Ent* v = GetKind(a, 0, Kind::Vehicle);
         a.Return(v && !v->destroyed && !v->dead && v->wheelsOff == 0);
     }},
    // the game breaks off the wheel of that index; the vehicle is no wreck
    {0xD4F5EFB55769D272, "SetVehicleDestroyed", "ei", [](const NativeArgs& a) {
         Ent* v = GetKind(a, 0, Kind::Vehicle);
         const int32_t wheel = a.I32(1);
         // Each wheel has its own bit, so breaking wheel 2 sets the value 4 and breaking it again
         // changes nothing. The bounds come first because shifting a 32-bit value by 32 or more is
         // undefined. RepairVehicle clears all the bits.
         if (v && wheel >= 0 && wheel < 32) v->wheelsOff |= 1u << wheel;
     }},
    {0x58A850EAEE20FAA3, "ObjectPlaceOnGround", "eb", [](const NativeArgs& a) {
         if (Ent* o = Get(a, 0)) o->pos.z = a.world.groundZ + o->restsAbove;
     }},
    {0x931914268722C263, "DeleteObject", "o", [](const NativeArgs& a) {
         const Handle h = HandleAt(a, 0);
         Ent* e = a.world.Find(h);
         // An entity of another kind stays in the world, yet the script's variable is zeroed in
         // either case.
         if (e && e->kind == Kind::Object) a.world.Remove(h);
         a.WriteU32(0, 0);
     }},
    // 0 cannot see, 1 can, 2 not sure yet
    {0x7F9B9791D4CB71F6, "HasClearLineOfSight", "eebb", [](const NativeArgs& a) {
         Ent* p = Get(a, 0);
         const bool sees = p && a.world.Exists(a.U32(1)) && a.world.pedsSeePlayer && !p->sightBlocked && !p->dead;
         // The order of the tests protects the pointer: a missing ped makes sees false, and
         // sightUnsure is then not read.
         a.Return(!sees ? 0 : p->sightUnsure ? 2 : 1);
     }},
    {0x936F967D4BE1CE9D, "PlayerIsAiming", "i", [](const NativeArgs& a) {
         a.Return(a.U32(0) == a.world.playerIndex && a.world.playerAiming);
     }},
    {0x4D9CA1009AFBD057, "SetPedCombatMovement", "ei", [](const NativeArgs& a) {
         if (Ent* p = GetKind(a, 0, Kind::Ped)) p->combatMovement = a.I32(1);
     }},
    {0x3C606747B23E497B, "SetPedCombatRange", "ei", [](const NativeArgs& a) {
         if (Ent* p = GetKind(a, 0, Kind::Ped)) p->combatRange = a.I32(1);
     }},
    {0xF166E48407BAC484, "TaskCombatPed", "eeii", [](const NativeArgs& a) {
         Ent* p = GetKind(a, 0, Kind::Ped);
         if (!p || p->dead) return;
         p->combatTarget = a.U32(1);
         // The fight replaces a walk to a vehicle, a drive or a flight, so that those do not go on
         // beside it.
         p->enterVehicle = 0;
         p->driveVehicle = 0;
         p->fleeing = false;
     }},
};

const NativeGroup kGroup(kRows);

}  // namespace

}  // namespace sim
