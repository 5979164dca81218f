// vek-sim --chaos: a long run in which the player does random things from a
// seed (claiming, disowning, whistling, repairs, hiring and firing a driver,
// hitching, the menu, riding and driving off, quitting the game) while the
// game deletes random entities at random frames. It ends with a count of the
// entities the plug-in created and lost: neither deleted, nor handed back to
// the game, nor held in one of its program-wide records; and with a start of
// the game that reads VEK.dat and VEK_Garages.dat back.
#include "sim/chaos.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <random>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/host.h"
#include "sim/platform.h"

namespace sim {
namespace {

constexpr int32_t kFrameMs = 16;
// Handles of the chaos world start here, so that one is not mistaken for
// another number in the plug-in's records.
constexpr Handle kFirstHandle = 0x4E000000;
constexpr int kIdleTailFrames = 1000;  // before a count: every wait inside a pass has ended
constexpr Vec3 kGarage{-80.847f, -26.092f, 95.434f};  // Horseshoe Overlook in the shipped VEK.ini
const uint32_t kWagonModels[] = {0xCEDED274u, 0x68F6F8F3u, 0x9780442Fu, 0x9A308177u};  // cart, coach, supply, log
const uint32_t kHorseModel = 0x3F8A66B8u;        // a_c_horse_shire_darkbay
const uint32_t kBoughtHorseModel = 0x790B9F4Bu;  // a_c_horse_morgan_bay

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    if (in) all << in.rdbuf();
    return all.str();
}

// The plug-in's records hold handles as aligned 32-bit words, in its own
// data or in the lists (std::vector: begin, end and capacity pointers) that
// its records hold, and the lists those hold in turn. The sanitizers keep out
// of these reads of the plug-in's memory: the spaces between its records and
// its lists are theirs.
class HandleSearch {
public:
    HandleSearch(const std::map<Handle, World::Created>& created, std::vector<platform::MemoryRange> memory)
        : created_(created), memory_(std::move(memory)) {}

    std::set<Handle> found;

#if defined(__GNUC__) || defined(__clang__)
    __attribute__((no_sanitize("address", "undefined")))
#endif
    void Search(uintptr_t start, uintptr_t end, int depth) {
        for (uintptr_t at = (start + 3) & ~uintptr_t{3}; at + 4 <= end; at += 4) {
            const Handle value = Word32(at);
            if (value >= kFirstHandle && created_.count(value)) found.insert(value);
        }
        if (depth == 0) return;
        for (uintptr_t at = (start + 7) & ~uintptr_t{7}; at + 24 <= end; at += 8) {
            const uintptr_t begin = Word64(at), finish = Word64(at + 8), capacity = Word64(at + 16);
            if (begin == 0 || begin > finish || finish > capacity || capacity - begin > (1u << 20)) continue;
            if (!Readable(begin, capacity) || !searched_.insert(begin).second) continue;
            Search(begin, finish, depth - 1);
        }
    }

private:
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((no_sanitize("address", "undefined")))
#endif
    static uint64_t Word64(uintptr_t at) {
        const auto* bytes = reinterpret_cast<const volatile unsigned char*>(at);
        uint64_t value = 0;
        for (int i = 7; i >= 0; --i) value = value << 8 | bytes[i];
        return value;
    }
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((no_sanitize("address", "undefined")))
#endif
    static Handle Word32(uintptr_t at) {
        const auto* bytes = reinterpret_cast<const volatile unsigned char*>(at);
        return static_cast<Handle>(bytes[0]) | static_cast<Handle>(bytes[1]) << 8 |
               static_cast<Handle>(bytes[2]) << 16 | static_cast<Handle>(bytes[3]) << 24;
    }
    bool Readable(uintptr_t begin, uintptr_t end) const {
        for (const platform::MemoryRange& range : memory_) {
            const auto low = reinterpret_cast<uintptr_t>(range.begin);
            if (begin >= low && end <= low + range.size) return true;
        }
        return false;
    }

    const std::map<Handle, World::Created>& created_;
    std::vector<platform::MemoryRange> memory_;
    std::set<uintptr_t> searched_;
};

// The shipped settings with every feature a player can switch on switched
// on: thieves after an in-game hour with a camp 300 m east of the garage,
// the ramp's double tap, wagon invincibility.
std::string ChaosIni(std::string ini) {
    const auto set = [&ini](const std::string& key, const std::string& value) {
        const size_t at = ini.find("\n" + key + "=");
        if (at == std::string::npos) return;
        const size_t end = ini.find('\n', at + 1);
        ini.replace(at + 1, end - at - 1, key + "=" + value);
    };
    set("Enable", "true");  // [WagonThieves] is the only section with this key
    set("SpawnCooldownHours", "1");
    set("DoubleTapForRamp", "true");
    set("WagonInvincibility", "true");
    char camp[96];
    std::snprintf(camp, sizeof camp, "Near=%.3f, %.3f, %.3f, Near camp\n", kGarage.x + 300.0f, kGarage.y, kGarage.z);
    const size_t camps = ini.find("[Wagon Thieves Camps]\n");
    if (camps != std::string::npos) ini.insert(camps + 22, camp);
    return ini;
}

class Chaos {
public:
    Chaos(const ChaosOptions& options, Game& game) : options_(options), game_(game), rng_(options.seed) {}

    int Run();

private:
    struct Step {
        int frames;                // frames to let pass after the act
        std::function<void()> act;
    };

    World& w() { return game_.world; }
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
    float Spread(float metres) { return (static_cast<float>(rng_() % 20001) / 10000.0f - 1.0f) * metres; }
    bool Chance(int inFrames) { return Pick(inFrames) == 0; }
    static int Frames(int ms) { return (ms + kFrameMs - 1) / kFrameMs; }

    void SetUpWorld();
    void Populate();
    Handle AnyVehicle();
    Handle OwnedLooking();  // a vehicle that may be the owned wagon: the one last claimed, else any
    void PlacePlayerNear(Handle target, float metres);
    void SitInOwnedWagon();          // queues: into the driver's seat of the wagon last claimed
    void DriveOn(float metres);      // the vehicle sat in moves on along its heading
    void Hold(const char* control, int ms, int after = 10);
    void Tap(const char* control, int after = 2);
    void Queue(int frames, std::function<void()> act) { steps_.push_back({frames, std::move(act)}); }
    void NextAction();
    void GameDeletes();
    void ReleaseEverything();
    bool Account(const char* when);
    bool FilesLoad();
    void StartGame();

    const ChaosOptions& options_;
    Game& game_;
    std::mt19937_64 rng_;
    std::deque<Step> steps_;
    int waitFrames_ = 0;
    Handle lastClaimed_ = 0;
    std::set<std::string> held_;
    std::map<std::string, int64_t> shown_;  // messages by text, over every game of the run
    std::set<Handle> startUpVehicles_;  // the wagons this game's start-up re-created
    int64_t strays_ = 0;
    int64_t leftStanding_ = 0;
    int64_t handedBack_ = 0;  // hand-backs of entities the plug-in made, alive, over every game
    int64_t deletedByGame_ = 0;
    int64_t actions_ = 0;
    int64_t restarts_ = 0;
    int faults_ = 0;
};

void Chaos::SetUpWorld() {
    World& world = w();
    world.nextHandle = kFirstHandle;
    world.frameMs = kFrameMs;
    world.groundZ = kGarage.z;
    world.calls.SetWindow(4096);
    world.draftHorseModel = kHorseModel;
    for (uint32_t model : kWagonModels) world.Model(model);
    world.Model(kWagonModels[1]).draftSlots = 4;  // the coach goes four-in-hand
    world.Model(kHorseModel);
    world.Model(kBoughtHorseModel);
    for (int i = 0; i < 12; ++i) {
        world.roadNodes.push_back({{kGarage.x + Spread(150.0f), kGarage.y + Spread(150.0f), kGarage.z}, Spread(180.0f)});
    }
    world.cashCents = 100000;
    world.SetClock(12);
    world.clockMsPerHour = 60000;  // an in-game hour a minute: thieves come round
    for (float x = -200.0f; x < 400.0f; x += 10.0f) {  // a road 12 m north of the garage, in short pieces
        world.roads.push_back({{kGarage.x + x, kGarage.y + 12.0f, kGarage.z}, {kGarage.x + x + 10.0f, kGarage.y + 12.0f, kGarage.z}});
        world.roadNodes.push_back({{kGarage.x + x, kGarage.y + 12.0f, kGarage.z}, 90.0f});
    }
    World::Water lake;
    lake.minX = kGarage.x + 60.0f;
    lake.maxX = kGarage.x + 160.0f;
    lake.minY = kGarage.y - 50.0f;
    lake.maxY = kGarage.y + 50.0f;
    lake.surfaceZ = kGarage.z + 0.5f;
    world.water.push_back(lake);
    world.PlayerPed().pos = {kGarage.x + 30.0f, kGarage.y, kGarage.z};
    Populate();
}

// The game keeps a few wagons, a saddle horse and a horse to buy about.
void Chaos::Populate() {
    World& world = w();
    int wagons = 0;
    for (const auto& [h, e] : world.ents) wagons += e.kind == Kind::Vehicle ? 1 : 0;
    for (; wagons < 3; ++wagons) {
        const uint32_t model = kWagonModels[Pick(4)];
        const Vec3 at{kGarage.x + Spread(50.0f), kGarage.y + Spread(50.0f), kGarage.z};
        const float heading = Spread(180.0f);
        world.SpawnVehicle(model, at, heading);
    }
    if (!world.Exists(world.saddleHorse)) {
        world.saddleHorse = world.AddPed(kHorseModel, {kGarage.x + Spread(20.0f), kGarage.y + Spread(20.0f), kGarage.z});
    }
    int horses = 0;
    for (const auto& [h, e] : world.ents) horses += e.kind == Kind::Ped && e.model == kBoughtHorseModel ? 1 : 0;
    if (horses == 0) world.AddPed(kBoughtHorseModel, {kGarage.x + Spread(20.0f), kGarage.y + Spread(20.0f), kGarage.z});
}

Handle Chaos::AnyVehicle() {
    std::vector<Handle> found;
    for (const auto& [h, e] : w().ents) {
        if (e.kind == Kind::Vehicle && e.attachedTo == 0) found.push_back(h);
    }
    return found.empty() ? 0 : found[static_cast<size_t>(Pick(static_cast<int>(found.size())))];
}

Handle Chaos::OwnedLooking() {
    if (w().Exists(lastClaimed_) && Pick(4) != 0) return lastClaimed_;
    return AnyVehicle();
}

void Chaos::PlacePlayerNear(Handle target, float metres) {
    World& world = w();
    world.UnseatPlayer();
    world.Dismount();
    const Ent* e = world.Find(target);
    const Vec3 at = e ? e->pos : kGarage;
    world.PlayerPed().pos = {at.x + Spread(metres), at.y + Spread(metres), kGarage.z};
}

void Chaos::SitInOwnedWagon() {
    Queue(2, [this] {
        w().Dismount();
        if (w().Exists(lastClaimed_)) w().SeatPlayer(lastClaimed_, -1);
    });
}

void Chaos::DriveOn(float metres) {
    Ent* v = w().Find(w().PlayerPed().vehicle);
    if (!v) return;
    const float h = v->heading * 0.017453292f;
    w().Drive(v->handle, {v->pos.x - std::sin(h) * metres, v->pos.y + std::cos(h) * metres, v->pos.z});
}

void Chaos::Hold(const char* control, int ms, int after) {
    const std::string name = control;
    Queue(Frames(ms), [this, name] {
        w().Hold(name);
        held_.insert(name);
    });
    Queue(after, [this, name] {
        w().Release(name);
        held_.erase(name);
    });
}

void Chaos::Tap(const char* control, int after) {
    const std::string name = control;
    Queue(1, [this, name] { w().Hold(name); });
    Queue(after, [this, name] { w().Release(name); });
}

void Chaos::NextAction() {
    ++actions_;
    World& world = w();
    // The open menu keeps every other control from the game: the player
    // mostly closes it before doing something else.
    if (!world.LastHud().rects.empty() && Chance(2)) Tap("INPUT_FRONTEND_CANCEL");
    switch (Pick(30)) {
        case 0:
        case 1: {  // gets into a wagon, on a random seat
            const Handle v = AnyVehicle();
            const int32_t seat = Pick(3) == 0 ? Pick(3) : -1;
            Queue(Frames(400), [this, v, seat] {
                w().Dismount();
                if (w().Exists(v)) w().SeatPlayer(v, seat);
            });
            break;
        }
        case 2: {  // gets into a wagon and claims it
            const Handle v = AnyVehicle();
            Queue(2, [this, v] {
                w().Dismount();
                if (w().Exists(v)) w().SeatPlayer(v, -1);
            });
            Hold("INPUT_CONTEXT_X", 1300 + Pick(600));
            Queue(1, [this] { lastClaimed_ = w().PlayerPed().vehicle; });
            break;
        }
        case 3:
            if (Chance(3)) Hold("INPUT_CONTEXT_B", 1300 + Pick(400));  // gives the wagon up
            break;
        case 4:
        case 5:  // gets down and walks a little, or far
            Queue(Frames(300 + Pick(2000)), [this] {
                const Handle near = OwnedLooking();
                PlacePlayerNear(near, Chance(3) ? 80.0f : 6.0f);
            });
            break;
        case 6: {  // whistles, short or long
            const int ms = 500 + Pick(3600);
            Hold("INPUT_WHISTLE", ms, Frames(1000 + Pick(8000)));
            break;
        }
        case 7:  // the repair hold or the harness gear tap, in the wagon
            Hold("INPUT_FRONTEND_UP", Chance(2) ? 4100 + Pick(500) : 100 + Pick(500));
            break;
        case 8: {  // the customization menu in the wagon: open, move about, change things, close
            Queue(2, [this] {
                w().Dismount();
                if (w().Exists(lastClaimed_)) w().SeatPlayer(lastClaimed_, -1);
            });
            Queue(1, [this] { w().Hold("INPUT_FRONTEND_RB"); });
            Tap("INPUT_FRONTEND_DOWN");
            Queue(2, [this] { w().Release("INPUT_FRONTEND_RB"); });
            static const char* const kMenuKeys[] = {"INPUT_FRONTEND_UP", "INPUT_FRONTEND_DOWN", "INPUT_FRONTEND_LEFT",
                                                    "INPUT_FRONTEND_RIGHT", "INPUT_FRONTEND_ACCEPT"};
            for (int i = Pick(10); i > 0; --i) {
                const char* key = kMenuKeys[Pick(5)];
                Tap(key, 3 + Pick(20));
            }
            if (Pick(4) != 0) Tap("INPUT_FRONTEND_CANCEL");
            break;
        }
        case 9: {  // drives off with the vehicle sat in: inside the garage, out of it, far away
            const float reach = Chance(3) ? 400.0f : 30.0f;
            const Vec3 to{kGarage.x + Spread(reach), kGarage.y + Spread(reach), kGarage.z};
            Queue(Frames(500 + Pick(3000)), [this, to] { w().Drive(w().PlayerPed().vehicle, to); });
            break;
        }
        case 10:
        case 11: {  // on foot beside the wagon, the horses near: hitches or unhitches one
            Queue(2, [this] {
                const Handle v = OwnedLooking();
                PlacePlayerNear(v, 3.0f);
                const Ent* wagon = w().Find(v);
                for (auto& [h, e] : w().ents) {
                    const bool horse = h == w().saddleHorse || e.model == kBoughtHorseModel;
                    if (wagon && horse && e.draftOf == 0 && e.attachedTo == 0 && Pick(3) != 0) {
                        e.pos = {wagon->pos.x + Spread(3.0f), wagon->pos.y + Spread(3.0f), wagon->pos.z};
                    }
                }
            });
            const char* control = Chance(2) ? "INPUT_CONTEXT_X" : "INPUT_CONTEXT_B";
            Hold(control, 1000 + Pick(2500), 30);
            break;
        }
        case 12: {  // rides the saddle horse or a bought one, and gets off beside the wagon
            const bool saddle = Pick(2) == 0;
            Queue(Frames(1000 + Pick(4000)), [this, saddle] {
                Handle horse = w().saddleHorse;
                if (!saddle) {
                    for (const auto& [h, e] : w().ents) {
                        if (e.kind == Kind::Ped && e.model == kBoughtHorseModel) horse = h;
                    }
                }
                if (w().Exists(horse)) {
                    w().UnseatPlayer();
                    w().Mount(horse);
                }
            });
            if (Chance(2)) Hold(Chance(2) ? "INPUT_CONTEXT_X" : "INPUT_CONTEXT_B", 1100);  // saddle gear
            Queue(2, [this] {
                const Handle horse = w().PlayerPed().mount;
                w().Dismount();
                PlacePlayerNear(OwnedLooking(), 3.0f);
                if (Ent* e = w().Find(horse)) e->pos = w().PlayerPed().pos;
            });
            break;
        }
        case 13:  // the in-seat double taps: hitch or unhitch the saddle horse
            Tap(Chance(2) ? "INPUT_CONTEXT_X" : "INPUT_CONTEXT_B", 5);
            Tap(Chance(2) ? "INPUT_CONTEXT_X" : "INPUT_CONTEXT_B", 30);
            break;
        case 14:  // holster, invincibility, the rear seat
            if (Chance(3)) {
                Tap("INPUT_FRONTEND_LB", 5);
                Tap("INPUT_FRONTEND_LB", 20);
            } else {
                const char* control = Chance(2) ? "INPUT_FRONTEND_LS" : "INPUT_FRONTEND_RS";
                Hold(control, 1100 + Pick(1500));
            }
            break;
        case 15:  // hires a driver to a waypoint (double tap on foot)
            Queue(1, [this] {
                w().waypoint = Vec3{kGarage.x + Spread(300.0f), kGarage.y + Spread(300.0f), kGarage.z};
            });
            Tap("INPUT_FRONTEND_UP", 5);
            Tap("INPUT_FRONTEND_UP", Frames(2000 + Pick(10000)));
            break;
        case 16:  // fires the driver, or changes his speed
            Hold("INPUT_FRONTEND_UP", Chance(2) ? 1100 : 300);
            if (Chance(2)) Tap("INPUT_FRONTEND_DOWN");
            break;
        case 17:
            if (Chance(2)) w().waypoint.reset();
            break;
        case 18: {  // the wagon takes damage, or is wrecked
            const Handle v = AnyVehicle();
            if (Ent* e = world.Find(v)) {
                e->needsRepair = true;
                if (Chance(2)) e->destroyed = e->dead = true;
            }
            break;
        }
        case 19:
            Queue(Frames(1000 + Pick(20000)), [] {});  // stands about
            break;
        case 20:
            if (Chance(4)) {  // dies for a moment
                Queue(Frames(2000), [this] { w().PlayerPed().dead = true; });
                Queue(2, [this] { w().PlayerPed().dead = false; });
            }
            break;
        case 22: {  // flight mode at the reins: on, the nose up and down, off again
            SitInOwnedWagon();
            Tap("INPUT_FRONTEND_RS", 5);
            Tap("INPUT_FRONTEND_RS", 20);
            {
                const int ms = 100 + Pick(1500);  // drawn first, as before: a call's arguments have no order
                Hold(Chance(2) ? "INPUT_VEH_MOVE_DOWN_ONLY" : "INPUT_VEH_MOVE_UP_ONLY", ms);
            }
            Queue(Frames(1000 + Pick(4000)), [this] { DriveOn(Chance(2) ? 40.0f : 200.0f); });
            break;
        }
        case 23:  // boat mode at the reins, onto the lake or not
            SitInOwnedWagon();
            Hold("INPUT_FRONTEND_RS", 1100 + Pick(1200));
            Queue(Frames(500 + Pick(3000)), [this] {
                DriveOn(0.0f);
                if (Chance(2)) w().Drive(w().PlayerPed().vehicle, {kGarage.x + 110.0f, kGarage.y, kGarage.z + 0.5f});
            });
            Hold(Chance(2) ? "INPUT_VEH_MOVE_DOWN_ONLY" : "INPUT_VEH_MOVE_UP_ONLY", 200);
            break;
        case 24:  // the loading ramp: double tap at the reins
            SitInOwnedWagon();
            Tap("INPUT_FRONTEND_LS", 5);
            Tap("INPUT_FRONTEND_LS", Frames(1000 + Pick(3000)));
            break;
        case 25: {  // cargo: a carcass carried to the wagon and stowed, or put down
            Queue(2, [this] {
                PlacePlayerNear(OwnedLooking(), 3.0f);
                const Vec3 at = w().PlayerPed().pos;
                const Handle item = w().AddPed(0xBF7A2E93u, {at.x + 1.0f, at.y, at.z});
                Ent& e = *w().Find(item);
                e.metaType = Chance(3) ? 1 : 3;  // a woman, or an animal
                e.hogtied = e.metaType == 1 && Chance(2);
                if (Chance(5)) e.dead = true;
                w().Carry(item);
            });
            if (Chance(4)) Tap("INPUT_JUMP");
            if (Chance(4)) {
                Queue(2, [this] { w().LetGo(); });
            } else {
                Tap("INPUT_FRONTEND_RS", 5);
                Tap("INPUT_FRONTEND_RS", Frames(1000 + Pick(3000)));
            }
            break;
        }
        case 26:  // unloads all cargo: the double tap far from the wagon
            Queue(2, [this] { PlacePlayerNear(OwnedLooking(), 30.0f); });
            Tap("INPUT_FRONTEND_RS", 5);
            Tap("INPUT_FRONTEND_RS", Frames(1000 + Pick(3000)));
            break;
        case 27: {  // the auto-pilot: on, faster, slower, turbo, off
            SitInOwnedWagon();
            Tap("INPUT_VEH_BRAKE", 5);
            Tap("INPUT_VEH_BRAKE", 10);
            static const char* const kKeys[] = {"INPUT_VEH_ACCELERATE", "INPUT_FRONTEND_ACCEPT", "INPUT_VEH_BRAKE",
                                                "INPUT_CONTEXT_X", "INPUT_FRONTEND_DOWN"};
            // Every draw in a statement of its own: the order in which a
            // call's arguments are worked out is the compiler's, and a seed
            // must play alike whichever compiler built the simulator.
            for (int i = Pick(8); i > 0; --i) {
                const int frames = 3 + Pick(30);
                Tap(kKeys[Pick(5)], frames);
            }
            Queue(Frames(500 + Pick(3000)), [this] { DriveOn(60.0f); });
            if (Chance(2)) Hold("INPUT_VEH_BRAKE", 800);
            break;
        }
        case 28:  // leaves the wagon by the road and waits an in-game hour or two near it: thieves may come
            Queue(Frames(60000 + Pick(60000)), [this] {
                if (w().Exists(lastClaimed_) && Chance(2)) {
                    w().Drive(lastClaimed_, {kGarage.x + 60.0f + Spread(40.0f), kGarage.y + 12.0f, kGarage.z});
                }
                PlacePlayerNear(OwnedLooking(), 40.0f);
            });
            break;
        case 29: {  // fights thieves: shoots a marked ped or the wagon's driver, aims
            Queue(Frames(200 + Pick(2000)), [this] {
                World& game = w();
                game.playerAiming = Chance(2);
                game.pedsSeePlayer = Pick(4) != 0;
                std::vector<Ent*> targets;
                for (auto& [h, e] : game.ents) {
                    if (e.kind != Kind::Blip) continue;
                    Ent* ped = game.Find(e.blipEntity);
                    if (ped && ped->kind == Kind::Ped && !ped->dead && h != game.player) targets.push_back(ped);
                }
                for (auto& [h, e] : game.ents) {
                    if (e.kind == Kind::Ped && e.seat == -1 && e.vehicle != 0 && h != game.player) targets.push_back(&e);
                }
                if (!targets.empty()) targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))]->dead = true;
                if (!targets.empty() && Chance(3)) PlacePlayerNear(targets.front()->handle, 20.0f);
            });
            break;
        }
        default:
            Tap("INPUT_JUMP");
            break;
    }
}

void Chaos::GameDeletes() {
    std::vector<Handle> candidates;
    for (const auto& [h, e] : w().ents) {
        if (h != w().player && e.kind != Kind::Blip) candidates.push_back(h);
    }
    if (candidates.empty()) return;
    w().Remove(candidates[static_cast<size_t>(Pick(static_cast<int>(candidates.size())))]);
    ++deletedByGame_;
}

void Chaos::ReleaseEverything() {
    for (const std::string& name : held_) w().Release(name);
    held_.clear();
    w().held.clear();
    steps_.clear();
    waitFrames_ = 0;
}

// Runs the start-up of a game (and its re-created wagons) and notes the
// vehicles it made.
void Chaos::StartGame() {
    game_.RunStartup();
    game_.RunFrames(60);
    startUpVehicles_.clear();
    for (const auto& [h, c] : w().created) {
        if (c.kind == Kind::Vehicle) startUpVehicles_.insert(h);
    }
}

// Lets every wait inside a pass end, then sorts the plug-in's entities.
bool Chaos::Account(const char* when) {
    ReleaseEverything();
    game_.RunFrames(kIdleTailFrames);
    World& world = w();
    for (const Message& m : world.messages) ++shown_[m.text];
    world.messages.clear();
    for (const std::string& e : world.errors) {
        std::printf("protocol fault: %s\n", e.c_str());
        ++faults_;
    }
    world.errors.clear();
    world.PruneCreated();
    const std::vector<platform::MemoryRange> records = platform::PluginRecordMemory();
    if (records.empty()) {
        std::printf("%s: the plug-in's records cannot be looked into here (only with libvek.so on Linux): "
                    "its entities are not sorted\n", when);
        return true;
    }
    HandleSearch search(world.created, platform::WritableMemory());
    for (const platform::MemoryRange& range : records) {
        const auto start = reinterpret_cast<uintptr_t>(range.begin);
        search.Search(start, start + range.size, 2);
    }
    const std::set<Handle>& inRecords = search.found;
    int64_t handedBack = 0, held = 0, lost = 0, standing = 0;
    for (const auto& [h, c] : world.created) {
        if (c.handedBack) {
            ++handedBack;
        } else if (inRecords.count(h)) {
            ++held;
        } else if (startUpVehicles_.count(h)) {
            // A stored wagon re-created by the start-up (the garages keep its
            // place, not its handle): left in the world as it is.
            ++standing;
        } else {
            ++lost;
            const Ent* e = world.Find(h);
            static const char* const kKinds[] = {"ped", "vehicle", "object", "blip"};
            std::printf("  lost: %s #%u, model 0x%08X, made at frame %d%s%s%s\n", kKinds[static_cast<int>(c.kind)], h,
                        c.model, c.frame, e && e->attachedTo ? ", attached" : "", e && e->draftOf ? ", in a harness" : "",
                        e && !e->visible ? ", hidden" : "");
        }
    }
    std::printf("%s (frame %d): the plug-in's entities: %lld deleted, %lld handed back, %lld held, "
                "%lld re-created wagons left standing, %lld lost\n",
                when, world.frame, static_cast<long long>(world.createdGone), static_cast<long long>(handedBack),
                static_cast<long long>(held), static_cast<long long>(standing), static_cast<long long>(lost));
    strays_ += lost;
    leftStanding_ += standing;
    handedBack_ += static_cast<int64_t>(world.handBacks);
    return lost == 0;
}

// A new game with the log on reads both files back.
bool Chaos::FilesLoad() {
    const std::string ini = ReadText(game_.Path("VEK.ini"));
    std::string logged = ini;
    const size_t at = logged.find("[Debug]");
    logged = (at == std::string::npos ? logged : logged.substr(0, at)) + "\n[Debug]\nLog=true\n";
    game_.WriteFile("VEK.ini", logged);
    game_.Restart();
    SetUpWorld();
    StartGame();
    game_.RunFrames(540);
    const std::string log = ReadText(game_.Path("VEK.log"));
    game_.WriteFile("VEK.ini", ini);
    bool good = true;
    const auto expect = [&](bool met, const char* what) {
        if (!met) std::printf("files: %s\n", what);
        good = good && met;
    };
    expect(game_.FileExists("VEK.dat"), "VEK.dat is missing");
    expect(game_.FileExists("VEK_Garages.dat"), "VEK_Garages.dat is missing (no wagon was ever stored)");
    expect(log.find("VEK.dat read: ") != std::string::npos, "VEK.dat was not read back");
    expect(!game_.FileExists("VEK_Garages.dat") || log.find("VEK_Garages.dat read: ") != std::string::npos,
           "VEK_Garages.dat was not read back");
    expect(log.find("damaged") == std::string::npos && log.find("cannot be read") == std::string::npos,
           "a file was damaged or unreadable");
    std::printf("files: VEK.dat \"%s\", VEK_Garages.dat %zu bytes%s\n",
                ReadText(game_.Path("VEK.dat")).substr(0, 80).c_str(), ReadText(game_.Path("VEK_Garages.dat")).size(),
                good ? ", both read back at the next start" : "");
    for (const std::string& e : w().errors) {
        std::printf("protocol fault: %s\n", e.c_str());
        ++faults_;
    }
    return good;
}

int Chaos::Run() {
    const std::string ini = ReadText(options_.iniPath);
    if (ini.empty()) {
        std::printf("vek-sim --chaos: cannot read %s (give the shipped VEK.ini with --ini)\n", options_.iniPath.c_str());
        return 2;
    }
    game_.WriteFile("VEK.ini", ChaosIni(ini));
    SetUpWorld();
    game_.Start();
    StartGame();
    // The opening: a wagon is claimed and left in the garage, so that both
    // files have something in them.
    Queue(2, [this] {
        const Handle v = w().SpawnVehicle(kWagonModels[0], kGarage, 0.0f);
        w().SeatPlayer(v, -1);
        lastClaimed_ = v;
    });
    Hold("INPUT_CONTEXT_X", 1500, 20);
    Queue(Frames(2000), [this] { PlacePlayerNear(lastClaimed_, 4.0f); });

    const int64_t report = options_.frames / 10 > 0 ? options_.frames / 10 : 1;
    uint64_t callsAtLastReport = 0;
    for (int64_t frame = 1; frame <= options_.frames; ++frame) {
        if (waitFrames_ > 0) {
            --waitFrames_;
        } else if (!steps_.empty()) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            step.act();
            waitFrames_ = step.frames;
        } else {
            NextAction();
        }
        if (Chance(1500)) GameDeletes();
        if (Chance(50)) Populate();
        if (frame % 5000 == 0) {
            w().PruneCreated();
            for (const Message& m : w().messages) ++shown_[m.text];
            w().messages.clear();
        }
        if (frame == options_.frames / 2 || Chance(150000)) {
            ++restarts_;
            Account("before a restart");
            game_.Restart();
            SetUpWorld();
            StartGame();
        }
        game_.RunFrames(1);
        if (frame % report == 0) {
            const uint64_t calls = w().calls.Total();
            std::printf("frame %lld: %lld actions, %lld entities deleted by the game, %lld restarts, %zu entities live, "
                        "peak memory %.1f MB\n",
                        static_cast<long long>(frame), static_cast<long long>(actions_),
                        static_cast<long long>(deletedByGame_), static_cast<long long>(restarts_), w().ents.size(),
                        static_cast<double>(platform::PeakResidentBytes()) / (1024.0 * 1024.0));
            if (calls == callsAtLastReport) {
                std::printf("the plug-in made no native call since the last report: its script hangs\n");
                ++faults_;
                break;
            }
            callsAtLastReport = calls;
        }
    }
    Account("at the end");
    std::printf("messages shown:");
    for (const auto& [text, n] : shown_) std::printf(" \"%s\" %lld,", text.c_str(), static_cast<long long>(n));
    std::printf("\n");
    const bool filesLoad = FilesLoad();
    std::printf("chaos run, seed %llu, %lld frames: %lld entities lost (and %lld re-created wagons left standing), "
                "%lld handed back to the game, %d faults, files %s\n",
                static_cast<unsigned long long>(options_.seed), static_cast<long long>(options_.frames),
                static_cast<long long>(strays_), static_cast<long long>(leftStanding_),
                static_cast<long long>(handedBack_), faults_,
                filesLoad ? "load" : "do NOT load");
    return strays_ == 0 && faults_ == 0 && filesLoad ? 0 : 1;
}

}  // namespace

int RunChaos(const ChaosOptions& options) {
    Game game;
    Chaos chaos(options, game);
    return chaos.Run();
}

}  // namespace sim
