// VEK.dat: the persistent image of the owned-wagon record.
#pragma once

// Reads VEK.dat into OwnedWagon (leaving its live vehicle handle alone), or
// creates the file with "1 0 0 0 0 0 0" when there is none.
void LoadOwnedWagon();

// Raises OwnedWagon.version to 5 and writes the record's 16 saved fields to
// VEK.dat. A failed write is skipped and leaves the previous file in place.
void SaveOwnedWagon();
