// Distances and angles in the game's world. Distances are squared, so that a
// comparison with a squared radius needs no root; the two that take the root
// are for the few places that need the length itself.
#pragma once

#include <cmath>

#include "host/types.h"

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

// On the map: x and y only.
inline float Horizontal2(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

inline float Distance2(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

inline float HorizontalDistance(Vector3 a, Vector3 b) { return std::sqrt(Horizontal2(a, b)); }

inline float Distance(Vector3 a, Vector3 b) { return std::sqrt(Distance2(a, b)); }
