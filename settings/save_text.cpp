#include "settings/save_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "host/debug_log.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

// ---- writing --------------------------------------------------------------

static void AppendBytes(SaveText* out, const char* bytes, size_t count) {
    if (out->overflow || count >= sizeof(out->text) - out->length) {
        out->overflow = true;
        return;
    }
    std::memcpy(out->text + out->length, bytes, count);
    out->length += count;
    out->text[out->length] = '\0';
}

void AppendText(SaveText* out, const char* literal) {
    AppendBytes(out, literal, std::strlen(literal));
}

static void AppendField(SaveText* out, const char* bytes, size_t count) {
    if (out->length > 0 && out->text[out->length - 1] != '\n') AppendBytes(out, " ", 1);
    AppendBytes(out, bytes, count);
}

void AppendI32(SaveText* out, int32_t value) {
    char digits[16];
    std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
    AppendField(out, digits, static_cast<size_t>(result.ptr - digits));
}

void AppendU32(SaveText* out, uint32_t value) {
    char digits[16];
    std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
    AppendField(out, digits, static_cast<size_t>(result.ptr - digits));
}

void AppendF32(SaveText* out, float value) {
    if (!std::isfinite(value)) {
        AppendField(out, "0", 1);
        return;
    }
    char digits[32];
    std::to_chars_result result =
        std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::general, 6);
    if (result.ec != std::errc{}) {
        out->overflow = true;
        return;
    }
    AppendField(out, digits, static_cast<size_t>(result.ptr - digits));
}

// A file that exists but may not be written keeps its content: the rename
// would otherwise replace it regardless of its own permissions.
static bool TargetMayBeReplaced(const char* path) {
#ifdef _WIN32
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
#else
    if (access(path, W_OK) == 0) return true;
    return errno == ENOENT;
#endif
}

static bool RenameOver(const char* from, const char* to) {
#ifdef _WIN32
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(from, to) == 0;
#endif
}

// The replacement itself: null on success, else what went wrong.
static const char* ReplaceFile(const char* path, const char* data, size_t length) {
    char temp[260];
    int written = std::snprintf(temp, sizeof(temp), "%s.tmp", path);
    if (written < 0 || static_cast<size_t>(written) >= sizeof(temp)) return "its name is too long";
    if (!TargetMayBeReplaced(path)) return "it may not be written";

    std::FILE* file = std::fopen(temp, "wb");
    if (file == nullptr) return "its temporary file cannot be created";
    bool ok = std::fwrite(data, 1, length, file) == length;
    ok = std::fflush(file) == 0 && ok;
    ok = std::ferror(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        std::remove(temp);
        return "its temporary file cannot be written";
    }
    if (!RenameOver(temp, path)) {
        std::remove(temp);
        return "the temporary file cannot take its place";
    }
    return nullptr;
}

bool ReplaceFileAtomically(const char* path, const char* data, size_t length) {
    const char* problem = ReplaceFile(path, data, length);
    if (problem) {
        DebugLog("%s not saved: %s; the file is left as it was", path, problem);
    } else if (DebugLogOn()) {
        char shown[160];  // the text on one line: line ends as '|'
        size_t n = 0;
        for (; n < length && n + 1 < sizeof shown; ++n) shown[n] = data[n] == '\n' ? '|' : data[n];
        shown[n] = '\0';
        DebugLog("%s saved (%d bytes): %s", path, static_cast<int>(length), shown);
    }
    return problem == nullptr;
}

// ---- reading --------------------------------------------------------------

bool OpenSaveReader(SaveReader* reader, const char* path, bool* missing) {
    *reader = SaveReader{};
    errno = 0;
    reader->file = std::fopen(path, "rb");
    *missing = reader->file == nullptr && errno == ENOENT;
    return reader->file != nullptr;
}

void CloseSaveReader(SaveReader* reader) {
    if (reader->file != nullptr) std::fclose(reader->file);
    reader->file = nullptr;
}

// The next byte, or -1 at the end of the file or after a read error (a
// directory opened as a file ends here at once).
static int Peek(SaveReader* reader) {
    if (reader->position < reader->length) return reader->buffer[reader->position];
    if (reader->atEnd || reader->file == nullptr) return -1;
    reader->position = 0;
    reader->length = std::fread(reader->buffer, 1, sizeof(reader->buffer), reader->file);
    if (reader->length == 0) {
        reader->atEnd = true;
        return -1;
    }
    return reader->buffer[0];
}

static void Advance(SaveReader* reader) { ++reader->position; }

// White space of the C locale.
static bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

static void SkipSpace(SaveReader* reader) {
    while (IsSpace(Peek(reader))) Advance(reader);
}

static bool Fail(SaveReader* reader) {
    reader->failed = true;
    return false;
}

// Optional sign and decimal digits; the magnitude stops growing once it is
// beyond every 32-bit range, so that any length of digits is safe.
static bool ReadInteger(SaveReader* reader, bool allowMinus, int64_t low, int64_t high,
                        int64_t* value) {
    if (reader->failed) return false;
    SkipSpace(reader);
    int c = Peek(reader);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        Advance(reader);
        c = Peek(reader);
    }
    if (!IsDigit(c)) return Fail(reader);
    constexpr uint64_t kBeyondRange = 10000000000ull;
    uint64_t magnitude = 0;
    while (IsDigit(c)) {
        if (magnitude <= kBeyondRange) magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
        Advance(reader);
        c = Peek(reader);
    }
    if (negative && !allowMinus) return Fail(reader);
    if (magnitude > kBeyondRange) return Fail(reader);
    int64_t number = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    if (number < low || number > high) return Fail(reader);
    *value = number;
    return true;
}

bool ReadI32(SaveReader* reader, int32_t* value) {
    int64_t number = 0;
    if (!ReadInteger(reader, true, INT32_MIN, INT32_MAX, &number)) return false;
    *value = static_cast<int32_t>(number);
    return true;
}

bool ReadU32(SaveReader* reader, uint32_t* value) {
    int64_t number = 0;
    if (!ReadInteger(reader, false, 0, UINT32_MAX, &number)) return false;
    *value = static_cast<uint32_t>(number);
    return true;
}

bool ReadFlag(SaveReader* reader, bool* value) {
    int64_t number = 0;
    if (!ReadInteger(reader, true, INT32_MIN, INT32_MAX, &number)) return false;
    if (number != 0 && number != 1) return Fail(reader);
    *value = number == 1;
    return true;
}

// A decimal floating-point number as scanned: its significant digits (enough
// of them to round correctly, the rest folded into one sticky digit) and the
// decimal exponent of the value 0.DIGITS x 10^exponent.
namespace {
constexpr int kMaxDigits = 200;
constexpr int64_t kExponentCap = 100000;

struct DecimalNumber {
    bool negative = false;
    char digits[kMaxDigits] = {};
    int count = 0;
    bool sticky = false;
    int64_t exponent = 0;
};
}  // namespace

static void AddDigit(DecimalNumber* number, int c) {
    if (number->count < kMaxDigits) {
        number->digits[number->count++] = static_cast<char>(c);
    } else if (c != '0') {
        number->sticky = true;
    }
}

static int64_t CapExponent(int64_t value) {
    if (value > kExponentCap) return kExponentCap;
    if (value < -kExponentCap) return -kExponentCap;
    return value;
}

// Sign, digits, optional point and fraction, optional exponent. With stream
// rules an exponent mark without digits fails the number, as stream
// extraction does; otherwise the number simply ends before the mark.
static bool ScanDecimal(SaveReader* reader, bool streamRules, DecimalNumber* number) {
    int c = Peek(reader);
    if (c == '+' || c == '-') {
        number->negative = c == '-';
        Advance(reader);
        c = Peek(reader);
    }
    bool anyDigit = false;
    int64_t pointExponent = 0;
    for (; IsDigit(c); Advance(reader), c = Peek(reader)) {
        anyDigit = true;
        if (number->count == 0 && c == '0') continue;
        AddDigit(number, c);
        pointExponent = CapExponent(pointExponent + 1);
    }
    if (c == '.') {
        Advance(reader);
        c = Peek(reader);
        for (; IsDigit(c); Advance(reader), c = Peek(reader)) {
            anyDigit = true;
            if (number->count == 0 && c == '0') {
                pointExponent = CapExponent(pointExponent - 1);
                continue;
            }
            AddDigit(number, c);
        }
    }
    if (!anyDigit) return false;
    int64_t exponent = 0;
    if (c == 'e' || c == 'E') {
        Advance(reader);
        c = Peek(reader);
        bool negativeExponent = false;
        if (c == '+' || c == '-') {
            negativeExponent = c == '-';
            Advance(reader);
            c = Peek(reader);
        }
        if (!IsDigit(c) && streamRules) return false;
        for (; IsDigit(c); Advance(reader), c = Peek(reader)) {
            exponent = CapExponent(exponent * 10 + (c - '0'));
        }
        if (negativeExponent) exponent = -exponent;
    }
    number->exponent = pointExponent + exponent;
    return true;
}

// The nearest float; false when the number is beyond the float range. A
// number too small for a float gives zero of its sign.
static bool ConvertDecimal(const DecimalNumber& number, float* value) {
    const float zero = number.negative ? -0.0f : 0.0f;
    if (number.count == 0) {
        *value = zero;
        return true;
    }
    if (number.exponent > 40) return false;
    if (number.exponent < -50) {
        *value = zero;
        return true;
    }
    char text[kMaxDigits + 32];
    size_t length = 0;
    if (number.negative) text[length++] = '-';
    text[length++] = '0';
    text[length++] = '.';
    std::memcpy(text + length, number.digits, static_cast<size_t>(number.count));
    length += static_cast<size_t>(number.count);
    if (number.sticky) text[length++] = '1';
    int tail = std::snprintf(text + length, sizeof(text) - length, "e%d",
                             static_cast<int>(number.exponent));
    if (tail < 0 || static_cast<size_t>(tail) >= sizeof(text) - length) return false;
    length += static_cast<size_t>(tail);

    float result = 0.0f;
    std::from_chars_result parsed =
        std::from_chars(text, text + length, result, std::chars_format::general);
    if (parsed.ec == std::errc::result_out_of_range) {
        if (number.exponent > 0) return false;
        *value = zero;
        return true;
    }
    if (parsed.ec != std::errc{}) return false;
    *value = result;
    return true;
}

bool ReadF32(SaveReader* reader, float* value) {
    if (reader->failed) return false;
    SkipSpace(reader);
    DecimalNumber number;
    float result = 0.0f;
    if (!ScanDecimal(reader, true, &number) || !ConvertDecimal(number, &result)) {
        return Fail(reader);
    }
    *value = result;
    return true;
}

bool ReadTokenLeadingFloat(SaveReader* reader, bool* isNumber, float* value) {
    SkipSpace(reader);
    if (Peek(reader) < 0) return false;
    DecimalNumber number;
    float result = 0.0f;
    *isNumber = ScanDecimal(reader, false, &number) && ConvertDecimal(number, &result);
    if (*isNumber) *value = result;
    for (int c = Peek(reader); c >= 0 && !IsSpace(c); c = Peek(reader)) Advance(reader);
    return true;
}
