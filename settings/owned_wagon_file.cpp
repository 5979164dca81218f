/*
 * Loads and saves one owned-wagon record as space-separated numbers, whose order is the whole
 * format. Reading takes seven required numbers, then passes the same reader on for four optional
 * groups, so a file that stops early still loads. Writing puts out all sixteen fields in that same
 * order, so a change to one side needs the same change on the other.
 */
#include "settings/owned_wagon_file.h"

#include "host/debug_log.h"
#include "settings/save_text.h"

static const char kOwnedWagonFile[] = "VEK.dat";
static const char kFirstStartText[] = "1 0 0 0 0 0 0";

static void RaiseLevel(OwnedWagonRecord* record, int32_t level) {
    // Never lowers the level: a record read with version 7 is also written back with 7.
    if (record->version < level) record->version = level;
}

// Groups 2 to 5: each is taken only when all of its fields were read, and a
// failed group stops the reading of every later one.
static void ReadLaterGroups(SaveReader* reader, OwnedWagonRecord* record) {
    // Fields go into locals first because each successful read stores at once: with tint read and
    // livery missing, the record would otherwise change by half a group.
    const OwnedWagonRecord defaults;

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
    // The level follows the groups found: a file marked 1 that ends after this group leaves with
    // version 4.
    RaiseLevel(record, 4);

    uint32_t lanternPropsMask = defaults.lanternPropsMask;
    if (!ReadU32(reader, &lanternPropsMask)) return;
    record->lanternPropsMask = lanternPropsMask;
    RaiseLevel(record, 5);
}

void ReadOwnedWagonFile(OwnedWagonRecord* record) {
    SaveReader reader;
    bool missing = false;
    if (!OpenSaveReader(&reader, kOwnedWagonFile, &missing)) {
        // Only a file that is not there is created: one that merely cannot
        // be read still holds the saved wagon.
        if (missing) {
            DebugLog("VEK.dat not found: a first start, no wagon owned");
            // The size counts the terminating zero, so 14 - 1 = 13 characters are written.
            ReplaceFileAtomically(kOwnedWagonFile, kFirstStartText, sizeof(kFirstStartText) - 1);
        } else {
            DebugLog("VEK.dat cannot be opened: no wagon is restored, and the file is left as it is");
        }
        return;
    }

    OwnedWagonRecord work;
    // The whole record is overwritten below, so the live handle must be carried over first.
    work.vehicle = record->vehicle;
    bool groupOne = ReadI32(&reader, &work.version) && ReadI32(&reader, &work.owned) &&
                    ReadU32(&reader, &work.model) && ReadF32(&reader, &work.x) &&
                    ReadF32(&reader, &work.y) && ReadF32(&reader, &work.z) &&
                    ReadF32(&reader, &work.heading);
    if (groupOne) {
        // Later groups that are absent keep the defaults work was built with, not the caller's old
        // values.
        ReadLaterGroups(&reader, &work);
        *record = work;
        DebugLog("VEK.dat read: owned %d, model 0x%08X at %.2f %.2f %.2f, fields of level %d%s",
                 static_cast<int>(work.owned), static_cast<unsigned>(work.model), work.x, work.y, work.z,
                 static_cast<int>(work.version), reader.failed ? "; the rest of the file cannot be read and is ignored" : "");
    } else {
        DebugLog("VEK.dat is damaged (its first seven numbers cannot be read): no wagon is restored");
    }
    CloseSaveReader(&reader);
}

void WriteOwnedWagonFile(OwnedWagonRecord* record) {
    // Must come before the version is appended; w refers to the same record and sees the raised
    // value.
    RaiseLevel(record, 5);
    const OwnedWagonRecord& w = *record;

    SaveText text;  // the fields in file order
    AppendI32(&text, w.version);
    AppendI32(&text, w.owned);
    AppendU32(&text, w.model);
    // Six significant digits are kept: 1564.1789 is stored as 1564.18.
    AppendF32(&text, w.x);
    AppendF32(&text, w.y);
    AppendF32(&text, w.z);
    AppendF32(&text, w.heading);
    AppendI32(&text, w.tint);
    AppendI32(&text, w.livery);
    AppendU32(&text, w.extrasMask);
    AppendI32(&text, w.saddleHorseSlot);
    AppendI32(&text, w.tempHorseSlot);
    AppendU32(&text, w.tempHorseModel);
    AppendU32(&text, w.tempHorseVariation);
    AppendU32(&text, w.bonusMask);
    AppendU32(&text, w.lanternPropsMask);
    // A text with a field left out would shift or shorten the record on the next read, so the
    // previous file is kept.
    if (text.overflow) return;
    ReplaceFileAtomically(kOwnedWagonFile, text.text, text.length);
}
