// Natives of the owned wagon and its services: models, vehicles, harness,
// blips, money and roads.
#include "sim/natives.h"

namespace sim {
namespace {

const std::vector<NativeDef> kRows = {};

}  // namespace

const std::vector<NativeDef>& WagonNatives() { return kRows; }

}  // namespace sim
