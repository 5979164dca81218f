// The pass record (wagon/pass_facts.h) as the script fills it: each feature
// is asked for its fact.
#pragma once

#include "wagon/pass_facts.h"

// The top of a pass: where the player sits, whether he rides, and every
// feature's flags.
PassFacts ReadPassFacts();
// The record as a step sees it, read again before every step: the flags
// cost no native, and the game's answers are asked again only once the world
// may have changed since they were asked (see PassFacts).
const PassFacts& Fresh(PassFacts& facts);
// The same, with whether the player stands near the wagon on foot and what
// he carries asked anew: before the steps on foot, and after one that moved
// the player.
const PassFacts& FreshOnFoot(PassFacts& facts);
