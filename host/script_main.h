// The script entry that the library registers with the hook.
#pragma once

void ScriptMain();
