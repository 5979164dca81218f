// One pass of the main loop sees one frame of the game, in which neither the
// player's character nor the game clock changes. Both are asked of the game
// at their first use in a pass and again only after a yield; every yield of
// the plug-in goes through ScriptWait.
#pragma once

#include <cstdint>

#include "host/types.h"

// The top of a pass: the next reads ask the game again.
void BeginPass();
// Yields to the game (scriptWait); the next reads ask the game again.
void ScriptWait(uint32_t ms);
// How many times the plug-in has yielded: a caller that keeps the count can
// tell whether the game has run on since.
uint32_t YieldCount();
// How many natives that may change the world (any but a query) the plug-in
// has called: a caller that keeps the count, and the yield count, can tell
// whether the game's answers still hold.
uint32_t WorldChangeCount();

Entity LocalPlayer();    // the player's character
int32_t GameTimerMs();   // game time in milliseconds

// The game's 32-bit hash of a control, model, weapon or blip name. The hash
// of a text never changes, so each is asked of the game once (the first
// names up to 47 characters; others each time).
Hash NameHash(const char* text);

// Requests a model and waits for it one frame at a time, at most `frames`
// frames; true once it has loaded.
bool LoadModelWithin(Hash model, int32_t frames);
