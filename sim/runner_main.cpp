// vek-sim: runs a scenario file against the plug-in in the simulated game.
#include <cstring>
#include <exception>
#include <iostream>

#include "sim/host.h"
#include "sim/scenario.h"

extern "C" int VekSimMain(int argc, char** argv) {
    sim::ScenarioOptions options;
    const char* scenario = nullptr;
    const char* usage = "usage: vek-sim [--dir DIR] [--plugin LIBRARY] SCENARIO\n       vek-sim --version\n";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0 && argc == 2) {
            std::cout << "vek-sim (VEK) " VEK_VERSION "\n";
            return 0;
        } else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            options.workDir = argv[++i];
        } else if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
            sim::Game::SetPluginPath(argv[++i]);
        } else if (argv[i][0] == '-' || scenario) {
            std::cerr << usage;
            return 2;
        } else {
            scenario = argv[i];
        }
    }
    if (!scenario) {
        std::cerr << usage;
        return 2;
    }
    try {
        return sim::RunScenario(scenario, options, std::cout);
    } catch (const std::exception& e) {
        std::cout << scenario << ": " << e.what() << "\n";
        return 1;
    }
}
