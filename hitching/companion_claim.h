// Taking over a wagon that the companion script TOLV has moved: start-up
// found the saved position in its transport file, and each pass waits for
// the player to sit in the wagon standing there.
#pragma once

#include "host/types.h"

// Each pass while TolvClaimPending: claims the wagon the player sits in when
// it matches the saved model and stands within 1.0 m (per axis) of the saved
// position.
void ClaimCompanionWagon();
