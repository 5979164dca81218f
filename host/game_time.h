// Game time: the 32-bit millisecond count of GameTimerMs. Every stored time
// is a GameTime and is compared only through these helpers, which take the
// difference first, so sums and comparisons stay right when the timer wraps.
#pragma once

#include <cstdint>

using GameTime = int32_t;

// now + ms, wrapping.
inline GameTime TimeAfter(GameTime now, int32_t ms) {
    return static_cast<GameTime>(static_cast<uint32_t>(now) + static_cast<uint32_t>(ms));
}

// Milliseconds from then to now; negative while then is still ahead.
inline int32_t TimeSince(GameTime now, GameTime then) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then));
}

// True once now is at or past at.
inline bool TimeReached(GameTime now, GameTime at) { return TimeSince(now, at) >= 0; }

// For a "not before" time, 0 = none: true while now is still before until.
// Once it has passed, until becomes 0, so an old time never comes back to
// life when the timer wraps.
inline bool StillBefore(GameTime& until, GameTime now) {
    if (until != 0 && !TimeReached(now, until)) return true;
    until = 0;
    return false;
}
