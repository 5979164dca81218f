#include "settings/thief_tables.h"

#include <string>

#include "settings/ini_scan.h"
#include "settings/settings.h"

ThiefCampTable ThiefCamps;
CampWagonTierTable CampWagonTiers;

namespace {

// The camp list reader trims space and tab off the start of a line and CR,
// LF, space and tab off its end; only the value of a key line is examined,
// trimmed of space and tab. A header has more than two characters.
constexpr IniStyle kCampListStyle = {kSpaceTab, kSpaceTabCrLf, kSpaceTab, kSpaceTab, 3};

// The guard reader trims space and tab off the start and space, tab, CR and
// LF off the end of a line and of its key and value.
constexpr IniStyle kCampGuardStyle = {kSpaceTab, kSpaceTabCrLf, kSpaceTab, kSpaceTabCrLf, 2};

bool IsTokenBreak(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The next comma-separated field of a camp value, or false when none is
// left.
bool NextField(std::string_view& rest, bool& ended, std::string_view& field) {
    if (ended) return false;
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
        field = rest;
        ended = true;
        return !field.empty();
    }
    field = rest.substr(0, comma);
    rest = rest.substr(comma + 1);
    return true;
}

// Reads "x, y, z" with an optional ", label" after it.
bool ParseCampPosition(std::string_view value, Vector3& position) {
    std::string_view rest = value;
    bool ended = false;
    std::string_view fields[3];
    for (std::string_view& field : fields) {
        if (!NextField(rest, ended, field)) return false;
    }
    return ToFloatChecked(Trim(fields[0], kSpaceTab), position.x) &&
           ToFloatChecked(Trim(fields[1], kSpaceTab), position.y) &&
           ToFloatChecked(Trim(fields[2], kSpaceTab), position.z);
}

void AppendModel(std::vector<Hash>& list, std::string_view token) {
    token = Trim(token, kSpaceTabCrLf);
    if (token.empty()) return;
    list.push_back(ModelTokenHash(token));
}

void ApplyGuardKey(std::string_view key, std::string_view value) {
    if (key == "CampPedCountMin") {
        int32_t count = Settings.campPedCountMin;
        ToIntChecked(value, count);
        Settings.campPedCountMin = AtLeast(count, 0);
    } else if (key == "CampPedCountMax") {
        int32_t count = Settings.campPedCountMax;
        ToIntChecked(value, count);
        Settings.campPedCountMax = AtLeast(count, Settings.campPedCountMin);
    } else if (key == "PercentExtraWagonsDestroyed") {
        int32_t percent = Settings.percentExtraWagonsDestroyed;
        ToIntChecked(value, percent);
        Settings.percentExtraWagonsDestroyed = ClampInt(percent, 0, 100);
    }
}

void ApplyTierKey(std::string_view key, std::string_view value) {
    int32_t* const weights[3] = {&Settings.campWagonTier1Pct, &Settings.campWagonTier2Pct,
                                 &Settings.campWagonTier3Pct};
    static constexpr const char* kWeightKeys[3] = {"CampWagonTier1Pct", "CampWagonTier2Pct", "CampWagonTier3Pct"};
    static constexpr const char* kListKeys[3] = {"CampWagonTier1", "CampWagonTier2", "CampWagonTier3"};
    for (int tier = 0; tier < 3; ++tier) {
        if (EqualsNoCase(key, kWeightKeys[tier])) {
            const int32_t weight = ToIntLenient(value);
            *weights[tier] = AtLeast(weight, 0);
        } else if (EqualsNoCase(key, kListKeys[tier])) {
            ParseModelList(value, CampWagonTiers.tiers[static_cast<size_t>(tier)]);
        }
    }
}

}  // namespace

void ReadThiefCamps(const std::string* text) {
    ThiefCamps.camps.assign(kBuiltInThiefCamps.begin(), kBuiltInThiefCamps.end());
    ThiefCamps.loaded = true;
    const std::string_view wanted =
        Settings.townSpawnsOnly ? "[Wagon Thieves Town Camps]" : "[Wagon Thieves Camps]";

    if (text == nullptr) return;
    std::vector<Vector3> camps;
    IniLines lines{*text};
    std::string_view raw;
    bool inSection = false;
    while (NextIniLine(lines, raw)) {
        const IniLine line = ClassifyIniLine(raw, kCampListStyle);
        if (line.kind == IniLineKind::Header) {
            inSection = line.text == wanted;
        } else if (line.kind == IniLineKind::Key && inSection && !line.value.empty()) {
            Vector3 position;
            if (ParseCampPosition(line.value, position)) camps.push_back(position);
        }
    }
    if (!camps.empty()) ThiefCamps.camps = std::move(camps);
}

void ReadCampGuardSettings(std::string_view text) {
    IniLines lines{text};
    std::string_view raw;
    bool inSection = false;
    while (NextIniLine(lines, raw)) {
        const IniLine line = ClassifyIniLine(raw, kCampGuardStyle);
        if (line.kind == IniLineKind::Header) {
            inSection = line.text == "[WagonThieves]" || line.text == "[WagonTheives]";
        } else if (line.kind == IniLineKind::Key && inSection) {
            ApplyGuardKey(line.key, line.value);
        }
    }
    Settings.campPedCountMax = AtLeast(Settings.campPedCountMax, Settings.campPedCountMin);
}

void ReadCampWagonTiers(const std::string* text) {
    if (CampWagonTiers.loaded) return;
    CampWagonTiers.loaded = true;

    if (text != nullptr) {
        IniLines lines{*text};
        std::string_view raw;
        bool inSection = false;
        while (NextIniLine(lines, raw)) {
            const IniLine line = ClassifyIniLine(raw, kTolerantStyle);
            if (line.kind == IniLineKind::Header) {
                inSection = EqualsNoCase(Trim(HeaderName(line.text), kSpaceTabCrLf), "WagonThieves");
            } else if (line.kind == IniLineKind::Key && inSection) {
                ApplyTierKey(line.key, line.value);
            }
        }
    }
    for (int tier = 0; tier < 3; ++tier) {
        if (!CampWagonTiers.tiers[static_cast<size_t>(tier)].empty()) continue;
        for (const char* model : kBuiltInTierModels[tier]) AddTierModel(tier, model);
    }
}

void LoadThiefCamps() {
    std::string text;
    ReadThiefCamps(ReadSettingsFile(text) ? &text : nullptr);
}

void LoadCampGuardSettings() {
    std::string text;
    if (ReadSettingsFile(text)) ReadCampGuardSettings(text);
}

void LoadCampWagonTiers() {
    if (CampWagonTiers.loaded) return;
    std::string text;
    ReadCampWagonTiers(ReadSettingsFile(text) ? &text : nullptr);
}

void ParseModelList(std::string_view text, std::vector<Hash>& list) {
    list.clear();
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsTokenBreak(text[i])) continue;
        AppendModel(list, text.substr(start, i - start));
        start = i + 1;
    }
}

void AddTierModel(int tier, std::string_view token) {
    if (tier < 0 || tier > 2) return;
    AppendModel(CampWagonTiers.tiers[static_cast<size_t>(tier)], token);
}
