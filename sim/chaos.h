// The simulator's long runs: the chaos run.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct ChaosOptions {
    std::string iniPath;       // the shipped VEK.ini
    int64_t frames = 1000000;
    uint64_t seed = 1;
};

// Random player actions from the seed while the game deletes random
// entities; prints the plug-in's entities by fate and whether the saved
// files load. 0 when nothing was lost, nothing faulted and the files load.
int RunChaos(const ChaosOptions& options);

}  // namespace sim
