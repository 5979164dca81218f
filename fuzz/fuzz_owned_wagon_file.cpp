// VEK.dat: any bytes as the file. Loading must not crash, and what a load
// gives must survive a save and a second load unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "settings/owned_wagon_file.h"
#include "wagon/owned_wagon.h"

static void EnterPrivateDirectory() {
    static bool entered = false;
    if (entered) return;
    char pattern[] = "/tmp/vek_fuzz_owned_XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) abort();
    entered = true;
}

static void WriteBytes(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) abort();
    std::fclose(file);
}

static std::string ReadBytes(const char* name) {
    std::string text;
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return text;
    char chunk[512];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0) text.append(chunk, count);
    std::fclose(file);
    return text;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterPrivateDirectory();
    WriteBytes("VEK.dat", data, size);
    OwnedWagon = OwnedWagonRecord{};
    OwnedWagon.vehicle = 7;
    LoadOwnedWagon();
    if (OwnedWagon.vehicle != 7) abort();

    SaveOwnedWagon();
    const std::string first = ReadBytes("VEK.dat");
    OwnedWagon = OwnedWagonRecord{};
    LoadOwnedWagon();
    SaveOwnedWagon();
    if (ReadBytes("VEK.dat") != first) abort();
    return 0;
}
