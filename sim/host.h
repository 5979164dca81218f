// The stand-in for the script hook: loads a fresh copy of the plug-in, runs
// its script on a fibre of its own and advances the world frame by frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sim/world.h"

namespace sim {

class Game {
public:
    // A game in a new, empty working directory (or in the one given).
    explicit Game(std::string workDir = "");
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    World world;

    // Loads a fresh copy of the plug-in and calls its entry point, as a game
    // start does. The script runs from the next frame on.
    void Start();
    // Ends this run and starts a new game in the same directory, with a new
    // world (set up again by the caller) and fresh plug-in state.
    void Restart();

    void RunFrames(int count);
    void RunMs(int32_t ms);  // at least ms of game time
    // Runs frames until the predicate holds (checked after each frame); false
    // when maxFrames pass first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000);
    // Skips the plug-in's 240 start-up frames.
    void RunStartup() { RunFrames(241); }

    const std::string& WorkDir() const { return workDir_; }
    std::string Path(const std::string& name) const { return workDir_ + "/" + name; }
    std::string ReadFile(const std::string& name) const;  // "" when absent
    std::string ReadFile(const std::string& name, size_t most) const;  // its first bytes, at most `most`
    bool FileExists(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& text) const;

    bool Running() const { return started_; }

    // The plug-in library that Start loads: the one set, else VEK_PLUGIN,
    // else the build's own.
    static std::string PluginPath();
    static void SetPluginPath(const std::string& path);

    struct Impl;
    Impl* impl() { return impl_.get(); }

private:
    void Frame();
    std::string workDir_;
    bool ownsDir_ = false;
    bool started_ = false;
    std::unique_ptr<Impl> impl_;
};

// The game whose world the hook functions currently serve.
Game* CurrentGame();
// For tests that call the plug-in's code directly, without a script fibre.
void SetCurrentWorld(World* world);

}  // namespace sim
