// Feeds arbitrary bytes as VEK.ini to every reader of the settings file.
// The target works in a directory of its own: give corpus paths absolute.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_scan.h"
#include "settings/settings.h"
#include "settings/thief_tables.h"
#include "sim/host.h"
#include "sim/world.h"

namespace {

char g_dir[] = "/tmp/vek_fuzz_settings_XXXXXX";

void RemovePrivateDir() {
    std::remove((std::string(g_dir) + "/" + kSettingsFileName).c_str());
    rmdir(g_dir);
}

// A private working directory, made once per fuzzing process.
bool EnterPrivateDir() {
    static bool entered = false;
    if (entered) return true;
    if (!mkdtemp(g_dir) || chdir(g_dir) != 0) return false;
    std::atexit(RemovePrivateDir);
    entered = true;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static sim::World world;
    if (!EnterPrivateDir()) return 0;
    sim::SetCurrentWorld(&world);
    world.calls.clear();
    world.errors.clear();

    // A new file each time: rewriting one in place makes some file systems
    // flush it to disk on every run.
    std::remove(kSettingsFileName);
    FILE* file = std::fopen(kSettingsFileName, "wb");
    if (!file) return 0;
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    Settings = SettingsRecord{};
    ThiefCamps = ThiefCampTable{};
    CampWagonTiers = CampWagonTierTable{};

    LoadCompatibilitySettings();
    LoadHitchingCustomizationSettings();
    LoadBlipSettings();
    LoadWagonThiefSettings();
    LoadCampWagonTiers();
    LoadCampGuardSettings();
    LoadThiefCamps();
    Settings.townSpawnsOnly = !Settings.townSpawnsOnly;
    LoadThiefCamps();

    // The conversions on the raw bytes.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int32_t number = 0;
    float value = 0.0f;
    (void)ParseFlag(text);
    (void)ParseSide(text);
    (void)ToIntLenient(text);
    (void)ToFloatLenient(text);
    (void)ToIntChecked(text, number);
    (void)ToFloatChecked(text, value);
    std::vector<Hash> models;
    ParseModelList(text, models);

    // What the thieves rely on after reading.
    if (!world.errors.empty()) __builtin_trap();
    if (ThiefCamps.camps.empty()) __builtin_trap();
    for (const auto& tier : CampWagonTiers.tiers) {
        if (tier.empty()) __builtin_trap();
    }
    if (Settings.wagonBlipColor < 0 || Settings.wagonBlipColor > 31) __builtin_trap();
    if (Settings.campPedCountMin < 0 || Settings.campPedCountMax < Settings.campPedCountMin) __builtin_trap();
    if (Settings.percentExtraWagonsDestroyed < 0 || Settings.percentExtraWagonsDestroyed > 100) __builtin_trap();
    if (Settings.spawnCooldownHours < 1 || Settings.stolenExpireHours < 1) __builtin_trap();
    if (Settings.repairCost < 0 || Settings.driverHireCost < 0) __builtin_trap();
    return 0;
}
