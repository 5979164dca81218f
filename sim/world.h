// The simulated game world: every state the natives read or change, kept in
// plain fields that a test can set up before a run and inspect after it.
#pragma once

#include <cstdint>
#include <deque>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

using Handle = uint32_t;

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The game's Jenkins one-at-a-time hash of the text with its ASCII letters
// lower-cased.
uint32_t Joaat(std::string_view text);

enum class Kind { Ped, Vehicle, Object, Blip };

struct Ent {
    Handle handle = 0;
    Kind kind = Kind::Object;
    uint32_t model = 0;
    Vec3 pos;
    float heading = 0.0f;
    bool visible = true;
    bool invincible = false;
    bool frozen = false;
    bool collision = true;
    bool keepFlag = false;
    Handle attachedTo = 0;
    Handle blip = 0;  // blip the game keeps on this entity
    int32_t attachBone = -1;
    Vec3 attachOffset;  // in the target's frame; the position follows the target

    // vehicles
    int32_t tint = 0;
    int32_t livery = 0;
    uint32_t extrasExist = 0;  // bit n: extra n exists
    uint32_t extrasOn = 0;     // bit n: extra n is on
    bool needsRepair = false;
    int repairs = 0;
    Handle draft[6] = {};  // the game's harness places
    float followedHeading = 0.0f;  // the heading its harness horses last turned with
    bool headingFollowed = false;
    float turnedBy = 0.0f;         // since the last Follow
    bool halted = false;
    float speed = 0.0f;

    // peds
    Handle vehicle = 0;  // vehicle the ped sits in
    Handle lastVehicle = 0;  // the vehicle it sat in last, also after getting out
    int32_t seat = -1;
    Handle mount = 0;
    uint32_t weapon = 0;  // name hash of the weapon in hand; 0: as the game starts
    bool dead = false;
    bool carrying = false;
    uint32_t variation = 0;
    std::set<uint32_t> components;
    std::set<int32_t> flags;
    // hitching
    Handle lastMount = 0;   // the horse ridden last
    Handle draftOf = 0;     // vehicle whose harness holds this horse
    bool ignoresEvents = false;
    bool wandering = false;
    // cargo, the ramp, flight and boat modes
    int32_t metaType = 0;  // a ped's: 0 man, 1 woman, 2 teen, 3 animal (the first three are human)
    bool hogtied = false;
    float pitch = 0.0f;  // degrees, nose up
    float roll = 0.0f;

    // blips
    Handle blipEntity = 0;
    uint32_t blipType = 0;
    uint32_t sprite = 0;
    uint32_t style = 0;
    std::vector<uint32_t> modifiers;
    std::string name;
    float scale = 0.0f;
    bool blipCleared = false;  // BlipReleaseCall freed its data: it may be removed

    // ---- the hired driver: ped tasks and the vehicle's reserved driver ----
    Handle enterVehicle = 0;  // enter task: the vehicle walked to
    int32_t enterSeat = -1;
    int32_t enterDoneAt = 0;  // game time the seat is taken
    bool enterNever = false;  // this ped never reaches the seat
    Handle driveVehicle = 0;  // drive task: the vehicle driven, towards driveTo
    Vec3 driveTo;
    float driveSpeed = 0.0f;
    bool leaveFirst = false;  // gets out before fleeing
    bool fleeing = false;
    Vec3 fleeFrom;
    float fleeDistance = 0.0f;
    bool keepsTask = false;
    Handle reservedDriver = 0;
    bool driverFlag = false;
    bool driveLock = false;

    // ---- wagon thieves: camp peds, wrecks, props ----
    bool dying = false;          // shot and going down: dead or dying, not yet dead
    bool sightBlocked = false;   // this ped cannot see the player, whatever the world says
    bool sightUnsure = false;    // where it would see the player, its sight test answers "not sure yet"
    Handle combatTarget = 0;     // the ped attacks this entity
    int32_t combatMovement = 0;
    int32_t combatRange = 0;
    bool destroyed = false;      // a wrecked vehicle (the game counts it as dead too): not driveable
    uint32_t wheelsOff = 0;      // bit n: wheel n broken off
    float restsAbove = 0.0f;     // placed on the ground, it stays this far above it
    uint32_t weaponGiven = 0;    // weapon put in the ped's inventory
    int32_t ammo = 0;
    // ---- end of wagon thieves ----
};

struct ModelInfo {
    bool known = true;
    bool valid = true;
    int loadFrames = 2;  // frames from the request until it counts as loaded
    int seats = 4;
    int draftSlots = 2;
    uint32_t extrasExist = 0;  // extras of a newly created vehicle
    uint32_t extrasOn = 0;
    bool createFails = false;  // CreateVehicle answers 0
    bool classA = false;  // the three excluded-class tests
    bool classB = false;
    bool classC = false;
    // hitching
    std::vector<Vec3> slotOffsets;  // harness slot positions in the vehicle's frame; empty: the default layout
    uint32_t defaultLook = 0;  // outfit a fresh ped of this model wears
};

struct RoadNode {
    Vec3 pos;
    float heading = 0.0f;
};

struct Message {
    int frame = 0;
    int32_t timeMs = 0;
    std::string text;
};

struct CallRecord {
    int frame = 0;
    int32_t timeMs = 0;
    uint64_t hash = 0;
    std::string name;
    std::vector<uint64_t> args;

    uint32_t U32(size_t i) const { return i < args.size() ? static_cast<uint32_t>(args[i]) : 0u; }
    float F(size_t i) const;
    std::string Text(size_t i) const;  // the text an argument points to
};

// The plug-in's latest native calls, oldest first: a window of the newest
// ones, so that memory stays flat however long a run lasts. A test that
// looks further back than the default window asks for a larger one.
class CallLog {
public:
    static constexpr size_t kDefaultWindow = 1u << 18;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CallRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const CallRecord*;
        using reference = const CallRecord&;
        Iterator(const CallLog* log, size_t i) : log_(log), i_(i) {}
        reference operator*() const { return (*log_)[i_]; }
        pointer operator->() const { return &(*log_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const Iterator& other) const { return i_ == other.i_; }

    private:
        const CallLog* log_;
        size_t i_;
    };

    // Records one call; the oldest falls out once the window is full.
    void Add(int frame, int32_t timeMs, uint64_t hash, std::string_view name, const uint64_t* slots, size_t count);
    // Keeps at most the newest `calls` from now on (at least one).
    void SetWindow(size_t calls);
    size_t Window() const { return window_; }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const CallRecord& operator[](size_t i) const { return records_[(head_ + i) % records_.size()]; }
    const CallRecord& back() const { return (*this)[count_ - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }
    // Forgets the calls kept so far (the count of all calls goes on).
    void clear();

    uint64_t Total() const { return total_; }      // calls made since the world began
    uint64_t Dropped() const { return dropped_; }  // calls that fell out of the window

private:
    std::vector<CallRecord> records_;  // a ring, grown up to the window; records are reused
    size_t head_ = 0;                  // the oldest kept
    size_t count_ = 0;
    size_t window_ = kDefaultWindow;
    uint64_t total_ = 0;
    uint64_t dropped_ = 0;
};

// ---- what the plug-in draws on the screen (positions in screen fractions) ----
struct HudRect {
    float x = 0.0f, y = 0.0f;  // centre
    float width = 0.0f, height = 0.0f;
    int32_t r = 0, g = 0, b = 0, a = 0;
};
struct HudText {
    std::string text;  // the bytes the plug-in passed
    float x = 0.0f, y = 0.0f;  // top left, or top centre when centred
    float scale = 1.0f;
    int32_t r = 255, g = 255, b = 255, a = 255;
    bool centred = false;
};
// Everything drawn in one frame, in drawing order.
struct HudFrame {
    int frame = -1;
    std::vector<HudRect> rects;
    std::vector<HudText> texts;
};

struct World {
    int frame = 0;
    int32_t timeMs = 100000;
    int32_t frameMs = 20;

    std::map<Handle, Ent> ents;  // only live entities
    Handle nextHandle = 1000;

    Handle player = 0;
    uint32_t playerIndex = 0;
    Handle saddleHorse = 0;
    bool playerInvincible = false;
    int32_t cashCents = 10000;

    // knobs for the claim and vehicle tests of the game
    bool hideVehicleIn = false;     // the game briefly does not report the seat
    bool inVehicleAltTest = false;
    bool outOfVehicleTestA = false;
    bool outOfVehicleTestB = false;
    bool claimTestPed = false;
    bool claimTestPlayer = false;
    bool claimTestGameA = false;
    bool claimTestGameB = false;
    bool vehicleClaimTest = true;
    bool playerClaimTest = true;

    std::map<uint32_t, ModelInfo> models;
    std::map<uint32_t, int> modelRequestedAt;  // frame of the request

    // controls, by name hash
    std::set<uint32_t> held;
    std::set<uint32_t> heldBefore;  // the frame before
    std::map<uint32_t, float> analog;
    std::set<uint32_t> disabledControls;  // blocked by the script in the latest frame
    bool allControlsDisabled = false;     // so is every control but those enabled again
    std::set<uint32_t> enabledControls;   // enabled again after all were blocked

    // ground: probes fail for groundLoadFrames frames after the first one
    bool groundExists = true;
    float groundZ = 0.0f;
    int groundLoadFrames = 0;
    int groundFirstProbeFrame = -1;

    std::vector<RoadNode> roadNodes;
    float roadSearchRadius = 250.0f;  // how far the nth-node query looks

    bool draftHorsesOnCreate = true;  // created vehicles come with their horses
    uint32_t draftHorseModel;         // a_c_horse_shire_darkbay unless set
    std::set<int32_t> blockedSeats;   // seats PedEnterSeat cannot fill

    // ---- hitching ----
    int pedCreateFailures = 0;   // the next CreatePed calls that answer 0
    int outfitReadyFrames = 3;   // frames from a outfit request until it is ready
    bool outfitRequestsRefused = false;
    struct OutfitRequest {
        uint32_t model = 0;
        uint32_t outfit = 0;
        int requestedAt = 0;
    };
    std::map<uint32_t, OutfitRequest> outfitRequests;
    uint32_t nextOutfitRequest = 1;
    // ---- end of hitching ----

    // ---- cargo, the ramp, flight and boat modes ----
    Handle carried = 0;           // what the player carries; 0 = nothing
    float nearbyRadius = 40.0f;   // how far the nearby-ped list of a ped looks
    // Water: boxes of the map with their surface height.
    struct Water {
        float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
        float surfaceZ = 0.0f;
    };
    std::vector<Water> water;
    // The player picks the item up; LetGo puts it down at the player's feet.
    void Carry(Handle item);
    void LetGo();
    // The player walks there, with what he carries.
    void Walk(Vec3 to);
    // The surface of the water at p, when p is over water.
    std::optional<float> WaterSurface(Vec3 p) const;
    bool InWater(const Ent& e) const;
    // Moves a vehicle (and who sits in it) metres forward along its heading
    // and pitch, as its horses pull it: climbing on a nose-up pitch, never
    // below the water's surface or the ground.
    void Roll(Handle vehicle, float metres);
    // ---- end of cargo and modes ----

    std::vector<Message> messages;
    std::optional<std::string> pendingMessage;
    int pendingStage = 0;

    // Plug-in code called straight from a test has no fibre: each of its
    // waits is one frame, after which this runs (to release a control, say).
    std::function<void()> onDirectWait;

    // The frame in which the plug-in first touched a control (read one, or
    // blocked one): its start-up is over and its main loop runs. -1: not yet.
    int controlsFirstRead = -1;

    CallLog calls;
    // Called with each native call as it is made (the runner's trace).
    std::function<void(const CallRecord&)> onCall;
    std::vector<std::string> errors;  // protocol faults of the plug-in

    // ---- garages ----
    // The vehicle the player is getting on or off: the game reports it as the
    // vehicle in use while the player sits in none.
    Handle playerUsing = 0;

    // ---- wagon appearance and the HUD ----
    std::map<Handle, std::vector<uint32_t>> propSets;  // prop-set hashes on a vehicle, in the order added
    // Bone indices by model; a model not listed has chassis 1, bodyshell 2 and root 0.
    std::map<uint32_t, std::map<std::string, int32_t>> modelBones;
    std::set<Handle> keptEntities;  // entities the plug-in asked the game to keep
    // Entities the plug-in created (the handle a native returned, made in that
    // call), with whether it has handed them back to the game since; an
    // entry whose entity is gone counts as deleted (see PruneCreated).
    struct Created {
        Kind kind = Kind::Object;
        uint32_t model = 0;
        int frame = 0;
        bool handedBack = false;
    };
    std::map<Handle, Created> created;
    uint64_t createdGone = 0;  // entries pruned because their entity was deleted
    uint64_t handBacks = 0;    // times one of them was handed back to the game alive
    void HandBack(Handle handle, bool back = true);
    void PruneCreated();
    HudFrame hud;                   // drawn in the frame hud.frame
    HudText textStyle;              // scale, colour and centring of the next text
    std::deque<std::string> gameStrings;  // strings made for hud.frame
    // The HUD of the last frame run; empty when nothing was drawn in it.
    HudFrame LastHud() const;
    // Objects, vehicles and peds attached to a live entity.
    std::vector<const Ent*> AttachedTo(Handle target) const;

    // ---- the hired driver: peds, tasks, roads, waypoint ----
    int32_t pedEnterMs = 3000;   // an enter order seats the ped this long after it; -1 = never
    float pedWalkSpeed = 2.0f;   // metres a second, walking to a vehicle or fleeing
    bool createPedDangling = false;  // CreatePed answers a handle that does not exist
    std::optional<Vec3> createPedLandsAt;  // the game puts a new ped here, not where asked
    std::optional<Vec3> waypoint;    // the player's map waypoint
    bool safePedAnywhere = true;     // without safePedSpots, any probed point is safe
    std::vector<Vec3> safePedSpots;  // the only safe places, when given
    float safePedRadius = 5.0f;      // how far from the probe a safe spot is found
    bool closestNodeFails = false;   // the nearest-node query finds nothing
    struct Road {
        Vec3 a;
        Vec3 b;
    };
    std::vector<Road> roads;  // what the nearest-road query finds
    // A road is the straight line between its end points: the point of it
    // nearest p, and the stretch of 10 m around that point (near an end, the
    // road's first or last 10 m; all of a shorter road), as the game's road
    // query answers with the nodes either side.
    struct Stretch {
        Vec3 a;
        Vec3 b;
    };
    static constexpr float kRoadStretch = 10.0f;
    Vec3 RoadPointNear(const Road& road, Vec3 p) const;
    Stretch RoadStretchNear(const Road& road, Vec3 p) const;
    struct Stall {
        Vec3 centre;
        float radius = 0.0f;
    };
    std::vector<Stall> stalls;  // a vehicle inside one cannot be driven out
    struct SequenceStep {
        bool leave = false;
        Handle vehicle = 0;
        Vec3 from;
        float distance = 0.0f;
    };
    std::map<int32_t, std::vector<SequenceStep>> sequences;  // task sequences not yet cleared
    int32_t openSequence = 0;
    int32_t nextSequence = 1;
    // One frame of walking, entering, driving and fleeing.
    void AdvanceTasks();
    bool InStall(Vec3 p) const;

    // ---- wagon thieves: the in-game clock, chance, camp props, sight ----
    // The clock stands at clockHour from clockSetAt on, and moves an hour
    // every clockMsPerHour of game time (0: it stands still).
    int32_t clockHour = 12;
    int32_t clockSetAt = 0;
    int32_t clockMsPerHour = 0;
    int32_t ClockHour() const;
    void SetClock(int32_t hour);
    // The game's random numbers: a seeded sequence, after any answers queued.
    uint64_t randomState = 0x9E3779B97F4A7C15ull;
    std::deque<int32_t> nextRandomInts;  // answered first, each brought into [low, high)
    void SeedRandom(uint64_t seed);
    uint32_t NextRandom();
    // The next created objects that land 3 m off their place, or that rest
    // 2 m above the ground however they are placed.
    int objectsLandOff = 0;
    int objectsLandHigh = 0;
    bool pedsSeePlayer = true;  // a ped with a clear line sees the player
    bool playerAiming = false;
    int leaveOrdersIgnored = 0;  // the next orders to a seated ped to get out that do nothing
    // ---- end of wagon thieves ----

    World();

    // set-up helpers
    Handle Add(Kind kind, uint32_t model, Vec3 pos, float heading);
    Handle AddPed(uint32_t model, Vec3 pos, float heading = 0.0f);
    Handle AddVehicle(uint32_t model, Vec3 pos, float heading = 0.0f);
    // A vehicle as the game creates one: its model's extras, and its horses
    // in the harness unless draftHorsesOnCreate is off.
    Handle SpawnVehicle(uint32_t model, Vec3 pos, float heading, bool withHorses = true);
    Handle AddObject(uint32_t model, Vec3 pos);
    Handle AddBlip(Handle entity);
    void Remove(Handle handle);  // the game deletes an entity
    Ent* Find(Handle handle);
    bool Exists(Handle handle) const { return handle != 0 && ents.count(handle) != 0; }
    ModelInfo& Model(uint32_t hash) { return models[hash]; }
    void SeatPlayer(Handle vehicle, int32_t seat = -1);
    // hitching: frames of entities, harness slots, riding
    Vec3 OffsetToWorld(const Ent& e, Vec3 offset) const;
    Vec3 WorldToOffset(const Ent& e, Vec3 world) const;
    Vec3 SlotOffset(uint32_t model, int slot) const;
    // The harness slots of a model: its count, 0 to the game's six places.
    static constexpr int kHarnessIds = 6;
    int SlotCount(uint32_t model) const;
    // The slots the plug-in may name to the harness natives of a vehicle of
    // this model: as many as it reckons from the count the game gives (that
    // count when 1..8, else 2), never more than the game's six.
    int SlotsToAsk(uint32_t model) const;
    bool PutInDraftSlot(Handle vehicle, int slot, Handle horse);  // false when the slot does not exist
    void ReleaseFromHarness(Handle horse);
    void Mount(Handle horse);  // the player rides the horse
    void Dismount();
    void UnseatPlayer();
    // Moves a vehicle and whoever sits in it, as driving there would.
    void Drive(Handle vehicle, Vec3 to);
    // Where an entity is: a seated ped where its vehicle is, a horse in a
    // harness at its slot, an attached entity where its target carries it,
    // each carrier placed first where it rides on another.
    Vec3 Where(const Ent& e) const;
    // The harness slot a horse stands in (-1: none).
    int SlotOf(const Ent& horse) const;
    // Brings every seated ped, harnessed horse and attached entity to where
    // its vehicle or target has taken it, a harnessed horse turned as far as
    // its vehicle turned: after each frame and each change of the world
    // between frames.
    void Follow();
    // How far a vehicle has turned since the last Follow.
    static float TurnSinceFollowed(const Ent& vehicle);
    Ent& PlayerPed() { return ents.at(player); }

    void Hold(std::string_view control) { held.insert(Joaat(control)); }
    void Release(std::string_view control) { held.erase(Joaat(control)); }

    // what the game shows and what the plug-in asked
    std::vector<std::string> MessageTexts() const;
    std::vector<const CallRecord*> Calls(std::string_view name) const;
    size_t CountCalls(std::string_view name) const { return Calls(name).size(); }
    std::vector<const Ent*> Blips() const;  // live blips
};

}  // namespace sim
