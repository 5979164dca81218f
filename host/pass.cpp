#include "host/pass.h"

#include <cstring>

#include "host/hook.h"
#include "host/natives.h"

namespace {

bool PlayerAsked = false;
Entity PassPlayer = 0;
bool ClockAsked = false;
int32_t PassClock = 0;

// Name hashes asked so far, by text: open addressing from an index of the
// text's own (not the game's hash).
struct KnownName {
    char text[48];
    Hash hash;
};
constexpr size_t kKnownNames = 128;
KnownName KnownNames[kKnownNames];
size_t KnownNameCount = 0;

size_t NameIndex(const char* text, size_t length) {
    uint32_t index = 2166136261u;
    for (size_t i = 0; i < length; ++i) index = (index ^ static_cast<unsigned char>(text[i])) * 16777619u;
    return index % kKnownNames;
}

}  // namespace

void BeginPass() {
    PlayerAsked = false;
    ClockAsked = false;
}

void ScriptWait(uint32_t ms) {
    scriptWait(ms);
    BeginPass();
}

Entity LocalPlayer() {
    if (!PlayerAsked) {
        PassPlayer = uncached::LocalPlayer();
        PlayerAsked = true;
    }
    return PassPlayer;
}

int32_t GameTimerMs() {
    if (!ClockAsked) {
        PassClock = uncached::GameTimerMs();
        ClockAsked = true;
    }
    return PassClock;
}

Hash NameHash(const char* text) {
    if (text == nullptr) return uncached::NameHash(text);
    const size_t length = std::strlen(text);
    if (length == 0 || length >= sizeof(KnownName{}.text)) return uncached::NameHash(text);
    for (size_t i = NameIndex(text, length), tries = 0; tries < kKnownNames; i = (i + 1) % kKnownNames, ++tries) {
        KnownName& known = KnownNames[i];
        if (known.text[0] == '\0') {
            const Hash hash = uncached::NameHash(text);
            // Three quarters full at most, so that a search stays short.
            if (KnownNameCount < kKnownNames * 3 / 4) {
                std::memcpy(known.text, text, length + 1);
                known.hash = hash;
                ++KnownNameCount;
            }
            return hash;
        }
        if (std::strcmp(known.text, text) == 0) return known.hash;
    }
    return uncached::NameHash(text);
}

bool LoadModelWithin(Hash model, int32_t frames) {
    RequestModel(model, true);
    for (int32_t frame = 0; frame < frames; ++frame) {
        if (ModelIsLoaded(model)) return true;
        ScriptWait(0);
    }
    return ModelIsLoaded(model);
}
