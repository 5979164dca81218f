/*
 * Runs a plug-in against a simulated world, one frame at a time. Start enters the working
 * directory, makes this game the current one and loads the library, which is expected to call
 * scriptRegister while it loads and so leave its script function in Impl. Each Frame switches to
 * the script's fibre when its wait is over; the script runs until scriptWait switches back, and
 * then the world moves on. A native call takes three steps, nativeInit, nativePush64 and
 * nativeCall, which share one pending call and one result buffer. The hook functions get no game
 * as an argument, so they find it and its world through two globals.
 */
#include "sim/host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "sim/natives.h"
#include "sim/platform.h"

namespace fs = std::filesystem;

namespace sim {
namespace {

// Neither pointer owns what it points at. g_world can be set while g_game is null: SetCurrentWorld
// does that, and scriptWait then advances the world itself.
World* g_world = nullptr;
Game* g_game = nullptr;

// The call being built up. nativeCall only drops open; hash and slots stay as they are until the
// next nativeInit.
struct PendingCall {
    bool open = false;
    uint64_t hash = 0;
    std::vector<uint64_t> slots;
};
PendingCall g_call;

// now - then on the game's wrapping clock.
int32_t Elapsed(int32_t now, int32_t then) {
    // Unsigned subtraction wraps without undefined behaviour, and the signed result is right while
    // the two times lie less than 2^31 ms apart. For now = -2147483648 and then = 2147483647 it
    // gives 1, where a plain comparison would put now far in the past.
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then));
}
// nativeCall hands out a pointer to this one buffer and zeroes it on the next call, so a result
// must be copied before another native runs.
uint64_t g_result[4] = {};

}  // namespace

struct Game::Impl {
    void (*entry)() = nullptr;
    platform::Fiber* script = nullptr;
    int32_t wakeAt = 0;
    std::string oldCwd;
    void* library = nullptr;  // this game's copy of the plug-in

    // The fibre body takes no argument and finds its game through g_game, which Frame sets before
    // it resumes the script.
    static void ScriptBody() { CurrentGame()->impl()->entry(); }
    bool Finished() const { return script && platform::FiberFinished(script); }
    void Resume() {
        // The fibre is made on the first resume. The switch below returns here when the script
        // yields.
        if (!script) script = platform::NewFiber(&Impl::ScriptBody);
        platform::SwitchFiber(platform::HostFiber(), script);
    }
    void Yield() { platform::SwitchFiber(script, platform::HostFiber()); }
};

Game::Game(std::string workDir) : workDir_(std::move(workDir)), impl_(std::make_unique<Impl>()) {
    if (workDir_.empty()) {
        workDir_ = platform::MakeTempDir("vek-game");
        if (workDir_.empty()) throw std::runtime_error("cannot make a working directory");
        ownsDir_ = true;
    } else {
        fs::create_directories(workDir_);
        // Made absolute because Start changes the process's current directory, after which a
        // relative path would point somewhere else.
        workDir_ = fs::absolute(workDir_).string();
    }
}

Game::~Game() {
    // The old directory is entered again before the removal below, since some systems refuse to
    // delete a process's current directory.
    if (!impl_->oldCwd.empty() && !platform::ChangeDir(impl_->oldCwd)) std::perror("chdir");
    // The globals are cleared only if they still point here, so destroying one game does not
    // detach another that has become current.
    if (g_game == this) g_game = nullptr;
    if (g_world == &world) g_world = nullptr;
    if (ownsDir_ && !std::getenv("VEK_SIM_KEEP")) {
        std::error_code ignored;
        fs::remove_all(workDir_, ignored);
    }
}

namespace {
std::string& PluginOverride() {
    static std::string path;
    return path;
}
}  // namespace

void Game::SetPluginPath(const std::string& path) { PluginOverride() = path; }

std::string Game::PluginPath() {
    if (!PluginOverride().empty()) return PluginOverride();
    if (const char* path = std::getenv("VEK_PLUGIN")) return path;
    return platform::DefaultPluginPath();
}

void Game::Start() {
    // Shared by all games in the process, so each load passes a different copy number.
    static int copies = 0;
    // Saved on the first start only: at a Restart the current directory is already workDir_, and
    // the way back would be lost.
    if (impl_->oldCwd.empty()) impl_->oldCwd = platform::CurrentDir();
    if (!platform::ChangeDir(workDir_)) throw std::runtime_error("cannot enter " + workDir_);
    // Both globals must be set before the load, because scriptRegister does nothing without a
    // current game.
    g_game = this;
    g_world = &world;
    const std::string error = platform::LoadPlugin(PluginPath(), ++copies, impl_->library);
    if (!error.empty()) throw std::runtime_error(error);
    // This is recorded but does not stop the start: Frame still advances the world, just with no
    // script to resume.
    if (!impl_->entry) world.errors.push_back("the plug-in registered no script");
    started_ = true;
}

void Game::Restart() {
    // The old copy's script is never resumed again: it was still inside
    // scriptWait, as it is when a game quits; the copy is unloaded. The call
    // log keeps its window and its listener.
    const size_t window = world.calls.Window();
    // The listener is moved out first, as the assignment below replaces the whole world. The world
    // object stays at the same address, so g_world remains valid.
    auto onCall = std::move(world.onCall);
    world = World();
    world.calls.SetWindow(window);
    world.onCall = std::move(onCall);
    platform::DropFiber(impl_->script);
    impl_->script = nullptr;
    // Cleared so that the check in Start speaks of the new copy and not of a function in the
    // unloaded one.
    impl_->entry = nullptr;
    impl_->wakeAt = 0;
    started_ = false;
    // The fibre is dropped before this, as its stack belongs to code in the library. The unload
    // comes before Start, so a scriptUnregister made by the old copy on its way out cannot clear
    // the new copy's entry.
    platform::UnloadPlugin(impl_->library);
    impl_->library = nullptr;
    Start();
}

void Game::Frame() {
    // Set again on each frame, so several games can take turns in one process.
    g_game = this;
    g_world = &world;
    if (started_ && impl_->entry && !impl_->Finished() && Elapsed(world.timeMs, impl_->wakeAt) >= 0) {
        // Cleared only when the script is about to run; while it waits, Frame leaves the controls
        // it disabled or enabled last time as they were.
        world.disabledControls.clear();
        world.allControlsDisabled = false;
        world.enabledControls.clear();
        impl_->Resume();
    }
    world.AdvanceTasks();
    world.Follow();
    // Copied after the script has run, so on the next frame it can tell a newly held control from
    // one held before.
    world.heldBefore = world.held;
    world.frame++;
    // The game's clock wraps as the game's does, without overflowing here.
    world.timeMs = static_cast<int32_t>(static_cast<uint32_t>(world.timeMs) + static_cast<uint32_t>(world.frameMs));
}

void Game::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Game::RunMs(int32_t ms) {
    // The end time may wrap, so the loop tests the sign of a difference. With a frameMs of 16, an
    // ms of 100 takes 7 frames, 112 ms in all; zero or less runs none.
    const uint32_t until = static_cast<uint32_t>(world.timeMs) + static_cast<uint32_t>(ms);
    while (static_cast<int32_t>(static_cast<uint32_t>(world.timeMs) - until) < 0) Frame();
}

bool Game::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Frame();
        if (done()) return true;
    }
    return false;
}

std::string Game::ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    if (!in) return "";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Game::ReadFile(const std::string& name, size_t most) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::string text;
    char block[65536];
    while (in && text.size() < most) {
        // Asking for no more than the remainder keeps the text within the limit: a most of 70000
        // reads 65536 bytes and then 4464. A short read at the end of the file ends the loop, and
        // gcount still tells how much arrived.
        in.read(block, static_cast<std::streamsize>(std::min(sizeof block, most - text.size())));
        text.append(block, static_cast<size_t>(in.gcount()));
    }
    return text;
}

bool Game::FileExists(const std::string& name) const {
    std::error_code ec;  // a link that leads round in a loop or nowhere: no file
    return fs::exists(Path(name), ec);
}

void Game::WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out << text;
}

Game* CurrentGame() { return g_game; }
// Dropping the game makes scriptWait take its direct branch and scriptRegister do nothing.
void SetCurrentWorld(World* world) {
    g_world = world;
    g_game = nullptr;
}

}  // namespace sim

using sim::g_call;
using sim::g_game;
using sim::g_result;
using sim::g_world;

extern "C" {

void scriptRegister(void* module, void (*entry)()) {
    if (!g_game) return;
    if (g_world && module == nullptr) g_world->errors.push_back("scriptRegister without a module handle");
    g_game->impl()->entry = entry;
}

void scriptUnregister(void* /*module*/) {
    // Without an entry Frame no longer resumes the fibre, even when the script is in the middle of
    // a wait.
    if (g_game) g_game->impl()->entry = nullptr;
}

void scriptWait(uint32_t ms) {
    if (g_call.open && g_world) g_world->errors.push_back("scriptWait in the middle of a native call");
    if (!g_game || !g_game->impl()->script) {
        // Plug-in code called straight from a test: a wait is one frame.
        if (g_world) {
            g_world->AdvanceTasks();
            g_world->Follow();
            g_world->heldBefore = g_world->held;
            g_world->frame++;
            g_world->timeMs =
                static_cast<int32_t>(static_cast<uint32_t>(g_world->timeMs) + static_cast<uint32_t>(g_world->frameMs));
            if (g_world->onDirectWait) g_world->onDirectWait();
        }
        return;
    }
    // At time 1000 with 16 ms frames, a wait of 50 is due at 1050 and the script resumes at 1064.
    // A wait of 0 is due at once, yet the yield still gives up the rest of this frame.
    g_game->impl()->wakeAt = static_cast<int32_t>(static_cast<uint32_t>(g_world->timeMs) + ms);
    g_game->impl()->Yield();
}

void nativeInit(uint64_t hash) {
    if (g_call.open && g_world) g_world->errors.push_back("nativeInit before the previous call ran");
    g_call.open = true;
    g_call.hash = hash;
    g_call.slots.clear();
}

void nativePush64(uint64_t value) {
    if (!g_call.open && g_world) g_world->errors.push_back("nativePush64 outside a call");
    g_call.slots.push_back(value);
}

uint64_t* nativeCall() {
    // Zeroed first, so a call that fails a check, or a handler that writes nothing, returns 0 and
    // not the previous result.
    std::fill(std::begin(g_result), std::end(g_result), 0);
    if (!g_world) return g_result;
    sim::World& world = *g_world;
    if (!g_call.open) world.errors.push_back("nativeCall without nativeInit");
    // Closed before the lookup and the checks, so a call that fails them does not make the next
    // nativeInit report an unfinished one.
    g_call.open = false;

    size_t nameLength = 0;
    const sim::NativeDef* def = sim::FindNative(g_call.hash, &nameLength);
    char unknown[32];
    if (!def) std::snprintf(unknown, sizeof unknown, "0x%016llX", static_cast<unsigned long long>(g_call.hash));
    const std::string_view name = def ? std::string_view(def->name, nameLength) : std::string_view(unknown);
    // Logged before the checks, so unknown and badly formed calls also reach the log and the
    // listener.
    world.calls.Add(world.frame, world.timeMs, g_call.hash, name, g_call.slots.data(), g_call.slots.size());
    if (world.onCall) world.onCall(world.calls.back());
    if (!def) {
        // A hash the simulator has no row for is a mistyped or undeclared
        // native: as wrong as a wrong argument count.
        world.errors.push_back(std::string("unknown native ") + unknown + " with " +
                               std::to_string(g_call.slots.size()) + " argument slots");
        return g_result;
    }
    // A handler runs only after the slot count and then the arguments have passed; each failure
    // adds one error and returns zeros.
    if (static_cast<int>(g_call.slots.size()) != sim::ArgumentSlots(*def)) {
        world.errors.push_back(std::string(def->name) + ": pushed " + std::to_string(g_call.slots.size()) +
                               " argument slots, its row lists " + std::to_string(sim::ArgumentSlots(*def)));
        return g_result;
    }
    if (const std::string fault = sim::ArgumentFault(*def, g_call.slots); !fault.empty()) {
        world.errors.push_back(fault);
        return g_result;
    }
    const sim::Handle firstNew = world.nextHandle;
    if (def->handler) def->handler(sim::NativeArgs{world, g_call.slots, g_result});
    // Keeps the frame of the first call that passed the checks and has "Control" in its name; a
    // negative value means none so far.
    if (world.controlsFirstRead < 0 && name.find("Control") != std::string_view::npos) world.controlsFirstRead = world.frame;
    // An entity made in this call and handed to the plug-in is its own.
    const auto made = static_cast<sim::Handle>(g_result[0]);
    // Handles given out during this call run from firstNew up to nextHandle. If nextHandle went
    // from 40 to 42, a result of 40 or 41 is new, while 12 is an older entity merely returned.
    // Find then rules out a number in the range that is no entity.
    if (world.nextHandle != firstNew && made >= firstNew && made < world.nextHandle) {
        if (const sim::Ent* e = world.Find(made)) world.created[made] = {e->kind, e->model, world.frame, false};
    }
    return g_result;
}

}  // extern "C"
