// The loading ramp ahead of the owned wagon.
#include "cargo/ramp.h"

#include <cmath>
#include <vector>

#include "host/controls.h"
#include "host/game_time.h"
#include "host/geometry.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "wagon/owned_wagon.h"

namespace {

// One piece of the ramp: its place in the wagon's frame (metres) and its
// pitch, roll and heading offset (degrees).
struct RampPiece {
    Vector3 offset;
    float pitch;
    float roll;
    float headingOffset;
};
constexpr int32_t kRampPieces = 7;

// Only the first two pieces, the surfaces driven on, keep their collision.
const RampPiece RampLayout[kRampPieces] = {
    {{ 0.0f, 13.0f,  -1.0f}, 16.0f,   0.0f,  0.0f},
    {{ 0.0f, 20.65f,  1.2f}, 16.0f,   0.0f,  0.0f},
    {{ 0.0f, 25.6f,  -1.55f}, 0.0f,  74.0f, 90.0f},
    {{ 4.0f, 21.75f, -2.66f}, 16.0f,  90.0f,  0.0f},
    {{ 4.0f, 14.06f, -4.87f}, 16.0f,  90.0f,  0.0f},
    {{-4.0f, 14.06f, -4.87f}, 16.0f, -90.0f,  0.0f},
    {{-4.0f, 21.75f, -2.66f}, 16.0f, -90.0f,  0.0f},
};

// Can be true with no objects in the list, when none could be created; KeepRamp then sets it back.
bool RampDeployed = false;
std::vector<Entity> RampObjects;  // in placing order
TapTimer RampTap;

// Pieces from this index on lose their collision, so the surfaces driven on must stay first in
// RampLayout.
constexpr int32_t kSolidPieces = 2;
constexpr float kKeepRadiusSquared = 10000.0f;  // 100 m
constexpr int32_t kRampQuietMs = 450;

}  // namespace

bool LoadModel(Hash model) { return LoadModelWithin(model, kModelLoadPolls); }

void DeployRamp() {
    const Entity wagon = OwnedWagon.vehicle;
    if (!EntityExists(wagon)) return;
    const Vector3 w = EntityPosition(wagon, true, false);
    const float h = EntityHeading(wagon);
    const float s = std::sin(h * kDegToRad);
    const float c = std::cos(h * kDegToRad);
    LoadModel(kRampModel);
    for (int32_t i = 0; i < kRampPieces; ++i) {
        const RampPiece& piece = RampLayout[i];
        const Vector3 o = piece.offset;
        // Turns the offset by the wagon's heading and adds the wagon's position. At heading 90, s
        // is 1 and c is 0, so the first piece's (0, 13, -1) becomes (-13, 0, -1) from the wagon.
        // Height is only added, so the ramp does not follow the wagon's pitch.
        const Vector3 at = {o.x * c - o.y * s + w.x, o.y * c + o.x * s + w.y, w.z + o.z};
        const Entity object = CreateObject(kRampModel, at, true, false, false, false, false);
        // A piece that cannot be created is left out and the others are still laid.
        if (object == 0 || !EntityExists(object)) continue;
        SetEntityCoordsB(object, at, true, true, true);
        SetEntityRotation(object, piece.pitch, piece.roll, h + piece.headingOffset, 2, true);
        if (i >= kSolidPieces) SetEntityCollision(object, false, false);
        // Frozen after it has been placed and turned, so that it neither falls nor gets pushed
        // away under the wagon.
        FreezeEntity(object, true);
        SetEntityVisible(object, true);
        RampObjects.push_back(object);
        ScriptWait(0);
    }
    // Released only after the loop, since every piece is made from this one model.
    ReleaseModel(kRampModel);
    RampDeployed = true;
}

void RemoveRamp() {
    for (Entity object : RampObjects) {
        // The loop variable is a copy, so what DeleteEntity does through the pointer does not
        // reach the list, which is emptied below.
        if (EntityExists(object)) DeleteEntity(&object);
    }
    RampObjects.clear();
    RampDeployed = false;
}

void UpdateRampControl(const PassFacts& facts) {
    if (!Settings.doubleTapForRamp || OwnedWagon.owned != 1) return;
    const Entity wagon = OwnedWagon.vehicle;
    if (facts.wagon == 0 || !facts.seat.inVehicle || facts.seat.vehicle != wagon) return;
    if (!ControlJustPressed("INPUT_FRONTEND_LS")) return;
    const GameTime now = GameTimerMs();
    if (!DoubleTapped(RampTap, now, kRampDoubleTapMs)) return;
    if (RampDeployed) {
        RemoveRamp();
    } else {
        DeployRamp();
    }
    QuietInputFor(now, kRampQuietMs);
}

void KeepRamp() {
    if (!RampDeployed) return;
    if (RampObjects.empty()) {
        RampDeployed = false;
        return;
    }
    const Entity player = LocalPlayer();
    if (player == 0 || !EntityExists(player)) return;
    const Vector3 p = EntityPosition(player, true, true);
    for (Entity object : RampObjects) {
        if (object == 0 || !EntityExists(object)) {
            // RemoveRamp clears the list being walked here, so the loop must be left at once.
            RemoveRamp();
            return;
        }
    }
    // The far pieces are looked at one per frame.
    for (Entity object : RampObjects) {
        if (EntityExists(object)) {
            const Vector3 q = EntityPosition(object, true, false);
            // One piece within 100 m keeps the whole ramp, so a player near the first piece ends
            // the check without waiting a frame.
            if (Distance2(q, p) <= kKeepRadiusSquared) return;
        }
        ScriptWait(0);
    }
    RemoveRamp();
}
