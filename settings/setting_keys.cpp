// The table of VEK.ini keys and the one scan that every reading runs over it.
#include "settings/setting_keys.h"

#include <array>
#include <cstdio>
#include <iterator>
#include <string>

#include "host/debug_log.h"
#include "settings/ini_scan.h"
#include "settings/settings.h"

namespace {

std::array<std::vector<Hash>*, 3> CampWagonTierLists{};  // none: the tier keys are skipped

using V = std::string_view;

// The guard reading trims space and tab off the start and space, tab, CR and
// LF off the end of a line and of its key and value.
constexpr IniStyle kCampGuardStyle = {kSpaceTab, kSpaceTabCrLf, kSpaceTab, kSpaceTabCrLf, 2};

void SetBlipColor(V value, ValueNote* note) {
    Settings.wagonBlipColor = NotedClamp(NotedIntChecked(value, Settings.wagonBlipColor, note), 0, 31, note);
    // An unreadable colour keeps the previous one, but it counts as given.
    Settings.wagonBlipColorHash = BlipColorHash(Settings.wagonBlipColor);
}

void SetStolenColor(V value, ValueNote* note) {
    Settings.blipColorWhenStolen = NotedIntLenient(value, note);
    Settings.blipColorWhenStolenHash = BlipColorHash(Settings.blipColorWhenStolen);
}

template <int Tier>
void SetTierModels(V value, ValueNote* note) {
    if (CampWagonTierLists[Tier] == nullptr) return;
    std::vector<Hash>& models = *CampWagonTierLists[Tier];
    ParseModelList(value, models);
    NoteUsed(note, "%d models", static_cast<int>(models.size()));
    if (models.empty()) NoteWhy(note, "none listed: the built-in models");
}

constexpr KeyReading kCompat = KeyReading::Compatibility;
constexpr KeyReading kHitchCustom = KeyReading::HitchingCustomization;
constexpr KeyReading kBlip = KeyReading::Blip;
constexpr KeyReading kThieves = KeyReading::WagonThieves;
constexpr KeyReading kGuard = KeyReading::CampGuard;
constexpr KeyReading kTiers = KeyReading::CampTiers;
constexpr KeyReading kGarages = KeyReading::Garages;

using N = ValueNote*;

// clang-format off
const SettingKey kKeys[] = {
    {"Compatibility", "TOLVCompatibility", kCompat, "false", false, [](V v, N n) { Settings.tolvCompatibility = NotedFlag(v, n); }},

    {"Hitching", "EnableHitching", kHitchCustom, "true", false, [](V v, N n) { Settings.enableHitching = NotedFlag(v, n); }},
    {"Hitching", "SaddleHitchSide", kHitchCustom, "right", false, [](V v, N n) { Settings.saddleHitchSide = NotedSide(v, n); }},
    {"Hitching", "HitchRadius", kHitchCustom, "4.0", false, [](V v, N n) { Settings.hitchRadius = NotedFloatLenient(v, n); }},
    {"Hitching", "TempHitchSide", kHitchCustom, "left", false, [](V v, N n) { Settings.tempHitchSide = NotedSide(v, n); }},
    {"Hitching", "TempHitchRadius", kHitchCustom, "4.0", false, [](V v, N n) { Settings.tempHitchRadius = NotedFloatLenient(v, n); }},
    {"Hitching", "TempReequipSaddleOnUnhitch", kHitchCustom, "false", false, [](V v, N n) { Settings.tempReequipSaddleOnUnhitch = NotedFlag(v, n); }},
    {"Hitching", "SaddleReequipSaddleOnUnhitch", kHitchCustom, "true", false, [](V v, N n) { Settings.saddleReequipSaddleOnUnhitch = NotedFlag(v, n); }},

    {"Customization", "DoubleTapForRamp", kHitchCustom, "false", false, [](V v, N n) { Settings.doubleTapForRamp = NotedFlag(v, n); }},
    {"Customization", "WagonInvincibility", kHitchCustom, "false", false, [](V v, N n) { Settings.wagonInvincibility = NotedFlag(v, n); }},
    {"Customization", "PlayerBecomesInvincibleDuringWagonInvincibility", kHitchCustom, "false", false,
     [](V v, N n) { Settings.playerBecomesInvincibleDuringWagonInvincibility = NotedFlag(v, n); }},
    {"Customization", "HiredDriver", kHitchCustom, "true", false, [](V v, N n) { Settings.hiredDriver = NotedFlag(v, n); }},
    {"Customization", "RepairCost", kHitchCustom, "15", false, [](V v, N n) { Settings.repairCost = NotedAtLeast(NotedIntLenient(v, n), 0, n); }},
    {"Customization", "DriverHireCost", kHitchCustom, "1500", false, [](V v, N n) { Settings.driverHireCost = NotedAtLeast(NotedIntLenient(v, n), 0, n); }},
    {"Customization", "WagonBlipColor", kBlip, "8", false, SetBlipColor},
    {"Customization", "BlockRSLookBehind", kBlip, "true", false, [](V v, N n) { Settings.blockRSLookBehind = NotedFlag(v, n); }},

    {"Garages", "Enabled", kGarages, "true", false, [](V v, N n) { Settings.garagesEnabled = NotedFlag(v, n); }},
    {"Garages", "DefaultRadius", kGarages, "18.0", false, [](V v, N n) { Settings.garageDefaultRadius = NotedFloatLenient(v, n); }},

    {"WagonThieves", "Enable", kThieves, "false", false, [](V v, N n) { Settings.wagonThievesEnable = NotedFlag(v, n); }},
    {"WagonThieves", "SpawnCooldownHours", kThieves, "36", false, [](V v, N n) { Settings.spawnCooldownHours = NotedAtLeast(NotedIntLenient(v, n), 1, n); }},
    {"WagonThieves", "TriggerRadiusMeters", kThieves, "100.0", false, [](V v, N n) { Settings.triggerRadiusMeters = NotedFloatLenient(v, n); }},
    {"WagonThieves", "StolenExpireHours", kThieves, "24", false, [](V v, N n) { Settings.stolenExpireHours = NotedAtLeast(NotedIntLenient(v, n), 1, n); }},
    {"WagonThieves", "BlipColorWhenStolen", kThieves, "2", true, SetStolenColor},
    {"WagonThieves", "TownSpawnsOnly", kThieves, "false", false, [](V v, N n) { Settings.townSpawnsOnly = NotedFlag(v, n); }},
    {"WagonThieves", "CampPedCountMin", kGuard, "5", false,
     [](V v, N n) { Settings.campPedCountMin = NotedAtLeast(NotedIntChecked(v, Settings.campPedCountMin, n), 0, n); }},
    {"WagonThieves", "CampPedCountMax", kGuard, "9", false,
     [](V v, N n) { Settings.campPedCountMax = NotedAtLeast(NotedIntChecked(v, Settings.campPedCountMax, n), Settings.campPedCountMin, n); }},
    {"WagonThieves", "PercentExtraWagonsDestroyed", kGuard, "100", false,
     [](V v, N n) { Settings.percentExtraWagonsDestroyed = NotedClamp(NotedIntChecked(v, Settings.percentExtraWagonsDestroyed, n), 0, 100, n); }},
    {"WagonThieves", "CampWagonTier1Pct", kTiers, "50", false, [](V v, N n) { Settings.campWagonTier1Pct = NotedAtLeast(NotedIntLenient(v, n), 0, n); }},
    {"WagonThieves", "CampWagonTier2Pct", kTiers, "35", false, [](V v, N n) { Settings.campWagonTier2Pct = NotedAtLeast(NotedIntLenient(v, n), 0, n); }},
    {"WagonThieves", "CampWagonTier3Pct", kTiers, "15", false, [](V v, N n) { Settings.campWagonTier3Pct = NotedAtLeast(NotedIntLenient(v, n), 0, n); }},
    {"WagonThieves", "CampWagonTier1", kTiers, "0x68F6F8F3, 0x680D3008, 0xE7D930EA", false, SetTierModels<0>},
    {"WagonThieves", "CampWagonTier2", kTiers, "0x680D3008, 0xE7D930EA, 0x68F6F8F3", false, SetTierModels<1>},
    {"WagonThieves", "CampWagonTier3", kTiers, "0x68F6F8F3, 0x680D3008, 0xE7D930EA", false, SetTierModels<2>},

    {"Debug", "Log", KeyReading::Debug, "false", false, [](V v, N n) { Settings.debugLog = NotedFlag(v, n); }},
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

void SetCampWagonTierLists(const std::array<std::vector<Hash>*, 3>& lists) { CampWagonTierLists = lists; }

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
                if (DebugLogOn()) {
                    ValueNote note;
                    row->apply(line.value, &note);
                    LogSettingLine(number, row->section, row->key, line.value, note);
                } else {
                    row->apply(line.value, nullptr);
                }
            }
        }
    }
}

LogEcho EchoForLog(V text, size_t room) {
    if (room > kLogEchoMax) room = kLogEchoMax;
    if (text.size() <= room) return {static_cast<int>(text.size()), text.data(), ""};
    constexpr V kCutMark = "...";
    const size_t kept = room > kCutMark.size() ? room - kCutMark.size() : 0;
    return {static_cast<int>(kept), text.data(), kCutMark.data()};
}

LogEcho EchoValueForLog(V value, int lineWithoutValue) {
    const size_t taken = lineWithoutValue > 0 ? static_cast<size_t>(lineWithoutValue) : 0;
    return EchoForLog(value, taken < kDebugLogTextMax ? kDebugLogTextMax - taken : 0);
}

void LogSettingLine(int number, V section, V key, V value, const ValueNote& note) {
    const bool why = note.why[0] != '\0';
    const LogEcho shownSection = EchoForLog(section);
    const LogEcho shownKey = EchoForLog(key);
    const auto print = [&](char* out, size_t size, LogEcho shownValue) {
        return std::snprintf(out, size, "VEK.ini line %d: [%.*s%s] %.*s%s = %.*s%s, used: %s%s%s%s", number,
                             shownSection.size, shownSection.data, shownSection.mark, shownKey.size, shownKey.data,
                             shownKey.mark, shownValue.size, shownValue.data, shownValue.mark, note.used,
                             why ? " (" : "", note.why, why ? ")" : "");
    };
    char line[512];  // the whole line: the log cuts it, should the names and the note be long
    print(line, sizeof line, EchoValueForLog(value, print(nullptr, 0, {0, "", ""})));
    DebugLog("%s", line);
}

namespace {

// The section of the table a header opens for at least one reading, or,
// failing that, the one it names in another spelling; "" for neither.
V TableSection(V header) {
    for (size_t r = 0; r < kReadingCount; ++r) {
        const V section = ReadingOf(static_cast<KeyReading>(r)).section(header);
        if (!section.empty()) return section;
    }
    const V name = TrimmedName(header);
    for (const SettingKey& row : kKeys) {
        if (EqualsNoCase(name, row.section)) return row.section;
    }
    return "";
}

// Sections whose own readers tell their lines.
bool OwnReaderSection(V header) {
    return TrimmedName(header).starts_with(kGarageSectionPrefix) || header == kThiefCampsHeader ||
           header == kThiefTownCampsHeader;
}

// A header as a player may mean it but VEK reads only when written otherwise.
const char* HeaderHint(V header) {
    const V name = TrimmedName(header);
    if (name.size() >= kGarageSectionPrefix.size() &&
        EqualsNoCase(name.substr(0, kGarageSectionPrefix.size()), kGarageSectionPrefix)) {
        return " (a garage section's name begins with exactly Garage.)";
    }
    if (EqualsNoCase(header, kThiefCampsHeader) || EqualsNoCase(header, kThiefTownCampsHeader)) {
        return " (a camp section is read only when written exactly as [Wagon Thieves Camps] or [Wagon Thieves Town Camps])";
    }
    return "";
}

// A line that begins or ends like a header but is none.
bool BrokenHeader(const IniLine& line) {
    return line.kind == IniLineKind::Skip && !line.text.empty() && line.text[0] != ';' && line.text[0] != '#' &&
           (line.text.front() == '[' || line.text.back() == ']');
}

int Size(V v) { return static_cast<int>(v.size()); }

}  // namespace

void LogUnreadSettingLines(V text) {
    IniLines lines = SettingsTextLines(text);
    V raw;
    V header;        // the last header line, "" before any
    V section;       // the table's section of that header, "" for none
    int broken = 0;  // the line of a broken header since that header, 0 for none
    int number = 0;
    while (NextIniLine(lines, raw)) {
        ++number;
        const IniLine line = ClassifyIniLine(raw, kTolerantStyle);
        if (line.kind == IniLineKind::Header) {
            header = line.text;
            section = TableSection(header);
            broken = 0;
            if (section.empty() && !OwnReaderSection(header)) {
                const LogEcho shown = EchoForLog(header);
                DebugLog("VEK.ini line %d: %.*s%s is no section VEK reads%s: the lines under it do nothing", number,
                         shown.size, shown.data, shown.mark, HeaderHint(header));
            }
            continue;
        }
        if (BrokenHeader(line)) {
            broken = number;
            const LogEcho shown = EchoForLog(line.text);
            if (header.empty()) {
                DebugLog("VEK.ini line %d: %.*s%s is a broken section header (it needs [ and ]): it opens no section",
                         number, shown.size, shown.data, shown.mark);
            } else {
                const LogEcho shownHeader = EchoForLog(header);
                DebugLog("VEK.ini line %d: %.*s%s is a broken section header (it needs [ and ]): it opens no section, "
                         "and the lines after it stay under %.*s%s",
                         number, shown.size, shown.data, shown.mark, shownHeader.size, shownHeader.data,
                         shownHeader.mark);
            }
            continue;
        }
        if (line.kind == IniLineKind::Skip) {
            if (!line.text.empty() && line.text[0] != ';' && line.text[0] != '#') {
                DebugLog("VEK.ini line %d: no '=' and no section header: the line does nothing", number);
            }
            continue;
        }
        if (header.empty()) {
            const LogEcho shown = EchoForLog(line.key);
            DebugLog("VEK.ini line %d: %.*s%s comes before any [section]: the line does nothing", number, shown.size,
                     shown.data, shown.mark);
            continue;
        }
        if (section.empty()) continue;  // an unknown section, told at its header, or one with its own reader

        char after[64] = "";
        if (broken != 0) std::snprintf(after, sizeof after, " (the header on line %d is broken)", broken);
        const SettingKey* known = nullptr;
        for (const SettingKey& row : kKeys) {
            if (section == row.section && EqualsNoCase(line.key, row.key)) known = &row;
        }
        if (!known) {
            const LogEcho shown = EchoForLog(line.key);
            DebugLog("VEK.ini line %d: [%.*s] %.*s%s is no key VEK reads%s: the line does nothing", number,
                     Size(section), section.data(), shown.size, shown.data, shown.mark, after);
            continue;
        }
        const Reading how = ReadingOf(known->reading);
        if (how.section(header) != known->section) {
            DebugLog("VEK.ini line %d: [%.*s] %s is read only under %s[%s]%s: the line does nothing", number,
                     Size(section), section.data(), known->key, how.strictNames ? "exactly " : "", known->section,
                     after);
        } else if (!FindKey(known->reading, how, section, line.key)) {
            DebugLog("VEK.ini line %d: [%.*s] %.*s is read only when spelled exactly %s: the line does nothing",
                     number, Size(section), section.data(), Size(line.key), line.key.data(), known->key);
        }
    }
}
