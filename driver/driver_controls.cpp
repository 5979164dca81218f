// The main loop's steps for the hired driver and the auto-pilot.
#include "driver/driver_controls.h"

#include "driver/driver.h"
#include "driver/speeds.h"
#include "host/controls.h"
#include "host/entity.h"
#include "host/game_time.h"
#include "host/natives.h"
#include "settings/settings.h"
#include "wagon/owned_wagon.h"

PressTimer AutoPilotBrakeHold;

namespace {

TapTimer DriverTap;  // INPUT_FRONTEND_UP on foot: the hire double tap
PressTimer DriverUpPress;  // INPUT_FRONTEND_UP on foot with a driver: speed or fire
TapTimer AutoPilotBrakeTap;  // INPUT_VEH_BRAKE: the auto-pilot's double tap
GameTime DriverSeatCallAt = 0;  // next of the 800 ms seat calls with a driver

constexpr int32_t kDoubleTapMs = 350;
constexpr int32_t kFireHoldMs = 1000;
constexpr int32_t kAutoPilotOffHoldMs = 750;

bool DriverControlsAllowed(bool wagonStolen) { return !wagonStolen && HiredDriver.holder.hired; }

void InWagonSeatCalls(const PassFacts& facts, Entity wagon, GameTime now) {
    if (!facts.drivesOwnedWagon) return;
    if (!TimeReached(now, DriverSeatCallAt)) return;
    VehicleIndexCallA(wagon, 5, 0);
    VehicleIndexCallA(wagon, 6, 0);
    VehicleIndexCallB(wagon, 5, 0);
    VehicleIndexCallB(wagon, 6, 0);
    DriverSeatCallAt = TimeAfter(now, 800);
}

bool BrakeHeld() { return ControlHeld("INPUT_VEH_BRAKE") || ControlAnalog("INPUT_VEH_BRAKE") > 0.2f; }

}  // namespace

void DriverOnPlayerDeath(bool wagonStolen) {
    // A driver already walking away keeps going: only a hired one is sent.
    if (HiredDriver.holder.hired) DismissDriver("Driver Dismissed", wagonStolen);
    if (AutoPilot.engaged) DisengageAutoPilot("");
}

void UpdateOnFootDriverControls(const PassFacts& facts) {
    const bool wagonStolen = facts.wagonStolen;
    const GameTime now = GameTimerMs();
    // The open menu owns Frontend Up and Down, also once the player is down.
    if (!HiredDriver.holder.hired || facts.seat.inVehicle || InputQuiet(now) || facts.menuOpen) {
        // A press begun before the step stood aside is not finished after it.
        ResetPress(DriverUpPress);
        return;
    }

    const PressPoll up = PollPress(DriverUpPress, ControlHeld("INPUT_FRONTEND_UP"), now);
    if (up.down && up.heldMs >= kFireHoldMs) {
        ResetPress(DriverUpPress);
        DismissDriver("Driver Fired", wagonStolen);
    } else if (up.released && up.heldMs < kFireHoldMs && DriverControlsAllowed(wagonStolen)) {
        RaiseDriverSpeed();
    }
    if (ControlJustPressed("INPUT_FRONTEND_DOWN") && DriverControlsAllowed(wagonStolen)) LowerDriverSpeed();
}

void UpdateDriverHire(const PassFacts& facts) {
    if (!Settings.hiredDriver || facts.wagonStolen || HiredDriver.holder.hired || HiredDriver.holder.leaving ||
        facts.seat.inVehicle || facts.menuOpen) {
        return;
    }
    if (!ControlJustPressed("INPUT_FRONTEND_UP")) return;
    if (DoubleTapped(DriverTap, GameTimerMs(), kDoubleTapMs)) HireDriver(facts.wagonStolen);
}

void UpdateInWagonDriverControls(const PassFacts& facts) {
    const Entity wagon = OwnedWagon.vehicle;
    const PlayerSeat& seat = facts.seat;
    if (!DriverControlsAllowed(facts.wagonStolen) || !seat.inVehicle || seat.vehicle == 0 ||
        seat.vehicle != wagon || !SeatInWagonClass(seat) || AutoPilot.engaged || facts.menuOpen) {
        return;
    }
    InWagonSeatCalls(facts, wagon, GameTimerMs());
    if (ControlJustPressed("INPUT_FRONTEND_ACCEPT") || ControlJustPressed("INPUT_VEH_ACCELERATE")) RaiseDriverSpeed();
    if (ControlJustPressed("INPUT_VEH_BRAKE")) {
        if (HiredDriver.speedLevel == 10 && HiredDriver.turboLevel > 0) {
            DriverTurboOff();
        } else {
            LowerDriverSpeed();
        }
    }
    if (ControlJustPressed("INPUT_FRONTEND_DOWN") && HiredDriver.speedLevel == 10) CycleDriverTurbo();
}

void UpdateAutoPilotControls(const PassFacts& facts) {
    // The player uses the owned wagon.
    const Entity wagon = facts.wagon;
    if (!facts.seat.inVehicle || wagon == 0 || facts.seat.vehicle != wagon) {
        if (AutoPilot.engaged) DisengageAutoPilot("Auto-Pilot: Disengaged");
    } else {
        // Levels change only under a cruise that was on before this pass's
        // presses: the tap that engages it is not also a level down.
        const bool wasEngaged = AutoPilot.engaged;
        const GameTime now = GameTimerMs();
        if (wasEngaged) {
            const PressPoll brake = PollPress(AutoPilotBrakeHold, BrakeHeld(), now);
            if (brake.down && brake.heldMs >= kAutoPilotOffHoldMs) {
                ResetPress(AutoPilotBrakeHold);
                AutoPilotBrakeTap = {};
                ToggleAutoPilot();
            }
        }
        if (ControlJustPressed("INPUT_VEH_BRAKE")) {
            if (HiredDriver.holder.hired) {
                AutoPilotBrakeTap = {};
            } else if (!AutoPilot.engaged && DoubleTapped(AutoPilotBrakeTap, now, kDoubleTapMs)) {
                ToggleAutoPilot();
            }
        }
        if (wasEngaged && AutoPilot.engaged) {
            if (ControlJustPressed("INPUT_VEH_BRAKE")) LowerAutoPilotSpeed();
            const bool accept = !facts.menuOpen && ControlJustPressed("INPUT_FRONTEND_ACCEPT");
            if (accept || ControlJustPressed("INPUT_VEH_ACCELERATE")) RaiseAutoPilotSpeed();
            if (ControlJustPressed("INPUT_CONTEXT_X")) CycleAutoPilotTurbo();
        }
    }
    if (EntityLive(OwnedWagon.vehicle)) KeepAutoPilotSpeed(GameTimerMs());
}
