// Feeds arbitrary bytes as VEK.ini to every reader of the settings file, as
// text and, for some inputs, through the file, and checks what the features
// rely on after reading; the inputs through the file are read with VEK.log
// open, so that each line it tells is formatted.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "garages/garages.h"
#include "host/debug_log.h"
#include "settings/ini_scan.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"
#include "sim/host.h"
#include "sim/world.h"
#include "thieves/thief_tables.h"

namespace {

constexpr const char* kLogFile = "VEK.log";

// Every reader over the text, cut into lines once, in start-up order, then
// as camp set-ups read.
void ReadEverything(const std::string& text) {
    static IniText lines;  // its storage outlives the input
    SplitIniText(text, lines);
    ReadSettingKeysIn(lines, KeyReading::Compatibility);
    ReadSettingKeysIn(lines, KeyReading::HitchingCustomization);
    ReadGarageSettings(&lines);
    ReadSettingKeysIn(lines, KeyReading::Blip);
    ReadSettingKeysIn(lines, KeyReading::WagonThieves);
    ReadCampWagonTiers(&lines);
    ReadCampGuardSettings(lines);
    ReadThiefCamps(&lines);
    Settings.townSpawnsOnly = !Settings.townSpawnsOnly;
    ReadThiefCamps(&lines);
}

// The same through the file.
void LoadEverything() {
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
}

// The records as at start-up; the lists keep their storage from one input
// to the next.
void ResetState() {
    Settings = SettingsRecord{};
    ThiefCamps.camps.clear();
    ThiefCamps.loaded = false;
    for (std::vector<Hash>& tier : CampWagonTiers.tiers) tier.clear();
    CampWagonTiers.loaded = false;
    GarageSites.clear();
}

// A log of whole lines, none longer than a log line may be, after the
// version line.
bool WholeLogLines(std::string_view log) {
    if (!log.starts_with("[")) return false;
    while (!log.empty()) {
        const size_t end = log.find('\n');
        if (end == std::string_view::npos || end + 1 > kDebugLogLineMax) return false;
        log.remove_prefix(end + 1);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static sim::World world;
    sim::SetCurrentWorld(&world);
    world.calls.clear();
    world.errors.clear();

    static std::string ini;  // keeps its storage from one input to the next
    ini.assign(reinterpret_cast<const char*>(data), size);
    const std::string_view text(ini);
    ResetState();
    ReadEverything(ini);

    if (ThroughTheFile(data, size)) {
        // The file gives what the text gives, and is never written.
        const std::vector<Vector3> camps = ThiefCamps.camps;
        const auto tiers = CampWagonTiers.tiers;
        const size_t sites = GarageSites.size();
        const int32_t repairCost = Settings.repairCost;
        const Hash blipColorHash = Settings.wagonBlipColorHash;
        EnterPrivateDirectory();
        WriteBytes(kSettingsFileName, ini);
        ResetState();
        // VEK.log open, as with [Debug] Log on: each reading tells its lines,
        // and the lines no reading takes are told too.
        StartDebugLog(true);
        LoadEverything();
        LogUnreadSettingLines(text);
        StartDebugLog(false);
        FUZZ_CHECK(ReadBytes(kSettingsFileName) == ini);
        FUZZ_CHECK(WholeLogLines(ReadBytes(kLogFile)));
        std::remove(kLogFile);
        FUZZ_CHECK(DirectoryNames() == std::string(kSettingsFileName) + ";");
        FUZZ_CHECK(ThiefCamps.camps.size() == camps.size() && CampWagonTiers.tiers == tiers);
        FUZZ_CHECK(GarageSites.size() == sites && Settings.repairCost == repairCost &&
                   Settings.wagonBlipColorHash == blipColorHash);
    }

    // The conversions on the raw bytes.
    int32_t number = 0;
    float value = 0.0f;
    (void)ParseFlag(text);
    (void)ParseSide(text);
    (void)ToIntLenient(text);
    (void)ToFloatLenient(text);
    (void)ToIntChecked(text, number);
    (void)ToFloatChecked(text, value);
    // VEK.log tells the value the plain conversions give.
    ValueNote note;
    FUZZ_CHECK(NotedFlag(text, &note) == ParseFlag(text));
    FUZZ_CHECK(NotedSide(text, &note) == ParseSide(text));
    FUZZ_CHECK(NotedIntLenient(text, &note) == ToIntLenient(text));
    const float noted = NotedFloatLenient(text, &note);
    const float plain = ToFloatLenient(text);
    FUZZ_CHECK(std::memcmp(&noted, &plain, sizeof noted) == 0);
    int32_t checked = 7;
    (void)ToIntChecked(text, checked);
    FUZZ_CHECK(NotedIntChecked(text, 7, &note) == checked);
    FUZZ_CHECK(NotedClamp(ToIntLenient(text), 0, 31, &note) == ClampInt(ToIntLenient(text), 0, 31));
    FUZZ_CHECK(note.used[sizeof note.used - 1] == '\0' && note.why[sizeof note.why - 1] == '\0');
    // The lines no reading takes, with VEK.log closed.
    LogUnreadSettingLines(text);

    // A model name costs a call into the game: a list of the whole input
    // would be most of the run, so a list of its start.
    static std::vector<Hash> models;
    ParseModelList(text.substr(0, 256), models);

    // Each garage takes a header of at least "[Garage.]".
    if (GarageSites.size() > size / 9) __builtin_trap();

    // What the thieves rely on after reading.
    if (!world.errors.empty()) abort();
    if (ThiefCamps.camps.empty()) abort();
    for (const auto& tier : CampWagonTiers.tiers) {
        if (tier.empty()) abort();
    }
    if (Settings.wagonBlipColor < 0 || Settings.wagonBlipColor > 31) abort();
    if (Settings.campPedCountMin < 0 || Settings.campPedCountMax < Settings.campPedCountMin) abort();
    if (Settings.percentExtraWagonsDestroyed < 0 || Settings.percentExtraWagonsDestroyed > 100) abort();
    if (Settings.spawnCooldownHours < 1 || Settings.stolenExpireHours < 1) abort();
    if (Settings.repairCost < 0 || Settings.driverHireCost < 0) abort();
    return 0;
}
