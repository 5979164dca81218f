// A save file that may fail to be written (a file held open for a moment by
// another program, a full disk, a folder that may not be written): the
// record stays unsaved and is written again on later passes, at a modest
// interval, until a write succeeds. The first failure of a run of them asks
// for one message; while the saves keep failing nothing more is shown.
#pragma once

#include <cstdint>

#include "host/game_time.h"

inline constexpr int32_t kSaveRetryEveryMs = 5000;

struct SaveRetry {
    bool unsaved = false;     // the record holds what its file lacks
    bool failing = false;     // the last write failed
    bool messageDue = false;  // saving has just started to fail
    GameTime retryAt = 0;     // 0 = not set yet
};

// After each write of the record: a success clears the state; a failure
// keeps the record unsaved.
void NoteSaveResult(SaveRetry& state, bool written);

// The per-pass part: true when the message is to be shown now (once per run
// of failures); *retryNow is true when the record is to be written again now.
bool UpdateSaveRetry(SaveRetry& state, GameTime now, bool* retryNow);
