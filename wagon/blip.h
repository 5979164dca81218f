// The owned wagon's map blip.
#pragma once

#include "host/types.h"
#include "wagon/pass_facts.h"

extern bool WagonBlipStolenShown;

Entity CreateWagonBlip();
void RebuildWagonBlip();
void KeepWagonBlip();           // each pass
void UpdateStolenBlipColour(const PassFacts& facts);  // each pass, after KeepWagonBlip
void RemoveWagonBlip();
