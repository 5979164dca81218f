// The hitch controls: a double tap of INPUT_CONTEXT_X or INPUT_CONTEXT_B in
// the owned wagon's seat, and timed holds of them on foot beside the wagon.
#include "hitching/hitching.h"
#include "host/controls.h"
#include "host/game_time.h"
#include "host/natives.h"
#include "settings/settings.h"
#include "wagon/owned_wagon.h"

namespace {

constexpr int32_t kDoubleTapMs = 250;
constexpr int32_t kSaddleHoldMs = 1200;
constexpr int32_t kTempHoldMs = 2500;
constexpr int32_t kQuietMs = 300;

// The in-seat taps; a completed double tap does not clear them.
TapTimer HitchTap;
TapTimer UnhitchTap;
// The on-foot holds, timed from their first held frame.
PressTimer HitchPress;
PressTimer UnhitchPress;

// The length of a hold on the pass that sees it released, else -1.
int32_t ReleasedAfter(PressTimer& press, const char* control) {
    const bool held = ControlHeld(control);
    const int32_t now = GameTimerMs();
    const PressPoll poll = PollPress(press, held, now);
    return poll.released ? poll.heldMs : -1;
}

}  // namespace

void UpdateSeatHitchTaps(const PassFacts& facts) {
    if (facts.menuOpen || !facts.seat.inVehicle) return;
    const Entity wagon = OwnedWagon.vehicle;
    if (facts.wagon == 0 || facts.seat.vehicle != wagon) return;
    const GameTime now = GameTimerMs();
    if (ControlJustPressed("INPUT_CONTEXT_X") && DoubleTapped(HitchTap, now, kDoubleTapMs, true)) {
        HitchSaddleHorse(facts, true);
        QuietInputFor(now, kQuietMs);
    }
    if (ControlJustPressed("INPUT_CONTEXT_B") && DoubleTapped(UnhitchTap, now, kDoubleTapMs, true)) {
        UnhitchSaddleHorse();
        QuietInputFor(now, kQuietMs);
    }
}

void UpdateOnFootHitching(const PassFacts& facts) {
    if (facts.seat.inVehicle || OwnedWagon.owned != 1 || facts.wagon == 0) {
        // A hold that began elsewhere does not count once the player is back
        // on foot.
        ResetPress(HitchPress);
        ResetPress(UnhitchPress);
        return;
    }
    const bool nearSaddle = PlayerNearWagon(facts, Settings.hitchRadius);
    const bool nearTemp = PlayerNearWagon(facts, Settings.tempHitchRadius);

    const int32_t hitchMs = ReleasedAfter(HitchPress, "INPUT_CONTEXT_X");
    if (hitchMs >= kTempHoldMs && nearTemp) {
        HitchTempHorse(facts);
    } else if (hitchMs >= kSaddleHoldMs && nearSaddle) {
        HitchSaddleHorse(facts, false);
    }

    const int32_t unhitchMs = ReleasedAfter(UnhitchPress, "INPUT_CONTEXT_B");
    if (unhitchMs >= kTempHoldMs && nearTemp) {
        UnhitchTempHorse();
    } else if (unhitchMs >= kSaddleHoldMs && nearSaddle) {
        UnhitchSaddleHorse();
    }
}
