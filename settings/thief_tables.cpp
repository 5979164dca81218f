#include "settings/thief_tables.h"

#include <string>

#include "settings/ini_scan.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"

namespace {

// The camp list reader trims space and tab off the start of a line and CR,
// LF, space and tab off its end; only the value of a key line is examined,
// trimmed of space and tab. A header has more than two characters.
constexpr IniStyle kCampListStyle = {kSpaceTab, kSpaceTabCrLf, kSpaceTab, kSpaceTab, 3};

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

void LoadThiefCamps() {
    std::string text;
    ReadThiefCamps(ReadSettingsFile(text) ? &text : nullptr);
}

void ReadCampGuardSettings(const IniText& text) {
    ReadSettingKeysIn(text, KeyReading::CampGuard);
    // The maximum is raised to the minimum once more at the end of a file.
    Settings.campPedCountMax = AtLeast(Settings.campPedCountMax, Settings.campPedCountMin);
}

void LoadCampGuardSettings() {
    std::string text;
    IniText lines;
    if (ReadSettingsText(text, lines) != nullptr) ReadCampGuardSettings(lines);
}

void LoadCampWagonTiers() {
    if (CampWagonTiers.loaded) return;
    std::string text;
    IniText lines;
    ReadCampWagonTiers(ReadSettingsText(text, lines));
}

void ReadCampWagonTiers(const IniText* text) {
    if (CampWagonTiers.loaded) return;
    CampWagonTiers.loaded = true;

    if (text != nullptr) ReadSettingKeysIn(*text, KeyReading::CampTiers);
    for (int tier = 0; tier < 3; ++tier) {
        if (!CampWagonTiers.tiers[static_cast<size_t>(tier)].empty()) continue;
        for (const char* model : kBuiltInTierModels[tier]) AddTierModel(tier, model);
    }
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
