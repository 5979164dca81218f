#include "host/pass.h"

#include <cstring>

#include "host/hook.h"
#include "host/natives.h"

namespace {

bool PlayerAsked = false;
Entity PassPlayer = 0;
bool ClockAsked = false;
int32_t PassClock = 0;
uint32_t Yields = 0;

// Name hashes asked so far, by text: open addressing from a key of the
// text's own (not the game's hash), which each entry keeps, so that a search
// compares the texts only where the keys agree.
struct KnownName {
    char text[48];
    Hash hash;
    uint32_t key;
};
// At most 96 names are kept, in a table of room for more than twice as
// many, so that a search for a name not kept ends within a slot or two.
constexpr size_t kKnownNames = 256;
constexpr size_t kMostKnownNames = 96;
KnownName KnownNames[kKnownNames];
size_t KnownNameCount = 0;

uint32_t NameKey(const char* text, size_t length) {
    uint32_t key = 2166136261u;
    for (size_t i = 0; i < length; ++i) key = (key ^ static_cast<unsigned char>(text[i])) * 16777619u;
    return key;
}

}  // namespace

void BeginPass() {
    PlayerAsked = false;
    ClockAsked = false;
    NoteWorldChange();  // a new frame of the game
}

void ScriptWait(uint32_t ms) {
    scriptWait(ms);
    ++Yields;
    BeginPass();
}

uint32_t YieldCount() { return Yields; }

uint32_t WorldChangeCount() { return native_detail::WorldChanges; }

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
    const uint32_t key = NameKey(text, length);
    for (size_t i = key % kKnownNames, tries = 0; tries < kKnownNames; i = (i + 1) % kKnownNames, ++tries) {
        KnownName& known = KnownNames[i];
        if (known.text[0] == '\0') {
            const Hash hash = uncached::NameHash(text);
            if (KnownNameCount < kMostKnownNames) {
                std::memcpy(known.text, text, length + 1);
                known.hash = hash;
                known.key = key;
                ++KnownNameCount;
            }
            return hash;
        }
        if (known.key == key && std::strcmp(known.text, text) == 0) return known.hash;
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
