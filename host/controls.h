// Controls and the small tests every feature shares: held and tapped
// controls, whether the player sits in a vehicle, whether a model is a
// wagon, the look-behind block and the ground under a point.
#pragma once

#include <cstdint>

#include "host/game_time.h"
#include "host/types.h"

// Controls are read on pad 0 by the hash of their INPUT_ name, asked afresh
// at every use.
bool ControlHeld(const char* control);
bool ControlJustPressed(const char* control);
bool ControlJustReleased(const char* control);
float ControlAnalog(const char* control);

// One watched long press, kept by its caller across frames.
struct HoldControl {
    const char* control;  // INPUT_ name
    int32_t holdMs;       // hold time that fires the record
    GameTime downAt = 0;  // game time of the first held frame
    bool held = false;    // down at the last poll
};

// True once the control has been held for holdMs; the script then waits for
// the release, so the caller acts once, after the player lets go.
bool HoldFired(HoldControl& hold);

// Timing a press without waiting for it: the held, released and double-tap
// patterns of the pass. The caller asks the game about the control (held,
// just pressed or just released, whichever its rule names) and feeds the
// answer in with the pass's time; these records only keep the times. Each
// feature keeps its own records beside its code.
//
//   Act on release, by how long it was held (the whistle):
//       const PressPoll poll = PollPress(WhistlePress, ControlHeld("INPUT_WHISTLE"), now);
//       if (poll.released && poll.heldMs >= 3000) ...
//   Act while still held, once held long enough (the rear seat):
//       const PressPoll poll = PollPress(RearSeatHold, ControlHeld("INPUT_FRONTEND_RS"), now);
//       if (poll.down && poll.heldMs > 999) { RideInBack(); ResetPress(RearSeatHold); }
//     ResetPress makes a control still held count as pressed anew at the
//     next pass, so holding on fires again after the same time.
//   Driven by just-pressed and just-released (the harness gear toggle):
//       if (ControlJustPressed("INPUT_FRONTEND_UP")) StartPress(GearTogglePress, now);
//       if (GearTogglePress.held && ControlJustReleased("INPUT_FRONTEND_UP")) {
//           const int32_t heldMs = EndPress(GearTogglePress, now); ...
//   A double tap (the holster):
//       if (ControlJustPressed("INPUT_FRONTEND_LB") && DoubleTapped(HolsterTap, now, 400)) ...
struct PressTimer {
    bool held = false;     // down at the last poll; false = not held
    GameTime downAt = 0;   // when it went down, while held
};

struct PressPoll {
    bool down = false;      // held at this poll
    bool released = false;  // up at this poll after being held: the release
    int32_t heldMs = 0;     // while down: since it went down (0 at first); at the release: the whole hold
};

// One pass's state of the control: down or not.
PressPoll PollPress(PressTimer& press, bool down, GameTime now);
// The control went down now; a press already running starts again.
void StartPress(PressTimer& press, GameTime now);
// The control came up now: how long it was held (0 when it was not).
int32_t EndPress(PressTimer& press, GameTime now);
// Forgets the press: the control counts as up until it is next seen down.
void ResetPress(PressTimer& press);

// The first tap of a double tap. 0 = none (a tap within the window of game
// time 0 counts as a second tap, as the timer starts there).
struct TapTimer {
    GameTime lastTapAt = 0;
};

// Call on each tap (a just-press). True when the previous tap was at most
// withinMs ago: the double tap. The tap is then forgotten, unless keepTap is
// set, in which case every tap (also a second one) starts a new window.
bool DoubleTapped(TapTimer& tap, GameTime now, int32_t withinMs, bool keepTap = false);

// The whistle and the on-foot driver controls are ignored for ms after now:
// a feature that has just acted on a control calls it with a pause. The last
// call sets the quiet time, shorter or longer.
void QuietInputFor(GameTime now, int32_t ms);
// True while the controls are quiet (see StillBefore).
bool InputQuiet(GameTime now);

// Whether the player counts as in a vehicle. For 800 ms after the game last
// reported the player in graceVehicle (the owned wagon; 0 = none), the player
// still counts as in it; any other vehicle counts only while reported.
bool PlayerInVehicle(Entity graceVehicle);
// The vehicle the game says the player is in, asked with the seat above (0
// when none or gone).
Entity PlayerVehicleIn();

bool IsWagonModel(Hash model);

// Switches off the look-behind controls for this frame when block is set
// (the BlockRSLookBehind setting).
void BlockLookBehind(bool block);

// Ground height under p, waiting up to 25 frames for the world to load;
// p.z when no ground is found.
float GroundHeightAt(Vector3 p);
