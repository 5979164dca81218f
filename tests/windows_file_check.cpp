// The file layer's Windows forms, run as a Windows program (under Wine on
// Linux): replacing a save file through a new temporary, what an earlier run
// left at the temporary's name, read-only files and folders under a save's
// name, a save file that is a symbolic link, and reading only regular files
// up to the limit. Prints each failed check and exits with 1 after any.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "settings/save_text.h"

// The program's log is not part of this check.
void DebugLog(const char*, ...) {}
bool DebugLogOn() { return false; }

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what);
    ++failures;
}

void Write(const char* name, const std::string& text) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) {
        std::printf("cannot write %s\n", name);
        ++failures;
        return;
    }
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::string Read(const char* name) {
    std::string text;
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return "<none>";
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    std::fclose(file);
    return text;
}

bool Exists(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

bool Replace(const char* name, const char* text) { return ReplaceFileAtomically(name, text, std::strlen(text)); }

void Clear(const char* name) {
    DWORD attributes = GetFileAttributesA(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesA(name, FILE_ATTRIBUTE_NORMAL);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryA(name);
    } else {
        DeleteFileA(name);
    }
}

void Replacing() {
    Check(Replace("VEK.dat", "1 0 0 0 0 0 0") && Read("VEK.dat") == "1 0 0 0 0 0 0", "a new file is written");
    Check(Replace("VEK.dat", "5 1 100") && Read("VEK.dat") == "5 1 100", "an existing file is replaced");
    Check(!Exists("VEK.dat.tmp"), "no temporary is left");

    // What an earlier run may have left at the temporary's name.
    CreateDirectoryA("VEK.dat.tmp", nullptr);
    Check(Replace("VEK.dat", "5 1 200") && Read("VEK.dat") == "5 1 200", "an empty folder at the temporary's name");
    Write("VEK.dat.tmp", "stale");
    SetFileAttributesA("VEK.dat.tmp", FILE_ATTRIBUTE_READONLY);
    Check(Replace("VEK.dat", "5 1 300") && Read("VEK.dat") == "5 1 300", "a read-only file at the temporary's name");
    Check(!Exists("VEK.dat.tmp"), "the stale temporary is gone");

    // A save file that may not be written is left alone.
    SetFileAttributesA("VEK.dat", FILE_ATTRIBUTE_READONLY);
    Check(!Replace("VEK.dat", "5 1 400") && Read("VEK.dat") == "5 1 300", "a read-only save file is kept");
    SetFileAttributesA("VEK.dat", FILE_ATTRIBUTE_NORMAL);
    CreateDirectoryA("VEK_Garages.dat", nullptr);
    Check(!Replace("VEK_Garages.dat", "0\n"), "a folder under a save's name is not replaced");
    Check((GetFileAttributesA("VEK_Garages.dat") & FILE_ATTRIBUTE_DIRECTORY) != 0, "the folder stays");
    Clear("VEK_Garages.dat");
}

void Links() {
    CreateDirectoryA("synced", nullptr);
    Write("synced\\VEK.dat", "5 1 100");
    // Some systems report a link made that is not there (Wine 8).
    const bool made = CreateSymbolicLinkA("VEK.dat", "synced\\VEK.dat", 0) != 0;
    const DWORD attributes = GetFileAttributesA("VEK.dat");
    if (!made || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        std::printf("note: no symbolic links here, their checks are skipped\n");
        Clear("synced\\VEK.dat");
        Clear("synced");
        return;
    }
    Check(Replace("VEK.dat", "5 1 500"), "a save through a link is written");
    Check(Read("synced\\VEK.dat") == "5 1 500", "the file behind the link holds the save");
    Check((GetFileAttributesA("VEK.dat") & FILE_ATTRIBUTE_REPARSE_POINT) != 0, "the link stays a link");
    Check(!Exists("VEK.dat.tmp") && !Exists("synced\\VEK.dat.tmp"), "no temporary is left");

    // A link planted at the temporary's name is removed, never written through.
    Write("victim", "keep me");
    Clear("VEK.dat");
    if (CreateSymbolicLinkA("VEK.dat.tmp", "victim", 0) && Exists("VEK.dat.tmp")) {
        Check(Replace("VEK.dat", "5 1 600") && Read("VEK.dat") == "5 1 600", "a save past a planted link");
        Check(Read("victim") == "keep me", "the planted link's target is untouched");
        Check((GetFileAttributesA("VEK.dat") & FILE_ATTRIBUTE_REPARSE_POINT) == 0, "the save is a plain file");
    }
    Clear("VEK.dat");
    Clear("VEK.dat.tmp");
    Clear("victim");
    Clear("synced\\VEK.dat");
    Clear("synced");
}

void Reading() {
    std::string text;
    bool missing = false;
    Check(!ReadWholeFile("none.dat", kSaveFieldBreaks, &text, &missing) && missing, "a missing file");
    CreateDirectoryA("folder.dat", nullptr);
    Check(!ReadWholeFile("folder.dat", kSaveFieldBreaks, &text, &missing) && !missing, "a folder is no file");
    Clear("folder.dat");
    Check(!ReadWholeFile("NUL", kSaveFieldBreaks, &text, &missing), "a device is no file");

    Write("small.dat", "1 2 3");
    Check(ReadWholeFile("small.dat", kSaveFieldBreaks, &text, &missing) && text == "1 2 3", "a small file");
    std::string big(kMaxReadBytes - 2, ' ');
    big += "12345 6";
    Write("big.dat", big);
    Check(ReadWholeFile("big.dat", kSaveFieldBreaks, &text, &missing) && text.size() == kMaxReadBytes - 2,
          "a file beyond the limit ends before the field that the limit cuts");
    Clear("small.dat");
    Clear("big.dat");
}

}  // namespace

int main() {
    const char* folder = "vek-file-check";
    Clear(folder);
    if (!CreateDirectoryA(folder, nullptr) || !SetCurrentDirectoryA(folder)) {
        std::printf("cannot make %s\n", folder);
        return 1;
    }
    Replacing();
    Links();
    Reading();
    Clear("VEK.dat");
    Clear("VEK.dat.tmp");
    SetCurrentDirectoryA("..");
    if (!RemoveDirectoryA(folder)) {
        std::printf("FAILED: files left in %s\n", folder);
        ++failures;
    }
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
