#include <unordered_map>

#include "sim/natives.h"

namespace sim {

const NativeDef* FindNative(uint64_t hash) {
    static const auto* index = [] {
        auto* map = new std::unordered_map<uint64_t, const NativeDef*>();
        for (const auto* rows : {&CoreNatives(), &WagonNatives()}) {
            for (const NativeDef& row : *rows) (*map)[row.hash] = &row;
        }
        return map;
    }();
    auto it = index->find(hash);
    return it == index->end() ? nullptr : it->second;
}

}  // namespace sim
