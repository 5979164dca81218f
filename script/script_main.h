// The composition: the start-up and the pass of the main loop, each the list
// of the features' steps in their order. The one place that includes every
// feature.
#pragma once

// The script entry that the library registers with the hook: 240 frames of
// waiting, the start-up, then one pass per frame, for ever.
void ScriptMain();

// The start-up reads and restores, once.
void StartUp();

// One pass of the main loop: one game frame, before its ScriptWait.
void RunPass();
