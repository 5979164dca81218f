#include "settings/save_retry.h"

void NoteSaveResult(SaveRetry& state, bool written) {
    if (written) {
        state = SaveRetry{};
        return;
    }
    if (!state.failing) state.messageDue = true;
    state.failing = true;
    state.unsaved = true;
}

bool UpdateSaveRetry(SaveRetry& state, GameTime now, bool* retryNow) {
    *retryNow = false;
    if (!state.unsaved) return false;
    const bool showMessage = state.messageDue;
    state.messageDue = false;
    if (state.retryAt == 0) {
        // The time of the failure is the time of this pass.
        state.retryAt = TimeAfter(now, kSaveRetryEveryMs);
        if (state.retryAt == 0) state.retryAt = 1;
    } else if (TimeReached(now, state.retryAt)) {
        state.retryAt = 0;  // set again from the pass after a new failure
        *retryNow = true;
    }
    return showMessage;
}
