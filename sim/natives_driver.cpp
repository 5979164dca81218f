// Natives of the hired driver: creating and seating peds, their tasks and
// task sequences, the vehicle's reserved driver, safe standing places, the
// nearest road node and road, and the map waypoint.
#include <algorithm>
#include <cmath>

#include "sim/natives.h"

namespace sim {
namespace {

constexpr float kPi = 3.14159265f;

float Dist2(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// The argument is a pointer to the script's integer, not the integer itself, so four bytes are
// copied from where it points. The pointer must lead to at least four readable bytes.
int32_t I32At(const NativeArgs& a, size_t i) {
    int32_t v = 0;
    std::memcpy(&v, a.Ptr<void>(i), 4);
    return v;
}

// Picks the nearest node by squared distance, which needs no square root, so the radius is squared
// as well: with a radius of 5, a node 3 and 4 away on two axes gives 25 and still counts. Of two
// nodes equally near, the earlier one stays. The result is null when no node is in reach, and
// otherwise points into w.roadNodes, so it is good only while that container is left unchanged.
const RoadNode* NearestNode(const World& w, Vec3 around) {
    const RoadNode* best = nullptr;
    const float limit = w.roadSearchRadius * w.roadSearchRadius;
    for (const RoadNode& node : w.roadNodes) {
        const float d = Dist2(node.pos, around);
        if (d <= limit && (!best || d < Dist2(best->pos, around))) best = &node;
    }
    return best;
}

// A task for ped 0 goes into the open sequence; any other ped starts it now.
bool Sequenced(const NativeArgs& a, const World::SequenceStep& step) {
    if (a.U32(0) != 0) return false;
    World& w = a.world;
    // True is returned here too, although nothing is stored: the caller takes true as "dealt with"
    // and stops, where going on would mean looking for a ped with handle 0.
    if (w.openSequence == 0) {
        w.errors.push_back("a task for ped 0 outside a task sequence");
        return true;
    }
    w.sequences[w.openSequence].push_back(step);
    return true;
}

// Makes the flight the ped's current task by ending a pending walk to a vehicle and a drive. It
// leaves leaveFirst alone, so a caller that wants the ped out of its seat first sets that flag
// itself.
void StartFlee(Ent& ped, Vec3 from, float distance) {
    ped.fleeing = true;
    ped.fleeFrom = from;
    ped.fleeDistance = distance;
    ped.enterVehicle = 0;
    ped.driveVehicle = 0;
}

// Each row holds the native's hash, its name, one letter for each argument, and the handler. The
// index a handler passes to a.F, a.V and the like counts slots, not letters, and a vector takes
// three of them: in "evfiif" the entity is slot 0, the vector 1 to 3 and the first float 4.
// Changing a signature therefore shifts the index of everything behind the change.
const std::vector<NativeDef> kRows = {
    {0xC6B9BF123B9463B6, "SetVehicleReservedDriver", "eei", [](const NativeArgs& a) {
         // The handle is stored as given, so reservedDriver may be 0 or name a ped that does not
         // exist.
         if (Ent* v = GetKind(a, 0, Kind::Vehicle)) v->reservedDriver = a.U32(1);
     }},
    {0x0893DAFBFA67110E, "SetVehicleDriverFlag", "eb", [](const NativeArgs& a) {
         if (Ent* v = GetKind(a, 0, Kind::Vehicle)) v->driverFlag = a.B(1);
     }},
    {0xC867FD144F2469D3, "VehicleDriveLockOn", "e", [](const NativeArgs& a) {
         Ent* v = GetKind(a, 0, Kind::Vehicle);
         a.Return(v && v->driveLock);
     }},
    {0x96F78A6A075D55D9, "SetVehicleDriveLock", "ei", [](const NativeArgs& a) {
         if (Ent* v = GetKind(a, 0, Kind::Vehicle)) v->driveLock = a.I32(1) != 0;
     }},
    {0x971D38760FBC02EF, "SetPedKeepTask", "eb", [](const NativeArgs& a) {
         if (Ent* p = GetKind(a, 0, Kind::Ped)) p->keepsTask = a.B(1);
     }},
    {0xC20E50AA46D09CA8, "TaskEnterVehicle", "eeiifii", [](const NativeArgs& a) {
         World& w = a.world;
         Ent* p = GetKind(a, 0, Kind::Ped);
         Ent* v = GetKind(a, 1, Kind::Vehicle);
         if (!p || !v || p->dead) return;
         // A repeated order to the same vehicle keeps the walk already under way.
         if (p->enterVehicle != v->handle) {
             // A negative pedEnterMs means that the ped never gets in. The time is held at now or
             // later and enterNever carries the refusal: at 5000 ms, a setting of 3000 gives 8000
             // and false, while -1 gives 5000 and true.
             p->enterDoneAt = w.timeMs + std::max(w.pedEnterMs, 0);
             p->enterNever = w.pedEnterMs < 0;
         }
         // This has to follow the comparison above. Set earlier, the handles would match on every
         // order and the arrival time would never be worked out. The seat is taken from a repeated
         // order as well, so a script can change it during the walk.
         p->enterVehicle = v->handle;
         p->enterSeat = a.I32(3);
         p->fleeing = false;
     }},
    {0xA3EE4A07279BB9DB, "PedInVehicle", "eeb", [](const NativeArgs& a) {
         Ent* p = GetKind(a, 0, Kind::Ped);
         // The test against 0 keeps a ped on foot from matching a question about vehicle 0, and
         // Exists turns down a handle left from a vehicle that is gone.
         a.Return(p && p->vehicle != 0 && p->vehicle == a.U32(1) && a.world.Exists(p->vehicle));
     }},
    {0xF75B0D629E1C063D, "PutPedInVehicle", "eei", [](const NativeArgs& a) {
         World& w = a.world;
         Ent* p = GetKind(a, 0, Kind::Ped);
         Ent* v = GetKind(a, 1, Kind::Vehicle);
         if (!p || !v) return;
         const int32_t seat = a.I32(2);
         // Whoever else holds the seat is put out first, so that a seat never has two peds after
         // this call. The ped itself is skipped, which lets the same order be given twice.
         // PedEnterSeat in the wagon natives differs: it gives up when the seat is taken.
         for (auto& [h, other] : w.ents) {
             if (h != p->handle && other.vehicle == v->handle && other.seat == seat) {
                 other.vehicle = 0;
                 other.seat = -1;
                 // The shift runs along the world's x axis whatever way the vehicle faces: beside
                 // a vehicle at (10, 5, 0) the ped stands at (8, 5, 0).
                 other.pos = {v->pos.x - 2.0f, v->pos.y, v->pos.z};
             }
         }
         p->vehicle = v->handle;
         p->lastVehicle = v->handle;
         p->seat = seat;
         p->enterVehicle = 0;
     }},
    {0xE8854A4326B9E12B, "OpenTaskSequence", "o", [](const NativeArgs& a) {
         World& w = a.world;
         // The error is only recorded. The new sequence still becomes the open one, and later
         // tasks for ped 0 go into it.
         if (w.openSequence != 0) w.errors.push_back("a task sequence opened while another is open");
         w.openSequence = w.nextSequence++;
         // Indexing creates the empty entry, so a sequence closed without a single step is still
         // known to PerformTaskSequence.
         w.sequences[w.openSequence];
         a.WriteU32(0, static_cast<uint32_t>(w.openSequence));
     }},
    {0xD3DBCE61A490BE02, "TaskLeaveVehicle", "eeii", [](const NativeArgs& a) {
         World::SequenceStep step;
         step.leave = true;
         step.vehicle = a.U32(1);
         // This comes before the ped is looked up, because ped 0 stands for the open sequence.
         // Whether the ped sits in step.vehicle is then settled only when the sequence is
         // performed.
         if (Sequenced(a, step)) return;
         Ent* p = GetKind(a, 0, Kind::Ped);
         // Only an order to a ped who sits in that very vehicle uses up the count. With
         // leaveOrdersIgnored at 2, two such orders do nothing and the third gets him out.
         if (p && p->vehicle == a.U32(1) && a.world.leaveOrdersIgnored > 0) {
             --a.world.leaveOrdersIgnored;  // the door is stuck, or he will not budge
             return;
         }
         if (p && p->vehicle == a.U32(1)) {
             StartFlee(*p, p->pos, 0.0f);  // out, then stands
             p->leaveFirst = true;
         }
     }},
    {0x94587F17E9C365D5, "TaskFleeFromPoint", "evfiif", [](const NativeArgs& a) {
         World::SequenceStep step;
         step.from = a.V(1);
         step.distance = a.F(4);
         if (Sequenced(a, step)) return;
         if (Ent* p = GetKind(a, 0, Kind::Ped)) StartFlee(*p, step.from, step.distance);
     }},
    {0x39E72BC99E6360CB, "CloseTaskSequence", "i", [](const NativeArgs& a) {
         World& w = a.world;
         // A wrong id is recorded, yet whichever sequence is open gets closed. Closing keeps the
         // steps in w.sequences, so they can be performed again and again until ClearTaskSequence
         // erases them.
         if (w.openSequence != a.I32(0)) w.errors.push_back("CloseTaskSequence of a sequence that is not open");
         w.openSequence = 0;
     }},
    {0x5ABA3986D90D8A3B, "PerformTaskSequence", "ei", [](const NativeArgs& a) {
         World& w = a.world;
         Ent* p = GetKind(a, 0, Kind::Ped);
         auto it = w.sequences.find(a.I32(1));
         // The sequence is checked before the ped, so an unknown id is recorded even when the ped
         // is missing too.
         if (it == w.sequences.end()) {
             w.errors.push_back("PerformTaskSequence of an unknown sequence");
             return;
         }
         if (!p) return;
         // The steps are folded into the ped's state at once instead of being played out over
         // time, so of several flights the last one holds. For "leave vehicle 7, then flee 100", a
         // ped seated in 7 ends up fleeing with leaveFirst set, and a ped on foot flees without
         // it.
         for (const World::SequenceStep& step : it->second) {
             if (step.leave) {
                 p->leaveFirst = p->vehicle != 0 && p->vehicle == step.vehicle;
             } else {
                 const bool leave = p->leaveFirst;
                 StartFlee(*p, step.from, step.distance);
                 p->leaveFirst = leave;
             }
         }
     }},
    {0x3841422E9C488D8C, "ClearTaskSequence", "o", [](const NativeArgs& a) {
         // The id is read through the pointer before the next line overwrites it with 0. Erasing
         // an id that is not there does nothing.
         a.world.sequences.erase(I32At(a, 0));
         a.WriteU32(0, 0);
     }},
    {0xB61C8E878A4199CA, "SafePedPosition", "vboi", [](const NativeArgs& a) {
         World& w = a.world;
         const Vec3 around = a.V(0);
         // Without listed spots, safePedAnywhere decides: either the asked point itself is the
         // answer, brought to ground height, or there is none and the output stays untouched.
         if (w.safePedSpots.empty()) {
             if (!w.safePedAnywhere) return;
             a.WriteVec(4, {around.x, around.y, w.groundZ});
             a.Return(true);
             return;
         }
         const Vec3* best = nullptr;
         for (const Vec3& spot : w.safePedSpots) {
             const float dx = spot.x - around.x, dy = spot.y - around.y;
             // The radius is measured on the flat, so height never rules a spot out: one 3 and 4
             // away counts as 5, however high it lies. Among the spots that pass, the nearest is
             // chosen with height included.
             if (std::hypot(dx, dy) > w.safePedRadius) continue;
             if (!best || Dist2(spot, around) < Dist2(*best, around)) best = &spot;
         }
         if (!best) return;
         a.WriteVec(4, *best);
         a.Return(true);
     }},
    {0x23CFFD4CCB243354, "ClosestRoadNode", "vooiff", [](const NativeArgs& a) {
         if (a.world.closestNodeFails) return;
         const RoadNode* node = NearestNode(a.world, a.V(0));
         if (!node) return;
         a.WriteVec(3, node->pos);
         a.WriteF32(4, node->heading);
         a.Return(true);
     }},
    {0x132F52BBA570FE92, "ClosestRoad", "vfiooooob", [](const NativeArgs& a) {
         World& w = a.world;
         const Vec3 around = a.V(0);
         const World::Road* best = nullptr;
         float bestD2 = 0.0f;
         for (const World::Road& road : w.roads) {
             // The distance is taken to the road's nearest point, so a long road counts as close
             // even when both its ends are far away.
             const float d2 = Dist2(w.RoadPointNear(road, around), around);
             if (d2 > w.roadSearchRadius * w.roadSearchRadius) continue;
             // The two values must change together. Because bestD2 starts at 0, the test for a
             // missing best is what lets the first road in; no distance could be smaller than 0.
             if (!best || d2 < bestD2) best = &road, bestD2 = d2;
         }
         if (!best) return;
         // The game answers the stretch of road between its two nodes nearest
         // the point: here the 10 m of the road around its nearest point.
         const World::Stretch stretch = w.RoadStretchNear(*best, around);
         a.WriteVec(5, stretch.a);
         a.WriteVec(6, stretch.b);
         a.WriteUntyped(7, 1);
         a.WriteUntyped(8, 1);
         a.WriteF32(9, 1.0f);
         a.Return(true);
     }},
    {0x38D5202FF9271C62, "HeadingFromVector", "ff", [](const NativeArgs& a) {
         // Heading 0 points along +y and grows towards -x. The vector (-1, 0) gives 90, while (1,
         // 0) gives -90, which the next line turns into 270.
         float h = std::atan2(-a.F(0), a.F(1)) * 180.0f / kPi;
         if (h < 0.0f) h += 360.0f;
         a.Return(h);
     }},
    {0x202B1BBFC6AB5EE4, "WaypointActive", "", [](const NativeArgs& a) { a.Return(a.world.waypoint.has_value()); }},
    {0x29B30D07C3F7873B, "WaypointPosition", "", [](const NativeArgs& a) {
         // Without a waypoint no value is returned, so a script should ask WaypointActive first.
         if (a.world.waypoint) a.Return(*a.world.waypoint);
     }},
    {0xE2A2AA2F659D77A7, "TaskDriveToPoint", "eevfihiff", [](const NativeArgs& a) {
         Ent* p = GetKind(a, 0, Kind::Ped);
         Ent* v = GetKind(a, 1, Kind::Vehicle);
         if (!p || !v || p->dead) return;
         // The order is only recorded, and the ped need not be sitting in the vehicle yet.
         p->driveVehicle = v->handle;
         p->driveTo = a.V(2);
         p->driveSpeed = a.F(5);
     }},
};

// This must stay below kRows: objects at namespace scope in one file are built in the order they
// are written, and the group is built from the finished table.
const NativeGroup kGroup(kRows);

}  // namespace

}  // namespace sim
