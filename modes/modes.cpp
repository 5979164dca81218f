// Flight and boat modes of the owned wagon, and the supports under its horses.
#include "modes/modes.h"

#include <algorithm>
#include <cmath>

#include "customization/appearance.h"
#include "host/controls.h"
#include "host/game_time.h"
#include "host/geometry.h"
#include "host/messages.h"
#include "host/natives.h"
#include "settings/settings.h"
#include "wagon/model_table.h"
#include "wagon/owned_wagon.h"
#include "wagon/services.h"

// Switches the owned wagon between normal driving, flight and boat mode, and keeps the support
// objects of either mode in place. Both modes share one list of supports, so flight ends boat mode
// before it makes its own, and boat mode cannot be switched while flight is on. FlightModeTick
// runs first in a pass and moves any supports with the wagon; BoatModeTick then levels them and
// holds their height if boat mode is on. Supports may be missing or deleted by the game at any
// time, so each handle is tested before use.
FlightModeRecord FlightMode;

bool FlightModeOn() { return FlightMode.active; }

namespace {

SupportObjectsRecord SupportObjects;
BoatModeRecord BoatMode;

// Reads and writes of a rotation must use the same order, or an angle written back would mean
// something else.
constexpr int32_t kRotationOrder = 2;
constexpr float kFlightPitchStep = 2.0f;
constexpr float kFlightPitchMost = 30.0f;    // nose up, by the controls
constexpr float kFlightPitchLeast = -35.0f;  // nose down, by the controls
constexpr float kAirbornePitchLimit = 35.0f;
constexpr float kAirborneAbove = 0.6f;       // metres above the ground
constexpr int32_t kPitchRepeatFirstMs = 250;
constexpr int32_t kPitchRepeatMs = 75;
constexpr float kBoatPitchMost = 3.0f;
constexpr int32_t kSupportsAfterInWaterMs = 610;
constexpr int32_t kSupportsGoneAfterDryMs = 2500;
constexpr float kBoatSupportPlay = 0.15f;    // metres up or down from the water
// Equals 0.02 times 0.02, so a support less than 2 cm off its place stays where it is.
constexpr float kBoatSupportStill = 0.0004f; // squared metres: closer is not moved in the plane

const char* const kPitchDown = "INPUT_VEH_MOVE_DOWN_ONLY";  // pulls the nose up
const char* const kPitchUp = "INPUT_VEH_MOVE_UP_ONLY";      // pushes the nose down

// The pitch controls are disabled before they are read, so they are read through the calls for
// disabled controls.
bool DisabledJustPressed(const char* control) { return DisabledControlJustPressed(0, NameHash(control)); }
bool DisabledHeld(const char* control) { return DisabledControlPressed(0, NameHash(control)); }
// Holds for the current frame only and must be repeated in each pass.
void DisableControl(const char* control) { DisableControlThisFrame(0, NameHash(control), true); }

// Leaves the press timer alone; each caller resets BoatMode.hold itself, or the running hold would
// count on.
void TurnBoatModeOff() {
    if (SupportObjects.count > 0) ClearSupportObjects();
    BoatMode.active = false;
    BoatMode.lastInWaterAt = 0;
    BoatMode.inWaterSince = 0;
    BoatMode.pitchLatched = false;
}

// Flight protects the player: the shield flags, and no ragdoll.
void ShieldFlyingPlayer(bool on) {
    const Entity player = LocalPlayer();
    if (player == 0 || !EntityExists(player)) return;
    ShieldPlayer(player, on);
    SetPedCanRagdoll(player, !on);
}

// One pitch control's step: a press moves at once, holding on repeats
// after a first pause; not held forgets the repeat.
float StepPitch(const char* control, GameTime& repeatAt, GameTime now, float pitch, float step, float limit) {
    // The sign of the step picks the side of the limit: 29 plus 2 gives 30, not 31. A pitch
    // already past the limit is pulled back to it by the next step.
    const auto move = [&](float from) { return step > 0 ? std::min(from + step, limit) : std::max(from + step, limit); };
    if (DisabledJustPressed(control)) {
        repeatAt = TimeAfter(now, kPitchRepeatFirstMs);
        return move(pitch);
    }
    if (!DisabledHeld(control)) {
        repeatAt = 0;
        return pitch;
    }
    // A press at 1000 steps at once, then again from 1250 on, then every 75 ms or at the first
    // pass after that. A control found held with no repeat time set steps immediately.
    if (repeatAt != 0 && !TimeReached(now, repeatAt)) return pitch;
    repeatAt = TimeAfter(now, kPitchRepeatMs);
    return move(pitch);
}

}  // namespace

void SpawnSupportObjects() {
    const Entity wagon = OwnedWagonIfLive();
    if (wagon == 0 || SupportObjects.count > 0) return;
    // Also clears the seen handles, so each new support gets a base height of its own.
    SupportObjects = SupportObjectsRecord{};
    const WagonSupportPoints points = SupportPoints(EntityModel(wagon));
    const float heading = EntityHeading(wagon);
    for (int32_t i = 0; i < points.count && SupportObjects.count < kMaxSupports; ++i) {
        // Making the object can take several frames, so the wagon must be tested again afterwards.
        Entity object = SpawnObject(kSupportModel, EntityPosition(wagon, true, false), true, true);
        if (object == 0) continue;  // skipped: nothing carries that horse
        if (!EntityExists(wagon)) {  // gone while the model loaded
            // This object is not in the list yet and would be lost if it were not deleted here.
            // Those listed earlier stay for ClearSupportObjects.
            DeleteEntity(&object);
            return;
        }
        SetEntityVisible(object, false);
        SetEntityCoordsB(object, EntityOffsetToWorld(wagon, points.points[i]), false, false, false);
        SetEntityRotation(object, 0.0f, 0.0f, heading, kRotationOrder, true);
        // Collision is off in both directions, so the wagon and a support that sits close to it do
        // not push each other.
        SetNoCollisionBetween(object, wagon, true);
        SetNoCollisionBetween(wagon, object, true);
        // Filled by count, not by i, so the list has no gaps: if the second of four points fails,
        // slots 0 to 2 hold points 0, 2 and 3.
        SupportObjects.items[SupportObjects.count] = {object, points.points[i]};
        ++SupportObjects.count;
    }
}

void ClearSupportObjects() {
    for (int32_t i = 0; i < SupportObjects.count; ++i) {
        Entity& object = SupportObjects.items[i].handle;
        if (EntityExists(object)) DeleteEntity(&object);
    }
    // Resets the whole record, since a count left above 0 would keep SpawnSupportObjects from
    // making new supports.
    SupportObjects = SupportObjectsRecord{};
}

void ForgetBoatMode() {
    TurnBoatModeOff();
    ResetPress(BoatMode.hold);
}

void ForgetWagonModes() {
    ClearSupportObjects();
    ForgetBoatMode();
}

void FlightPitchControl() {
    const Entity wagon = OwnedWagonIfLive();
    if (!FlightMode.active || wagon == 0) return;
    // Disabled in each flying pass, so the game does not act on the same input that sets the pitch
    // here.
    DisableControl(kPitchDown);
    DisableControl(kPitchUp);
    const GameTime now = GameTimerMs();
    const Vector3 r = EntityRotation(wagon, kRotationOrder);
    float pitch = StepPitch(kPitchDown, FlightMode.pitchUpRepeatAt, now, r.x, kFlightPitchStep, kFlightPitchMost);
    // Starts from the result of the first step, and both go out in one write: with both controls
    // pressed at pitch 10, 12 becomes 10 again.
    pitch = StepPitch(kPitchUp, FlightMode.pitchDownRepeatAt, now, pitch, -kFlightPitchStep, kFlightPitchLeast);
    // Without a step nothing is written, and the wagon's rotation is left to the game.
    if (pitch != r.x) SetEntityRotation(wagon, pitch, r.y, r.z, kRotationOrder, true);
}

void FlightModeTick(const PassFacts& facts) {
    if (!facts.drivesOwnedWagon) {
        // Boat mode keeps its supports on the water while the player is off
        // the wagon; flight's go, and with the wagon every support goes.
        if (!BoatMode.active || facts.wagon == 0) ClearSupportObjects();
        if (FlightMode.active) {
            FlightMode.active = false;
            ShowMessage("Flight Mode Disabled");
        }
        if (PlayerIsShielded()) {
            const Entity player = LocalPlayer();
            const bool playerLive = player != 0 && EntityExists(player);
            ShieldPlayer(playerLive ? player : 0, false);
            if (playerLive) SetPedCanRagdoll(player, true);
        }
        // Forgets a first tap, so it cannot pair with one made after the player is back on the
        // wagon.
        FlightMode.tap = TapTimer{};
        return;
    }
    const Entity wagon = OwnedWagon.vehicle;

    // The supports follow the wagon's place and orientation.
    if (SupportObjects.count > 0) {
        const Vector3 r = EntityRotation(wagon, kRotationOrder);
        for (int32_t i = 0; i < SupportObjects.count; ++i) {
            const SupportObject& s = SupportObjects.items[i];
            if (!EntityExists(s.handle)) continue;
            SetEntityCoordsB(s.handle, EntityOffsetToWorld(wagon, s.offset), false, false, false);
            // Pitch and yaw are copied, while roll is written as 0. In boat mode BoatModeTick sets
            // the supports level again later in the pass.
            SetEntityRotation(s.handle, r.x, 0.0f, r.z, kRotationOrder, true);
        }
    }

    FlightPitchControl();
    BlockLookBehind(Settings.blockRSLookBehind);

    const GameTime now = GameTimerMs();
    if (ControlJustPressed("INPUT_FRONTEND_RS") && DoubleTapped(FlightMode.tap, now, kFlightDoubleTapMs)) {
        if (BoatMode.active) {
            // This empties the support list, so the test below falls through to its else branch:
            // one double tap in boat mode ends it and starts flight.
            TurnBoatModeOff();
            BoatMode.hold = PressTimer{};
            ShowMessage("Boat Mode Disabled");
        }
        // Flight that could make no supports is switched off all the same.
        if (SupportObjects.count > 0 || FlightMode.active) {
            ClearSupportObjects();
            if (FlightMode.active) {
                FlightMode.active = false;
                ShowMessage("Flight Mode Disabled");
            }
        } else {
            SpawnSupportObjects();
            // Set even when no support could be made, which is why the test above also looks at
            // FlightMode.active.
            FlightMode.active = true;
            ShowMessage("Flight Mode Enabled");
        }
    }

    // Airborne, the wagon never leans more than 35 degrees.
    if (FlightMode.active && EntityExists(wagon)) {
        const Vector3 p = EntityPosition(wagon, true, false);
        float ground = 0.0f;
        // The probe starts 2 m above the wagon's position. At height 50.0 over ground at 49.3 the
        // gap of 0.7 counts as airborne; over 49.5 it does not. With no ground found the pitch is
        // left alone.
        if (GroundZProbe({p.x, p.y, p.z + 2.0f}, &ground, false) && p.z - ground > kAirborneAbove) {
            const Vector3 r = EntityRotation(wagon, kRotationOrder);
            // Wider than the 30 degrees the controls allow upwards, so it acts on pitch that came
            // from elsewhere: 41 becomes 35.
            const float pitch = std::clamp(r.x, -kAirbornePitchLimit, kAirbornePitchLimit);
            if (pitch != r.x) SetEntityRotation(wagon, pitch, r.y, r.z, kRotationOrder, true);
        }
    }

    // Runs in each driving pass with the current state, so switching flight off also lifts the
    // shield.
    ShieldFlyingPlayer(FlightMode.active);
}

void UpdateBoatSupports() {
    const Entity wagon = OwnedWagonIfLive();
    if (SupportObjects.count < 1 || wagon == 0) return;
    const Vector3 r = EntityRotation(wagon, kRotationOrder);
    const Vector3 w = EntityPosition(wagon, true, false);
    const float s = std::sin(r.z * kDegToRad);
    const float c = std::cos(r.z * kDegToRad);
    for (int32_t i = 0; i < SupportObjects.count; ++i) {
        const SupportObject& support = SupportObjects.items[i];
        if (!EntityExists(support.handle)) continue;
        const Vector3 p = EntityPosition(support.handle, true, false);
        // The base height is taken once for each handle; taking it in every pass would let the
        // supports drift with the wagon.
        if (SupportObjects.seenHandle[i] != support.handle) {
            SupportObjects.baseZ[i] = p.z;
            SupportObjects.seenHandle[i] = support.handle;
        }
        // The offset turned by the yaw only: the supports stay level.
        const float tx = w.x + support.offset.x * c - support.offset.y * s;
        const float ty = w.y + support.offset.x * s + support.offset.y * c;
        const float base = SupportObjects.baseZ[i];
        // With a base of 10.0 the support stays between 9.85 and 10.15, however far the wagon
        // rises or sinks.
        const float z = std::clamp(p.z, base - kBoatSupportPlay, base + kBoatSupportPlay);
        // Both points are given the same z, so only the distance in the plane decides whether x
        // and y move; the clamped height is used either way.
        const Vector3 to = Horizontal2({tx, ty, p.z}, p) >= kBoatSupportStill ? Vector3{tx, ty, z} : Vector3{p.x, p.y, z};
        SetEntityCoordsB(support.handle, to, false, false, false);
        SetEntityRotation(support.handle, 0.0f, 0.0f, r.z, kRotationOrder, true);
    }
}

void BoatModeTick(const PassFacts& facts) {
    const Entity player = LocalPlayer();
    if (player == 0 || !EntityExists(player) || PedIsDeadOrDying(player, true)) {
        ResetPress(BoatMode.hold);
        if (BoatMode.active) {
            BoatMode.active = false;
            if (SupportObjects.count > 0) ClearSupportObjects();
            BoatMode.pitchLatched = false;
        }
        BoatMode.lastInWaterAt = 0;
        BoatMode.inWaterSince = 0;
        return;
    }
    // Boat mode stays switched on while the wagon is invincible, but its work rests until that
    // ends.
    if (FlightMode.active || facts.wagonInvincible) {
        ResetPress(BoatMode.hold);
        return;
    }
    BlockLookBehind(Settings.blockRSLookBehind);

    const GameTime now = GameTimerMs();
    if (facts.drivesOwnedWagon && ControlHeld("INPUT_FRONTEND_RS")) {
        if (PollPress(BoatMode.hold, true, now).heldMs >= kBoatHoldMs) {
            if (!BoatMode.active) {
                BoatMode.active = true;
                // Forgets an earlier stay in water, so the dry countdown cannot start from an old
                // time.
                BoatMode.lastInWaterAt = 0;
                BoatMode.pitchLatched = false;
                ShowMessage("Boat Mode Enabled");
            } else {
                TurnBoatModeOff();
                ShowMessage("Boat Mode Disabled");
            }
            ResetPress(BoatMode.hold);  // holding on switches again 1100 ms later
        }
    } else {
        ResetPress(BoatMode.hold);
    }

    const Entity wagon = facts.wagon;
    if (wagon == 0 || !BoatMode.active) return;
    if (!EntityIsInWater(wagon)) {
        // The wait for supports starts anew, so short dips into water do not add up.
        BoatMode.inWaterSince = 0;
        if (SupportObjects.count == 0) return;
        // A wagon that was last in water at 20000 loses its supports from 22500 on. Until then it
        // falls through and is still held level, which bridges brief gaps such as waves.
        if (BoatMode.lastInWaterAt != 0 && TimeSince(now, BoatMode.lastInWaterAt) >= kSupportsGoneAfterDryMs) {
            ClearSupportObjects();
            BoatMode.pitchLatched = false;
            return;
        }
    } else {
        if (BoatMode.inWaterSince == 0) BoatMode.inWaterSince = now;
        BoatMode.lastInWaterAt = now;
        if (SupportObjects.count == 0) {
            // In water since 5000 without a break, the wagon gets its supports from 5610 on.
            if (TimeSince(now, BoatMode.inWaterSince) >= kSupportsAfterInWaterMs) {
                SpawnSupportObjects();
                BoatMode.pitchLatched = false;
            }
            // Nothing may have been made, or the wagon may have gone during the wait. If it is
            // still in water, the next pass tries again.
            if (SupportObjects.count == 0 || !EntityExists(wagon)) return;
        }
        if (!BoatMode.pitchLatched) {
            // Taken once for each set of supports: 7 degrees becomes 3 and -4 becomes 0. Later
            // passes write this value back, so the wagon does not rock.
            BoatMode.pitch = std::clamp(EntityRotation(wagon, kRotationOrder).x, 0.0f, kBoatPitchMost);
            BoatMode.pitchLatched = true;
        }
    }

    UpdateBoatSupports();
    DisableControl(kPitchDown);
    DisableControl(kPitchUp);
    // One degree for each press, with no repeat while held, unlike in flight.
    if (DisabledJustPressed(kPitchDown)) BoatMode.pitch = std::min(BoatMode.pitch + 1.0f, kBoatPitchMost);
    if (DisabledJustPressed(kPitchUp)) BoatMode.pitch = std::max(BoatMode.pitch - 1.0f, 0.0f);
    // Roll is forced to 0 and the yaw is read anew, so the wagon can still be steered.
    SetEntityRotation(wagon, BoatMode.pitch, 0.0f, EntityRotation(wagon, kRotationOrder).z, kRotationOrder, true);
}
