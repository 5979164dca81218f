// What every file-reader fuzz target needs: the input cut into the values of
// a record and a text, the expected six-digit form of a float, and for the
// inputs that also go through the file itself, a private working directory
// that is removed when the target ends.
#pragma once

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

// Stops the run with a finding.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) {   \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            abort();          \
        }                     \
    } while (0)

// The input taken from the front, piece by piece; what runs short reads as
// zero bytes.
struct FuzzInput {
    const uint8_t* data;
    size_t size;

    template <typename T>
    T Take() {
        T value{};
        unsigned char bytes[sizeof(T)] = {};
        const size_t n = size < sizeof(T) ? size : sizeof(T);
        if (n > 0) std::memcpy(bytes, data, n);
        data += n;
        size -= n;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    std::string_view Rest() const { return {reinterpret_cast<const char*>(data), size}; }
};

// A float as the save files give it back: six significant digits, and 0 for
// what is not finite.
inline float SixDigits(float value) {
    if (!std::isfinite(value)) return 0.0f;
    char text[32];
    std::snprintf(text, sizeof(text), "%.6g", static_cast<double>(value));
    return std::strtof(text, nullptr);
}

// The same bits, so that NaN equals NaN and -0 differs from 0.
inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

// Some inputs, chosen by their bytes so that a finding reproduces, also go
// through the file: one in 256 is read from a file, one in 32768 is also
// saved to one (a save waits for the disk). The memory form is the fast path.
inline uint32_t InputHash(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}
inline bool ThroughTheFile(const uint8_t* data, size_t size) { return (InputHash(data, size) & 255u) == 0; }
inline bool SavedToAFile(const uint8_t* data, size_t size) { return (InputHash(data, size) & 32767u) == 0; }

namespace fuzz_detail {
// As long as TMPDIR makes it: CI puts TMPDIR inside the checkout, whose path
// may be of any length.
inline std::string privateDirectory;

inline void RemovePrivateDirectory() {
    if (privateDirectory.empty()) return;
    if (DIR* dir = opendir(privateDirectory.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
            std::string path = privateDirectory + "/" + entry->d_name;
            if (unlink(path.c_str()) != 0) rmdir(path.c_str());
        }
        closedir(dir);
    }
    rmdir(privateDirectory.c_str());
}
}  // namespace fuzz_detail

// Enters a directory of this process's own under TMPDIR, made once and
// removed at exit; corpus paths given to the target must therefore be
// absolute.
inline void EnterPrivateDirectory() {
    if (!fuzz_detail::privateDirectory.empty()) return;
    const char* base = std::getenv("TMPDIR");
    if (base == nullptr || base[0] == '\0') base = "/tmp";
    std::string path = std::string(base) + "/vek-fuzz-XXXXXX";
    if (mkdtemp(path.data()) == nullptr) {
        std::fprintf(stderr, "cannot make a working directory under %s\n", base);
        abort();
    }
    fuzz_detail::privateDirectory = path;
    std::atexit(fuzz_detail::RemovePrivateDirectory);
    if (chdir(path.c_str()) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", path.c_str());
        abort();
    }
}

inline void WriteBytes(const char* name, std::string_view bytes) {
    // A new file each time: rewriting one in place makes some file systems
    // flush it on every run.
    std::remove(name);
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) abort();
    std::fclose(file);
}

inline std::string ReadBytes(const char* name) {
    std::string text;
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return text;
    char chunk[512];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0) text.append(chunk, count);
    std::fclose(file);
    return text;
}

// The names in the working directory, for checks that nothing else appeared.
inline std::string DirectoryNames() {
    std::string names;
    if (DIR* dir = opendir(".")) {
        while (dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
            names += std::string(entry->d_name) + ";";
        }
        closedir(dir);
    }
    return names;
}
