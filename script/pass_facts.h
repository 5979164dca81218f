// The pass record (wagon/pass_facts.h) as the script fills it: each feature
// is asked for its fact.
#pragma once

#include "wagon/pass_facts.h"

// The top of a pass: the game's answers and every feature's flags.
PassFacts ReadPassFacts();
// After a step: the flags are read again, which asks the game nothing, and
// after a yield the game's answers too, as the world may have changed.
void RefreshPassFacts(PassFacts& facts);
