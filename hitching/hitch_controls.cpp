// The hitch controls: a double tap of INPUT_CONTEXT_X or INPUT_CONTEXT_B in
// the owned wagon's seat, and timed holds of them on foot beside the wagon.
#include "hitching/hitching.h"
#include "host/controls.h"
#include "host/game_time.h"
#include "host/natives.h"
#include "settings/settings.h"
#include "wagon/owned_wagon.h"

namespace {

constexpr uint32_t kDoubleTapMs = 250;
constexpr int32_t kSaddleHoldMs = 1200;
constexpr int32_t kTempHoldMs = 2500;
constexpr uint32_t kQuietMs = 300;

// Times of the last in-seat taps; a completed double tap does not clear them.
uint32_t HitchTapAt = 0;
uint32_t UnhitchTapAt = 0;

// An on-foot hold of one control, timed from its first held frame.
struct FootHold {
    const char* control;
    int32_t downAt = 0;
    bool held = false;
};
FootHold HitchHold{"INPUT_CONTEXT_X"};
FootHold UnhitchHold{"INPUT_CONTEXT_B"};

// A press that came within 250 ms of the one before it.
bool DoubleTapped(const char* control, uint32_t& tapAt, uint32_t now) {
    if (!ControlJustPressed(control)) return false;
    const uint32_t previous = tapAt;
    tapAt = now;
    return now - previous <= kDoubleTapMs;
}

// The length of a hold on the frame it ends, else -1.
int32_t ReleasedAfter(FootHold& hold, int32_t now) {
    if (ControlHeld(hold.control)) {
        if (!hold.held) {
            hold.held = true;
            hold.downAt = now;
        }
        return -1;
    }
    if (!hold.held) return -1;
    hold.held = false;
    return TimeSince(now, hold.downAt);
}

}  // namespace

void UpdateSeatHitchTaps(bool menuOpen) {
    if (menuOpen || !PlayerInVehicle()) return;
    const Entity wagon = OwnedWagon.vehicle;
    if (wagon == 0 || !EntityExists(wagon) || PedVehicleUsing(LocalPlayer()) != wagon) return;
    const uint32_t now = static_cast<uint32_t>(GameTimerMs());
    if (DoubleTapped("INPUT_CONTEXT_X", HitchTapAt, now)) {
        HitchSaddleHorse(true);
        InputQuietUntil = now + kQuietMs;
    }
    if (DoubleTapped("INPUT_CONTEXT_B", UnhitchTapAt, now)) {
        UnhitchSaddleHorse();
        InputQuietUntil = now + kQuietMs;
    }
}

void UpdateOnFootHitching() {
    if (PlayerInVehicle() || OwnedWagon.owned != 1 || !EntityExists(OwnedWagon.vehicle)) {
        // A hold that began elsewhere does not count once the player is back
        // on foot.
        HitchHold.held = false;
        UnhitchHold.held = false;
        return;
    }
    const bool nearSaddle = PlayerNearWagon(Settings.hitchRadius);
    const bool nearTemp = PlayerNearWagon(Settings.tempHitchRadius);
    const int32_t now = GameTimerMs();

    const int32_t hitchMs = ReleasedAfter(HitchHold, now);
    if (hitchMs >= kTempHoldMs && nearTemp) {
        HitchTempHorse();
    } else if (hitchMs >= kSaddleHoldMs && nearSaddle) {
        HitchSaddleHorse(false);
    }

    const int32_t unhitchMs = ReleasedAfter(UnhitchHold, GameTimerMs());
    if (unhitchMs >= kTempHoldMs && nearTemp) {
        UnhitchTempHorse();
    } else if (unhitchMs >= kSaddleHoldMs && nearSaddle) {
        UnhitchSaddleHorse();
    }
}
