// What every file-reader fuzz target needs: a private working directory and
// the input written as the file under test.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// Enters a directory of this process's own, made once; corpus paths given to
// the target must therefore be absolute.
inline void EnterPrivateDirectory() {
    static bool entered = false;
    if (entered) return;
    char pattern[] = "/tmp/vek-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) abort();
    entered = true;
}

inline void WriteBytes(const char* name, const uint8_t* data, size_t size) {
    // A new file each time: rewriting one in place makes some file systems
    // flush it on every run.
    std::remove(name);
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) abort();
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
