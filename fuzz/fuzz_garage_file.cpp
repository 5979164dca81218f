// VEK_Garages.dat. The input gives two slots to save, two slots that a load
// starts from, and a file text. What must hold:
// - any two slots survive a save and a load: a used slot field by field
//   (floats to six digits), an unused one comes back empty;
// - a load of any text gives only empty slots or used ones, and those
//   survive a save and a load in turn;
// - loading never changes the file.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "garages/garage_file.h"
#include "garages/garage_slots.h"

namespace {

using Slots = GarageSlot[kGarageSlotCount];

GarageSlot TakeSlot(FuzzInput& in) {
    GarageSlot s;
    s.used = (in.Take<uint8_t>() & 1u) != 0;
    s.model = in.Take<uint32_t>();
    s.x = in.Take<float>();
    s.y = in.Take<float>();
    s.z = in.Take<float>();
    s.heading = in.Take<float>();
    s.tint = in.Take<int32_t>();
    s.livery = in.Take<int32_t>();
    s.extrasMask = in.Take<uint32_t>();
    s.siteHash = in.Take<uint32_t>();
    s.storedAtMs = in.Take<uint32_t>();
    return s;
}

bool Same(const GarageSlot& a, const GarageSlot& b) {
    return a.used == b.used && a.model == b.model && SameBits(a.x, b.x) && SameBits(a.y, b.y) &&
           SameBits(a.z, b.z) && SameBits(a.heading, b.heading) && a.tint == b.tint && a.livery == b.livery &&
           a.extrasMask == b.extrasMask && a.siteHash == b.siteHash && a.storedAtMs == b.storedAtMs;
}

GarageSlot AfterSaveAndLoad(GarageSlot s) {
    if (!s.used) return GarageSlot{};
    s.x = SixDigits(s.x);
    s.y = SixDigits(s.y);
    s.z = SixDigits(s.z);
    s.heading = SixDigits(s.heading);
    return s;
}

// Saves the slots as text and loads them into slots that start as preset.
void SaveAndLoad(const Slots& saved, const Slots& preset, Slots& loaded) {
    SaveText text;
    WriteGarageText(saved, &text);
    FUZZ_CHECK(!text.overflow);
    for (int i = 0; i < kGarageSlotCount; ++i) loaded[i] = preset[i];
    ReadGarageText(std::string_view(text.text, text.length), loaded);
}

void CheckSurvives(const Slots& saved, const Slots& preset) {
    Slots loaded;
    SaveAndLoad(saved, preset, loaded);
    for (int i = 0; i < kGarageSlotCount; ++i) FUZZ_CHECK(Same(loaded[i], AfterSaveAndLoad(saved[i])));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    Slots saved;
    Slots preset;
    for (GarageSlot& slot : saved) slot = TakeSlot(in);
    for (GarageSlot& slot : preset) {
        slot = TakeSlot(in);
        slot.used = true;  // a stale stored wagon that a load must not keep
    }
    const std::string_view text = in.Rest();

    CheckSurvives(saved, preset);

    Slots loaded;
    for (int i = 0; i < kGarageSlotCount; ++i) loaded[i] = preset[i];
    ReadGarageText(text, loaded);
    for (const GarageSlot& slot : loaded) FUZZ_CHECK(slot.used || Same(slot, GarageSlot{}));
    CheckSurvives(loaded, preset);

    if (ThroughTheFile(data, size)) {
        EnterPrivateDirectory();
        WriteBytes("VEK_Garages.dat", text);
        Slots fromFile;
        for (int i = 0; i < kGarageSlotCount; ++i) fromFile[i] = preset[i];
        ReadGarageFile(fromFile);
        FUZZ_CHECK(ReadBytes("VEK_Garages.dat") == text);
        for (int i = 0; i < kGarageSlotCount; ++i) FUZZ_CHECK(Same(fromFile[i], loaded[i]));
    }
    if (SavedToAFile(data, size)) {
        EnterPrivateDirectory();
        FUZZ_CHECK(WriteGarageFile(saved));
        Slots fromFile;
        for (int i = 0; i < kGarageSlotCount; ++i) fromFile[i] = preset[i];
        ReadGarageFile(fromFile);
        for (int i = 0; i < kGarageSlotCount; ++i) FUZZ_CHECK(Same(fromFile[i], AfterSaveAndLoad(saved[i])));
        FUZZ_CHECK(DirectoryNames() == "VEK_Garages.dat;");
    }
    return 0;
}
