// The six functions of the script hook. The loading process provides them:
// the game's script hook on Windows, any host (such as the simulator) on Linux.
#pragma once

#include <cstdint>

extern "C" {
void scriptRegister(void* module, void (*entry)());
void scriptUnregister(void* module);
void scriptWait(uint32_t ms);
void nativeInit(uint64_t hash);
void nativePush64(uint64_t value);
uint64_t* nativeCall();
}
