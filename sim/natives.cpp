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
    for (const NativeDef& row : rows) Index()[row.hash] = &row;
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
