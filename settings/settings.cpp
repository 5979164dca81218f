#include "settings/settings.h"

#include <cstdio>
#include <string>

#include "host/debug_log.h"
#include "host/natives.h"
#include "settings/ini_scan.h"
#include "settings/setting_keys.h"

SettingsRecord Settings;

Hash BlipColorHash(int32_t color) {
    char name[48];
    std::snprintf(name, sizeof name, "BLIP_MODIFIER_MP_COLOR_%d", static_cast<int>(color));
    return NameHash(name);
}

void LoadDebugSettings() {
    Settings.debugLog = false;
    ReadSettingKeys(KeyReading::Debug);
    StartDebugLog(Settings.debugLog);
    std::string text;
    if (DebugLogOn() && ReadSettingsFile(text)) {
        ReadSettingKeysIn(text, KeyReading::Debug);  // again, now that its lines are logged
        LogUnreadSettingLines(text);
    }
}

void LoadCompatibilitySettings() { ReadSettingKeys(KeyReading::Compatibility); }

void LoadHitchingCustomizationSettings() { ReadSettingKeys(KeyReading::HitchingCustomization); }

void LoadBlipSettings() { ReadSettingKeys(KeyReading::Blip); }

void LoadWagonThiefSettings() { ReadSettingKeys(KeyReading::WagonThieves); }

void ResetGarageSettings() {
    const SettingsRecord defaults;
    Settings.garagesEnabled = defaults.garagesEnabled;
    Settings.garageDefaultRadius = defaults.garageDefaultRadius;
}

void ReadCampGuardKeys(const IniText& text) {
    ReadSettingKeysIn(text, KeyReading::CampGuard);
    if (Settings.campPedCountMax < Settings.campPedCountMin) {
        DebugLog("VEK.ini: CampPedCountMax %d is below CampPedCountMin %d: counts as %d",
                 static_cast<int>(Settings.campPedCountMax), static_cast<int>(Settings.campPedCountMin),
                 static_cast<int>(Settings.campPedCountMin));
        Settings.campPedCountMax = Settings.campPedCountMin;
    }
}
