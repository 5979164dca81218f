#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "sim/natives.h"

namespace sim {
namespace {

std::unordered_map<uint64_t, const NativeDef*>& Index() {
    static auto* index = new std::unordered_map<uint64_t, const NativeDef*>();
    return *index;
}

}  // namespace

NativeGroup::NativeGroup(const std::vector<NativeDef>& rows) {
    for (const NativeDef& row : rows) {
        // Two rows for one native: one of them would answer unseen.
        auto [it, added] = Index().try_emplace(row.hash, &row);
        if (!added) {
            std::fprintf(stderr, "simulator: two rows for native 0x%016llX (%s and %s)\n",
                         static_cast<unsigned long long>(row.hash), it->second->name, row.name);
            std::abort();
        }
    }
}

const NativeDef* FindNative(uint64_t hash) {
    auto it = Index().find(hash);
    return it == Index().end() ? nullptr : it->second;
}

std::vector<const NativeDef*> KnownNatives() {
    std::vector<const NativeDef*> rows;
    rows.reserve(Index().size());
    for (const auto& [hash, row] : Index()) rows.push_back(row);
    return rows;
}

}  // namespace sim
