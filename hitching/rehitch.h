// The re-hitch of the saved horses after a restart: scheduled when the owned
// wagon is re-created at start-up, tried again on later passes.
#pragma once

#include <cstdint>

#include "host/game_time.h"

constexpr int32_t kRehitchFirstAfterMs = 1200;  // after the wagon is re-created
constexpr int32_t kRehitchTries = 10;
constexpr int32_t kRehitchRetryMs = 600;  // between tries, and after the companion claim

// Schedules the first re-hitch for the re-created wagon.
void ScheduleRehitch();
// Schedules it for the companion's wagon just claimed, sooner.
void ScheduleCompanionRehitch();
// Each pass: runs the re-hitch when it falls due; a failed one is tried again
// 600 ms later while tries are left.
void UpdateRehitch();
