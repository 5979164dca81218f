// VEK.dat: the text of the owned-wagon record.
#pragma once

#include "wagon/owned_wagon.h"

// Reads VEK.dat into record (leaving its live vehicle handle alone), or
// creates the file with "1 0 0 0 0 0 0" when there is none.
void ReadOwnedWagonFile(OwnedWagonRecord* record);

// Raises record->version to 5 and writes the record's 16 saved fields to
// VEK.dat. A failed write is skipped and leaves the previous file in place.
void WriteOwnedWagonFile(OwnedWagonRecord* record);
