// Shared pieces of the settings tests: a fresh working directory per test,
// a simulated world for NameHash, and a field-by-field comparison of the
// settings record and the thief tables.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "garages/garages.h"
#include "settings/ini_scan.h"
#include "settings/settings.h"
#include "sim/host.h"
#include "sim/world.h"
#include "thieves/thief_tables.h"

namespace settings_test {

// Puts every record back to its state at load.
inline void ResetSettingsState() {
    // The records are globals, so whatever one test loads would still be there for the next.
    // Assigning a fresh value resets all three, the two thief tables included.
    Settings = SettingsRecord{};
    ThiefCamps = ThiefCampTable{};
    CampWagonTiers = CampWagonTierTable{};
}

// The start-up readers of VEK.ini, in start-up order.
inline void RunStartupReaders() {
    LoadDebugSettings();
    LoadCompatibilitySettings();
    LoadHitchingCustomizationSettings();
    LoadGarageSettings();
    LoadBlipSettings();
    LoadWagonThiefSettings();
}

// What a camp set-up reads, after the start-up readers.
inline void RunCampReaders() {
    LoadCampWagonTiers();
    LoadCampGuardSettings();
    LoadThiefCamps();
}

// Builds the modifier name from the number and hashes it, so 5 gives the hash of
// BLIP_MODIFIER_MP_COLOR_5.
inline Hash ColorHash(int color) { return sim::Joaat("BLIP_MODIFIER_MP_COLOR_" + std::to_string(color)); }

// Names and values of every field in which two records differ.
inline std::vector<std::string> SettingsDifferences(const SettingsRecord& got, const SettingsRecord& want) {
    std::vector<std::string> out;
// The unary plus promotes bools and narrow integers to int, so they print as numbers and not as
// characters. The field's own name becomes the label.
#define VEK_COMPARE(field)                                                                          \
    if (!(got.field == want.field)) {                                                               \
        std::ostringstream line;                                                                    \
        line << #field << ": got " << +got.field << ", want " << +want.field;                       \
        out.push_back(line.str());                                                                  \
    }
    // The fields are listed by hand: one added to SettingsRecord needs its own line here, or a
    // difference in it goes unreported.
    VEK_COMPARE(tolvCompatibility)
    VEK_COMPARE(debugLog)
    VEK_COMPARE(enableHitching)
    VEK_COMPARE(saddleHitchSide)
    VEK_COMPARE(hitchRadius)
    VEK_COMPARE(tempHitchSide)
    VEK_COMPARE(tempHitchRadius)
    VEK_COMPARE(tempReequipSaddleOnUnhitch)
    VEK_COMPARE(saddleReequipSaddleOnUnhitch)
    VEK_COMPARE(doubleTapForRamp)
    VEK_COMPARE(wagonInvincibility)
    VEK_COMPARE(playerBecomesInvincibleDuringWagonInvincibility)
    VEK_COMPARE(hiredDriver)
    VEK_COMPARE(repairCost)
    VEK_COMPARE(driverHireCost)
    VEK_COMPARE(wagonBlipColor)
    VEK_COMPARE(wagonBlipColorHash)
    VEK_COMPARE(blockRSLookBehind)
    VEK_COMPARE(garagesEnabled)
    VEK_COMPARE(garageDefaultRadius)
    VEK_COMPARE(wagonThievesEnable)
    VEK_COMPARE(spawnCooldownHours)
    VEK_COMPARE(triggerRadiusMeters)
    VEK_COMPARE(stolenExpireHours)
    VEK_COMPARE(blipColorWhenStolen)
    VEK_COMPARE(blipColorWhenStolenHash)
    VEK_COMPARE(townSpawnsOnly)
    VEK_COMPARE(campPedCountMin)
    VEK_COMPARE(campPedCountMax)
    VEK_COMPARE(percentExtraWagonsDestroyed)
    VEK_COMPARE(campWagonTier1Pct)
    VEK_COMPARE(campWagonTier2Pct)
    VEK_COMPARE(campWagonTier3Pct)
#undef VEK_COMPARE
    return out;
}

inline std::vector<Vector3> BuiltInCamps() { return {kBuiltInThiefCamps.begin(), kBuiltInThiefCamps.end()}; }

// The index counts from 0, so 1 means CampWagonTier2, and it must stay within 0 to 2. Tiers are
// compared as vectors, so order matters: the second holds the same three hashes as the others but
// starts with 0x680D3008.
inline std::vector<Hash> BuiltInTier(int tier) {
    static const std::vector<Hash> kTiers[3] = {
        {0x68F6F8F3u, 0x680D3008u, 0xE7D930EAu},
        {0x680D3008u, 0xE7D930EAu, 0x68F6F8F3u},
        {0x68F6F8F3u, 0x680D3008u, 0xE7D930EAu},
    };
    return kTiers[tier];
}

// Coordinates must match exactly and in the same order. The size check comes first because the
// loop indexes both lists by the length of a.
inline bool SameCamps(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
    }
    return true;
}

// The settings record together with the tables, for whole-state comparisons.
struct SettingsState {
    SettingsRecord settings;
    std::vector<Vector3> camps;
    std::array<std::vector<Hash>, 3> tiers;
};

// The state holds copies, so a later reader or reset changes the globals without touching a
// captured state.
inline SettingsState CaptureState() { return {Settings, ThiefCamps.camps, CampWagonTiers.tiers}; }

// Settings are reported with both values, while camps and tiers are only named. Tiers are numbered
// from 1 in the text, as in the ini keys.
inline std::vector<std::string> StateDifferences(const SettingsState& got, const SettingsState& want) {
    std::vector<std::string> out = SettingsDifferences(got.settings, want.settings);
    if (!SameCamps(got.camps, want.camps)) out.push_back("camps");
    for (int tier = 0; tier < 3; ++tier) {
        if (got.tiers[tier] != want.tiers[tier]) out.push_back("tier " + std::to_string(tier + 1));
    }
    return out;
}

// Ends each line with a newline and gives empty text for an empty list, so "no differences" is
// simply an empty string.
inline std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Every test runs in a fresh, empty working directory with a simulated world.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vek_settings_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        previousDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        sim::SetCurrentWorld(&world_);
        ResetSettingsState();
    }

    void TearDown() override {
        // Leave the directory before deleting it, so the process is not left in one that no longer
        // exists.
        std::filesystem::current_path(previousDir_);
        // Passing an error code makes a failed removal come back as a value instead of an
        // exception, so it cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        // world_ is destroyed with the fixture, so the simulator must stop pointing at it first.
        sim::SetCurrentWorld(nullptr);
    }

    // Binary mode keeps the line endings exactly as the test gives them, and truncation replaces
    // any earlier file.
    static void WriteIni(std::string_view text) {
        std::ofstream out(kSettingsFileName, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    sim::World world_;
    std::filesystem::path dir_;
    std::filesystem::path previousDir_;
};

}  // namespace settings_test
