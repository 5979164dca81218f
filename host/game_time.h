// Game time arithmetic: the timer is a 32-bit millisecond count, so sums and
// differences wrap instead of overflowing.
#pragma once

#include <cstdint>

inline int32_t TimeAfter(int32_t now, int32_t ms) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) + static_cast<uint32_t>(ms));
}

inline int32_t TimeSince(int32_t now, int32_t then) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then));
}
