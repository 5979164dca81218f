// The simulator's operating-system layer on Windows (and under Wine):
// Windows fibres and LoadLibrary.
#ifdef _WIN32

#include <windows.h>
#include <psapi.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "sim/platform.h"

namespace fs = std::filesystem;

namespace sim::platform {

struct Fiber {
    void* handle = nullptr;
    void (*body)() = nullptr;
    bool finished = false;
};

namespace {

std::vector<std::unique_ptr<Fiber>>& Fibers() {
    static auto* fibers = new std::vector<std::unique_ptr<Fiber>>();
    return *fibers;
}

void CALLBACK Entry(void* parameter) {
    Fiber* self = static_cast<Fiber*>(parameter);
    self->body();
    self->finished = true;
    for (;;) SwitchFiber(self, HostFiber());
}

// A loaded library cannot be deleted, so each run clears the copies that
// earlier runs left behind; those still loaded by a running one stay.
void RemoveOldCopies() {
    char base[MAX_PATH + 1] = {};
    if (GetTempPathA(MAX_PATH, base) == 0) return;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("vek-sim-lib-", 0) != 0) continue;
        std::error_code ignored;
        for (const auto& copy : fs::directory_iterator(entry.path(), ignored)) fs::remove(copy.path(), ignored);
        fs::remove(entry.path(), ignored);
    }
}

std::string LibraryCopyDir() {
    static const std::string dir = [] {
        RemoveOldCopies();
        return MakeTempDir("vek-sim-lib");
    }();
    return dir;
}

}  // namespace

Fiber* HostFiber() {
    static Fiber* host = [] {
        Fibers().push_back(std::make_unique<Fiber>());
        Fiber* f = Fibers().back().get();
        f->handle = ConvertThreadToFiber(nullptr);
        return f;
    }();
    return host;
}

Fiber* NewFiber(void (*body)()) {
    HostFiber();
    Fibers().push_back(std::make_unique<Fiber>());
    Fiber* f = Fibers().back().get();
    f->body = body;
    f->handle = CreateFiber(4u << 20, &Entry, f);
    return f;
}

void SwitchFiber(Fiber* /*from*/, Fiber* to) { SwitchToFiber(to->handle); }

bool FiberFinished(const Fiber* fiber) { return fiber->finished; }
void DropFiber(Fiber* /*fiber*/) {}  // the copy of its game stays loaded too

std::string LoadPlugin(const std::string& path, int copyNumber, void*& loaded) {
    loaded = nullptr;
    // Each start loads a copy under a new name, so it starts with fresh state;
    // the loader runs its entry point for process attach.
    const std::string copy = LibraryCopyDir() + "\\VEK-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(copyNumber) + ".asi";
    if (!CopyFileA(path.c_str(), copy.c_str(), FALSE)) return "cannot copy " + path;
    loaded = LoadLibraryA(copy.c_str());
    if (!loaded) return "cannot load the plug-in " + path;
    return "";
}

std::string DefaultPluginPath() {
    char program[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    return (fs::path(std::string(program, length)).parent_path() / "VEK.asi").string();
}

std::string MakeTempDir(const char* prefix) {
    char base[MAX_PATH + 1] = {};
    if (GetTempPathA(MAX_PATH, base) == 0) return "";
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::string dir = std::string(base) + prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(GetTickCount() + attempt);
        if (CreateDirectoryA(dir.c_str(), nullptr)) return dir;
    }
    return "";
}

std::vector<MemoryRange> PluginRecordMemory() { return {}; }
std::vector<MemoryRange> WritableMemory() { return {}; }

struct FolderWatch {};
FolderWatch* WatchFolder(const std::string& /*dir*/) { return nullptr; }
void WatchAlso(FolderWatch* /*watch*/, const std::string& /*dir*/) {}
void UnloadPlugin(void* /*copy*/) {}
bool FolderChanged(FolderWatch* /*watch*/) { return true; }
void StopWatching(FolderWatch* /*watch*/) {}

size_t PeakResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return counters.PeakWorkingSetSize;
}

bool ChangeDir(const std::string& dir) { return SetCurrentDirectoryA(dir.c_str()) != 0; }

std::string CurrentDir() { return fs::current_path().string(); }

}  // namespace sim::platform

#endif
