// The table of VEK.ini keys and the one scan that every reading runs over it.
#include "settings/setting_keys.h"

#include <array>
#include <iterator>
#include <string>

#include "host/debug_log.h"
#include "settings/ini_scan.h"
#include "settings/settings.h"

namespace {

using V = std::string_view;

// The guard reading trims space and tab off the start and space, tab, CR and
// LF off the end of a line and of its key and value.
constexpr IniStyle kCampGuardStyle = {kSpaceTab, kSpaceTabCrLf, kSpaceTab, kSpaceTabCrLf, 2};

// A checked integer: an unreadable value keeps the previous one.
int32_t CheckedInt(V value, int32_t previous) {
    ToIntChecked(value, previous);
    return previous;
}

void SetBlipColor(V value) {
    Settings.wagonBlipColor = ClampInt(CheckedInt(value, Settings.wagonBlipColor), 0, 31);
    // An unreadable colour keeps the previous one, but it counts as given.
    Settings.wagonBlipColorHash = BlipColorHash(Settings.wagonBlipColor);
}

void SetStolenColor(V value) {
    Settings.blipColorWhenStolen = ToIntLenient(value);
    Settings.blipColorWhenStolenHash = BlipColorHash(Settings.blipColorWhenStolen);
}

template <int Tier>
void SetTierModels(V value) {
    ParseModelList(value, Settings.campWagonTierModels[Tier]);
    Settings.campWagonTierGiven[Tier] = true;
}

constexpr KeyReading kCompat = KeyReading::Compatibility;
constexpr KeyReading kHitchCustom = KeyReading::HitchingCustomization;
constexpr KeyReading kBlip = KeyReading::Blip;
constexpr KeyReading kThieves = KeyReading::WagonThieves;
constexpr KeyReading kGuard = KeyReading::CampGuard;
constexpr KeyReading kTiers = KeyReading::CampTiers;
constexpr KeyReading kGarages = KeyReading::Garages;

// clang-format off
const SettingKey kKeys[] = {
    {"Compatibility", "TOLVCompatibility", kCompat, "false", false, [](V v) { Settings.tolvCompatibility = ParseFlag(v); }},

    {"Hitching", "EnableHitching", kHitchCustom, "true", false, [](V v) { Settings.enableHitching = ParseFlag(v); }},
    {"Hitching", "SaddleHitchSide", kHitchCustom, "right", false, [](V v) { Settings.saddleHitchSide = ParseSide(v); }},
    {"Hitching", "HitchRadius", kHitchCustom, "4.0", false, [](V v) { Settings.hitchRadius = ToFloatLenient(v); }},
    {"Hitching", "TempHitchSide", kHitchCustom, "left", false, [](V v) { Settings.tempHitchSide = ParseSide(v); }},
    {"Hitching", "TempHitchRadius", kHitchCustom, "4.0", false, [](V v) { Settings.tempHitchRadius = ToFloatLenient(v); }},
    {"Hitching", "TempReequipSaddleOnUnhitch", kHitchCustom, "false", false, [](V v) { Settings.tempReequipSaddleOnUnhitch = ParseFlag(v); }},
    {"Hitching", "SaddleReequipSaddleOnUnhitch", kHitchCustom, "true", false, [](V v) { Settings.saddleReequipSaddleOnUnhitch = ParseFlag(v); }},

    {"Customization", "DoubleTapForRamp", kHitchCustom, "false", false, [](V v) { Settings.doubleTapForRamp = ParseFlag(v); }},
    {"Customization", "WagonInvincibility", kHitchCustom, "false", false, [](V v) { Settings.wagonInvincibility = ParseFlag(v); }},
    {"Customization", "PlayerBecomesInvincibleDuringWagonInvincibility", kHitchCustom, "false", false,
     [](V v) { Settings.playerBecomesInvincibleDuringWagonInvincibility = ParseFlag(v); }},
    {"Customization", "HiredDriver", kHitchCustom, "true", false, [](V v) { Settings.hiredDriver = ParseFlag(v); }},
    {"Customization", "RepairCost", kHitchCustom, "15", false, [](V v) { Settings.repairCost = AtLeast(ToIntLenient(v), 0); }},
    {"Customization", "DriverHireCost", kHitchCustom, "1500", false, [](V v) { Settings.driverHireCost = AtLeast(ToIntLenient(v), 0); }},
    {"Customization", "WagonBlipColor", kBlip, "8", false, SetBlipColor},
    {"Customization", "BlockRSLookBehind", kBlip, "true", false, [](V v) { Settings.blockRSLookBehind = ParseFlag(v); }},

    {"Garages", "Enabled", kGarages, "true", false, [](V v) { Settings.garagesEnabled = ParseFlag(v); }},
    {"Garages", "DefaultRadius", kGarages, "18.0", false, [](V v) { Settings.garageDefaultRadius = ToFloatLenient(v); }},

    {"WagonThieves", "Enable", kThieves, "false", false, [](V v) { Settings.wagonThievesEnable = ParseFlag(v); }},
    {"WagonThieves", "SpawnCooldownHours", kThieves, "36", false, [](V v) { Settings.spawnCooldownHours = AtLeast(ToIntLenient(v), 1); }},
    {"WagonThieves", "TriggerRadiusMeters", kThieves, "100.0", false, [](V v) { Settings.triggerRadiusMeters = ToFloatLenient(v); }},
    {"WagonThieves", "StolenExpireHours", kThieves, "24", false, [](V v) { Settings.stolenExpireHours = AtLeast(ToIntLenient(v), 1); }},
    {"WagonThieves", "BlipColorWhenStolen", kThieves, "2", true, SetStolenColor},
    {"WagonThieves", "TownSpawnsOnly", kThieves, "false", false, [](V v) { Settings.townSpawnsOnly = ParseFlag(v); }},
    {"WagonThieves", "CampPedCountMin", kGuard, "5", false,
     [](V v) { Settings.campPedCountMin = AtLeast(CheckedInt(v, Settings.campPedCountMin), 0); }},
    {"WagonThieves", "CampPedCountMax", kGuard, "9", false,
     [](V v) { Settings.campPedCountMax = AtLeast(CheckedInt(v, Settings.campPedCountMax), Settings.campPedCountMin); }},
    {"WagonThieves", "PercentExtraWagonsDestroyed", kGuard, "100", false,
     [](V v) { Settings.percentExtraWagonsDestroyed = ClampInt(CheckedInt(v, Settings.percentExtraWagonsDestroyed), 0, 100); }},
    {"WagonThieves", "CampWagonTier1Pct", kTiers, "50", false, [](V v) { Settings.campWagonTier1Pct = AtLeast(ToIntLenient(v), 0); }},
    {"WagonThieves", "CampWagonTier2Pct", kTiers, "35", false, [](V v) { Settings.campWagonTier2Pct = AtLeast(ToIntLenient(v), 0); }},
    {"WagonThieves", "CampWagonTier3Pct", kTiers, "15", false, [](V v) { Settings.campWagonTier3Pct = AtLeast(ToIntLenient(v), 0); }},
    {"WagonThieves", "CampWagonTier1", kTiers, "0x68F6F8F3, 0x680D3008, 0xE7D930EA", false, SetTierModels<0>},
    {"WagonThieves", "CampWagonTier2", kTiers, "0x680D3008, 0xE7D930EA, 0x68F6F8F3", false, SetTierModels<1>},
    {"WagonThieves", "CampWagonTier3", kTiers, "0x68F6F8F3, 0x680D3008, 0xE7D930EA", false, SetTierModels<2>},

    {"Debug", "Log", KeyReading::Debug, "false", false, [](V v) { Settings.debugLog = ParseFlag(v); }},
};
// clang-format on

struct Reading {
    const IniStyle& style;
    bool strictNames;  // keys compared byte for byte
    // The section of the table that a header line opens, or "" for none.
    V (*section)(V header);
};

V TrimmedName(V header) { return Trim(HeaderName(header), kSpaceTabCrLf); }

V ThiefSection(V name) {
    return EqualsNoCase(name, "WagonThieves") || EqualsNoCase(name, "WagonTheives") ? "WagonThieves" : "";
}

Reading ReadingOf(KeyReading reading) {
    switch (reading) {
        case KeyReading::Compatibility:
            return {kTolerantStyle, false, [](V h) -> V {
                        return EqualsNoCase(HeaderName(h), "Compatibility") ? "Compatibility" : "";
                    }};
        case KeyReading::HitchingCustomization:
            return {kTolerantStyle, false, [](V h) -> V {
                        const V name = TrimmedName(h);
                        if (EqualsNoCase(name, "Hitching")) return "Hitching";
                        return EqualsNoCase(name, "Customization") ? "Customization" : "";
                    }};
        case KeyReading::Blip:
            return {kTolerantStyle, true, [](V h) -> V { return h == "[Customization]" ? "Customization" : ""; }};
        case KeyReading::WagonThieves:
            return {kTolerantStyle, false, [](V h) { return ThiefSection(TrimmedName(h)); }};
        case KeyReading::CampGuard:
            return {kCampGuardStyle, true, [](V h) -> V {
                        return h == "[WagonThieves]" || h == "[WagonTheives]" ? "WagonThieves" : "";
                    }};
        case KeyReading::CampTiers:
            return {kTolerantStyle, false, [](V h) -> V {
                        return EqualsNoCase(TrimmedName(h), "WagonThieves") ? "WagonThieves" : "";
                    }};
        case KeyReading::Garages:
            return {kTolerantStyle, false, [](V h) -> V {
                        return EqualsNoCase(TrimmedName(h), "Garages") ? "Garages" : "";
                    }};
        case KeyReading::Debug:
            return {kTolerantStyle, false, [](V h) -> V {
                        return EqualsNoCase(TrimmedName(h), "Debug") ? "Debug" : "";
                    }};
    }
    return {kTolerantStyle, false, [](V) -> V { return ""; }};
}

// The rows of each reading in table order, with their names measured,
// gathered once: a reading looks a key line up among its own rows only.
struct NamedRow {
    const SettingKey* row;
    V section;
    V key;
};
struct ReadingRows {
    NamedRow rows[std::size(kKeys)];
    size_t count;
};
constexpr size_t kReadingCount = static_cast<size_t>(KeyReading::Debug) + 1;

const ReadingRows& RowsOf(KeyReading reading) {
    static const std::array<ReadingRows, kReadingCount> table = [] {
        std::array<ReadingRows, kReadingCount> rows{};
        for (const SettingKey& row : kKeys) {
            ReadingRows& of = rows[static_cast<size_t>(row.reading)];
            of.rows[of.count++] = {&row, row.section, row.key};
        }
        return rows;
    }();
    return table[static_cast<size_t>(reading)];
}

const SettingKey* FindKey(KeyReading reading, const Reading& how, V section, V key) {
    const ReadingRows& of = RowsOf(reading);
    for (size_t i = 0; i < of.count; ++i) {
        const NamedRow& named = of.rows[i];
        // A section comes as the table's own text, mostly the very same
        // bytes: those need no comparing.
        const bool sameSection = section.size() == named.section.size() &&
                                 (section.data() == named.section.data() || section == named.section);
        if (!sameSection) continue;
        if (how.strictNames ? key == named.key : EqualsNoCase(key, named.key)) return named.row;
    }
    return nullptr;
}

}  // namespace

std::span<const SettingKey> SettingKeys() { return kKeys; }

const SettingKey* FindSettingKey(KeyReading reading, V section, V key) {
    return FindKey(reading, ReadingOf(reading), section, key);
}

bool ReadSettingKeys(KeyReading reading) {
    std::string text;
    IniText lines;
    if (ReadSettingsText(text, lines) == nullptr) {
        DebugLog("VEK.ini cannot be read: its settings keep their defaults");
        return false;
    }
    ReadSettingKeysIn(lines, reading);
    return true;
}

void ReadSettingKeysIn(V text, KeyReading reading) {
    IniText lines;
    SplitIniText(text, lines);
    ReadSettingKeysIn(lines, reading);
}

void ReadSettingKeysIn(const IniText& text, KeyReading reading) {
    const Reading how = ReadingOf(reading);
    const bool cutsAlike = CutsCrFreeLinesAsTolerant(how.style);
    IniLine own;
    V section;
    const size_t count = text.lines.size();
    for (size_t i = 0; i < count; ++i) {
        if (section.empty()) {
            i = text.lines[i].nextHeader;  // outside its sections only a header counts
            if (i == count) break;
        }
        const IniTextLine& textLine = text.lines[i];
        const int number = static_cast<int>(i) + 1;
        const IniLine& line = ClassifyIniTextLine(textLine, how.style, cutsAlike, own);
        if (line.kind == IniLineKind::Header) {
            section = how.section(line.text);
        } else if (line.kind == IniLineKind::Key && !section.empty()) {
            if (const SettingKey* row = FindKey(reading, how, section, line.key)) {
                row->apply(line.value);
                if (DebugLogOn()) LogSettingLine(number, row->section, row->key, line.value, row->shipped);
            }
        }
    }
}

namespace {

bool IsSwitchWord(V v) {
    for (V word : {"true", "1", "on", "yes", "false", "0", "off", "no"}) {
        if (EqualsNoCase(v, word)) return true;
    }
    return false;
}

bool IsPlainNumber(V v, bool whole) {
    size_t i = !v.empty() && (v[0] == '-' || v[0] == '+') ? 1 : 0;
    size_t digits = 0;
    bool point = false;
    for (; i < v.size(); ++i) {
        if (v[i] >= '0' && v[i] <= '9') {
            ++digits;
        } else if (v[i] == '.' && !whole && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

}  // namespace

void LogSettingLine(int number, V section, V key, V value, V shipped) {
    const char* note = "";
    if ((shipped == "true" || shipped == "false") && !IsSwitchWord(value)) {
        note = " (not a switch word: counts as off)";
    } else if ((shipped == "left" || shipped == "right") && !EqualsNoCase(value, "left") && !EqualsNoCase(value, "right")) {
        note = " (neither left nor right: counts as right)";
    } else if (IsPlainNumber(shipped, true) && !IsPlainNumber(value, true)) {
        note = " (not a plain whole number: a fallback applies)";
    } else if (IsPlainNumber(shipped, false) && !IsPlainNumber(value, false)) {
        note = " (not a plain number: a fallback applies)";
    }
    DebugLog("VEK.ini line %d: [%.*s] %.*s = %.*s%s", number, static_cast<int>(section.size()), section.data(),
             static_cast<int>(key.size()), key.data(), static_cast<int>(value.size()), value.data(), note);
}

void LogUnreadSettingLines(V text) {
    IniLines lines{text};
    V raw;
    std::string section;  // a section of the table, as the table names it; "" for any other
    bool anyHeader = false;
    int number = 0;
    while (NextIniLine(lines, raw)) {
        ++number;
        const IniLine line = ClassifyIniLine(raw, kTolerantStyle);
        if (line.kind == IniLineKind::Key && !anyHeader) {
            DebugLog("VEK.ini line %d: %.*s comes before any [section]: the line does nothing", number,
                     static_cast<int>(line.key.size()), line.key.data());
            continue;
        }
        if (line.kind == IniLineKind::Header) {
            anyHeader = true;
            section.clear();
            for (const SettingKey& row : kKeys) {
                if (EqualsNoCase(TrimmedName(line.text), row.section)) section = row.section;
            }
            continue;
        }
        if (line.kind != IniLineKind::Key || section.empty()) continue;
        const SettingKey* known = nullptr;
        for (const SettingKey& row : kKeys) {
            if (section == row.section && EqualsNoCase(line.key, row.key)) known = &row;
        }
        const bool exact = known && FindKey(known->reading, ReadingOf(known->reading), section, line.key);
        if (!known) {
            DebugLog("VEK.ini line %d: [%s] %.*s is no key VEK reads: the line does nothing", number,
                     section.c_str(), static_cast<int>(line.key.size()), line.key.data());
        } else if (!exact) {
            DebugLog("VEK.ini line %d: [%s] %.*s is read only when spelled exactly %s: the line does nothing",
                     number, section.c_str(), static_cast<int>(line.key.size()), line.key.data(), known->key);
        }
    }
}
