// Distances and angles in the game's world. Distances are squared, so that a
// comparison with a squared radius needs no root; the two that take the root
// are for the few places that need the length itself. Angles are degrees, as
// the game gives them; kDegToRad and kRadToDeg convert for the maths
// functions.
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

// A heading in degrees brought into [0, 360] (a value just below a whole
// negative turn rounds to 360, a whole negative turn gives -0); one that is
// not finite stays as it is.
inline float Wrap360(float degrees) {
    if (!std::isfinite(degrees)) return degrees;
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// A position that has been given: all three of its coordinates 0 means none.
inline bool IsSet(Vector3 v) { return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f; }

inline float HorizontalDistance(Vector3 a, Vector3 b) { return std::sqrt(Horizontal2(a, b)); }

inline float Distance(Vector3 a, Vector3 b) { return std::sqrt(Distance2(a, b)); }
