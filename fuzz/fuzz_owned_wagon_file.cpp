// VEK.dat. The input gives a record to save, a record that a load starts
// from, and a file text. What must hold:
// - any record survives a save and a load: integers exactly, floats to six
//   digits, the level raised to at least 6;
// - a load whose first group fails changes nothing in the record, and one
//   that succeeds gives a record that itself survives a save and a load;
// - loading never changes an existing file.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "wagon/owned_wagon.h"
#include "wagon/owned_wagon_file.h"

namespace {

OwnedWagonRecord TakeRecord(FuzzInput& in) {
    OwnedWagonRecord r;
    r.version = in.Take<int32_t>();
    r.owned = in.Take<int32_t>();
    r.model = in.Take<uint32_t>();
    r.x = in.Take<float>();
    r.y = in.Take<float>();
    r.z = in.Take<float>();
    r.heading = in.Take<float>();
    r.tint = in.Take<int32_t>();
    r.livery = in.Take<int32_t>();
    r.extrasMask = in.Take<uint32_t>();
    r.bonusMask = in.Take<uint32_t>();
    r.lanternPropsMask = in.Take<uint32_t>();
    r.saddleHorseSlot = in.Take<int32_t>();
    r.tempHorseSlot = in.Take<int32_t>();
    r.tempHorseModel = in.Take<uint32_t>();
    r.tempHorseVariation = in.Take<uint32_t>();
    r.vehicle = in.Take<uint32_t>();
    r.invincible = in.Take<uint8_t>() & 1;  // the program keeps it 0 or 1
    return r;
}

bool Same(const OwnedWagonRecord& a, const OwnedWagonRecord& b) {
    return a.version == b.version && a.owned == b.owned && a.model == b.model && SameBits(a.x, b.x) &&
           SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.heading, b.heading) && a.tint == b.tint &&
           a.livery == b.livery && a.extrasMask == b.extrasMask && a.bonusMask == b.bonusMask &&
           a.lanternPropsMask == b.lanternPropsMask && a.saddleHorseSlot == b.saddleHorseSlot &&
           a.tempHorseSlot == b.tempHorseSlot && a.tempHorseModel == b.tempHorseModel &&
           a.tempHorseVariation == b.tempHorseVariation && a.invincible == b.invincible && a.vehicle == b.vehicle;
}

// What a save and a load give back for the record.
OwnedWagonRecord AfterSaveAndLoad(OwnedWagonRecord r, Entity vehicle) {
    if (r.version < 6) r.version = 6;
    r.x = SixDigits(r.x);
    r.y = SixDigits(r.y);
    r.z = SixDigits(r.z);
    r.heading = SixDigits(r.heading);
    r.vehicle = vehicle;
    return r;
}

// Saves the record as text and loads it into a record with the given
// vehicle handle.
OwnedWagonRecord SaveAndLoad(const OwnedWagonRecord& saved, Entity vehicle) {
    OwnedWagonRecord toSave = saved;
    if (toSave.version < 6) toSave.version = 6;  // as the save raises it
    SaveText text;
    WriteOwnedWagonText(toSave, &text);
    FUZZ_CHECK(!text.overflow);
    OwnedWagonRecord loaded;
    loaded.vehicle = vehicle;
    FUZZ_CHECK(ReadOwnedWagonText(std::string_view(text.text, text.length), &loaded));
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const OwnedWagonRecord saved = TakeRecord(in);
    const OwnedWagonRecord preset = TakeRecord(in);
    const std::string_view text = in.Rest();

    FUZZ_CHECK(Same(SaveAndLoad(saved, preset.vehicle), AfterSaveAndLoad(saved, preset.vehicle)));

    OwnedWagonRecord loaded = preset;
    const bool groupOne = ReadOwnedWagonText(text, &loaded);
    if (!groupOne) {
        FUZZ_CHECK(Same(loaded, preset));
    } else {
        FUZZ_CHECK(loaded.vehicle == preset.vehicle);
        FUZZ_CHECK(Same(SaveAndLoad(loaded, 7), AfterSaveAndLoad(loaded, 7)));
    }

    if (ThroughTheFile(data, size)) {
        EnterPrivateDirectory();
        WriteBytes("VEK.dat", text);
        OwnedWagonRecord fromFile = preset;
        ReadOwnedWagonFile(&fromFile);
        FUZZ_CHECK(ReadBytes("VEK.dat") == text);
        FUZZ_CHECK(Same(fromFile, loaded));
        FUZZ_CHECK(DirectoryNames() == "VEK.dat;");
    }
    if (SavedToAFile(data, size)) {
        EnterPrivateDirectory();
        OwnedWagonRecord toSave = saved;
        FUZZ_CHECK(WriteOwnedWagonFile(&toSave));
        FUZZ_CHECK(toSave.version >= 6 && toSave.version >= saved.version);
        OwnedWagonRecord back;
        back.vehicle = preset.vehicle;
        ReadOwnedWagonFile(&back);
        FUZZ_CHECK(Same(back, AfterSaveAndLoad(saved, preset.vehicle)));
        FUZZ_CHECK(DirectoryNames() == "VEK.dat;");
    }
    return 0;
}
