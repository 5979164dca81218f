// The driver's speed levels and the auto-pilot's cruise.
#include "driver/speeds.h"

#include <cmath>
#include <cstdio>

#include "driver/driver.h"
#include "driver/driver_controls.h"
#include "host/controls.h"
#include "host/game_time.h"
#include "host/geometry.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "wagon/owned_wagon.h"

// Turns the speed and turbo levels of the hired driver and of the auto-pilot into speeds, and
// applies each change at once. The driver's levels live in HiredDriver and take effect as a new
// drive order, while the auto-pilot's live in AutoPilot and are set straight on the wagon as
// forward speed. ToggleAutoPilot starts the cruise, after which KeepAutoPilotSpeed has to be
// called repeatedly to correct drift. The two do not start together: the toggle does nothing while
// a driver is hired.
AutoPilotRecord AutoPilot;

namespace {

// Passed when a level change repeats the drive order; the first order to a waypoint and a
// reposition pass a different style.
constexpr int32_t kReapplyStyle = 0;

// Level 0..10, then turbo 1..3 at level 10.
constexpr float kDriverSpeeds[] = {0.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, 16.0f};
// TurboSpeed reads entry turbo - 1, so its callers must first rule out a turbo of 0 or less.
constexpr float kDriverTurbo[] = {25.0f, 35.0f, 45.0f};
// Level 1..10, then turbo 1..3 at level 10.
constexpr float kAutoPilotSpeeds[] = {3.0f, 5.0f, 7.0f, 9.0f, 11.0f, 13.0f, 15.0f, 17.5f, 19.0f, 21.0f};
constexpr float kAutoPilotTurbo[] = {30.0f, 40.0f, 50.0f};

// A positive turbo at level 10 that is not 1..3 stands the wagon still.
float TurboSpeed(int32_t turbo, const float (&table)[3]) { return turbo <= 3 ? table[turbo - 1] : 0.0f; }

// The player uses the owned wagon, asked of the game: the toggle also runs
// while a driver is hired, after waits, where the pass record may be old.
bool AutoPilotAvailable() {
    const Entity wagon = OwnedWagonIfLive();
    return PlayerInVehicle() && wagon != 0 && PedVehicleUsing(LocalPlayer()) == wagon;
}

}  // namespace

// Level 10 gives 16.0 without turbo and 35.0 with turbo 2. A level outside 0..10 gets 6.0, the
// speed of level 5, and is never used as an index.
float DriverTargetSpeed() {
    const int32_t level = HiredDriver.speedLevel;
    if (level < 0 || level > 10) return 6.0f;
    if (level == 10 && HiredDriver.turboLevel > 0) return TurboSpeed(HiredDriver.turboLevel, kDriverTurbo);
    return kDriverSpeeds[level];
}

void ReapplyDriverSpeed() {
    const Entity wagon = OwnedWagonIfLive();
    const SlotHolder& holder = HiredDriver.holder;
    // The levels may change before there is a destination; the new speed then waits for the next
    // drive order.
    if (!holder.hired || wagon == 0 || holder.ped == 0 || !IsSet(HiredDriver.order.destination)) return;
    TaskDriveToPoint(holder.ped, wagon, HiredDriver.order.destination, DriverTargetSpeed(), 0, 0, kReapplyStyle, 15.0f,
                     -1.0f);
}

void RaiseDriverSpeed() {
    if (HiredDriver.speedLevel >= 10) return;
    ++HiredDriver.speedLevel;
    // Turbo counts only at level 10, so no turbo level is carried along below it.
    if (HiredDriver.speedLevel != 10) HiredDriver.turboLevel = 0;
    ReapplyDriverSpeed();
    ShowDriverSpeed(HiredDriver.speedLevel);
}

void LowerDriverSpeed() {
    if (HiredDriver.speedLevel <= 0) return;
    --HiredDriver.speedLevel;
    HiredDriver.turboLevel = 0;
    ReapplyDriverSpeed();
    ShowDriverSpeed(HiredDriver.speedLevel);
}

// Steps 0, 1, 2, 3 and back to 0; a stored value above 3 also returns to 0.
void CycleDriverTurbo() {
    if (HiredDriver.speedLevel != 10) return;
    HiredDriver.turboLevel = HiredDriver.turboLevel >= 3 ? 0 : HiredDriver.turboLevel + 1;
    ReapplyDriverSpeed();
    ShowDriverTurbo(HiredDriver.turboLevel);
}

void DriverTurboOff() {
    if (HiredDriver.speedLevel != 10 || HiredDriver.turboLevel <= 0) return;
    HiredDriver.turboLevel = 0;
    ReapplyDriverSpeed();
    ShowDriverTurbo(HiredDriver.turboLevel);
}

// The table starts at level 1, hence the index level - 1: level 5 gives 11.0. A level outside
// 1..10 gives 8.5, which is no level's speed.
float AutoPilotTargetSpeed() {
    const int32_t level = AutoPilot.speedLevel;
    if (level < 1 || level > 10) return 8.5f;
    if (level == 10 && AutoPilot.turboLevel > 0) return TurboSpeed(AutoPilot.turboLevel, kAutoPilotTurbo);
    return kAutoPilotSpeeds[level - 1];
}

void ToggleAutoPilot() {
    if (HiredDriver.holder.hired) return;
    if (!AutoPilotAvailable()) {
        ShowMessage("Auto-Pilot Feature on Owned Wagon Only");
        return;
    }
    // Both directions of the toggle pass through here, so the cruise starts and ends at level 5
    // without turbo.
    AutoPilot.speedLevel = 5;
    AutoPilot.turboLevel = 0;
    AutoPilot.adjustAt = 0;
    // A brake press begun before the toggle must not count as a hold afterwards.
    ResetPress(AutoPilotBrakeHold);
    if (AutoPilot.engaged) {
        AutoPilot.engaged = false;
        ShowMessage("Auto-Pilot: Disengaged");
        return;
    }
    AutoPilot.brakeAt = 0;
    AutoPilot.engaged = true;
    ShowMessage("Auto-Pilot: Engaged");
    QuietInputFor(GameTimerMs(), 1000);
    ApplyAutoPilotSpeed();
    // The game may not take the speed on the frame the cruise starts.
    ScriptWait(0);
    // The wait lets other code run, so this call looks up the wagon and the engaged flag again and
    // does nothing if either is gone.
    ApplyAutoPilotSpeed();
}

void ApplyAutoPilotSpeed() {
    const Entity wagon = OwnedWagonIfLive();
    if (AutoPilot.engaged && wagon != 0) SetVehicleForwardSpeed(wagon, AutoPilotTargetSpeed());
}

// Works whether or not the cruise is on. A null message is as silent as an empty one.
void DisengageAutoPilot(const char* message) {
    AutoPilot.engaged = false;
    AutoPilot.turboLevel = 0;
    AutoPilot.speedLevel = 5;
    AutoPilot.adjustAt = 0;
    if (message != nullptr && message[0] != '\0') ShowMessage(message);
}

void KeepAutoPilotSpeed(GameTime now) {
    const Entity wagon = OwnedWagonIfLive();
    if (!AutoPilot.engaged || wagon == 0) return;
    if (ControlAnalog("INPUT_VEH_BRAKE") > 0.1f) AutoPilot.brakeAt = now;
    // Braking sets brakeAt to now, which does not hold the speed back.
    if (StillBefore(AutoPilot.brakeAt, now) || StillBefore(AutoPilot.adjustAt, now)) return;
    // Set before the drift test, so the next look is 300 ms away even when nothing needed
    // correcting: a check at 5000 allows the next at 5300.
    AutoPilot.adjustAt = TimeAfter(now, 300);
    const float target = AutoPilotTargetSpeed();
    // Differences up to 1.0 are left alone. With a target of 11.0, a wagon at 10.4 keeps its speed
    // and one at 9.5 is set back to 11.0.
    if (std::fabs(VehicleSpeed(wagon) - target) > 1.0f) SetVehicleForwardSpeed(wagon, target);
}

void ShowAutoPilotSpeed() {
    char text[32];
    // A negative result is a formatting error, and the text must not be shown then.
    if (std::snprintf(text, sizeof text, "Speed: %d/10", static_cast<int>(AutoPilot.speedLevel)) < 0) return;
    ShowMessage(text);
}

void ShowAutoPilotTurbo() {
    if (AutoPilot.turboLevel < 1) {
        ShowMessage("Turbo Off");
        return;
    }
    char text[24];
    if (std::snprintf(text, sizeof text, "Turbo %d/3", static_cast<int>(AutoPilot.turboLevel)) < 0) return;
    ShowMessage(text);
}

void RaiseAutoPilotSpeed() {
    if (!AutoPilot.engaged || AutoPilot.speedLevel >= 10) return;
    ++AutoPilot.speedLevel;
    // Reaching level 10 therefore starts at its plain 21.0, not at a turbo speed.
    AutoPilot.turboLevel = 0;
    ApplyAutoPilotSpeed();
    ShowAutoPilotSpeed();
}

// Turbo comes off first, all at once, and only the next call lowers the level: from level 10 with
// turbo 2, the speed goes from 40.0 to 21.0, then to 19.0. Level 1 is the floor, so lowering never
// stops the wagon.
void LowerAutoPilotSpeed() {
    if (!AutoPilot.engaged) return;
    if (AutoPilot.turboLevel > 0) {
        AutoPilot.turboLevel = 0;
        ApplyAutoPilotSpeed();
        ShowAutoPilotTurbo();
    } else if (AutoPilot.speedLevel > 1) {
        --AutoPilot.speedLevel;
        ApplyAutoPilotSpeed();
        ShowAutoPilotSpeed();
    }
}

void CycleAutoPilotTurbo() {
    if (!AutoPilot.engaged || AutoPilot.speedLevel != 10) return;
    AutoPilot.turboLevel = AutoPilot.turboLevel >= 3 ? 0 : AutoPilot.turboLevel + 1;
    ApplyAutoPilotSpeed();
    ShowAutoPilotTurbo();
}
