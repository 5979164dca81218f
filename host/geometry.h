// Distances and angles in the game's world. Distances are squared, so that a
// comparison with a squared radius needs no root.
#pragma once

#include "host/types.h"

inline constexpr float kDegToRad = 0.017453292f;

// On the map: x and y only.
inline float Horizontal2(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

inline float Distance2(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}
