// TOLVTransport.dat: any bytes as the file, searched for a position taken
// from the first twelve bytes. The search must not crash nor touch the file.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "settings/companion_file.h"

static void EnterPrivateDirectory() {
    static bool entered = false;
    if (entered) return;
    char pattern[] = "/tmp/vek_fuzz_companion_XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) abort();
    entered = true;
}

static void WriteBytes(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) abort();
    std::fclose(file);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterPrivateDirectory();
    float position[3] = {100.0f, 200.0f, 30.0f};
    if (size >= sizeof(position)) {
        std::memcpy(position, data, sizeof(position));
        data += sizeof(position);
        size -= sizeof(position);
    }
    WriteBytes("TOLVTransport.dat", data, size);
    (void)FindCompanionTransport(position[0], position[1], position[2]);
    (void)FindCompanionTransport(0.0f, 0.0f, 0.0f);
    return 0;
}
