#include "settings/save_text.h"

#include <algorithm>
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
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600  // GetFinalPathNameByHandleA
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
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

// The space and the field in one step: they fit together or not at all,
// as the text is then not written anyway.
static void AppendField(SaveText* out, const char* bytes, size_t count) {
    size_t length = out->length;
    const bool space = length > 0 && out->text[length - 1] != '\n';
    if (out->overflow || count + (space ? 1 : 0) >= sizeof(out->text) - length) {
        out->overflow = true;
        return;
    }
    char* at = out->text + length;
    if (space) *at++ = ' ';
    std::memcpy(at, bytes, count);
    at[count] = '\0';
    out->length = static_cast<size_t>(at + count - out->text);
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

// ---- the operating system's files ----------------------------------------

namespace {

constexpr size_t kMaxPath = 1024;
constexpr int kMaxLinkDepth = 40;

bool CopyPath(char* out, size_t size, const char* from) {
    int written = std::snprintf(out, size, "%s", from);
    return written >= 0 && static_cast<size_t>(written) < size;
}

#ifdef _WIN32

bool IsMissingError(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// A file that exists but may not be written keeps its content: the rename
// would otherwise replace it regardless of its own attributes.
bool TargetMayBeReplaced(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_FILE_NOT_FOUND;
    return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// The file a link (a reparse point) leads to; the path itself when it is no
// link. A link whose target cannot be opened gives no path: replacing the
// link itself would cut the player's file off.
bool ResolveLinks(const char* path, char* out, size_t size) {
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return CopyPath(out, size, path);
    }
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD length = GetFinalPathNameByHandleA(file, out, static_cast<DWORD>(size), FILE_NAME_NORMALIZED);
    CloseHandle(file);
    return length > 0 && length < size;
}

// Clears whatever an earlier run left at the temporary's name: a file (made
// writable first), a link (removed itself, never its target) or an empty
// directory.
void RemoveStaleTemporary(const char* temp) {
    DWORD attributes = GetFileAttributesA(temp);
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryA(temp);
        return;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(temp, attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    DeleteFileA(temp);
}

// Null on success, else what went wrong.
const char* WriteNewFile(const char* temp, const char* data, size_t length) {
    // CREATE_NEW fails on any existing name, a link included: nothing is
    // ever written through one.
    HANDLE file = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "its temporary file cannot be created";
    bool ok = true;
    while (ok && length > 0) {
        DWORD chunk = length > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(length);
        DWORD written = 0;
        ok = WriteFile(file, data, chunk, &written, nullptr) != 0 && written > 0;
        data += written;
        length -= written;
    }
    ok = ok && FlushFileBuffers(file) != 0;
    ok = CloseHandle(file) != 0 && ok;
    return ok ? nullptr : "its temporary file cannot be written";
}

bool RenameOver(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveFile(const char* path) { DeleteFileA(path); }

void SyncFolderOf(const char*) {}  // MOVEFILE_WRITE_THROUGH has done it

using FileHandle = HANDLE;

void CloseReading(FileHandle file) { CloseHandle(file); }

// Keeps only a file on a disk: no directory, device or pipe.
bool OpenRegularForReading(const char* path, FileHandle* out, bool* missing) {
    *missing = false;
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        *missing = IsMissingError(GetLastError());
        return false;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return false;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *missing = IsMissingError(GetLastError());
        return false;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return false;
    }
    *out = file;
    return true;
}

// Appends up to limit bytes; stops at the end or at a read error.
void ReadAll(FileHandle file, std::string* text, size_t limit) {
    char chunk[16384];
    while (text->size() < limit) {
        DWORD want = static_cast<DWORD>(std::min(sizeof(chunk), limit - text->size()));
        DWORD got = 0;
        if (ReadFile(file, chunk, want, &got, nullptr) == 0 || got == 0) return;
        text->append(chunk, got);
    }
}

#else

// A file that exists but may not be written keeps its content: the rename
// would otherwise replace it regardless of its own permissions.
bool TargetMayBeReplaced(const char* path) {
    struct stat info;
    if (stat(path, &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode) && access(path, W_OK) == 0;
}

// The file a chain of symbolic links leads to; the path itself when it is no
// link. A relative link is taken from the folder that holds it.
bool ResolveLinks(const char* path, char* out, size_t size) {
    if (!CopyPath(out, size, path)) return false;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat info;
        if (lstat(out, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char target[kMaxPath];
        ssize_t length = readlink(out, target, sizeof(target) - 1);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof(target) - 1) return false;
        target[length] = '\0';
        if (target[0] == '/') {
            if (!CopyPath(out, size, target)) return false;
            continue;
        }
        const char* slash = std::strrchr(out, '/');
        size_t folder = slash == nullptr ? 0 : static_cast<size_t>(slash - out) + 1;
        if (folder + static_cast<size_t>(length) >= size) return false;
        std::memcpy(out + folder, target, static_cast<size_t>(length) + 1);
    }
    return false;  // a loop of links
}

// Clears whatever an earlier run left at the temporary's name: a file, a
// link (removed itself, never its target) or an empty directory.
void RemoveStaleTemporary(const char* temp) {
    struct stat info;
    if (lstat(temp, &info) != 0) return;
    if (S_ISDIR(info.st_mode)) {
        rmdir(temp);
    } else {
        unlink(temp);
    }
}

// Null on success, else what went wrong.
const char* WriteNewFile(const char* temp, const char* data, size_t length) {
    int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return "its temporary file cannot be created";
    bool ok = true;
    while (ok && length > 0) {
        ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        ok = written > 0;
        if (!ok) break;
        data += written;
        length -= static_cast<size_t>(written);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    return ok ? nullptr : "its temporary file cannot be written";
}

bool RenameOver(const char* from, const char* to) { return std::rename(from, to) == 0; }

void RemoveFile(const char* path) { unlink(path); }

// Makes the rename itself last through a power cut.
void SyncFolderOf(const char* path) {
    char folder[kMaxPath];
    if (!CopyPath(folder, sizeof(folder), path)) return;
    char* slash = std::strrchr(folder, '/');
    if (slash == nullptr) {
        CopyPath(folder, sizeof(folder), ".");
    } else if (slash == folder) {
        folder[1] = '\0';
    } else {
        *slash = '\0';
    }
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)fsync(fd);
    close(fd);
}

using FileHandle = int;

void CloseReading(FileHandle file) { close(file); }

// Opens without waiting (a pipe would block the open) and keeps only a
// regular file.
bool OpenRegularForReading(const char* path, FileHandle* out, bool* missing) {
    *missing = false;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *missing = errno == ENOENT;
        return false;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    *out = fd;
    return true;
}

// Appends up to limit bytes; stops at the end or at a read error.
void ReadAll(FileHandle fd, std::string* text, size_t limit) {
    char chunk[16384];
    while (text->size() < limit) {
        size_t want = std::min(sizeof(chunk), limit - text->size());
        ssize_t got = read(fd, chunk, want);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        text->append(chunk, static_cast<size_t>(got));
    }
}

#endif

}  // namespace

// The replacement itself: null on success, else what went wrong.
static const char* ReplaceFile(const char* path, const char* data, size_t length) {
    char target[kMaxPath];
    if (!ResolveLinks(path, target, sizeof(target))) return "the link it is cannot be followed";
    char temp[kMaxPath + 8];
    int written = std::snprintf(temp, sizeof(temp), "%s.tmp", target);
    if (written < 0 || static_cast<size_t>(written) >= sizeof(temp)) return "its name is too long";
    if (!TargetMayBeReplaced(target)) return "it may not be written";

    RemoveStaleTemporary(temp);
    if (const char* problem = WriteNewFile(temp, data, length)) {
        RemoveFile(temp);
        return problem;
    }
    if (!RenameOver(temp, target)) {
        RemoveFile(temp);
        return "the temporary file cannot take its place";
    }
    SyncFolderOf(target);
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

bool ReadWholeFile(const char* path, const char* breakSet, std::string* text, bool* missing) {
    text->clear();
    FileHandle file{};
    if (!OpenRegularForReading(path, &file, missing)) return false;
    // One byte beyond the limit tells whether the file goes on. A read error
    // ends the text where it happened, as the end of the file would.
    ReadAll(file, text, kMaxReadBytes + 1);
    CloseReading(file);
    if (text->size() > kMaxReadBytes) {
        size_t keep = kMaxReadBytes;
        while (keep > 0 && std::strchr(breakSet, (*text)[keep - 1]) == nullptr) --keep;
        text->resize(keep);
    }
    return true;
}

// ---- reading --------------------------------------------------------------

// The scans run for every byte of a file: the place in the text is a pointer,
// compared with the end of the text.

// The next byte, or -1 at the end of the text.
static int Peek(const SaveReader* reader) {
    if (reader->at == reader->end) return -1;
    return static_cast<unsigned char>(*reader->at);
}

static void Advance(SaveReader* reader) { ++reader->at; }

// White space of the C locale: the space, and tab to carriage return
// ('\t' '\n' '\v' '\f' '\r' are 9 to 13). Each test is a single range check,
// as it runs for every byte of a file.
static bool IsSpace(int c) { return c == ' ' || static_cast<unsigned>(c - '\t') <= 4u; }

static bool IsDigit(int c) { return static_cast<unsigned>(c - '0') <= 9u; }

static void SkipSpace(SaveReader* reader) {
    while (reader->at != reader->end && IsSpace(static_cast<unsigned char>(*reader->at))) Advance(reader);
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
    const char* at = reader->at;
    const char* const end = reader->end;
    for (; at != end && IsDigit(static_cast<unsigned char>(*at)); ++at) {
        if (magnitude <= kBeyondRange) magnitude = magnitude * 10 + static_cast<uint64_t>(*at - '0');
    }
    reader->at = at;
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
    char digits[kMaxDigits];  // the first count of them
    int count = 0;
    bool sticky = false;
    int64_t exponent = 0;
};
}  // namespace

static void AddDigit(DecimalNumber* number, char c) {
    if (number->count < kMaxDigits) {
        number->digits[number->count++] = c;
    } else if (c != '0') {
        number->sticky = true;
    }
}

// Sign, digits, optional point and fraction, optional exponent. With stream
// rules an exponent mark without digits fails the number, as stream
// extraction does; otherwise the number simply ends before the mark. The
// reader stops where the scan stopped, also when it fails.
static bool ScanDecimal(SaveReader* reader, bool streamRules, DecimalNumber* number) {
    const char* at = reader->at;
    const char* const end = reader->end;
    if (at != end && (*at == '+' || *at == '-')) {
        number->negative = *at == '-';
        ++at;
    }
    bool anyDigit = false;
    int64_t pointExponent = 0;
    // The point's exponent only grows over the whole part and only falls
    // over the leading zeros of the fraction, each within the cap.
    for (; at != end && IsDigit(static_cast<unsigned char>(*at)); ++at) {
        anyDigit = true;
        if (number->count == 0 && *at == '0') continue;
        AddDigit(number, *at);
        if (pointExponent < kExponentCap) ++pointExponent;
    }
    if (at != end && *at == '.') {
        ++at;
        for (; at != end && IsDigit(static_cast<unsigned char>(*at)); ++at) {
            anyDigit = true;
            if (number->count == 0 && *at == '0') {
                if (pointExponent > -kExponentCap) --pointExponent;
                continue;
            }
            AddDigit(number, *at);
        }
    }
    if (!anyDigit) {
        reader->at = at;
        return false;
    }
    int64_t exponent = 0;
    if (at != end && (*at == 'e' || *at == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at != end && (*at == '+' || *at == '-')) {
            negativeExponent = *at == '-';
            ++at;
        }
        if (streamRules && (at == end || !IsDigit(static_cast<unsigned char>(*at)))) {
            reader->at = at;
            return false;
        }
        for (; at != end && IsDigit(static_cast<unsigned char>(*at)); ++at) {
            exponent = exponent * 10 + (*at - '0');
            if (exponent > kExponentCap) exponent = kExponentCap;
        }
        if (negativeExponent) exponent = -exponent;
    }
    reader->at = at;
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
    text[length++] = 'e';
    const std::to_chars_result tail = std::to_chars(text + length, text + sizeof(text), number.exponent);
    if (tail.ec != std::errc{}) return false;
    length = static_cast<size_t>(tail.ptr - text);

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
    while (reader->at != reader->end && !IsSpace(static_cast<unsigned char>(*reader->at))) Advance(reader);
    return true;
}
