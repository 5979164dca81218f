// Whether a handle still names an entity the game keeps: 0 is none, and the
// game is asked only for a handle that is set.
#pragma once

#include "host/natives.h"

inline bool EntityLive(Entity entity) { return entity != 0 && EntityExists(entity); }
