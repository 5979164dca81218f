// The owned wagon's map blip.
#pragma once

#include "host/types.h"
#include "wagon/pass_facts.h"

Entity CreateWagonBlip();
void RebuildWagonBlip();
void KeepWagonBlip(const PassFacts& facts);           // each pass
void UpdateStolenBlipColour(const PassFacts& facts);  // each pass, after KeepWagonBlip
void RemoveWagonBlip();
// The end of a theft: the stolen colour comes off the blip the game keeps on
// the wagon, when it is shown; with the wagon gone it is only forgotten.
void RemoveStolenBlipColour(Entity wagon);
void ForgetStolenBlipColour();
