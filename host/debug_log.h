// VEK.log, the opt-in log for bug reports. With [Debug] Log on in VEK.ini,
// VEK appends to VEK.log beside the game its version, the settings it read
// (with their lines), the fallbacks it took, each save and whether it
// worked, and the failures it otherwise passes over in silence. Off by
// default: then nothing is written and every call returns at once. Only the
// start-up, the saves and rare failures log; no per-frame step does.
#pragma once

#include <cstddef>

// The log holds at most this much: a longer one is started afresh at the
// next start, and within a run the lines stop once it is full.
inline constexpr long kDebugLogLimit = 256 * 1024;

// A line of the log holds at most this many bytes, its '\n' included; the
// text of a line, after the game time in front of it ("[%10d ms] ", at most
// 16 bytes), at most kDebugLogTextMax. A longer text is cut.
inline constexpr size_t kDebugLogLineMax = 255;
inline constexpr size_t kDebugLogTextMax = kDebugLogLineMax - 1 - 16;

// Turns the log on (opening VEK.log and writing the version line) or off.
void StartDebugLog(bool on);
bool DebugLogOn();

// Appends one line, with the game time.
void DebugLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
