#include "garages/garage_file.h"

#include <string>

#include "host/debug_log.h"

static const char kGarageFile[] = "VEK_Garages.dat";

// The slot's fields after the used flag; false when one of them fails.
static bool ReadSlotFields(SaveReader* reader, GarageSlot* slot) {
    return ReadU32(reader, &slot->model) && ReadF32(reader, &slot->x) &&
           ReadF32(reader, &slot->y) && ReadF32(reader, &slot->z) &&
           ReadF32(reader, &slot->heading) && ReadI32(reader, &slot->tint) &&
           ReadI32(reader, &slot->livery) && ReadU32(reader, &slot->extrasMask) &&
           ReadU32(reader, &slot->siteHash) && ReadU32(reader, &slot->storedAtMs);
}

void ReadGarageText(std::string_view text, GarageSlot (&slots)[kGarageSlotCount]) {
    for (GarageSlot& slot : slots) slot = GarageSlot{};
    SaveReader reader{text};
    for (int index = 0; index < kGarageSlotCount; ++index) {
        GarageSlot read;
        if (!ReadFlag(&reader, &read.used)) break;
        const bool whole = ReadSlotFields(&reader, &read);
        // A stored wagon known only in part (no garage, no place) would come
        // back at every start and belong to no garage: the slot is empty.
        if (read.used && whole) {
            slots[index] = read;
        } else if (read.used) {
            DebugLog("VEK_Garages.dat: stored wagon %d cannot be read whole, its slot counts as empty", index + 1);
        }
        if (reader.failed) break;
    }
}

void ReadGarageFile(GarageSlot (&slots)[kGarageSlotCount]) {
    std::string text;
    bool missing = false;
    if (!ReadWholeFile(kGarageFile, kSaveFieldBreaks, &text, &missing)) {
        DebugLog("VEK_Garages.dat %s: no wagon stored", missing ? "not found" : "cannot be read");
        text.clear();
    }
    ReadGarageText(text, slots);
    if (DebugLogOn() && !text.empty()) {
        int used = 0;
        for (const GarageSlot& slot : slots) used += slot.used ? 1 : 0;
        DebugLog("VEK_Garages.dat read: wagons stored: %d", used);
    }
}

static void AppendSlot(SaveText* text, const GarageSlot& slot) {
    AppendU32(text, slot.used ? 1u : 0u);
    AppendU32(text, slot.model);
    AppendF32(text, slot.x);
    AppendF32(text, slot.y);
    AppendF32(text, slot.z);
    AppendF32(text, slot.heading);
    AppendI32(text, slot.tint);
    AppendI32(text, slot.livery);
    AppendU32(text, slot.extrasMask);
    AppendU32(text, slot.siteHash);
    AppendU32(text, slot.storedAtMs);
    AppendText(text, "\n");
}

void WriteGarageText(const GarageSlot (&slots)[kGarageSlotCount], SaveText* text) {
    for (const GarageSlot& slot : slots) AppendSlot(text, slot);
}

bool WriteGarageFile(const GarageSlot (&slots)[kGarageSlotCount]) {
    SaveText text;
    WriteGarageText(slots, &text);
    if (text.overflow) return false;
    return ReplaceFileAtomically(kGarageFile, text.text, text.length);
}
