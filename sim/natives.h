// The natives the simulated game answers: one row per native with the
// parameters it takes and a handler over the world.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "sim/world.h"

namespace sim {

// The arguments of one call and its result slots.
struct NativeArgs {
    World& world;
    const std::vector<uint64_t>& slots;
    uint64_t* result;

    uint32_t U32(size_t i) const { return static_cast<uint32_t>(slots.at(i)); }
    int32_t I32(size_t i) const { return static_cast<int32_t>(U32(i)); }
    bool B(size_t i) const { return U32(i) != 0; }
    float F(size_t i) const { return std::bit_cast<float>(U32(i)); }
    Vec3 V(size_t i) const { return {F(i), F(i + 1), F(i + 2)}; }
    const char* Text(size_t i) const { return reinterpret_cast<const char*>(slots.at(i)); }
    template <class T>
    T* Ptr(size_t i) const { return reinterpret_cast<T*>(slots.at(i)); }

    void Return(uint32_t value) const { result[0] = value; }
    void Return(int32_t value) const { result[0] = static_cast<uint32_t>(value); }
    void Return(bool value) const { result[0] = value ? 1u : 0u; }
    void Return(float value) const { result[0] = std::bit_cast<uint32_t>(value); }
    void ReturnPointer(const void* value) const { result[0] = reinterpret_cast<uintptr_t>(value); }
    void Return(Vec3 value) const {
        result[0] = std::bit_cast<uint32_t>(value.x);
        result[1] = std::bit_cast<uint32_t>(value.y);
        result[2] = std::bit_cast<uint32_t>(value.z);
    }
    // out-parameters, written with exactly the size the game writes
    void WriteU32(size_t i, uint32_t value) const { std::memcpy(Ptr<void>(i), &value, 4); }
    void WriteF32(size_t i, float value) const { std::memcpy(Ptr<void>(i), &value, 4); }
    // An out-parameter whose type the game does not name: it may fill all
    // of the 24 bytes the rule gives it.
    void WriteUntyped(size_t i, uint32_t value) const {
        unsigned char out[24] = {};
        std::memcpy(out, &value, 4);
        std::memcpy(Ptr<void>(i), out, sizeof out);
    }
    void WriteVec(size_t i, Vec3 value) const {
        unsigned char* out = Ptr<unsigned char>(i);
        std::memcpy(out, &value.x, 4);
        std::memcpy(out + 8, &value.y, 4);
        std::memcpy(out + 16, &value.z, 4);
    }
};

// The entity a handle argument names, or null.
inline Ent* Get(const NativeArgs& a, size_t i) { return a.world.Find(a.U32(i)); }

// The same, only when it is of the kind given.
inline Ent* GetKind(const NativeArgs& a, size_t i, Kind kind) {
    Ent* e = Get(a, i);
    return e && e->kind == kind ? e : nullptr;
}

// A handle read through an out-parameter pointer: four bytes.
inline Handle HandleAt(const NativeArgs& a, size_t i) {
    Handle h = 0;
    std::memcpy(&h, a.Ptr<void>(i), 4);
    return h;
}

// Whether a harness native may name this slot of this vehicle: one of the
// slots the plug-in reckons for its model (World::SlotsToAsk), and never
// beyond the game's six places for a handle that names no vehicle. Any other
// slot is a protocol fault, as an unknown native is: it is recorded, and the
// call must then do nothing.
bool HarnessSlotAsked(const NativeArgs& a, const char* native, size_t vehicle, size_t slot);

using NativeHandler = void (*)(const NativeArgs&);

struct NativeDef {
    uint64_t hash;
    const char* name;
    // One letter per parameter, in order: e an entity handle, h a name hash,
    // i an integer (a player index too), b a flag, f a float, v a position
    // (three float slots), s a text, o a pointer to memory the native writes.
    const char* params;
    NativeHandler handler;
    // A native of older game builds that the game still answers (doing
    // nothing) and the plug-in no longer calls.
    bool retired = false;
};

// The argument slots a native takes: one per parameter, three for a position.
int ArgumentSlots(const NativeDef& def);

// What is wrong with the argument slots of a call whose count is right, or
// an empty text: a value (below the first 64 KiB, where no memory is ever
// mapped) where the native takes an address, or an address (bits above the
// low 32) where it takes a value. The game would read memory at the value.
std::string ArgumentFault(const NativeDef& def, const std::vector<uint64_t>& slots);

// Each group of natives (one file each, sim/natives_*.cpp) registers its
// rows with a static object of this type.
struct NativeGroup {
    explicit NativeGroup(const std::vector<NativeDef>& rows);
};

// The row of a hash, or null for a native the simulator does not know; the
// length of its name too, when asked.
const NativeDef* FindNative(uint64_t hash, size_t* nameLength = nullptr);

// Every row of every group, in no particular order.
std::vector<const NativeDef*> KnownNatives();

}  // namespace sim
