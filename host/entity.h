// Whether a handle still names an entity or blip the game keeps: 0 is none,
// and the game is asked only for a handle that is set. Removing a blip.
#pragma once

#include "host/natives.h"

inline bool EntityLive(Entity entity) { return entity != 0 && EntityExists(entity); }
inline bool BlipLive(Entity blip) { return blip != 0 && BlipExists(blip); }

// Every blip goes this way: the game frees a blip's data only when it is
// cleared before it is removed. The handle is 0 afterwards.
inline void ClearAndRemoveBlip(Entity& blip) {
    BlipReleaseCall(blip);
    RemoveBlip(&blip);
    blip = 0;
}
