// The library entry point: register the script on attach, unregister on
// detach, nothing else.
#include <cstdint>

#include "host/hook.h"
#include "script/script_main.h"

#ifdef _WIN32
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) scriptRegister(module, ScriptMain);
    if (reason == DLL_PROCESS_DETACH) scriptUnregister(module);
    return TRUE;
}

#else

extern "C" __attribute__((visibility("default"))) int DllMain(void* module, uint32_t reason, void* /*reserved*/) {
    if (reason == 1) scriptRegister(module, ScriptMain);
    if (reason == 0) scriptUnregister(module);
    return 1;
}

#endif
