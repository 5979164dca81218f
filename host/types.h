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

// A list of handles the game fills in: slot 0 holds the capacity, then one
// handle in each 8-byte slot after it.
struct NativeHandleList {
    static constexpr int32_t kCapacity = 32;
    uint64_t slots[kCapacity + 1] = {kCapacity};
    Entity At(int32_t i) const { return static_cast<Entity>(slots[i + 1]); }
};
static_assert(sizeof(NativeHandleList) == 8 * 33);
