// Plain value types shared by every feature.
#pragma once

#include <cstdint>

using Entity = uint32_t;  // ped, vehicle, object or blip handle; 0 = none
using Hash = uint32_t;    // model, control, weapon or blip name hash
using Player = uint32_t;  // player index
using GameText = const char*;  // a string the game made (CreateVarString), valid for this frame

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A vector as the game writes it: three floats, each in its own 8-byte slot.
struct NativeVector {
    float x = 0.0f;
    uint32_t padX = 0;
    float y = 0.0f;
    uint32_t padY = 0;
    float z = 0.0f;
    uint32_t padZ = 0;
};
static_assert(sizeof(NativeVector) == 24);

// An out-parameter whose layout is the game's own business.
struct NativeBuffer {
    uint64_t slots[3] = {0, 0, 0};
};
static_assert(sizeof(NativeBuffer) == 24);
