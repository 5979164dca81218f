// The world's in-game clock and its random numbers, for the wagon thieves.
#include "sim/world.h"

namespace sim {

int32_t World::ClockHour() const {
    int64_t hour = clockHour;
    if (clockMsPerHour > 0) {
        const int32_t since = static_cast<int32_t>(static_cast<uint32_t>(timeMs) - static_cast<uint32_t>(clockSetAt));
        if (since > 0) hour += since / clockMsPerHour;
    }
    return static_cast<int32_t>(((hour % 24) + 24) % 24);
}

void World::SetClock(int32_t hour) {
    clockHour = ((hour % 24) + 24) % 24;
    clockSetAt = timeMs;
}

void World::SeedRandom(uint64_t seed) {
    randomState = seed * 0x9E3779B97F4A7C15ull + 1;
    nextRandomInts.clear();
}

// splitmix64: the same sequence on every platform for the same seed.
uint32_t World::NextRandom() {
    uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace sim
