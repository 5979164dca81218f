// The schedule of the re-hitch of the saved horses.
#include "hitching/rehitch.h"

#include "hitching/hitching.h"
#include "host/game_time.h"
#include "host/natives.h"

namespace {
GameTime RehitchAt = 0;  // 0 = none; next re-hitch of the saved horses
int32_t RehitchTriesLeft = 0;
}  // namespace

void ScheduleRehitch() {
    RehitchTriesLeft = kRehitchTries;
    RehitchAt = TimeAfter(GameTimerMs(), kRehitchFirstAfterMs);
}

void ScheduleCompanionRehitch() {
    RehitchTriesLeft = kRehitchTries;
    RehitchAt = TimeAfter(GameTimerMs(), kRehitchRetryMs);
}

void UpdateRehitch() {
    if (RehitchAt == 0 || TimeSince(GameTimerMs(), RehitchAt) < 0) return;
    if (!RestoreHitch() && --RehitchTriesLeft > 0) {
        RehitchAt = TimeAfter(GameTimerMs(), kRehitchRetryMs);
    } else {
        RehitchAt = 0;
    }
}
