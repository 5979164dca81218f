// vek-sim: runs a scenario file against the plug-in in the simulated game.
#include <cstring>
#include <exception>
#include <iostream>

#include "sim/host.h"
#include "sim/scenario.h"

extern "C" int VekSimMain(int argc, char** argv) {
    sim::ScenarioOptions options;
    const char* scenario = nullptr;
    const char* usage =
        "usage: vek-sim [--dir DIR] [--plugin LIBRARY] [--trace] SCENARIO\n"
        "       vek-sim --commands | --version\n"
        "  --dir DIR         run in this existing game folder and keep it (default: a new temporary one)\n"
        "  --plugin LIBRARY  load this build of the plug-in instead of the one built with vek-sim\n"
        "  --trace           print every native call of the plug-in as it happens\n"
        "  --commands        list the scenario commands\n"
        "  --version         print the version\n";
    // Each line reaches the terminal or the log as it is printed.
    std::cout << std::unitbuf;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            options.workDir = argv[++i];
        } else if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
            sim::Game::SetPluginPath(argv[++i]);
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            options.trace = true;
        } else if (std::strcmp(argv[i], "--commands") == 0) {
            sim::PrintCommands(std::cout);
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "vek-sim (VEK) " VEK_VERSION "\n";
            return 0;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::cout << usage;
            return 0;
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
