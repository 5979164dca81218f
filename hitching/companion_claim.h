// The hitching's part of taking over a wagon that the companion script TOLV
// has moved: the wagon stands with TOLV's horses in its harness, and the
// saved horses take their slots again.
#pragma once

#include "host/types.h"

// First, once the record has taken the wagon: notes where the horse that now
// stands for the saddle horse is, and empties the slots the saved horses
// will take (the companion's horses in them are hidden).
void ClearCompanionHorseSlots(Entity wagon);
// Last, after the wagon's looks: the saddle horse is put where that horse
// stood, and a saved temporary horse's re-hitch is scheduled.
void PlaceCompanionHorses();
