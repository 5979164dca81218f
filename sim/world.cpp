/*
 * Keeps the entities of the simulated world in one map by handle, along with a bounded log of
 * native calls. Entities refer to each other by handle, and some links are held on both sides
 * (blip and owner, horse and harness slot), so the methods here change both together. Stored
 * positions of riders, harness horses and attached things go stale when their carrier moves; Where
 * works out the true place through the chain of carriers, and Follow writes it back. Code that
 * cuts such a link first takes the position from Where.
 */
#include "sim/world.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace sim {

// All arithmetic wraps at 32 bits, and bytes are read unsigned so that those above 127 are not
// sign-extended. "A" and "a" both give 0xCA2E9442.
uint32_t Joaat(std::string_view text) {
    uint32_t hash = 0;
    for (unsigned char c : text) {
        hash += static_cast<uint32_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);  // ASCII only, in any locale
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

void CallLog::Add(int frame, int32_t timeMs, uint64_t hash, std::string_view name, const uint64_t* slots,
                  size_t count) {
    ++total_;
    CallRecord* record = nullptr;
    // Slots left over from before clear() are filled again first, which also reuses the memory of
    // their strings and vectors.
    if (count_ < records_.size()) {
        record = &records_[(head_ + count_) % records_.size()];
        ++count_;
    } else if (records_.size() < window_) {
        records_.emplace_back();  // still growing, so the ring starts at index 0
        record = &records_.back();
        ++count_;
    } else {
        // The ring is full, so the oldest record is overwritten and the start moves on. With a
        // window of 3, a fourth call lands in slot 0 and head_ becomes 1: reading slots 1, 2, 0
        // gives the calls oldest first.
        record = &records_[head_];
        head_ = (head_ + 1) % records_.size();
        ++dropped_;
    }
    record->frame = frame;
    record->timeMs = timeMs;
    record->hash = hash;
    record->name.assign(name);
    record->args.assign(slots, slots + count);
}

void CallLog::SetWindow(size_t calls) {
    window_ = calls == 0 ? 1 : calls;
    const size_t keep = count_ < window_ ? count_ : window_;
    std::vector<CallRecord> kept;
    kept.reserve(keep);
    // Unrolls the newest calls into a fresh vector, which lets head_ go back to 0 as growth in Add
    // requires. With 5 kept and a new window of 3, i runs from 2 to 4 and two calls count as
    // dropped. An empty log skips the loop, so there is no modulo by zero.
    for (size_t i = count_ - keep; i < count_; ++i) kept.push_back(std::move(records_[(head_ + i) % records_.size()]));
    dropped_ += count_ - keep;
    records_ = std::move(kept);
    head_ = 0;
    count_ = keep;
}

// The records stay allocated for Add to reuse; total_ and dropped_ are left as they are.
void CallLog::clear() {
    head_ = 0;
    count_ = 0;
}

void World::HandBack(Handle handle, bool back) {
    auto it = created.find(handle);
    if (it == created.end()) return;
    // Counted on the change from kept to handed back, so repeating the call adds nothing, while
    // taking the entity back and returning it counts again.
    if (back && !it->second.handedBack) ++handBacks;
    it->second.handedBack = back;
}

void World::PruneCreated() {
    for (auto it = created.begin(); it != created.end();) {
        if (Exists(it->first)) {
            ++it;
        } else {
            it = created.erase(it);
            ++createdGone;
        }
    }
}

World::World() : draftHorseModel(Joaat("a_c_horse_shire_darkbay")) {
    // The player is the first entity and gets handle 1000. PlayerPed looks him up with at(), which
    // throws if he has been removed.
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

Handle World::SpawnVehicle(uint32_t model, Vec3 pos, float heading, bool withHorses) {
    const Handle v = AddVehicle(model, pos, heading);
    // Model() adds a default entry for an unlisted model, which gives it two draft slots. The
    // first such wagon is then 1001, with horses 1002 and 1003.
    const ModelInfo info = Model(model);
    for (int slot = 0; withHorses && draftHorsesOnCreate && slot < SlotCount(model); ++slot) {
        PutInDraftSlot(v, slot, AddPed(draftHorseModel, pos, heading));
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
    // A second blip on the same entity takes over this link; the earlier one stays in ents.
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
        // The removed entity stays in ents until the end because Where still has to find it, and
        // each position is taken before the link it depends on is cleared.
        for (auto& [h, other] : ents) {
            // what rode on it stays where it was taken
            if (other.vehicle == handle || other.draftOf == handle || other.attachedTo == handle) other.pos = Where(other);
            if (other.vehicle == handle) {
                other.vehicle = 0;
                other.seat = -1;
            }
            if (other.mount == handle) other.mount = 0;
            if (other.lastMount == handle) other.lastMount = 0;
            if (other.draftOf == handle) other.draftOf = 0;
            if (other.attachedTo == handle) other.attachedTo = 0;
            for (Handle& slot : other.draft) {
                if (slot == handle) slot = 0;
            }
        }
    }
    if (carried == handle) LetGo();
    ents.erase(handle);
}

Ent* World::Find(Handle handle) {
    auto it = ents.find(handle);
    return it == ents.end() ? nullptr : &it->second;
}

void World::SeatPlayer(Handle vehicle, int32_t seat) {
    Ent& p = PlayerPed();
    p.vehicle = vehicle;
    p.lastVehicle = vehicle;
    p.seat = seat;
    if (Ent* v = Find(vehicle)) p.pos = v->pos;
}

Vec3 World::OffsetToWorld(const Ent& e, Vec3 o) const {
    // Degrees to radians. At heading 90 the offset (0, 1, 0) becomes (-1, 0, 0), and WorldToOffset
    // turns it back; pitch and roll play no part.
    const float h = e.heading * 0.017453292f;
    const float c = std::cos(h), s = std::sin(h);
    // x across to the right, y forward: heading 0 faces +y, turning left.
    return {e.pos.x + o.x * c - o.y * s, e.pos.y + o.x * s + o.y * c, e.pos.z + o.z};
}

Vec3 World::WorldToOffset(const Ent& e, Vec3 w) const {
    const float h = e.heading * 0.017453292f;
    const float c = std::cos(h), s = std::sin(h);
    const float dx = w.x - e.pos.x, dy = w.y - e.pos.y;
    return {dx * c + dy * s, -dx * s + dy * c, w.z - e.pos.z};
}

int World::SlotCount(uint32_t model) const {
    auto it = models.find(model);
    const int n = it == models.end() ? ModelInfo{}.draftSlots : it->second.draftSlots;
    // Keeps slot numbers inside the six places of Ent::draft: 9 gives 6, -1 gives 0.
    return n < 0 ? 0 : (n > kHarnessIds ? kHarnessIds : n);
}

int World::SlotsToAsk(uint32_t model) const {
    auto it = models.find(model);
    const int n = it == models.end() ? ModelInfo{}.draftSlots : it->second.draftSlots;
    // Differs from SlotCount outside 1 to 8: a count of 0 or 9 is reckoned as 2 here, while 8 is
    // cut to 6 below.
    const int reckoned = n >= 1 && n <= 8 ? n : 2;
    return reckoned < kHarnessIds ? reckoned : kHarnessIds;
}

Vec3 World::SlotOffset(uint32_t model, int slot) const {
    auto it = models.find(model);
    if (it != models.end() && slot >= 0 && static_cast<size_t>(slot) < it->second.slotOffsets.size()) {
        return it->second.slotOffsets[static_cast<size_t>(slot)];
    }
    // Pairs of horses ahead of the wagon: even slots on the left, odd on the right.
    return {slot % 2 == 0 ? -0.8f : 0.8f, 3.0f + 2.5f * static_cast<float>(slot / 2), 0.0f};
}

bool World::PutInDraftSlot(Handle vehicle, int slot, Handle horse) {
    Ent* v = Find(vehicle);
    Ent* h = Find(horse);
    if (!v || !h || v->kind != Kind::Vehicle || slot < 0 || slot >= SlotCount(v->model)) return false;
    // Leaves the old slot first, so that a horse never stands in two. If it already stood in this
    // one, the slot is now empty and nobody is pushed out.
    ReleaseFromHarness(horse);
    // The horse standing in the slot steps out of the harness.
    if (Ent* before = Find(v->draft[slot])) before->draftOf = 0;
    v->draft[slot] = horse;
    h->draftOf = vehicle;
    h->attachedTo = 0;
    h->pos = OffsetToWorld(*v, SlotOffset(v->model, slot));
    // facing the vehicle's way: the turn it made since it was last followed is not the horse's to make again
    h->heading = v->heading - TurnSinceFollowed(*v);
    return true;
}

void World::ReleaseFromHarness(Handle horse) {
    Ent* h = Find(horse);
    if (!h) return;
    h->pos = Where(*h);  // the horse steps out where the harness held it
    if (Ent* v = Find(h->draftOf)) {
        for (Handle& slot : v->draft) {
            if (slot == horse) slot = 0;
        }
    }
    h->draftOf = 0;
}

void World::Mount(Handle horse) {
    Ent& p = PlayerPed();
    p.mount = horse;
    p.lastMount = horse;
    p.vehicle = 0;
    p.seat = -1;
}

void World::Dismount() { PlayerPed().mount = 0; }

void World::UnseatPlayer() {
    Ent& p = PlayerPed();
    p.vehicle = 0;
    p.seat = -1;
}

void World::Drive(Handle vehicle, Vec3 to) {
    Ent* v = Find(vehicle);
    if (!v) return;
    v->pos = to;
    Follow();
}

// Both sides must agree: a draftOf whose vehicle does not list the horse gives -1.
int World::SlotOf(const Ent& horse) const {
    auto v = ents.find(horse.draftOf);
    if (horse.draftOf == 0 || v == ents.end()) return -1;
    for (int slot = 0; slot < kHarnessIds; ++slot) {
        if (v->second.draft[slot] == horse.handle) return slot;
    }
    return -1;
}

namespace {

// A chain of carriers longer than this (a loop of attachments) stops there.
constexpr int kMostCarriers = 8;

// Where an entity is and which way it faces, through whatever carries it:
// a carrier that rides on another is placed first (its heading is its own).
struct Frame {
    Vec3 pos;
    float heading = 0.0f;
};

Vec3 InFrame(Frame f, Vec3 o) {
    const float h = f.heading * 0.017453292f;
    const float c = std::cos(h), s = std::sin(h);
    return {f.pos.x + o.x * c - o.y * s, f.pos.y + o.x * s + o.y * c, f.pos.z + o.z};
}

// Tries seat, harness, then attachment, and falls through when the carrier is gone. For a ped in a
// wagon attached to a boat, the boat is placed at depth 2, the wagon by its offset from it, and
// the ped exactly where the wagon is. At the depth limit the stored position is used, which ends a
// loop.
Frame FrameOf(const World& w, const Ent& e, int depth) {
    if (depth < kMostCarriers) {
        if (e.kind == Kind::Ped && e.vehicle) {
            auto v = w.ents.find(e.vehicle);
            if (v != w.ents.end()) return {FrameOf(w, v->second, depth + 1).pos, e.heading};
        }
        if (const int slot = w.SlotOf(e); slot >= 0) {
            const Ent& v = w.ents.at(e.draftOf);
            return {InFrame(FrameOf(w, v, depth + 1), w.SlotOffset(v.model, slot)), e.heading};
        }
        if (e.attachedTo) {
            auto target = w.ents.find(e.attachedTo);
            if (target != w.ents.end()) return {InFrame(FrameOf(w, target->second, depth + 1), e.attachOffset), e.heading};
        }
    }
    return {e.pos, e.heading};
}

}  // namespace

Vec3 World::Where(const Ent& e) const { return FrameOf(*this, e, 0).pos; }

// Zero until the first Follow. The difference is not wrapped: from 350 to 10 is -340, which still
// brings a horse from 350 to 10.
float World::TurnSinceFollowed(const Ent& vehicle) { return vehicle.headingFollowed ? vehicle.heading - vehicle.followedHeading : 0.0f; }

void World::Follow() {
    // Turns are noted for all vehicles before any horse is moved, since a horse may have a lower
    // handle than its wagon. A second Follow without a turn in between notes 0, so repeating it is
    // harmless.
    for (auto& [h, v] : ents) {
        if (v.kind != Kind::Vehicle) continue;
        v.turnedBy = TurnSinceFollowed(v);
        v.followedHeading = v.heading;
        v.headingFollowed = true;
    }
    for (auto& [h, e] : ents) {
        if (e.kind == Kind::Blip) continue;
        if (e.vehicle == 0 && e.draftOf == 0 && e.attachedTo == 0) continue;
        e.pos = Where(e);
        if (SlotOf(e) >= 0) e.heading += ents.at(e.draftOf).turnedBy;  // a harness horse turns with its vehicle
    }
}

std::vector<std::string> World::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Message& m : messages) texts.push_back(m.text);
    return texts;
}

// The pointers lead into the log's ring and hold only until the next call is recorded or the
// window changes.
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
    // The frame counter is already one past the frame last run: at frame 10, drawings stamped 9
    // are returned, and older ones give an empty HUD.
    if (hud.frame == frame - 1) return hud;
    HudFrame none;
    none.frame = frame - 1;
    return none;
}

std::vector<const Ent*> World::AttachedTo(Handle target) const {
    std::vector<const Ent*> found;
    for (const auto& [h, e] : ents) {
        // Without the test for 0, a target of 0 would match all unattached entities.
        if (target != 0 && e.attachedTo == target) found.push_back(&e);
    }
    return found;
}

// ---- cargo, the ramp, flight and boat modes ----

void World::Carry(Handle item) {
    Ent* e = Find(item);
    if (!e || !Exists(player)) return;
    Ent& p = PlayerPed();
    p.carrying = true;
    carried = item;
    // A carried item is tracked by carried alone; a leftover attachment would let Follow pull it
    // away from the player.
    e->attachedTo = 0;
    e->pos = {p.pos.x, p.pos.y, p.pos.z + 1.0f};
}

void World::LetGo() {
    if (Exists(player)) PlayerPed().carrying = false;
    Ent* e = Find(carried);
    carried = 0;
    if (e && Exists(player)) e->pos = PlayerPed().pos;
}

void World::Walk(Vec3 to) {
    if (!Exists(player)) return;
    Ent& p = PlayerPed();
    p.pos = to;
    if (Ent* e = Find(carried)) e->pos = {to.x, to.y, to.z + 1.0f};
}

std::optional<float> World::WaterSurface(Vec3 p) const {
    for (const Water& w : water) {
        // Edges count as inside, the height of p is ignored, and the first matching box wins.
        if (p.x >= w.minX && p.x <= w.maxX && p.y >= w.minY && p.y <= w.maxY) return w.surfaceZ;
    }
    return std::nullopt;
}

bool World::InWater(const Ent& e) const {
    const std::optional<float> surface = WaterSurface(e.pos);
    // With the surface at 10, a height of 10.5 is still in the water and 10.6 is not; there is no
    // lower limit.
    return surface && e.pos.z <= *surface + 0.5f;
}

void World::Roll(Handle vehicle, float metres) {
    Ent* v = Find(vehicle);
    if (!v) return;
    // In double precision, so that both builds of the simulator agree.
    const double h = v->heading * 3.14159265358979 / 180.0;
    const double p = v->pitch * 3.14159265358979 / 180.0;
    const double d = metres;
    // Ten metres at pitch 30 go about 8.66 along the heading and 5 up.
    Vec3 to = {static_cast<float>(v->pos.x - d * std::sin(h) * std::cos(p)),
               static_cast<float>(v->pos.y + d * std::cos(h) * std::cos(p)),
               static_cast<float>(v->pos.z + d * std::sin(p))};
    // With no ground the floor starts at the target height and so changes nothing. Ground at 0 and
    // water at 2 lift a target height of 1 to 2.
    float floor = groundExists ? groundZ : to.z;
    if (const std::optional<float> surface = WaterSurface(to)) floor = std::max(floor, *surface);
    to.z = std::max(to.z, floor);
    Drive(vehicle, to);
}

}  // namespace sim
