// Scenario files: a plain-text world set-up and a timeline of the player's
// inputs, run against the plug-in in the simulator.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sim {

struct ScenarioOptions {
    std::string workDir;  // an existing folder, kept; empty: a new temporary one, removed after the run
    bool trace = false;   // print the plug-in's native calls as they happen
    bool worldAtEnd = false;  // after the last line, list the world: entities, vehicles, the player, blips
};

// Checks the whole scenario, then runs it, printing every message with its
// game time and every file the plug-in writes, then a summary of the
// expectations. Returns 0 when all were met, 1 when one failed (or the
// native protocol did), 2 when the file has errors (each named with its
// line) and nothing ran.
int RunScenario(const std::string& path, const ScenarioOptions& options, std::ostream& out);

// Runs several scenarios one after the other, each in a new temporary game
// folder, and prints one line for each (with the whole output of one that
// did not pass) and a summary. Returns the worst of their exit codes.
int RunScenarios(const std::vector<std::string>& paths, const ScenarioOptions& options, std::ostream& out);

// Prints the table of commands, one line each.
void PrintCommands(std::ostream& out);

}  // namespace sim
