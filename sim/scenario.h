// Scenario files: a plain-text world set-up and a timeline of the player's
// inputs, run against the plug-in in the simulator.
#pragma once

#include <ostream>
#include <string>

namespace sim {

struct ScenarioOptions {
    std::string workDir;  // empty: a new temporary directory, kept after the run
};

// Runs the scenario, printing every message with its game time and every
// file the plug-in writes. Returns 0 on success, 1 when an expectation or the
// native protocol failed, 2 when the file has an error (named with its line).
int RunScenario(const std::string& path, const ScenarioOptions& options, std::ostream& out);

}  // namespace sim
