// Short on-screen messages.
#pragma once

#include <cstdint>

// Shows one message: set the text, show it, clear it, in one frame.
void ShowMessage(const char* text);

// "Driver Speed: %d/10" for the hired driver's speed level.
void ShowDriverSpeed(int32_t speed);
// "Driver Turbo Off" below 1, else "Driver Turbo %d/3".
void ShowDriverTurbo(int32_t turbo);
