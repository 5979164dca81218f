#include "sim/world.h"

#include <bit>
#include <cctype>

namespace sim {

uint32_t Joaat(std::string_view text) {
    uint32_t hash = 0;
    for (unsigned char c : text) {
        hash += static_cast<uint32_t>(std::tolower(c));
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

float CallRecord::F(size_t i) const { return std::bit_cast<float>(U32(i)); }

std::string CallRecord::Text(size_t i) const {
    if (i >= args.size() || args[i] == 0) return "";
    // Valid only while the plug-in's text is alive; messages are copied at once.
    return reinterpret_cast<const char*>(args[i]);
}

World::World() {
    player = AddPed(Joaat("player_zero"), {0.0f, 0.0f, 0.0f});
}

Handle World::Add(Kind kind, uint32_t model, Vec3 pos, float heading) {
    Ent e;
    e.handle = nextHandle++;
    e.kind = kind;
    e.model = model;
    e.pos = pos;
    e.heading = heading;
    ents[e.handle] = e;
    return e.handle;
}

Handle World::AddPed(uint32_t model, Vec3 pos, float heading) { return Add(Kind::Ped, model, pos, heading); }

Handle World::AddVehicle(uint32_t model, Vec3 pos, float heading) {
    return Add(Kind::Vehicle, model, pos, heading);
}

Handle World::SpawnVehicle(uint32_t model, Vec3 pos, float heading) {
    const Handle v = AddVehicle(model, pos, heading);
    const ModelInfo info = Model(model);
    for (int slot = 0; draftHorsesOnCreate && slot < info.draftSlots && slot < 8; ++slot) {
        const Handle horse = AddPed(draftHorseModel, pos, heading);
        ents[v].draft[slot] = horse;
    }
    Ent& e = ents[v];
    e.extrasExist = info.extrasExist;
    e.extrasOn = info.extrasOn;
    return v;
}

Handle World::AddObject(uint32_t model, Vec3 pos) { return Add(Kind::Object, model, pos, 0.0f); }

Handle World::AddBlip(Handle entity) {
    const Handle blip = Add(Kind::Blip, 0, {}, 0.0f);
    ents[blip].blipEntity = entity;
    if (Ent* owner = Find(entity)) owner->blip = blip;
    return blip;
}

void World::Remove(Handle handle) {
    Ent* e = Find(handle);
    if (!e) return;
    if (e->kind == Kind::Blip) {
        if (Ent* owner = Find(e->blipEntity)) {
            if (owner->blip == handle) owner->blip = 0;
        }
    } else {
        if (e->blip) ents.erase(e->blip);
        for (auto& [h, other] : ents) {
            if (other.vehicle == handle) {
                other.vehicle = 0;
                other.seat = -1;
            }
            if (other.mount == handle) other.mount = 0;
            for (Handle& slot : other.draft) {
                if (slot == handle) slot = 0;
            }
        }
    }
    ents.erase(handle);
}

Ent* World::Find(Handle handle) {
    auto it = ents.find(handle);
    return it == ents.end() ? nullptr : &it->second;
}

void World::SeatPlayer(Handle vehicle, int32_t seat) {
    Ent& p = PlayerPed();
    p.vehicle = vehicle;
    p.seat = seat;
    if (Ent* v = Find(vehicle)) p.pos = v->pos;
}

void World::UnseatPlayer() {
    Ent& p = PlayerPed();
    p.vehicle = 0;
    p.seat = -1;
}

void World::Drive(Handle vehicle, Vec3 to) {
    Ent* v = Find(vehicle);
    if (!v) return;
    v->pos = to;
    for (auto& [h, e] : ents) {
        if (e.vehicle == vehicle) e.pos = to;
    }
}

std::vector<std::string> World::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Message& m : messages) texts.push_back(m.text);
    return texts;
}

std::vector<const CallRecord*> World::Calls(std::string_view name) const {
    std::vector<const CallRecord*> found;
    for (const CallRecord& c : calls) {
        if (c.name == name) found.push_back(&c);
    }
    return found;
}

std::vector<const Ent*> World::Blips() const {
    std::vector<const Ent*> found;
    for (const auto& [h, e] : ents) {
        if (e.kind == Kind::Blip) found.push_back(&e);
    }
    return found;
}

HudFrame World::LastHud() const {
    if (hud.frame == frame - 1) return hud;
    HudFrame none;
    none.frame = frame - 1;
    return none;
}

std::vector<const Ent*> World::AttachedTo(Handle target) const {
    std::vector<const Ent*> found;
    for (const auto& [h, e] : ents) {
        if (target != 0 && e.attachedTo == target) found.push_back(&e);
    }
    return found;
}

}  // namespace sim
