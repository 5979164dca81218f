// vek-sim: runs a scenario file against the plug-in in the simulated game.
#include <cstring>
#include <iostream>

#include "sim/scenario.h"

int main(int argc, char** argv) {
    sim::ScenarioOptions options;
    const char* scenario = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            options.workDir = argv[++i];
        } else if (argv[i][0] == '-') {
            std::cerr << "usage: vek-sim [--dir DIR] SCENARIO\n";
            return 2;
        } else {
            scenario = argv[i];
        }
    }
    if (!scenario) {
        std::cerr << "usage: vek-sim [--dir DIR] SCENARIO\n";
        return 2;
    }
    return sim::RunScenario(scenario, options, std::cout);
}
