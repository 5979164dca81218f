/*
 * Formats driver levels on the stack and shows them through ShowMessage, whose three calls must
 * keep their order.
 */
#include "host/messages.h"

#include <cstdio>

#include "host/natives.h"

void ShowMessage(const char* text) {
    MessageSetText(text);
    MessageShow();
    MessageClear();
}

void ShowDriverSpeed(int32_t speed) {
    char text[32];
    // Any int32_t fits: 14 + 11 + 3 characters and the terminator take 29 bytes.
    if (std::snprintf(text, sizeof text, "Driver Speed: %d/10", static_cast<int>(speed)) < 0) return;
    ShowMessage(text);
}

void ShowDriverTurbo(int32_t turbo) {
    if (turbo < 1) {
        ShowMessage("Driver Turbo Off");
        return;
    }
    char text[24];
    if (std::snprintf(text, sizeof text, "Driver Turbo %d/3", static_cast<int>(turbo)) < 0) return;
    ShowMessage(text);
}
