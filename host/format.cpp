/*
 * Builds the text only once it is known to fit, so neither platform's formatter cuts it.
 */
#include "host/format.h"

#include <cstdio>
#include <cstring>

#ifdef _WIN32
extern "C" int __cdecl wsprintfA(char* out, const char* format, ...);
#endif

void FormatHexValue(char* out, size_t size, const char* prefix, uint32_t value) {
    if (size == 0) return;
    // Ten is "0x" plus eight digits; "Wagon " makes 16, so size must be at least 17.
    if (std::strlen(prefix) + 10 >= size) {  // wsprintfA has no bound: check first
        out[0] = '\0';
        return;
    }
#ifdef _WIN32
    wsprintfA(out, "%s0x%08X", prefix, static_cast<unsigned>(value));
#else
    std::snprintf(out, size, "%s0x%08X", prefix, static_cast<unsigned>(value));
#endif
}
