// The garage sites: read from [Garages] and the [Garage.*] sections of
// VEK.ini in the tolerant style, and the search for the nearest one.
#include <string>
#include <string_view>

#include "garages/garages.h"
#include "host/debug_log.h"
#include "host/geometry.h"
#include "host/natives.h"
#include "settings/ini_scan.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"

// Rebuilds GarageSites from scratch on each reading: a header opens a pending site, the key lines
// below it fill it, and the next header or the end of the text appends it. Keys under [Garages] go
// through the shared settings table instead. A site copies Settings.garageDefaultRadius when it
// opens, so a later change of that default does not reach it. The search returns positions in this
// list, which hold only until the next reading.
std::vector<GarageSite> GarageSites;

namespace {

constexpr std::string_view kSitePrefix = kGarageSectionPrefix;  // case-sensitive, unlike the rest

// The camp garages, used only when VEK.ini cannot be opened.
struct BuiltInSite {
    const char* name;
    Vector3 center;
};
constexpr BuiltInSite kBuiltInSites[] = {
    {"Garage.HorseshoeOverlook", {-80.847f, -26.092f, 95.434f}},
    {"Garage.ClemensPoint", {718.813f, -1220.017f, 45.075f}},
    {"Garage.ShadyBelle", {1836.741f, -1809.303f, 45.501f}},
    {"Garage.Lakay", {2329.482f, -757.909f, 41.533f}},
    {"Garage.BeaverHollow", {2373.204f, 1349.124f, 106.131f}},
    {"Garage.PronghornRanch", {-2611.458f, 450.264f, 146.943f}},
    {"Garage.BeechersHope", {-1650.558f, -1388.983f, 83.946f}},
};

// The [Garage.*] section being read, with the name its hash comes from.
struct OpenSite {
    bool open = false;
    std::string name;
    GarageSite site;
};

void OpenNewSite(OpenSite& open, std::string_view name) {
    open.open = true;
    // Copied because the view need not end in a zero byte, which the c_str() passed to NameHash
    // guarantees.
    open.name.assign(name);
    open.site = GarageSite{};
    open.site.nameHash = NameHash(open.name.c_str());
    open.site.radius = Settings.garageDefaultRadius;
}

// Does nothing when no site is pending, so it can be called at every header. A section without
// keys, or with a name already listed, is appended too.
void CloseSite(OpenSite& open) {
    if (!open.open) return;
    if (open.site.nameHash == 0) open.site.nameHash = NameHash(open.name.c_str());
    GarageSites.push_back(open.site);
    open.open = false;
}

using V = std::string_view;

// The keys of every [Garage.*] section, in any case.
const GarageSiteKey kSiteKeys[] = {
    {"Enabled", [](GarageSite& s, V v, ValueNote* n) { s.enabled = NotedFlag(v, n); }},
    {"CenterX", [](GarageSite& s, V v, ValueNote* n) { s.center.x = NotedFloatLenient(v, n); }},
    {"CenterY", [](GarageSite& s, V v, ValueNote* n) { s.center.y = NotedFloatLenient(v, n); }},
    {"CenterZ", [](GarageSite& s, V v, ValueNote* n) { s.center.z = NotedFloatLenient(v, n); }},
    {"Radius", [](GarageSite& s, V v, ValueNote* n) { s.radius = NotedFloatLenient(v, n); }},
};

void ApplyGaragesKey(int number, V key, V value) {
    const SettingKey* row = FindSettingKey(KeyReading::Garages, "Garages", key);
    if (!row) return;
    // With the log off the row gets a null note, so no text is prepared for a line nobody will
    // read.
    if (!DebugLogOn()) {
        row->apply(value, nullptr);
        return;
    }
    ValueNote note;
    row->apply(value, &note);
    LogSettingLine(number, "Garages", row->key, value, note);
}

void ApplySiteKey(int number, V section, GarageSite& site, V key, V value) {
    bool known = false;
    for (const GarageSiteKey& row : kSiteKeys) {
        if (!EqualsNoCase(key, row.key)) continue;
        known = true;
        if (!DebugLogOn()) {
            row.apply(site, value, nullptr);
            continue;
        }
        ValueNote note;
        row.apply(site, value, &note);
        LogSettingLine(number, section, row.key, value, note);
    }
    // Reached with known false only after the whole table was compared; the site is left as it
    // was.
    if (!known && DebugLogOn()) {
        const LogEcho shownSection = EchoForLog(section);
        const LogEcho shownKey = EchoForLog(key);
        DebugLog("VEK.ini line %d: [%.*s%s] %.*s%s is no key VEK reads: the line does nothing", number,
                 shownSection.size, shownSection.data, shownSection.mark, shownKey.size, shownKey.data, shownKey.mark);
    }
}

void InstallBuiltInSites() {
    for (const BuiltInSite& builtIn : kBuiltInSites) {
        GarageSite site;
        site.nameHash = NameHash(builtIn.name);
        site.center = builtIn.center;
        site.radius = Settings.garageDefaultRadius;
        GarageSites.push_back(site);
    }
}

}  // namespace

std::span<const GarageSiteKey> GarageSiteKeys() { return kSiteKeys; }

void LoadGarageSettings() {
    std::string text;
    IniText lines;
    ReadGarageSettings(ReadSettingsText(text, lines));
}

void ReadGarageSettings(const IniText* text) {
    GarageSites.clear();
    // Must come before any site is made, built-in or read, since each takes its radius from these
    // settings.
    ResetGarageSettings();

    // Only a null text brings the built-in sites. A text without garage sections leaves the list
    // empty, and GarageStep then does nothing.
    if (text == nullptr) {
        InstallBuiltInSites();
        DebugLog("VEK.ini cannot be read: the seven built-in garages");
        return;
    }
    std::string_view siteSection;
    bool inGarages = false;
    OpenSite open;
    const size_t count = text->lines.size();
    for (size_t i = 0; i < count; ++i) {
        if (!inGarages && !open.open) {
            // After an unrelated header at index 4 with the next at 9, i goes from 5 straight to
            // 9. An index equal to count means no header is left.
            i = text->lines[i].nextHeader;  // outside its sections only a header counts
            if (i == count) break;
        }
        const int number = static_cast<int>(i) + 1;
        const IniLine& line = text->lines[i].tolerant;
        if (line.kind == IniLineKind::Header) {
            // Any header ends the pending site, and this must happen before OpenNewSite overwrites
            // it.
            CloseSite(open);
            const std::string_view name = Trim(HeaderName(line.text), kSpaceTabCrLf);
            inGarages = EqualsNoCase(name, "Garages");
            if (!inGarages && name.substr(0, kSitePrefix.size()) == kSitePrefix) {
                OpenNewSite(open, name);
                siteSection = name;
            }
        } else if (line.kind == IniLineKind::Key) {
            if (inGarages) ApplyGaragesKey(number, line.key, line.value);
            else if (open.open) ApplySiteKey(number, siteSection, open.site, line.key, line.value);
        }
    }
    // The last section has no header after it to close it.
    CloseSite(open);
    DebugLog("garages set up from VEK.ini: %d", static_cast<int>(GarageSites.size()));
}

// Compares centres only and leaves the radius to the caller: with one site 20 away of radius 50
// and another 10 away of radius 5, the second is returned. Index -1 means garages are off or no
// enabled site lies nearer than 1e9.
NearestSite NearestGarageSite(Vector3 position) {
    NearestSite nearest{-1, 1e9f};
    if (!Settings.garagesEnabled) return nearest;
    for (size_t i = 0; i < GarageSites.size(); ++i) {
        const GarageSite& site = GarageSites[i];
        if (!site.enabled) continue;
        const float distance = Distance(position, site.center);
        if (distance < nearest.distance) nearest = {static_cast<int>(i), distance};  // a tie keeps the first
    }
    return nearest;
}
