// The world's own motion for the hired driver: peds walking to a vehicle and
// taking their seat, peds getting out and fleeing, and vehicles driven by a
// ped towards a point or moving forward at the speed they were given.
#include <cmath>

#include "sim/world.h"

namespace sim {
namespace {

constexpr float kPi = 3.14159265f;

float Dist2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Game headings: 0 faces +y, 90 faces -x.
float HeadingOf(float dx, float dy) {
    float h = std::atan2(-dx, dy) * 180.0f / kPi + 0.0f;  // no -0
    if (h < 0.0f) h += 360.0f;
    return h;
}

// Moves p towards target by at most step metres, horizontally.
void MoveTowards(Vec3& p, Vec3 target, float step) {
    const float d = Dist2D(p, target);
    if (d <= step || d < 0.0001f) {
        p.x = target.x;
        p.y = target.y;
        return;
    }
    p.x += (target.x - p.x) * step / d;
    p.y += (target.y - p.y) * step / d;
}

bool SeatTaken(const World& w, Handle vehicle, int32_t seat, Handle except) {
    for (const auto& [h, e] : w.ents) {
        if (h != except && e.kind == Kind::Ped && e.vehicle == vehicle && e.seat == seat) return true;
    }
    return false;
}

void StepEnter(World& w, Ent& ped, float walk) {
    Ent* v = w.Find(ped.enterVehicle);
    if (!v) {
        ped.enterVehicle = 0;
        return;
    }
    if (ped.vehicle == v->handle) {
        ped.enterVehicle = 0;
        return;
    }
    MoveTowards(ped.pos, v->pos, walk);
    if (ped.enterNever || w.timeMs - ped.enterDoneAt < 0 || SeatTaken(w, v->handle, ped.enterSeat, ped.handle)) return;
    ped.vehicle = v->handle;
    ped.lastVehicle = v->handle;
    ped.seat = ped.enterSeat;
    ped.enterVehicle = 0;
}

void StepFlee(World& w, Ent& ped, float walk) {
    if (ped.leaveFirst) {
        if (Ent* v = w.Find(ped.vehicle)) ped.pos = {v->pos.x + 2.0f, v->pos.y, v->pos.z};
        ped.vehicle = 0;
        ped.seat = -1;
        ped.leaveFirst = false;
        return;
    }
    if (ped.vehicle != 0) return;  // a ped told to flee from a seat stays put here
    const float d = Dist2D(ped.pos, ped.fleeFrom);
    if (d >= ped.fleeDistance) {
        ped.fleeing = false;
        return;
    }
    Vec3 away = d < 0.001f ? Vec3{ped.pos.x + 1.0f, ped.pos.y, ped.pos.z}
                           : Vec3{ped.pos.x + (ped.pos.x - ped.fleeFrom.x) / d, ped.pos.y + (ped.pos.y - ped.fleeFrom.y) / d,
                                  ped.pos.z};
    MoveTowards(ped.pos, away, walk);
}

void StepDrive(World& w, Ent& ped, float dt) {
    Ent* v = w.Find(ped.driveVehicle);
    if (!v || ped.vehicle != v->handle || ped.seat != -1) return;
    if (v->halted || w.InStall(v->pos)) {
        v->speed = 0.0f;
        return;
    }
    const float d = Dist2D(v->pos, ped.driveTo);
    if (d < 0.5f) {
        v->speed = 0.0f;
        return;
    }
    const float step = ped.driveSpeed * dt;
    if (step <= 0.0f) {
        v->speed = 0.0f;
        return;
    }
    v->heading = HeadingOf(ped.driveTo.x - v->pos.x, ped.driveTo.y - v->pos.y);
    MoveTowards(v->pos, ped.driveTo, step);
    v->speed = ped.driveSpeed;
}

// A vehicle the player drives keeps the forward speed it was given.
void StepForward(World& w, Ent& v, float dt) {
    if (v.halted) {
        v.speed = 0.0f;
        return;
    }
    if (v.speed <= 0.0f || w.InStall(v.pos)) return;
    const float h = v.heading * kPi / 180.0f;
    v.pos.x += -std::sin(h) * v.speed * dt;
    v.pos.y += std::cos(h) * v.speed * dt;
}

}  // namespace

namespace {

// Where along the road (0 at a, 1 at b) its point nearest p lies.
double RoadFraction(const World::Road& road, Vec3 p) {
    const double dx = road.b.x - road.a.x, dy = road.b.y - road.a.y, dz = road.b.z - road.a.z;
    const double length2 = dx * dx + dy * dy + dz * dz;
    if (length2 <= 0.0) return 0.0;
    const double t = ((p.x - road.a.x) * dx + (p.y - road.a.y) * dy + (p.z - road.a.z) * dz) / length2;
    return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
}

Vec3 RoadAt(const World::Road& road, double t) {
    return {static_cast<float>(road.a.x + t * (road.b.x - road.a.x)), static_cast<float>(road.a.y + t * (road.b.y - road.a.y)),
            static_cast<float>(road.a.z + t * (road.b.z - road.a.z))};
}

}  // namespace

Vec3 World::RoadPointNear(const Road& road, Vec3 p) const { return RoadAt(road, RoadFraction(road, p)); }

World::Stretch World::RoadStretchNear(const Road& road, Vec3 p) const {
    const double dx = road.b.x - road.a.x, dy = road.b.y - road.a.y, dz = road.b.z - road.a.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double t = RoadFraction(road, p);
    // Near an end the 10 m are the road's first or last 10 m; a shorter road is all of it.
    const double span = length > kRoadStretch ? kRoadStretch / length : 1.0;
    double from = t - span / 2.0;
    if (from < 0.0) from = 0.0;
    if (from + span > 1.0) from = 1.0 - span;
    return {RoadAt(road, from), RoadAt(road, from + span)};
}

bool World::InStall(Vec3 p) const {
    for (const Stall& s : stalls) {
        if (Dist2D(p, s.centre) <= s.radius) return true;
    }
    return false;
}

void World::AdvanceTasks() {
    const float dt = static_cast<float>(frameMs) / 1000.0f;
    const float walk = pedWalkSpeed * dt;
    std::set<Handle> npcDriven;
    for (auto& [h, e] : ents) {
        if (e.vehicle != 0) e.lastVehicle = e.vehicle;
    }
    for (auto& [h, e] : ents) {
        if (e.kind != Kind::Ped || e.dead) continue;
        if (e.enterVehicle) StepEnter(*this, e, walk);
        if (e.fleeing) StepFlee(*this, e, walk);
        if (e.driveVehicle) {
            StepDrive(*this, e, dt);
            if (e.vehicle == e.driveVehicle && e.seat == -1) npcDriven.insert(e.driveVehicle);
        }
    }
    const Ent* p = Find(player);
    if (!p || !p->vehicle || npcDriven.count(p->vehicle)) return;
    if (Ent* v = Find(p->vehicle)) StepForward(*this, *v, dt);
}

}  // namespace sim
