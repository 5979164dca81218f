/*
 * Converts the owned-wagon record to and from a line of plain numbers and keeps that text on disk.
 * The numbers carry no names, so the reading order in ReadOwnedWagonText and ReadLaterGroups must
 * match the appending order in WriteOwnedWagonText. The first seven are required; the rest come in
 * groups that may be absent, which lets shorter files load with defaults. A new field therefore
 * belongs at the end, as a further group with its own level. Writing raises the level first, then
 * formats the text, then replaces the file whole.
 */
#include "wagon/owned_wagon_file.h"

#include <string>

#include "host/debug_log.h"

static const char kOwnedWagonFile[] = "VEK.dat";
// Exactly the first group: level 1, owned 0, then model, place and heading at 0. Read back, it
// passes that group and stops at the missing tint, so the later fields keep their defaults.
static const char kFirstStartText[] = "1 0 0 0 0 0 0";

// Never lowers the level: a file marked 1 whose groups 2 and 3 both read ends at 3, while one
// marked 6 stays 6.
static void RaiseLevel(OwnedWagonRecord* record, int32_t level) {
    if (record->version < level) record->version = level;
}

// Groups 2 to 6: each is taken only when all of its fields were read, and a
// failed group stops the reading of every later one.
static void ReadLaterGroups(SaveReader* reader, OwnedWagonRecord* record) {
    const OwnedWagonRecord defaults;

    // Read into locals first: if the tint and livery read but the mask does not, the record still
    // holds -1, -1 and 0 and not half a group.
    int32_t tint = defaults.tint;
    int32_t livery = defaults.livery;
    uint32_t extrasMask = defaults.extrasMask;
    if (!ReadI32(reader, &tint) || !ReadI32(reader, &livery) || !ReadU32(reader, &extrasMask)) return;
    record->tint = tint;
    record->livery = livery;
    record->extrasMask = extrasMask;
    RaiseLevel(record, 2);

    int32_t saddleHorseSlot = defaults.saddleHorseSlot;
    int32_t tempHorseSlot = defaults.tempHorseSlot;
    Hash tempHorseModel = defaults.tempHorseModel;
    Hash tempHorseVariation = defaults.tempHorseVariation;
    if (!ReadI32(reader, &saddleHorseSlot) || !ReadI32(reader, &tempHorseSlot) ||
        !ReadU32(reader, &tempHorseModel) || !ReadU32(reader, &tempHorseVariation)) {
        return;
    }
    record->saddleHorseSlot = saddleHorseSlot;
    record->tempHorseSlot = tempHorseSlot;
    record->tempHorseModel = tempHorseModel;
    record->tempHorseVariation = tempHorseVariation;
    RaiseLevel(record, 3);

    uint32_t bonusMask = defaults.bonusMask;
    if (!ReadU32(reader, &bonusMask)) return;
    record->bonusMask = bonusMask;
    RaiseLevel(record, 4);

    uint32_t lanternPropsMask = defaults.lanternPropsMask;
    if (!ReadU32(reader, &lanternPropsMask)) return;
    record->lanternPropsMask = lanternPropsMask;
    RaiseLevel(record, 5);

    // Group 6, the invincibility toggle: files written before it end here
    // and load with it off.
    int32_t invincible = defaults.invincible;
    if (!ReadI32(reader, &invincible)) return;
    // Any non-zero number counts as on, so a 7 in the file loads as 1.
    record->invincible = invincible != 0 ? 1 : 0;
    RaiseLevel(record, 6);
}

bool ReadOwnedWagonText(std::string_view text, OwnedWagonRecord* record) {
    SaveReader reader{text};
    OwnedWagonRecord work;
    // work starts with vehicle 0; without this copy, assigning it to the record at the end would
    // wipe the live handle.
    work.vehicle = record->vehicle;
    bool groupOne = ReadI32(&reader, &work.version) && ReadI32(&reader, &work.owned) &&
                    ReadU32(&reader, &work.model) && ReadF32(&reader, &work.x) &&
                    ReadF32(&reader, &work.y) && ReadF32(&reader, &work.z) &&
                    ReadF32(&reader, &work.heading);
    if (!groupOne) return false;
    ReadLaterGroups(&reader, &work);
    *record = work;
    return true;
}

// The order is that of the groups, not of the struct: bonusMask is declared before the horse
// fields but written after them, as it joined in group 4.
void WriteOwnedWagonText(const OwnedWagonRecord& w, SaveText* text) {
    AppendI32(text, w.version);
    AppendI32(text, w.owned);
    AppendU32(text, w.model);
    AppendF32(text, w.x);
    AppendF32(text, w.y);
    AppendF32(text, w.z);
    AppendF32(text, w.heading);
    AppendI32(text, w.tint);
    AppendI32(text, w.livery);
    AppendU32(text, w.extrasMask);
    AppendI32(text, w.saddleHorseSlot);
    AppendI32(text, w.tempHorseSlot);
    AppendU32(text, w.tempHorseModel);
    AppendU32(text, w.tempHorseVariation);
    AppendU32(text, w.bonusMask);
    AppendU32(text, w.lanternPropsMask);
    AppendI32(text, w.invincible);
}

void ReadOwnedWagonFile(OwnedWagonRecord* record) {
    std::string text;
    bool missing = false;
    if (!ReadWholeFile(kOwnedWagonFile, kSaveFieldBreaks, &text, &missing)) {
        // Only a file that is not there is created: one that merely cannot
        // be read still holds the saved wagon.
        if (missing) {
            DebugLog("VEK.dat not found: a first start, no wagon owned");
            // The - 1 leaves out the terminating zero: 13 characters are written, not 14.
            ReplaceFileAtomically(kOwnedWagonFile, kFirstStartText, sizeof(kFirstStartText) - 1);
        } else {
            DebugLog("VEK.dat cannot be read: no wagon is restored, and the file is left as it is");
        }
        return;
    }
    if (ReadOwnedWagonText(text, record)) {
        DebugLog("VEK.dat read: owned %d, model 0x%08X at %.2f %.2f %.2f, fields of level %d",
                 static_cast<int>(record->owned), static_cast<unsigned>(record->model), record->x, record->y,
                 record->z, static_cast<int>(record->version));
    } else {
        DebugLog("VEK.dat is damaged (its first seven numbers cannot be read): no wagon is restored");
    }
}

bool WriteOwnedWagonFile(OwnedWagonRecord* record) {
    RaiseLevel(record, 6);
    SaveText text;
    WriteOwnedWagonText(*record, &text);
    // A text that did not fit is not written at all, so the previous file stays, and the false
    // makes SaveOwnedWagon note the failure.
    if (text.overflow) return false;
    return ReplaceFileAtomically(kOwnedWagonFile, text.text, text.length);
}
