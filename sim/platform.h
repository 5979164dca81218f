// What the simulator needs from the operating system: a fibre for the
// script, loading the plug-in, and working directories.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sim::platform {

struct Fiber;

// The calling thread, as a fibre that others can switch back to.
Fiber* HostFiber();
// A new fibre that runs body() when first switched to. Should body return,
// the fibre counts as finished and switches back to the host for good.
Fiber* NewFiber(void (*body)());
void SwitchFiber(Fiber* from, Fiber* to);
bool FiberFinished(const Fiber* fiber);
// A suspended fibre that is never to be resumed (the script of a game that
// has ended): its stack is freed. Under AddressSanitizer it stays, so that
// what its frames still hold counts as reachable.
void DropFiber(Fiber* fiber);

// Loads a private copy of the plug-in library and runs its entry point for
// process attach. Empty on success, else what went wrong; `copy` is the
// loaded copy (null when none was loaded).
std::string LoadPlugin(const std::string& path, int copyNumber, void*& copy);
// Unloads a copy whose game has ended (its script is never resumed again),
// so that a run of many games keeps its memory flat. Where a copy cannot be
// unloaded (on Windows) it stays.
void UnloadPlugin(void* copy);
// The writable memory of the plug-in copy loaded last (its program-wide
// records), as address ranges; empty where it cannot be found.
struct MemoryRange {
    const unsigned char* begin = nullptr;
    size_t size = 0;
};
std::vector<MemoryRange> PluginRecordMemory();
// The process's readable and writable memory, by address (for following the
// lists those records point to); empty where it cannot be read.
std::vector<MemoryRange> WritableMemory();

// The plug-in of this build: libvek.so on Linux, VEK.asi beside the program
// on Windows.
std::string DefaultPluginPath();

std::string MakeTempDir(const char* prefix);

// Watches a folder for files written, renamed or removed in it, so that the
// runner reads the folder only after a change. Where that cannot be watched
// (or on Windows), every ask says it may have changed.
struct FolderWatch;
FolderWatch* WatchFolder(const std::string& dir);  // null: cannot watch
// Watches one more folder with the same watch (where a linked file lives).
void WatchAlso(FolderWatch* watch, const std::string& dir);
// True when a file may have changed since the watch began or the last ask.
bool FolderChanged(FolderWatch* watch);
void StopWatching(FolderWatch* watch);

// The most memory the process has had resident so far, in bytes (0 when
// unknown).
size_t PeakResidentBytes();
bool ChangeDir(const std::string& dir);
std::string CurrentDir();

}  // namespace sim::platform
