// VEK_Garages.dat: any bytes as the file. Loading must not crash, and what a
// load gives must survive a save and a second load unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "settings/garage_file.h"

static void EnterPrivateDirectory() {
    static bool entered = false;
    if (entered) return;
    char pattern[] = "/tmp/vek_fuzz_garage_XXXXXX";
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
    WriteBytes("VEK_Garages.dat", data, size);
    for (GarageSlot& slot : GarageSlots) slot = GarageSlot{true, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    LoadGarageSlots();
    for (const GarageSlot& slot : GarageSlots) {
        if (!slot.used && slot.model != 0) abort();  // an unused slot is always empty
    }

    SaveGarageSlots();
    const std::string first = ReadBytes("VEK_Garages.dat");
    for (GarageSlot& slot : GarageSlots) slot = GarageSlot{};
    LoadGarageSlots();
    SaveGarageSlots();
    if (ReadBytes("VEK_Garages.dat") != first) abort();
    return 0;
}
