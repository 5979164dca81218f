// The re-hitch of the saved horses after a restart: scheduled when the owned
// wagon is re-created at start-up, tried again on later passes.
#pragma once

#include <cstdint>

#include "host/game_time.h"

constexpr int32_t kRehitchFirstAfterMs = 1200;  // after the wagon is re-created
constexpr int32_t kRehitchTries = 10;

extern GameTime RehitchAt;  // 0 = none; next re-hitch of the saved horses
extern int32_t RehitchTriesLeft;

// Schedules the first re-hitch for the re-created wagon.
void ScheduleRehitch();
