// Text formatting that differs by platform.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes prefix and value as "0x" and eight hex digits into out (as
// "Wagon 0x0000BEEF"), or an empty text when that would not fit. The
// Windows build formats with user32's wsprintfA, elsewhere snprintf does.
void FormatHexValue(char* out, size_t size, const char* prefix, uint32_t value);
