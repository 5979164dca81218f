// The call protocol: every argument is one 64-bit slot, results come back in
// slots. Only host/natives.h uses this; features call the typed wrappers.
#pragma once

#include <bit>
#include <cstdint>

#include "host/hook.h"
#include "host/types.h"

namespace native_detail {

inline void PushArg(uint32_t value) { nativePush64(value); }
inline void PushArg(int32_t value) { nativePush64(static_cast<uint32_t>(value)); }
inline void PushArg(bool value) { nativePush64(value ? 1u : 0u); }
inline void PushArg(float value) { nativePush64(std::bit_cast<uint32_t>(value)); }
inline void PushArg(const void* pointer) { nativePush64(reinterpret_cast<uintptr_t>(pointer)); }
inline void PushArg(Vector3 position) {
    PushArg(position.x);
    PushArg(position.y);
    PushArg(position.z);
}

inline uint32_t Low32(const uint64_t* slots) {
    return slots ? static_cast<uint32_t>(slots[0]) : 0u;
}

template <class R>
R ReadResult(const uint64_t* slots);

template <>
inline void ReadResult<void>(const uint64_t*) {}
template <>
inline bool ReadResult<bool>(const uint64_t* slots) { return Low32(slots) != 0; }
template <>
inline uint32_t ReadResult<uint32_t>(const uint64_t* slots) { return Low32(slots); }
template <>
inline int32_t ReadResult<int32_t>(const uint64_t* slots) { return static_cast<int32_t>(Low32(slots)); }
template <>
inline float ReadResult<float>(const uint64_t* slots) { return std::bit_cast<float>(Low32(slots)); }
template <>
inline GameText ReadResult<GameText>(const uint64_t* slots) {
    return slots ? reinterpret_cast<const char*>(static_cast<uintptr_t>(slots[0])) : nullptr;
}
template <>
inline Vector3 ReadResult<Vector3>(const uint64_t* slots) {
    if (!slots) return {};
    return {std::bit_cast<float>(static_cast<uint32_t>(slots[0])),
            std::bit_cast<float>(static_cast<uint32_t>(slots[1])),
            std::bit_cast<float>(static_cast<uint32_t>(slots[2]))};
}

}  // namespace native_detail

namespace native_detail {

// How often the plug-in may have changed the peds, vehicles and objects of
// the world (made, removed, moved or seated them): every call of a native
// but the queries and those that only set controls or blips or draw on the
// screen (a blip made, styled or removed; a control enabled or disabled for
// the frame; an on-screen message, the menu's text and boxes), and every new
// frame, count once. An answer of the game about them asked at one count
// still holds while the count stays.
inline uint32_t WorldChanges = 0;

template <class R, class... Args>
R Call(uint64_t hash, Args... args) {
    nativeInit(hash);
    (PushArg(args), ...);
    return ReadResult<R>(nativeCall());
}

}  // namespace native_detail

// One native call: begin, push every parameter in order, run, read the result.
template <class R, class... Args>
R CallNative(uint64_t hash, Args... args) {
    ++native_detail::WorldChanges;
    return native_detail::Call<R>(hash, args...);
}

// The same for a query, or a native that only sets a control or a blip or
// draws on the screen (the on-screen message, the menu's drawing): it changes
// no ped, vehicle or object. Every other native goes through CallNative.
template <class R, class... Args>
R CallQuery(uint64_t hash, Args... args) {
    return native_detail::Call<R>(hash, args...);
}

inline void NoteWorldChange() { ++native_detail::WorldChanges; }
