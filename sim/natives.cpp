/*
 * Keeps one registry of native rows and answers lookups by hash from it. Each NativeGroup
 * constructor adds its rows, and FindNative then probes the table for a call's hash. The registry
 * stores pointers into the vectors it was given, so those vectors must stay alive and unchanged as
 * long as lookups happen. ArgumentSlots and ArgumentFault walk a row's parameter letters to count
 * and check raw argument slots.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim/natives.h"

namespace sim {
namespace {

// Every row, and an open-addressed table of them by hash: a native is looked
// up on every call the plug-in makes.
struct Index {
    std::vector<const NativeDef*> rows;
    struct Slot {
        uint64_t hash = 0;
        const NativeDef* row = nullptr;  // null: empty
        size_t nameLength = 0;
    };
    std::vector<Slot> slots;  // a power of two, at most half full
    size_t mask = 0;

    // The multiplication binds before the last shift, so the low 20 bits of the product are
    // dropped and the better mixed ones above pick the slot.
    static size_t Mix(uint64_t hash) { return static_cast<size_t>((hash ^ (hash >> 29)) * 0x9E3779B97F4A7C15ull >> 20); }

    void Add(const NativeDef* row) {
        // Two rows for one native: one of them would answer unseen.
        if (const Slot* known = Find(row->hash)) {
            std::fprintf(stderr, "simulator: two rows for native 0x%016llX (%s and %s)\n",
                         static_cast<unsigned long long>(row->hash), known->row->name, row->name);
            std::abort();
        }
        rows.push_back(row);
        Rebuild();
    }
    void Rebuild() {
        // The table stays at most half full: 8 rows fit in 16 slots, 9 rows take 32. The empty
        // slots this leaves are what ends the probe loops here and in Find.
        size_t size = 16;
        while (size < rows.size() * 2) size *= 2;
        slots.assign(size, Slot{});
        mask = size - 1;
        for (const NativeDef* row : rows) {
            size_t i = Mix(row->hash) & mask;
            while (slots[i].row) i = (i + 1) & mask;
            slots[i] = {row->hash, row, std::strlen(row->name)};
        }
    }
    const Slot* Find(uint64_t hash) const {
        // The first Add searches before any Rebuild has made slots to index.
        if (slots.empty()) return nullptr;
        for (size_t i = Mix(hash) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            if (!slot.row) return nullptr;
            if (slot.hash == hash) return &slot;
        }
    }
};

Index& TheIndex() {
    // Built on first use, because groups in other files register during static initialization,
    // whose order across files is not fixed.
    static auto* index = new Index();
    return *index;
}

}  // namespace

NativeGroup::NativeGroup(const std::vector<NativeDef>& rows) {
    for (const NativeDef& row : rows) TheIndex().Add(&row);
}

const NativeDef* FindNative(uint64_t hash, size_t* nameLength) {
    const Index::Slot* slot = TheIndex().Find(hash);
    if (!slot) return nullptr;
    if (nameLength) *nameLength = slot->nameLength;
    return slot->row;
}

int ArgumentSlots(const NativeDef& def) {
    int slots = 0;
    // "hvfbbbb" has 7 letters and takes 9 slots.
    for (const char* kind = def.params; *kind; ++kind) slots += *kind == 'v' ? 3 : 1;
    return slots;
}

std::string ArgumentFault(const NativeDef& def, const std::vector<uint64_t>& slots) {
    constexpr uint64_t kFirstAddress = 0x10000;
    size_t slot = 0;
    int param = 0;
    for (const char* kind = def.params; *kind; ++kind, ++param) {
        const bool address = *kind == 'o' || *kind == 's';
        // slot counts raw slots and param counts letters, so in "hvfbbbb" a fault in slot 4 is
        // reported as parameter 3.
        for (int i = 0; i < (*kind == 'v' ? 3 : 1) && slot < slots.size(); ++i, ++slot) {
            const uint64_t value = slots[slot];
            const char* fault = nullptr;
            if (address && value < kFirstAddress) fault = "a value where it takes an address";
            if (!address && (value >> 32) != 0) fault = "an address where it takes a value";
            if (!fault) continue;
            char text[160];
            std::snprintf(text, sizeof text, "%s: parameter %d is %s (0x%llX)", def.name, param + 1, fault,
                          static_cast<unsigned long long>(value));
            return text;
        }
    }
    return "";
}

std::vector<const NativeDef*> KnownNatives() { return TheIndex().rows; }

bool HarnessSlotAsked(const NativeArgs& a, const char* native, size_t vehicle, size_t slot) {
    const Ent* v = GetKind(a, vehicle, Kind::Vehicle);
    // Without a vehicle there is no model to ask, so the general limit applies.
    const int32_t n = v ? a.world.SlotsToAsk(v->model) : World::kHarnessIds;
    const int32_t asked = a.I32(slot);
    if (asked >= 0 && asked < n) return true;
    a.world.errors.push_back(std::string(native) + ": harness slot " + std::to_string(asked) + " of #" +
                             std::to_string(a.U32(vehicle)) + ", which has slots 0 to " + std::to_string(n - 1));
    return false;
}

}  // namespace sim
