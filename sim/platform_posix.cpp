// The simulator's operating-system layer on Linux: ucontext fibres, dlopen.
#ifndef _WIN32

#include <dlfcn.h>
#include <link.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "sim/platform.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces AddressSanitizer through __has_feature and GCC through the macro tested below;
// either one turns on the calls that tell the sanitizer about each stack switch.
#define SIM_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SIM_ASAN 1
#endif
#ifdef SIM_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;

namespace sim::platform {

// The context of a new fibre is prepared by SwitchFiber at the first switch to it, not by
// NewFiber. The host is marked started from the beginning, so that step is skipped for it and its
// context is first filled when swapcontext leaves it.
struct Fiber {
    ucontext_t context{};
    char* stack = nullptr;  // lowest address; null for the host thread
    size_t stackSize = 0;
    const void* bottom = nullptr;  // as the sanitizer reports it
    size_t size = 0;
    void (*body)() = nullptr;
    bool started = false;
    bool finished = false;
#ifdef SIM_ASAN
    void* fakeStack = nullptr;
#endif
};

namespace {

constexpr size_t kStackSize = 4u << 20;

// Fibres and their stacks stay allocated until exit: a script that a test
// left suspended still points into its stack.
std::vector<std::unique_ptr<Fiber>>& Fibers() {
    static auto* fibers = new std::vector<std::unique_ptr<Fiber>>();
    return *fibers;
}
std::vector<std::unique_ptr<char[]>>& Stacks() {
    static auto* stacks = new std::vector<std::unique_ptr<char[]>>();
    return *stacks;
}

// The fibre now running. makecontext passes Entry no argument here, so SwitchFiber sets this
// before the jump and Entry reads it first.
Fiber* g_running = nullptr;

void Entry() {
    Fiber* self = g_running;
#ifdef SIM_ASAN
    Fiber* host = HostFiber();
    // The null says that this fibre has no saved fake stack yet. The sanitizer hands back the
    // bounds of the stack just left, and they are stored as the host's, so a fibre's first switch
    // has to come from the host.
    __sanitizer_finish_switch_fiber(nullptr, &host->bottom, &host->size);
#endif
    self->body();
    self->finished = true;
    // With uc_link null, returning from Entry would end the thread. The loop hands control back to
    // the host each time a finished fibre is resumed.
    for (;;) SwitchFiber(self, HostFiber());
}

std::string LibraryCopyDir() {
    static const std::string dir = [] {
        std::string made = MakeTempDir("vek-sim-lib");
        // std::atexit takes a plain function, so the handler can capture nothing and reads the
        // path from a static. That string is constructed before the handler is registered, and so
        // is destroyed only after the handler has run.
        static std::string toRemove;
        toRemove = made;
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(toRemove, ignored);
        });
        return made;
    }();
    return dir;
}

}  // namespace

Fiber* HostFiber() {
    static Fiber* host = [] {
        Fibers().push_back(std::make_unique<Fiber>());
        Fiber* f = Fibers().back().get();
        f->started = true;
        return f;
    }();
    return host;
}

Fiber* NewFiber(void (*body)()) {
    Fibers().push_back(std::make_unique<Fiber>());
    Fiber* f = Fibers().back().get();
    Stacks().emplace_back(new char[kStackSize]);
    f->stack = Stacks().back().get();
    f->stackSize = kStackSize;
    f->bottom = f->stack;
    f->size = kStackSize;
    f->body = body;
    return f;
}

void SwitchFiber(Fiber* from, Fiber* to) {
    if (!to->started) {
        to->started = true;
        getcontext(&to->context);
        to->context.uc_stack.ss_sp = to->stack;
        to->context.uc_stack.ss_size = to->stackSize;
        to->context.uc_link = nullptr;
        makecontext(&to->context, &Entry, 0);
    }
    g_running = to;
#ifdef SIM_ASAN
    __sanitizer_start_switch_fiber(&from->fakeStack, to->bottom, to->size);
#endif
    // This returns only when a later switch comes back to `from`. The lines below then run on that
    // fibre's own stack, which is why g_running becomes `from` again.
    swapcontext(&from->context, &to->context);
#ifdef SIM_ASAN
    __sanitizer_finish_switch_fiber(from->fakeStack, nullptr, nullptr);
#endif
    g_running = from;
}

bool FiberFinished(const Fiber* fiber) { return fiber->finished; }

void DropFiber(Fiber* fiber) {
    // The host's stack is not allocated here, and the running fibre stands on the very stack that
    // would be freed.
    if (!fiber || fiber == HostFiber() || fiber == g_running) return;
    fiber->finished = true;
#ifndef SIM_ASAN
    // Only the stack goes. The Fiber record stays in Fibers(), so FiberFinished can still be asked
    // about it.
    for (std::unique_ptr<char[]>& stack : Stacks()) {
        if (stack.get() == fiber->stack) stack.reset();
    }
    std::erase_if(Stacks(), [](const std::unique_ptr<char[]>& stack) { return !stack; });
    fiber->stack = nullptr;
#endif
}

// Set by LoadPlugin to the exact path it gives dlopen; PluginRecordMemory finds the library among
// the loaded ones by that path.
std::string& LastCopy() {
    static auto* copy = new std::string();
    return *copy;
}

std::vector<MemoryRange> PluginRecordMemory() {
    struct Search {
        const std::string* name;
        std::vector<MemoryRange> ranges;
    } search{&LastCopy(), {}};
    // The callback sees one loaded object after another: returning 0 goes on to the next, 1 ends
    // the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (!info->dlpi_name || *s->name != info->dlpi_name) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_W)) continue;
                // p_memsz, unlike the size in the file, includes the zero-initialised variables.
                s->ranges.push_back({reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr),
                                     static_cast<size_t>(segment.p_memsz)});
            }
            return 1;
        },
        &search);
    return search.ranges;
}

std::vector<MemoryRange> WritableMemory() {
    std::vector<MemoryRange> ranges;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        unsigned long long begin = 0, end = 0;
        char permissions[5] = {};
        // A line starting "1000-3000 rw-p" gives begin 0x1000 and a size of 0x2000. The four
        // permission letters and their terminator fill the five bytes exactly.
        if (std::sscanf(line.c_str(), "%llx-%llx %4s", &begin, &end, permissions) != 3) continue;
        if (permissions[0] != 'r' || permissions[1] != 'w') continue;
        ranges.push_back({reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(begin)),
                          static_cast<size_t>(end - begin)});
    }
    return ranges;
}

void UnloadPlugin(void* copy) {
    if (copy) dlclose(copy);
}

std::string LoadPlugin(const std::string& path, int copyNumber, void*& loaded) {
    loaded = nullptr;
    // dlopen of a library that is loaded already returns the same one, variables and all; a copy
    // under a new number starts with fresh ones.
    const std::string copy = LibraryCopyDir() + "/libvek-" + std::to_string(getpid()) + "-" +
                             std::to_string(copyNumber) + ".so";
    LastCopy() = copy;
    std::error_code ec;
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) return "cannot copy " + path + ": " + ec.message();
    void* library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Handed out before the entry point is looked up, so the caller can unload the copy even when
    // DllMain is absent or returns 0.
    loaded = library;
    fs::remove(copy, ec);  // the loaded library stays mapped; nothing is left behind, even if killed
    if (!library) return std::string("cannot load the plug-in: ") + dlerror();
    using EntryPoint = int (*)(void*, uint32_t, void*);
    auto entry = reinterpret_cast<EntryPoint>(dlsym(library, "DllMain"));
    if (!entry) return "the plug-in exports no DllMain";
    // Reason 1 is process attach. On Windows the loader makes this call itself; here it has to be
    // made by hand.
    if (entry(library, 1, nullptr) == 0) return "DllMain(attach) returned FALSE";
    return "";
}

std::string DefaultPluginPath() {
#ifdef VEK_PLUGIN_DEFAULT
    return VEK_PLUGIN_DEFAULT;
#else
    return "libvek.so";
#endif
}

std::string MakeTempDir(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer with a terminator.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made ? made : "";
}

struct FolderWatch {
    int fd = -1;
    bool blind = false;  // a folder could not be watched: every ask says changed
};

FolderWatch* WatchFolder(const std::string& dir) {
    // Non-blocking, so that FolderChanged can read until the queue is empty and return instead of
    // waiting for the next event.
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return nullptr;
    const uint32_t events = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE |
                            IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
    if (inotify_add_watch(fd, dir.c_str(), events) < 0) {
        close(fd);
        return nullptr;
    }
    return new FolderWatch{fd, false};
}

void WatchAlso(FolderWatch* watch, const std::string& dir) {
    if (!watch) return;
    const uint32_t events = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ATTRIB;
    // Once set, blind stays set, and every later ask on this watch reports a change.
    if (inotify_add_watch(watch->fd, dir.c_str(), events) < 0) watch->blind = true;
}

bool FolderChanged(FolderWatch* watch) {
    if (!watch) return true;
    bool changed = watch->blind;
    alignas(inotify_event) char events[4096];
    // Any event at all (an overflow of the queue too) counts as a change.
    while (read(watch->fd, events, sizeof events) > 0) changed = true;
    return changed;
}

void StopWatching(FolderWatch* watch) {
    if (!watch) return;
    close(watch->fd);
    delete watch;
}

size_t PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<size_t>(usage.ru_maxrss) * 1024u;  // kilobytes on Linux
}

bool ChangeDir(const std::string& dir) { return chdir(dir.c_str()) == 0; }

std::string CurrentDir() { return fs::current_path().string(); }

}  // namespace sim::platform

#endif
