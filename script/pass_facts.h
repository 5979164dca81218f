// The pass record (wagon/pass_facts.h) as the script fills it: each feature
// is asked for its fact.
#pragma once

#include "wagon/pass_facts.h"

// The top of a pass: where the player sits, whether he rides, and every
// feature's flags.
PassFacts ReadPassFacts();
// After a step: the flags are read again, which asks the game nothing, and
// the game's answers once the world may have changed (see PassFacts).
void RefreshPassFacts(PassFacts& facts);
// Before the steps on foot, and after one that moved the player: whether he
// stands near the wagon and what he carries.
void ReadOnFootFacts(PassFacts& facts);
