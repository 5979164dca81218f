#include "settings/settings.h"

#include <cstdio>
#include <string>

#include "host/natives.h"
#include "settings/ini_scan.h"

SettingsRecord Settings;

namespace {

// The strict reader of the blip keys trims space, tab, CR and LF everywhere
// and compares headers and keys byte for byte.
constexpr IniStyle kBlipStyle = {kSpaceTabCrLf, kSpaceTabCrLf, kSpaceTabCrLf, kSpaceTabCrLf, 2};

void ApplyHitchingKey(std::string_view key, std::string_view value) {
    if (EqualsNoCase(key, "EnableHitching")) Settings.enableHitching = ParseFlag(value);
    else if (EqualsNoCase(key, "SaddleHitchSide")) Settings.saddleHitchSide = ParseSide(value);
    else if (EqualsNoCase(key, "HitchRadius")) Settings.hitchRadius = ToFloatLenient(value);
    else if (EqualsNoCase(key, "TempHitchSide")) Settings.tempHitchSide = ParseSide(value);
    else if (EqualsNoCase(key, "TempHitchRadius")) Settings.tempHitchRadius = ToFloatLenient(value);
    else if (EqualsNoCase(key, "TempReequipSaddleOnUnhitch")) Settings.tempReequipSaddleOnUnhitch = ParseFlag(value);
    else if (EqualsNoCase(key, "SaddleReequipSaddleOnUnhitch")) Settings.saddleReequipSaddleOnUnhitch = ParseFlag(value);
}

void ApplyCustomizationKey(std::string_view key, std::string_view value) {
    if (EqualsNoCase(key, "DoubleTapForRamp")) Settings.doubleTapForRamp = ParseFlag(value);
    else if (EqualsNoCase(key, "WagonInvincibility")) Settings.wagonInvincibility = ParseFlag(value);
    else if (EqualsNoCase(key, "PlayerBecomesInvincibleDuringWagonInvincibility"))
        Settings.playerBecomesInvincibleDuringWagonInvincibility = ParseFlag(value);
    else if (EqualsNoCase(key, "HiredDriver")) Settings.hiredDriver = ParseFlag(value);
    else if (EqualsNoCase(key, "RepairCost")) Settings.repairCost = AtLeast(ToIntLenient(value), 0);
    else if (EqualsNoCase(key, "DriverHireCost")) Settings.driverHireCost = AtLeast(ToIntLenient(value), 0);
}

void ApplyWagonThiefKey(std::string_view key, std::string_view value) {
    if (EqualsNoCase(key, "Enable")) {
        Settings.wagonThievesEnable = ParseFlag(value);
    } else if (EqualsNoCase(key, "SpawnCooldownHours")) {
        Settings.spawnCooldownHours = AtLeast(ToIntLenient(value), 1);
    } else if (EqualsNoCase(key, "TriggerRadiusMeters")) {
        Settings.triggerRadiusMeters = ToFloatLenient(value);
    } else if (EqualsNoCase(key, "StolenExpireHours")) {
        Settings.stolenExpireHours = AtLeast(ToIntLenient(value), 1);
    } else if (EqualsNoCase(key, "BlipColorWhenStolen")) {
        Settings.blipColorWhenStolen = ToIntLenient(value);
        Settings.blipColorWhenStolenHash = BlipColorHash(Settings.blipColorWhenStolen);
    } else if (EqualsNoCase(key, "TownSpawnsOnly")) {
        Settings.townSpawnsOnly = ParseFlag(value);
    }
}

}  // namespace

Hash BlipColorHash(int32_t color) {
    char name[48];
    std::snprintf(name, sizeof name, "BLIP_MODIFIER_MP_COLOR_%d", static_cast<int>(color));
    return NameHash(name);
}

void ReadCompatibilitySettings(std::string_view text) {
    IniLines lines{text};
    std::string_view raw;
    bool inSection = false;
    while (NextIniLine(lines, raw)) {
        const IniLine line = ClassifyIniLine(raw, kTolerantStyle);
        if (line.kind == IniLineKind::Header) {
            // This reader takes the name between the brackets as it stands.
            inSection = EqualsNoCase(HeaderName(line.text), "Compatibility");
        } else if (line.kind == IniLineKind::Key && inSection) {
            if (EqualsNoCase(line.key, "TOLVCompatibility")) Settings.tolvCompatibility = ParseFlag(line.value);
        }
    }
}

void ReadHitchingCustomizationSettings(std::string_view text) {
    enum class Section { None, Hitching, Customization };
    IniLines lines{text};
    std::string_view raw;
    Section section = Section::None;
    while (NextIniLine(lines, raw)) {
        const IniLine line = ClassifyIniLine(raw, kTolerantStyle);
        if (line.kind == IniLineKind::Header) {
            const std::string_view name = Trim(HeaderName(line.text), kSpaceTabCrLf);
            if (EqualsNoCase(name, "Hitching")) section = Section::Hitching;
            else if (EqualsNoCase(name, "Customization")) section = Section::Customization;
            else section = Section::None;
        } else if (line.kind == IniLineKind::Key) {
            if (section == Section::Hitching) ApplyHitchingKey(line.key, line.value);
            else if (section == Section::Customization) ApplyCustomizationKey(line.key, line.value);
        }
    }
}

void ReadBlipSettings(std::string_view text) {
    IniLines lines{text};
    std::string_view raw;
    bool inSection = false;
    while (NextIniLine(lines, raw)) {
        const IniLine line = ClassifyIniLine(raw, kBlipStyle);
        if (line.kind == IniLineKind::Header) {
            inSection = line.text == "[Customization]";
        } else if (line.kind == IniLineKind::Key && inSection) {
            if (line.key == "WagonBlipColor") {
                int32_t color = Settings.wagonBlipColor;
                ToIntChecked(line.value, color);  // an unreadable number keeps the colour
                Settings.wagonBlipColor = ClampInt(color, 0, 31);
                Settings.wagonBlipColorHash = BlipColorHash(Settings.wagonBlipColor);
            } else if (line.key == "BlockRSLookBehind") {
                Settings.blockRSLookBehind = ParseFlag(line.value);
            }
        }
    }
}

void ReadWagonThiefSettings(std::string_view text) {
    IniLines lines{text};
    std::string_view raw;
    bool inSection = false;
    while (NextIniLine(lines, raw)) {
        const IniLine line = ClassifyIniLine(raw, kTolerantStyle);
        if (line.kind == IniLineKind::Header) {
            const std::string_view name = Trim(HeaderName(line.text), kSpaceTabCrLf);
            inSection = EqualsNoCase(name, "WagonThieves") || EqualsNoCase(name, "WagonTheives");
        } else if (line.kind == IniLineKind::Key && inSection) {
            ApplyWagonThiefKey(line.key, line.value);
        }
    }
}

void LoadCompatibilitySettings() {
    std::string text;
    if (ReadSettingsFile(text)) ReadCompatibilitySettings(text);
}

void LoadHitchingCustomizationSettings() {
    std::string text;
    if (ReadSettingsFile(text)) ReadHitchingCustomizationSettings(text);
}

void LoadBlipSettings() {
    std::string text;
    if (ReadSettingsFile(text)) ReadBlipSettings(text);
}

void LoadWagonThiefSettings() {
    std::string text;
    if (ReadSettingsFile(text)) ReadWagonThiefSettings(text);
}
