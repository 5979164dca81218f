// Items stowed on the owned wagon.
#pragma once

#include "host/types.h"

// INPUT_JUMP released while carrying: the carried item is dropped for the jump.
void UpdateCarryJump(Entity player);
