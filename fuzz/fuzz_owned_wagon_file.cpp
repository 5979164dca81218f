// VEK.dat: any bytes as the file. Loading must not crash, and what a load
// gives must survive a save and a second load unchanged.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "settings/owned_wagon_file.h"
#include "wagon/owned_wagon.h"
#include "fuzz/fuzz_support.h"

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
