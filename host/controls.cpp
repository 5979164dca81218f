#include "host/controls.h"

#include "host/game_time.h"
#include "host/natives.h"
#include "host/pass.h"

namespace {
constexpr int32_t kPad = 0;
}

namespace {

GameTime InputQuietUntil = 0;  // before it, the controls are quiet

Entity LastPlayerVehicle = 0;
GameTime InVehicleGraceUntil = 0;

}  // namespace

bool ControlHeld(const char* control) { return IsControlPressed(kPad, NameHash(control)); }
bool ControlJustPressed(const char* control) { return IsControlJustPressed(kPad, NameHash(control)); }
bool ControlJustReleased(const char* control) { return IsControlJustReleased(kPad, NameHash(control)); }
float ControlAnalog(const char* control) { return ControlValue(kPad, NameHash(control)); }

bool HoldFired(HoldControl& hold) {
    if (!ControlHeld(hold.control)) {
        hold.held = false;
        return false;
    }
    const GameTime now = GameTimerMs();
    if (!hold.held) {
        hold.held = true;
        hold.downAt = now;
    }
    if (TimeSince(now, hold.downAt) < hold.holdMs) return false;
    while (ControlHeld(hold.control)) ScriptWait(0);
    hold.held = false;
    return true;
}

PressPoll PollPress(PressTimer& press, bool down, GameTime now) {
    if (down) {
        if (!press.held) StartPress(press, now);
        return {true, false, TimeSince(now, press.downAt)};
    }
    if (!press.held) return {};
    return {false, true, EndPress(press, now)};
}

void StartPress(PressTimer& press, GameTime now) {
    press.held = true;
    press.downAt = now;
}

int32_t EndPress(PressTimer& press, GameTime now) {
    const int32_t heldMs = press.held ? TimeSince(now, press.downAt) : 0;
    ResetPress(press);
    return heldMs;
}

void ResetPress(PressTimer& press) { press = PressTimer{}; }

bool DoubleTapped(TapTimer& tap, GameTime now, int32_t withinMs, bool keepTap) {
    // Unsigned, so a tap "before" the previous one never counts.
    const bool second = static_cast<uint32_t>(TimeSince(now, tap.lastTapAt)) <= static_cast<uint32_t>(withinMs);
    tap.lastTapAt = second && !keepTap ? 0 : now;
    return second;
}

void QuietInputFor(GameTime now, int32_t ms) { InputQuietUntil = TimeAfter(now, ms); }

bool InputQuiet(GameTime now) { return StillBefore(InputQuietUntil, now); }

namespace {

// The game's answers about the player's seat, asked again only once the
// world may have changed (a yield, or a native that is not a pure query).
struct SeatAnswers {
    bool asked = false;
    uint32_t worldChanges = 0;
    Entity player = 0;
    bool inVehicle = false;
    Entity vehicle = 0;  // the vehicle he is in, when it exists, else 0
};
SeatAnswers Seat;

const SeatAnswers& AskSeat() {
    const Entity player = LocalPlayer();
    if (Seat.asked && Seat.worldChanges == WorldChangeCount() && Seat.player == player) return Seat;
    Seat.player = player;
    Seat.inVehicle = (PedInAnyVehicle(player, true) || PedInVehicleAltTest(player)) &&
                     !PedOutOfVehicleTestA(player, true) && !PedOutOfVehicleTestB(player);
    // The vehicle the player sits in now: asked for the last one too, the
    // game would answer the wagon left long ago.
    const Entity vehicle = PedVehicleIn(player, false);
    Seat.vehicle = vehicle != 0 && EntityExists(vehicle) ? vehicle : 0;
    Seat.asked = true;
    Seat.worldChanges = WorldChangeCount();
    return Seat;
}

}  // namespace

bool PlayerInVehicle(Entity graceVehicle) {
    const SeatAnswers& seat = AskSeat();
    const bool inVehicle = seat.inVehicle;
    const GameTime now = GameTimerMs();
    const Entity vehicle = seat.vehicle;
    if (vehicle != 0) {
        LastPlayerVehicle = vehicle;
        InVehicleGraceUntil = TimeAfter(now, 800);
        return true;
    }
    if (TimeSince(InVehicleGraceUntil, now) > 0 && graceVehicle != 0 && EntityExists(graceVehicle) &&
        LastPlayerVehicle == graceVehicle) {
        return true;
    }
    return inVehicle;
}

Entity PlayerVehicleIn() { return AskSeat().vehicle; }

namespace {

// The class of a model never changes: the last model's answer is kept.
struct ModelClassAnswer {
    Hash model = 0;
    bool wagon = false;
};
ModelClassAnswer LastModelClass;

bool AskIsWagonModel(Hash model) {
    if (ModelClassTestA(model)) return false;
    if (ModelClassTestB(model)) return false;
    if (ModelClassTestC(model)) return false;
    return true;
}

}  // namespace

bool IsWagonModel(Hash model) {
    if (model == 0) return false;
    if (LastModelClass.model != model) LastModelClass = {model, AskIsWagonModel(model)};
    return LastModelClass.wagon;
}

void BlockLookBehind(bool block) {
    if (!block) return;
    DisableControlThisFrame(kPad, NameHash("INPUT_LOOK_BEHIND"), true);
    DisableControlThisFrame(kPad, NameHash("INPUT_VEH_LOOK_BEHIND"), true);
    DisableControlThisFrame(kPad, NameHash("INPUT_HORSE_LOOK_BEHIND"), true);
}

float GroundHeightAt(Vector3 p) {
    RequestCollisionAt(p);
    for (int attempt = 0; attempt < 25; ++attempt) {
        // Only a probe that found ground is believed: a miss may still write.
        float height = 0.0f;
        if (GroundZProbe({p.x, p.y, p.z + 10.0f}, &height, false)) return height;
        ScriptWait(0);
    }
    return p.z;
}
