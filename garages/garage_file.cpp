#include "garages/garage_file.h"

#include <string>

#include "host/debug_log.h"

static const char kGarageFile[] = "VEK_Garages.dat";

// The slot's fields after the used flag, in file order.
static constexpr int kSlotFields = 10;
// Model, x, y, z and heading: enough to create the wagon where it stood.
static constexpr int kFieldsToPlaceIt = 5;

// Reads the fields after the used flag. A read that fails makes every later
// one fail, so the count returned is that of the fields before the first
// that failed; the rest keep the values they had.
static int ReadSlotFields(SaveReader* reader, GarageSlot* slot) {
    const bool read[kSlotFields] = {
        ReadU32(reader, &slot->model),   ReadF32(reader, &slot->x),          ReadF32(reader, &slot->y),
        ReadF32(reader, &slot->z),       ReadF32(reader, &slot->heading),    ReadI32(reader, &slot->tint),
        ReadI32(reader, &slot->livery),  ReadU32(reader, &slot->extrasMask), ReadU32(reader, &slot->siteHash),
        ReadU32(reader, &slot->storedAtMs),
    };
    int count = 0;
    for (bool ok : read) count += ok ? 1 : 0;
    return count;
}

void ReadGarageText(std::string_view text, GarageSlot (&slots)[kGarageSlotCount]) {
    for (GarageSlot& slot : slots) slot = GarageSlot{};
    SaveReader reader{text};
    for (int index = 0; index < kGarageSlotCount; ++index) {
        GarageSlot read;
        if (!ReadFlag(&reader, &read.used)) break;
        const int fields = ReadSlotFields(&reader, &read);
        // A stored wagon whose place is known is kept, whatever follows: the
        // fields not read keep their empty values (no garage: it is let go
        // where it stood). Without its place it could never be created.
        if (read.used && fields >= kFieldsToPlaceIt) {
            slots[index] = read;
            if (fields < kSlotFields) {
                DebugLog("VEK_Garages.dat: stored wagon %d read in part (%d of its %d fields), the rest take their "
                         "empty values",
                         index + 1, fields, kSlotFields);
            }
        } else if (read.used) {
            DebugLog("VEK_Garages.dat: stored wagon %d has no model, place and heading that can be read, its slot "
                     "counts as empty",
                     index + 1);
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
