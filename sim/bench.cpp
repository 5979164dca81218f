// vek-sim --bench: what an idle frame costs. The wagon is owned and parked,
// the player stands on foot 20 m away, the shipped VEK.ini is in the game
// folder; the benchmark prints the native calls of an idle pass by name,
// then runs idle frames as fast as it can and prints frames per second and
// the peak resident memory along the way.
#include "sim/bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "sim/host.h"
#include "sim/platform.h"

namespace sim {
namespace {

constexpr int32_t kFrameMs = 16;
constexpr int kCountedPasses = 3000;  // the repair poll and the blip refresh come round in fewer
constexpr int kMenuPasses = 300;
constexpr Vec3 kWagonAt{100.0f, 200.0f, 0.0f};
constexpr Vec3 kPlayerAt{120.0f, 200.0f, 0.0f};  // 20 m east of the wagon

double Megabytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The calls of each counted pass, by name.
struct PassCounts {
    std::vector<std::map<std::string, int>> passes;
    void Print(const char* what) const {
        std::map<std::string, std::pair<int, int>> range;  // least and most per pass
        std::map<std::string, int> passesAtMost;
        std::map<int, int> totals;  // calls in a pass -> passes
        for (const auto& pass : passes) {
            int total = 0;
            for (const auto& [name, n] : pass) total += n;
            ++totals[total];
            for (const auto& [name, n] : pass) range.emplace(name, std::pair<int, int>{n, n});
        }
        for (auto& [name, r] : range) {
            for (const auto& pass : passes) {
                auto it = pass.find(name);
                const int n = it == pass.end() ? 0 : it->second;
                r.first = std::min(r.first, n);
                r.second = std::max(r.second, n);
            }
            for (const auto& pass : passes) {
                auto it = pass.find(name);
                if ((it == pass.end() ? 0 : it->second) == r.second) ++passesAtMost[name];
            }
        }
        int usual = 0, usualPasses = 0;
        for (const auto& [total, n] : totals) {
            if (n > usualPasses) usual = total, usualPasses = n;
        }
        std::printf("native calls per %s, over %zu passes: %d in most (%d passes), %d to %d\n", what, passes.size(),
                    usual, usualPasses, totals.begin()->first, totals.rbegin()->first);
        std::vector<std::pair<std::string, std::pair<int, int>>> rows(range.begin(), range.end());
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
        for (const auto& [name, r] : rows) {
            if (r.first == r.second) {
                std::printf("  %-32s %d\n", name.c_str(), r.second);
            } else {
                std::printf("  %-32s %d to %d (%d in %d of the passes)\n", name.c_str(), r.first, r.second, r.second,
                            passesAtMost.at(name));
            }
        }
    }
};

// The native calls of each of the next passes, counted by name.
PassCounts CountPasses(Game& game, int passes) {
    PassCounts counts;
    game.world.onCall = [&counts](const CallRecord& c) { ++counts.passes.back()[c.name]; };
    for (int i = 0; i < passes; ++i) {
        counts.passes.emplace_back();
        game.RunFrames(1);
    }
    game.world.onCall = nullptr;
    return counts;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

int RunBench(const BenchOptions& options) {
    std::string ini;
    if (!ReadText(options.iniPath, ini)) {
        std::printf("vek-sim --bench: cannot read %s (give the shipped VEK.ini with --ini)\n", options.iniPath.c_str());
        return 2;
    }
    Game game;
    World& w = game.world;
    game.WriteFile("VEK.ini", ini);
    w.frameMs = kFrameMs;
    w.groundZ = 0.0f;
    w.calls.SetWindow(1024);  // the benchmark counts calls as they are made
    const uint32_t model = Joaat("cart01");
    w.Model(model);
    w.roadNodes.push_back({{100.0f, 260.0f, 0.0f}, 0.0f});
    const Handle wagon = w.SpawnVehicle(model, kWagonAt, 90.0f);
    w.SeatPlayer(wagon);

    // Start-up, the claim (held 1.5 s), then the player gets down and walks
    // off; the seat's grace time and every timer of the claim run out.
    game.Start();
    game.RunStartup();
    w.Hold("INPUT_CONTEXT_X");
    game.RunMs(1500);
    w.Release("INPUT_CONTEXT_X");
    game.RunMs(500);
    w.UnseatPlayer();
    w.PlayerPed().pos = kPlayerAt;
    game.RunMs(10000);
    const std::vector<std::string> shown = w.MessageTexts();
    if (std::find(shown.begin(), shown.end(), "Wagon Claimed") == shown.end()) {
        std::printf("vek-sim --bench: the wagon was not claimed; messages:");
        for (const std::string& text : shown) std::printf(" \"%s\"", text.c_str());
        std::printf("\n");
        return 1;
    }
    const size_t messagesBefore = w.messages.size();

    const PassCounts counts = CountPasses(game, kCountedPasses);
    std::printf("idle: wagon cart01 owned and parked at (%.0f, %.0f, %.0f), the player on foot 20 m away, "
                "the shipped VEK.ini, %d ms a frame\n",
                kWagonAt.x, kWagonAt.y, kWagonAt.z, kFrameMs);
    counts.Print("idle pass");

    // The timed run, with checkpoints of the peak memory.
    const int checkpoints = 10;
    int64_t done = 0;
    double seconds = 0.0;
    for (int c = 1; c <= checkpoints; ++c) {
        const int64_t until = options.frames * c / checkpoints;
        const auto begin = std::chrono::steady_clock::now();
        for (; done < until; ++done) game.RunFrames(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::printf("after %10lld idle frames: peak resident memory %.1f MB, %llu native calls so far\n",
                    static_cast<long long>(done), Megabytes(platform::PeakResidentBytes()),
                    static_cast<unsigned long long>(w.calls.Total()));
    }
    std::printf("idle frames: %lld in %.2f s, %.0f frames/s on one core\n", static_cast<long long>(done), seconds,
                seconds > 0.0 ? static_cast<double>(done) / seconds : 0.0);
    std::printf("peak resident memory: %.1f MB\n", Megabytes(platform::PeakResidentBytes()));

    // The customization menu open: the player in the wagon's driver's seat,
    // Frontend RB held and Frontend Down pressed.
    int faults = 0;
    w.SeatPlayer(wagon);
    game.RunMs(2000);
    w.Hold("INPUT_FRONTEND_RB");
    w.Hold("INPUT_FRONTEND_DOWN");
    game.RunFrames(1);
    w.Release("INPUT_FRONTEND_DOWN");
    game.RunFrames(1);
    w.Release("INPUT_FRONTEND_RB");
    game.RunFrames(1);
    if (w.LastHud().rects.empty()) {
        std::printf("vek-sim --bench: the customization menu did not open\n");
        ++faults;
    } else {
        const PassCounts menu = CountPasses(game, kMenuPasses);
        std::printf("menu open: the player in the wagon's driver's seat, the customization menu shown\n");
        menu.Print("pass with the menu open");
    }
    const size_t menuMessages = w.messages.size();
    for (size_t i = messagesBefore; i < menuMessages; ++i) {
        std::printf("vek-sim --bench: an idle frame showed \"%s\"\n", w.messages[i].text.c_str());
        ++faults;
    }
    for (const std::string& e : w.errors) {
        std::printf("vek-sim --bench: protocol fault: %s\n", e.c_str());
        ++faults;
    }
    return faults ? 1 : 0;
}

}  // namespace sim
