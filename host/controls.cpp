#include "host/controls.h"

#include "host/game_time.h"
#include "host/hook.h"
#include "host/natives.h"

namespace {
constexpr int32_t kPad = 0;
}

uint32_t InputQuietUntil = 0;
Entity LastPlayerVehicle = 0;
int32_t InVehicleGraceUntil = 0;

bool ControlHeld(const char* control) { return IsControlPressed(kPad, NameHash(control)); }
bool ControlJustPressed(const char* control) { return IsControlJustPressed(kPad, NameHash(control)); }
bool ControlJustReleased(const char* control) { return IsControlJustReleased(kPad, NameHash(control)); }
float ControlAnalog(const char* control) { return ControlValue(kPad, NameHash(control)); }

bool HoldFired(HoldControl& hold) {
    if (!ControlHeld(hold.control)) {
        hold.held = false;
        return false;
    }
    const int32_t now = GameTimerMs();
    if (!hold.held) {
        hold.held = true;
        hold.downAt = static_cast<uint32_t>(now);
    }
    if (TimeSince(now, static_cast<int32_t>(hold.downAt)) < hold.holdMs) return false;
    while (ControlHeld(hold.control)) scriptWait(0);
    hold.held = false;
    return true;
}

bool PlayerInVehicle(Entity graceVehicle) {
    const Entity player = LocalPlayer();
    const bool inVehicle = (PedInAnyVehicle(player, true) || PedInVehicleAltTest(player)) &&
                           !PedOutOfVehicleTestA(player, true) && !PedOutOfVehicleTestB(player);
    const int32_t now = GameTimerMs();
    const Entity vehicle = PedVehicleIn(player, true);
    if (vehicle != 0 && EntityExists(vehicle)) {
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

bool IsWagonModel(Hash model) {
    if (model == 0) return false;
    if (ModelClassTestA(model)) return false;
    if (ModelClassTestB(model)) return false;
    if (ModelClassTestC(model)) return false;
    return true;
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
        scriptWait(0);
    }
    return p.z;
}
