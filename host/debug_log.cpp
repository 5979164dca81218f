/*
 * Keeps one open file and a running byte count, so the size limit is tested without asking the
 * file. A null LogFile means off. StartDebugLog resets this state; DebugLog builds each line on
 * the stack and WriteLine flushes it.
 */
#include "host/debug_log.h"

#include <cstdarg>
#include <cstdio>

#include "host/natives.h"

#ifndef VEK_VERSION
#define VEK_VERSION "unknown"
#endif

namespace {

constexpr const char* kLogFile = "VEK.log";
constexpr const char kFullLine[] = "VEK.log is full: nothing more is logged until the next start\n";

std::FILE* LogFile = nullptr;
long LogSize = 0;  // bytes in the file
bool LogFull = false;

void WriteLine(const char* line, size_t length) {
    if (std::fwrite(line, 1, length, LogFile) == length) LogSize += static_cast<long>(length);
    std::fflush(LogFile);  // a crash keeps every line written before it
}

}  // namespace

void StartDebugLog(bool on) {
    if (LogFile) std::fclose(LogFile);
    LogFile = nullptr;
    LogSize = 0;
    LogFull = false;
    if (!on) return;
    LogFile = std::fopen(kLogFile, "ab");
    if (!LogFile) return;
    // The position right after opening for append need not be the end, so seek there before ftell.
    std::fseek(LogFile, 0, SEEK_END);
    LogSize = std::ftell(LogFile);
    bool fresh = false;
    // The limit is 262144 bytes, so a log above 196608 is emptied and a run starts with at least
    // 65536 free.
    if (LogSize < 0 || LogSize > kDebugLogLimit * 3 / 4) {
        // Room for this run: an old log that has grown large starts again.
        std::fclose(LogFile);
        LogFile = std::fopen(kLogFile, "wb");
        if (!LogFile) return;
        LogSize = 0;
        fresh = true;
    }
    DebugLog("VEK %s started%s", VEK_VERSION, fresh ? " (VEK.log had grown large and was started again)" : "");
}

bool DebugLogOn() { return LogFile != nullptr; }

void DebugLog(const char* format, ...) {
    if (!LogFile || LogFull) return;
    char line[kDebugLogLineMax + 1];
    int used = std::snprintf(line, sizeof line, "[%10d ms] ", static_cast<int>(GameTimerMs()));
    if (used < 0) return;
    std::va_list args;
    va_start(args, format);
    const int more = std::vsnprintf(line + used, sizeof line - static_cast<size_t>(used), format, args);
    va_end(args);
    if (more < 0) return;
    size_t length = static_cast<size_t>(used) + static_cast<size_t>(more);
    // vsnprintf returns the uncut length, so it is clamped: at most 254 bytes of text, the newline
    // at index 254, the terminator at 255.
    if (length > sizeof line - 2) length = sizeof line - 2;
    line[length++] = '\n';
    line[length] = '\0';
    // Room for the closing notice is held back here, so it still fits under the limit.
    if (LogSize + static_cast<long>(length) + static_cast<long>(sizeof kFullLine) > kDebugLogLimit) {
        WriteLine(kFullLine, sizeof kFullLine - 1);
        LogFull = true;
        return;
    }
    WriteLine(line, length);
}
