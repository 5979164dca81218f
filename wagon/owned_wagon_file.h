// VEK.dat: the text of the owned-wagon record.
#pragma once

#include <string_view>

#include "settings/save_text.h"
#include "wagon/owned_wagon.h"

// Reads VEK.dat into record (leaving its live vehicle handle alone), or
// creates the file with "1 0 0 0 0 0 0" when there is none. A file that is
// there but cannot be read, or is damaged, is never replaced.
void ReadOwnedWagonFile(OwnedWagonRecord* record);

// Raises record->version to 6 and writes the record's 17 saved fields to
// VEK.dat. False when the write failed; the previous file is then in place.
bool WriteOwnedWagonFile(OwnedWagonRecord* record);

// The text of VEK.dat read into the record. False, with the record left as it
// was, when the first group is damaged; the later groups that do not read
// take their defaults. The live vehicle handle is never touched.
bool ReadOwnedWagonText(std::string_view text, OwnedWagonRecord* record);

// The 17 saved fields in file order, as WriteOwnedWagonFile writes them.
void WriteOwnedWagonText(const OwnedWagonRecord& record, SaveText* text);
