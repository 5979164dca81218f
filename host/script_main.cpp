#include "host/script_main.h"

#include "host/hook.h"
#include "host/natives.h"

void ScriptMain() {
    for (int i = 0; i < 240; ++i) scriptWait(0);
    for (;;) {
        scriptWait(0);
    }
}
