/*
 * Turns the lines of VEK.ini into the thieves' camps and camp wagon tiers, and passes the guard
 * keys on to their reader. The Load functions open the settings text and hand its lines to the
 * matching Read function, which can also be called directly with lines already in memory. Camps
 * are rebuilt on every call, while the tiers are filled once, guarded by their loaded flag. Both
 * tables hold plain values, so nothing in them points into the text once a read returns.
 */
#include "thieves/thief_tables.h"

#include <cstdio>
#include <string>

#include "host/debug_log.h"
#include "settings/ini_scan.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"

namespace {

// The camp list reader trims space and tab off the start of a line and CR,
// LF, space and tab off its end; only the value of a key line is examined,
// trimmed of space and tab. A header has more than two characters.
constexpr IniStyle kCampListStyle = {kSpaceTab, kSpaceTabCrLf, kSpaceTab, kSpaceTab, 3};

// The next comma-separated field of a camp value, or false when none is
// left.
bool NextField(std::string_view& rest, bool& ended, std::string_view& field) {
    if (ended) return false;
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
        field = rest;
        ended = true;
        // An empty tail is no field: "1,2," gives "1" and "2", then false. An empty field between
        // two commas is still handed out, and is left to the number check.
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
        // Fewer than three fields reject the line. In "1, 2, 3, camp" the loop stops after "3", so
        // the label is never looked at.
        if (!NextField(rest, ended, field)) return false;
    }
    // Stops at the first field that fails, so x may already be set when y is refused; position
    // counts only when the result is true.
    return ToFloatChecked(Trim(fields[0], kSpaceTab), position.x) &&
           ToFloatChecked(Trim(fields[1], kSpaceTab), position.y) &&
           ToFloatChecked(Trim(fields[2], kSpaceTab), position.z);
}

void AppendModel(std::vector<Hash>& list, std::string_view token) {
    token = Trim(token, kSpaceTabCrLf);
    if (token.empty()) return;
    list.push_back(ModelTokenHash(token));
}

void LogCampLine(int number, std::string_view header, const IniLine& line, bool read, Vector3 p) {
    const LogEcho key = EchoForLog(line.key);
    const auto print = [&](char* out, size_t size, LogEcho value) {
        const int h = static_cast<int>(header.size());
        if (read) {
            return std::snprintf(out, size, "VEK.ini line %d: %.*s %.*s%s = %.*s%s, used: a camp at %g %g %g", number,
                                 h, header.data(), key.size, key.data, key.mark, value.size, value.data, value.mark,
                                 static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
        }
        return std::snprintf(out, size,
                             "VEK.ini line %d: %.*s %.*s%s = %.*s%s, used: nothing (a camp is x, y, z: three numbers, "
                             "then a label if you like)",
                             number, h, header.data(), key.size, key.data, key.mark, value.size, value.data,
                             value.mark);
    };
    char text[384];  // the whole line: the log cuts it, should the key be long
    // The inner call writes nothing: with no buffer and an empty value, snprintf returns the
    // length of the rest of the line, which is passed on with the value to be echoed. The outer
    // call then prints the line.
    print(text, sizeof text, EchoValueForLog(line.value, print(nullptr, 0, {0, "", ""})));
    DebugLog("%s", text);
}

// The valid camp lines of the wanted section.
void ReadCampLines(const IniText& text, std::string_view wanted, std::vector<Vector3>& camps) {
    const bool cutsAlike = CutsCrFreeLinesAsTolerant(kCampListStyle);
    IniLine own;
    bool inSection = false;
    const size_t count = text.lines.size();
    for (size_t i = 0; i < count; ++i) {
        if (!inSection) {
            // nextHeader equal to count means no header is left. A section that appears twice is
            // read both times, its camps appended in file order.
            i = text.lines[i].nextHeader;  // outside the section only a header counts
            if (i == count) break;
        }
        const IniLine& line = ClassifyIniTextLine(text.lines[i], kCampListStyle, cutsAlike, own);
        if (line.kind == IniLineKind::Header) {
            inSection = line.text == wanted;
        } else if (line.kind == IniLineKind::Key && inSection) {
            Vector3 position;
            const bool read = !line.value.empty() && ParseCampPosition(line.value, position);
            if (read) camps.push_back(position);
            if (DebugLogOn()) LogCampLine(static_cast<int>(i) + 1, wanted, line, read, position);
        }
    }
}

}  // namespace

void ReadThiefCamps(const IniText* text) {
    // The camps of the section, else the built-in ones.
    std::vector<Vector3>& camps = ThiefCamps.camps;
    camps.clear();
    ThiefCamps.loaded = true;
    const std::string_view wanted = Settings.townSpawnsOnly ? kThiefTownCampsHeader : kThiefCampsHeader;

    if (text != nullptr) ReadCampLines(*text, wanted, camps);
    // One valid line is enough to replace the whole built-in list. With none, the same built-in
    // camps serve both the town and the general section, so ChooseThiefCamp always has a camp to
    // pick.
    if (camps.empty()) {
        camps.assign(kBuiltInThiefCamps.begin(), kBuiltInThiefCamps.end());
        DebugLog("no camp read from %.*s: the %d built-in camps", static_cast<int>(wanted.size()), wanted.data(),
                 static_cast<int>(camps.size()));
    } else {
        DebugLog("thieves' camps from %.*s: %d", static_cast<int>(wanted.size()), wanted.data(),
                 static_cast<int>(camps.size()));
    }
}

void LoadThiefCamps() {
    std::string text;
    IniText lines;
    ReadThiefCamps(ReadSettingsText(text, lines));
}

void ReadCampGuardSettings(const IniText& text) { ReadCampGuardKeys(text); }

void LoadCampGuardSettings() {
    std::string text;
    IniText lines;
    // Without a readable file no guard key is read here; there is no built-in table to fall back
    // on as for camps and tiers.
    if (ReadSettingsText(text, lines) != nullptr) ReadCampGuardSettings(lines);
}

void LoadCampWagonTiers() {
    // Tested here as well as in ReadCampWagonTiers, so that a repeated call does not read the file
    // again.
    if (CampWagonTiers.loaded) return;
    std::string text;
    IniText lines;
    ReadCampWagonTiers(ReadSettingsText(text, lines));
}

void ReadCampWagonTiers(const IniText* text) {
    if (CampWagonTiers.loaded) return;
    CampWagonTiers.loaded = true;

    if (text != nullptr) {
        // The key reader must be given the three lists before it runs. They belong to a global, so
        // the pointers stay valid after this function returns.
        SetCampWagonTierLists({&CampWagonTiers.tiers[0], &CampWagonTiers.tiers[1], &CampWagonTiers.tiers[2]});
        ReadSettingKeysIn(*text, KeyReading::CampTiers);
    }
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier is judged alone: if the file fills tiers 1 and 3 only, tier 2 gets its three
        // built-in models and the others stay as read.
        if (!CampWagonTiers.tiers[static_cast<size_t>(tier)].empty()) continue;
        for (const char* model : kBuiltInTierModels[tier]) AddTierModel(tier, model);
    }
}

void AddTierModel(int tier, std::string_view token) {
    // Tiers count from 0 here; any other number is dropped before it can index outside the array.
    if (tier < 0 || tier > 2) return;
    AppendModel(CampWagonTiers.tiers[static_cast<size_t>(tier)], token);
}
