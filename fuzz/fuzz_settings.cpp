// Feeds arbitrary bytes as VEK.ini to every reader of the settings file.
// The target works in a directory of its own: give corpus paths absolute.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "garages/garages.h"
#include "settings/ini_scan.h"
#include "settings/settings.h"
#include "settings/thief_tables.h"
#include "sim/host.h"
#include "sim/world.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static sim::World world;
    EnterPrivateDirectory();
    sim::SetCurrentWorld(&world);
    world.calls.clear();
    world.errors.clear();

    WriteBytes(kSettingsFileName, data, size);

    Settings = SettingsRecord{};
    ThiefCamps = ThiefCampTable{};
    CampWagonTiers = CampWagonTierTable{};

    LoadCompatibilitySettings();
    LoadHitchingCustomizationSettings();
    LoadGarageSettings();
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

    // Each garage takes a header of at least "[Garage.]".
    if (GarageSites.size() > size / 9) __builtin_trap();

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
