// The owned wagon's map blip.
#pragma once

#include "host/types.h"

extern bool WagonBlipStolenShown;

Entity CreateWagonBlip();
void RebuildWagonBlip();
void KeepWagonBlip();           // each pass
void UpdateStolenBlipColour(bool wagonStolen);  // each pass, after KeepWagonBlip
void RemoveWagonBlip();
