// The simulator's long runs: the benchmark of an idle frame.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct BenchOptions {
    std::string iniPath;       // the shipped VEK.ini
    int64_t frames = 1000000;  // idle frames timed
};

// Prints the native calls of an idle pass by name, frames per second and
// the peak resident memory. 0 when the run went as it should, 1 when the
// idle state could not be reached or the plug-in faulted, 2 for bad options.
int RunBench(const BenchOptions& options);

}  // namespace sim
