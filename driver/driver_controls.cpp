// The main loop's steps for the hired driver and the auto-pilot.
#include "driver/driver_controls.h"

#include "customization/menu.h"
#include "driver/driver.h"
#include "driver/speeds.h"
#include "host/controls.h"
#include "host/game_time.h"
#include "host/controls.h"
#include "host/natives.h"
#include "settings/settings.h"
#include "thieves/theft.h"
#include "wagon/owned_wagon.h"

uint32_t DriverTapAt = 0;
int32_t DriverUpDownAt = 0;
bool DriverUpHeld = false;
uint32_t BrakeTapAt = 0;
uint32_t BrakeHoldAt = 0;
int32_t DriverSeatCallAt = 0;
bool WagonHeld = false;

namespace {

constexpr uint32_t kDoubleTapMs = 350;
constexpr int32_t kFireHoldMs = 1000;
constexpr uint32_t kAutoPilotOffHoldMs = 750;

bool Exists(Entity e) { return e != 0 && EntityExists(e); }

bool DriverControlsAllowed() { return !Theft.stolen && HiredDriver.hired; }

void InWagonSeatCalls(Entity wagon, int32_t now) {
    if (PedVehicleIn(LocalPlayer(), false) != wagon || !IsWagonModel(EntityModel(wagon))) return;
    if (TimeSince(now, DriverSeatCallAt) < 0) return;
    VehicleIndexCallA(wagon, 5, 0);
    VehicleIndexCallA(wagon, 6, 0);
    VehicleIndexCallB(wagon, 5, 0);
    VehicleIndexCallB(wagon, 6, 0);
    DriverSeatCallAt = TimeAfter(now, 800);
}

bool BrakeHeld() { return ControlHeld("INPUT_VEH_BRAKE") || ControlAnalog("INPUT_VEH_BRAKE") > 0.2f; }

}  // namespace

void UpdateDeathHandling() {
    const Entity player = LocalPlayer();
    const bool dead = PedIsDead(player);
    if (dead) {
        // A driver already walking away keeps going; only a hired one is
        // dismissed, once.
        if (HiredDriver.hired) DismissDriver("Driver Dismissed");
        if (!WagonHeld && OwnedWagon.vehicle != 0 && EntityExists(OwnedWagon.vehicle)) {
            VehicleHalt(OwnedWagon.vehicle, 3.0f, 4000, true);
            WagonHeld = true;
        }
        if (AutoPilot.engaged) DisengageAutoPilot("");
        return;
    }
    if (WagonHeld) {
        if (EntityExists(OwnedWagon.vehicle)) VehicleRelease(OwnedWagon.vehicle);
        WagonHeld = false;
    }
}

bool UpdateOnFootDriverControls() {
    const int32_t now = GameTimerMs();
    const bool inVehicleNow = PlayerInVehicle();
    // The open menu owns Frontend Up and Down, also once the player is down.
    if (!HiredDriver.hired || inVehicleNow || static_cast<uint32_t>(now) < InputQuietUntil || CustomMenuOpen()) {
        return inVehicleNow;
    }

    if (ControlHeld("INPUT_FRONTEND_UP")) {
        if (!DriverUpHeld) {
            DriverUpHeld = true;
            DriverUpDownAt = now;
        }
        if (TimeSince(now, DriverUpDownAt) >= kFireHoldMs) {
            DriverUpHeld = false;
            DriverUpDownAt = 0;
            DismissDriver("Driver Fired");
        }
    } else if (DriverUpHeld) {
        if (TimeSince(now, DriverUpDownAt) < kFireHoldMs && DriverControlsAllowed()) RaiseDriverSpeed();
        DriverUpHeld = false;
        DriverUpDownAt = 0;
    }
    if (ControlJustPressed("INPUT_FRONTEND_DOWN") && DriverControlsAllowed()) LowerDriverSpeed();
    return inVehicleNow;
}

void UpdateDriverHire(bool inVehicleNow) {
    if (!Settings.hiredDriver || Theft.stolen || HiredDriver.hired || HiredDriver.leaving || inVehicleNow ||
        CustomMenuOpen()) {
        return;
    }
    if (!ControlJustPressed("INPUT_FRONTEND_UP")) return;
    const uint32_t now = static_cast<uint32_t>(GameTimerMs());
    if (now - DriverTapAt <= kDoubleTapMs) {
        HireDriver();
        DriverTapAt = 0;
    } else {
        DriverTapAt = now;
    }
}

void UpdateInWagonDriverControls(const PlayerSeat& seat) {
    const Entity wagon = OwnedWagon.vehicle;
    if (!DriverControlsAllowed() || !PlayerInVehicle() || seat.vehicle == 0 || seat.vehicle != wagon ||
        !IsWagonModel(seat.model) || AutoPilot.engaged || CustomMenuOpen()) {
        return;
    }
    InWagonSeatCalls(wagon, GameTimerMs());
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

void UpdateAutoPilotControls() {
    if (!AutoPilotAvailable()) {
        if (AutoPilot.engaged) DisengageAutoPilot("Auto-Pilot: Disengaged");
    } else {
        // Levels change only under a cruise that was on before this pass's
        // presses: the tap that engages it is not also a level down.
        const bool wasEngaged = AutoPilot.engaged;
        const uint32_t now = static_cast<uint32_t>(GameTimerMs());
        if (wasEngaged) {
            if (!BrakeHeld()) {
                BrakeHoldAt = 0;
            } else if (BrakeHoldAt == 0) {
                BrakeHoldAt = now;
            } else if (now - BrakeHoldAt >= kAutoPilotOffHoldMs) {
                BrakeHoldAt = 0;
                BrakeTapAt = 0;
                ToggleAutoPilot();
            }
        }
        if (ControlJustPressed("INPUT_VEH_BRAKE")) {
            if (HiredDriver.hired) {
                BrakeTapAt = 0;
            } else if (!AutoPilot.engaged) {
                if (now - BrakeTapAt > kDoubleTapMs) {
                    BrakeTapAt = now;
                } else {
                    ToggleAutoPilot();
                    BrakeTapAt = 0;
                }
            }
        }
        if (wasEngaged && AutoPilot.engaged) {
            if (ControlJustPressed("INPUT_VEH_BRAKE")) LowerAutoPilotSpeed();
            const bool accept = !CustomMenuOpen() && ControlJustPressed("INPUT_FRONTEND_ACCEPT");
            if (accept || ControlJustPressed("INPUT_VEH_ACCELERATE")) RaiseAutoPilotSpeed();
            if (ControlJustPressed("INPUT_CONTEXT_X")) CycleAutoPilotTurbo();
        }
    }
    if (Exists(OwnedWagon.vehicle)) KeepAutoPilotSpeed(static_cast<uint32_t>(GameTimerMs()));
}
