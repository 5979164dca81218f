// vek-sim: runs a scenario file against the plug-in in the simulated game.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <vector>

#include "sim/bench.h"
#include "sim/chaos.h"
#include "sim/host.h"
#include "sim/model_table.h"
#include "sim/scenario.h"

namespace {

// A whole number of at least 1 from an option's word; 0 when it is none.
long long Count(const char* word) {
    // strtoll stops at the first character it cannot use. "250" ends at the terminator and gives
    // 250; "12x" stops at the x, "abc" does not move at all, and "0" and "-5" are not above 0, so
    // these four give 0.
    char* end = nullptr;
    const long long n = std::strtoll(word, &end, 10);
    return end != word && *end == '\0' && n > 0 ? n : 0;
}

}  // namespace

// Reads the options, settles on one mode and runs it. The exit code is 2 for a command line that
// makes no sense, 1 when an exception ends the run, and otherwise whatever the chosen mode
// returns.
extern "C" int VekSimMain(int argc, char** argv) {
    sim::ScenarioOptions options;
    std::vector<const char*> scenarios;
    bool bench = false;
    bool chaos = false;
    sim::BenchOptions benchOptions;
    sim::ChaosOptions chaosOptions;
#ifdef VEK_SHIPPED_INI
    // Only a default: a later --ini replaces it for both modes.
    benchOptions.iniPath = chaosOptions.iniPath = VEK_SHIPPED_INI;
#endif
    const char* usage =
        "usage: vek-sim [--dir DIR] [--plugin LIBRARY] [--trace] [--world-at-end] SCENARIO\n"
        "       vek-sim [--plugin LIBRARY] SCENARIO SCENARIO...\n"
        "       vek-sim --bench [--frames N] [--ini FILE] [--plugin LIBRARY]\n"
        "       vek-sim --chaos [--seed S] [--frames N] [--ini FILE] [--plugin LIBRARY]\n"
        "       vek-sim --commands | --models | --version\n"
        "  --dir DIR         run in this existing game folder and keep it (default: a new temporary one)\n"
        "  SCENARIO...       several scenarios: one line for each (the whole output of one that fails)\n"
        "                    and a summary\n"
        "  --plugin LIBRARY  load this build of the plug-in instead of the one built with vek-sim\n"
        "  --trace           print every native call of the plug-in as it happens\n"
        "  --world-at-end    after the last line, list every entity, vehicle and blip and the player\n"
        "  --bench           time idle frames (the wagon owned and parked, the player 20 m away) and print\n"
        "                    the native calls of an idle pass, frames per second and peak memory\n"
        "  --chaos           random player actions from a seed while the game deletes random entities;\n"
        "                    counts the entities the plug-in lost and checks that its files load\n"
        "  --seed S          the chaos run's seed (default 1)\n"
        "  --frames N        frames the benchmark times or the chaos run lasts (default 1000000)\n"
        "  --ini FILE        the VEK.ini of the benchmark (default: the shipped one of this source tree)\n"
        "  --commands        list the scenario commands\n"
        "  --models          list the models the simulator knows by name\n"
        "  --version         print the version\n";
    // Each line reaches the terminal or the log as it is printed.
    std::cout << std::unitbuf;
    // An option that needs a value matches only when a word follows it. A trailing "--dir", or
    // "--frames 0", therefore falls through to the branch for unknown options and prints the
    // usage.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            options.workDir = argv[++i];
        } else if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
            sim::Game::SetPluginPath(argv[++i]);
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            options.trace = true;
        } else if (std::strcmp(argv[i], "--world-at-end") == 0) {
            options.worldAtEnd = true;
        } else if (std::strcmp(argv[i], "--bench") == 0) {
            bench = true;
        } else if (std::strcmp(argv[i], "--chaos") == 0) {
            chaos = true;
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc && Count(argv[i + 1]) > 0) {
            // The condition looks at the next word without moving on; only here does ++i consume
            // it. Count has already shown it to be above 0, so the cast to unsigned keeps its
            // value.
            chaosOptions.seed = static_cast<uint64_t>(Count(argv[++i]));
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc && Count(argv[i + 1]) > 0) {
            // Both modes get the number, because --bench or --chaos may come later on the command
            // line.
            benchOptions.frames = chaosOptions.frames = Count(argv[++i]);
        } else if (std::strcmp(argv[i], "--ini") == 0 && i + 1 < argc) {
            benchOptions.iniPath = chaosOptions.iniPath = argv[++i];
        } else if (std::strcmp(argv[i], "--commands") == 0) {
            // The listing options return at once, so words after them are not looked at, while a
            // --plugin before them has already taken effect.
            sim::PrintCommands(std::cout);
            return 0;
        } else if (std::strcmp(argv[i], "--models") == 0) {
            sim::PrintModels(std::cout);
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            // The pieces are joined at compile time, so VEK_VERSION has to be a string literal.
            std::cout << "vek-sim (VEK) " VEK_VERSION "\n";
            return 0;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::cout << usage;
            return 0;
        } else if (argv[i][0] == '-') {
            std::cerr << usage;
            return 2;
        } else {
            scenarios.push_back(argv[i]);
        }
    }
    const bool many = scenarios.size() > 1;
    // Exactly one mode must be chosen. Any number of scenarios counts as one: --bench with two
    // files adds up to 2 and an empty command line to 0, and both get the usage. Several scenarios
    // also exclude --dir, --trace and --world-at-end, since a passing one is cut down to a single
    // line.
    if ((bench ? 1 : 0) + (chaos ? 1 : 0) + (scenarios.empty() ? 0 : 1) != 1 ||
        (many && (!options.workDir.empty() || options.trace || options.worldAtEnd))) {
        std::cerr << usage;
        return 2;
    }
    try {
        if (bench) return sim::RunBench(benchOptions);
        if (chaos) return sim::RunChaos(chaosOptions);
        if (many) return sim::RunScenarios({scenarios.begin(), scenarios.end()}, options, std::cout);
        return sim::RunScenario(scenarios[0], options, std::cout);
    } catch (const std::exception& e) {
        // The message opens with the mode or the scenario's path, like the other result lines.
        // RunScenarios catches what a single scenario throws, so one bad file among several does
        // not end up here.
        std::cout << (bench ? "vek-sim --bench" : chaos ? "vek-sim --chaos" : scenarios[0]) << ": " << e.what() << "\n";
        return 1;
    }
}
