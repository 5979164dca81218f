// VEK_Garages.dat: any bytes as the file. Loading must not crash, and what a
// load gives must survive a save and a second load unchanged.
#include <cstdint>
#include <cstdio>
#include <string>

#include "settings/garage_file.h"
#include "fuzz/fuzz_support.h"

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
