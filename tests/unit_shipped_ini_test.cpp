// The VEK.ini shipped with the plug-in: it must behave exactly like no file
// at all, every line in it must be read, and it must name every key.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

#include "settings/setting_keys.h"
#include "tests/settings_test_support.h"

using namespace std::string_literals;
using namespace settings_test;

namespace {

// The source tree's VEK.ini, or the copy that VEK_SHIPPED_INI names (the one
// in the release archive).
std::string ShippedIniText() {
    const char* copy = std::getenv("VEK_SHIPPED_INI");
    const std::filesystem::path path =
        copy ? std::filesystem::path(copy) : std::filesystem::path(__FILE__).parent_path().parent_path() / "VEK.ini";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The blip code uses colour 8 when no colour hash was read.
Hash EffectiveBlipColor(Hash hash) { return hash != 0 ? hash : ColorHash(8); }

class ShippedIni : public SettingsFileTest {
protected:
    // Everything the program reads from the file, as the thieves see it.
    SettingsState ReadAll(const std::string& text) {
        ResetSettingsState();
        WriteIni(text);
        RunStartupReaders();
        RunCampReaders();
        return CaptureState();
    }
};

TEST_F(ShippedIni, ReadsBackToTheDefaults) {
    const std::string text = ShippedIniText();
    ASSERT_FALSE(text.empty());
    SettingsState got = ReadAll(text);

    // WagonBlipColor=8 is written out so that players can change it; it gives
    // the same colour as the default, which leaves the hash 0.
    EXPECT_EQ(EffectiveBlipColor(got.settings.wagonBlipColorHash), EffectiveBlipColor(0));
    got.settings.wagonBlipColorHash = 0;
    const SettingsState want{SettingsRecord{}, BuiltInCamps(), {BuiltInTier(0), BuiltInTier(1), BuiltInTier(2)}};
    EXPECT_EQ(Join(StateDifferences(got, want)), "");

    // The town camp section gives none either.
    Settings.townSpawnsOnly = true;
    LoadThiefCamps();
    EXPECT_TRUE(SameCamps(ThiefCamps.camps, BuiltInCamps()));
}

TEST_F(ShippedIni, EveryLineIsACommentAHeaderOrAKey) {
    for (const std::string& raw : Lines(ShippedIniText())) {
        const IniLine line = ClassifyIniLine(raw, kTolerantStyle);
        if (line.kind == IniLineKind::Skip) {
            EXPECT_TRUE(line.text.empty() || line.text[0] == ';') << raw;
        }
        EXPECT_EQ(raw.find('\r'), std::string::npos) << raw;
        EXPECT_EQ(line.text, raw) << "blanks around: " << raw;
    }
}

// Changes the value of one key line so that it differs from the default.
std::string OtherValue(std::string_view value) {
    if (ParseFlag(value)) return "false";
    if (EqualsNoCase(value, "false")) return "true";
    if (EqualsNoCase(value, "left")) return "right";
    if (EqualsNoCase(value, "right")) return "left";
    if (!value.empty() && (std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '-')) {
        return value.substr(0, 2) == "0x" ? "coach2" : "7";
    }
    return "coach2";
}

TEST_F(ShippedIni, EveryKeyLineTakesEffect) {
    const std::vector<std::string> lines = Lines(ShippedIniText());
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    const SettingsState base = ReadAll(joined);

    std::string section;
    for (size_t i = 0; i < lines.size(); ++i) {
        const IniLine line = ClassifyIniLine(lines[i], kTolerantStyle);
        if (line.kind == IniLineKind::Header) section = std::string(HeaderName(line.text));
        // The keys of each garage make sites, not settings.
        if (line.kind != IniLineKind::Key || section.rfind("Garage.", 0) == 0) continue;
        SCOPED_TRACE(lines[i]);
        std::string changed;
        for (size_t j = 0; j < lines.size(); ++j) {
            changed += j == i ? std::string(line.key) + "=" + OtherValue(line.value) : lines[j];
            changed += "\n";
        }
        EXPECT_NE(Join(StateDifferences(ReadAll(changed), base)), "");
    }
}

TEST_F(ShippedIni, NamesEveryKey) {
    const std::string text = "\n" + ShippedIniText();
    const char* const headers[] = {"[Compatibility]", "[Hitching]", "[Customization]", "[Garages]", "[WagonThieves]",
                                   "[Wagon Thieves Camps]", "[Wagon Thieves Town Camps]", "; [Garage.Example]",
                                   "[Debug]"};
    for (const char* header : headers) EXPECT_NE(text.find("\n"s + header + "\n"), std::string::npos) << header;

    // Every key of the table, with its default, in its own section.
    std::map<std::string, std::string> sectionOf;  // "key=value" or "; key=value" line -> section
    std::string section;
    for (const std::string& raw : Lines(ShippedIniText())) {
        const IniLine line = ClassifyIniLine(raw, kTolerantStyle);
        if (line.kind == IniLineKind::Header) section = std::string(HeaderName(line.text));
        else if (!raw.empty()) sectionOf.emplace(raw, section);
    }
    for (const SettingKey& row : SettingKeys()) {
        const std::string line = (row.shippedAsComment ? "; "s : ""s) + row.key + "=" + row.shipped;
        const auto found = sectionOf.find(line);
        ASSERT_NE(found, sectionOf.end()) << line;
        EXPECT_EQ(found->second, row.section) << line;
    }

    // The keys of a garage section, in the example at least.
    for (const GarageSiteKey& row : GarageSiteKeys()) {
        const bool active = text.find("\n"s + row.key + "=") != std::string::npos;
        const bool commented = text.find("\n; "s + row.key + "=") != std::string::npos;
        EXPECT_TRUE(active || commented) << row.key;
    }
}

// Every key line of the shipped file outside the garage sections and the camp
// sections is a key of the table.
TEST_F(ShippedIni, HasNoKeyTheTableLacks) {
    std::string section;
    for (const std::string& raw : Lines(ShippedIniText())) {
        const IniLine line = ClassifyIniLine(raw, kTolerantStyle);
        if (line.kind == IniLineKind::Header) section = std::string(HeaderName(line.text));
        if (line.kind != IniLineKind::Key || section.rfind("Garage.", 0) == 0) continue;
        const bool known = std::any_of(SettingKeys().begin(), SettingKeys().end(), [&](const SettingKey& row) {
            return section == row.section && line.key == row.key;
        });
        EXPECT_TRUE(known) << "[" << section << "] " << raw;
    }
}

// The README's settings table names every key of the table in its section.
TEST(ReadmeSettings, NamesEveryKey) {
    const std::filesystem::path path = std::filesystem::path(__FILE__).parent_path().parent_path() / "README.md";
    std::ifstream in(path);
    std::multimap<std::string, std::string> keys;  // section -> key cell part
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(2));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(std::string(Trim(cell, " ")));
        if (cells.size() < 2) continue;
        std::istringstream parts(cells[1]);
        for (std::string part; std::getline(parts, part, '/');) keys.emplace(cells[0], std::string(Trim(part, " ")));
    }
    for (const SettingKey& row : SettingKeys()) {
        const auto [first, last] = keys.equal_range(row.section);
        const bool named = std::any_of(first, last, [&](const auto& entry) { return entry.second == row.key; });
        EXPECT_TRUE(named) << row.section << " " << row.key;
    }
    for (const GarageSiteKey& row : GarageSiteKeys()) {
        const auto [first, last] = keys.equal_range("Garage.*Name*");
        const bool named = std::any_of(first, last, [&](const auto& entry) { return entry.second == row.key; });
        EXPECT_TRUE(named) << "Garage.*Name* " << row.key;
    }
}
TEST_F(ShippedIni, StolenColourLineGivesColourTwoWhenUncommented) {
    std::string text = ShippedIniText();
    const size_t at = text.find("\n; BlipColorWhenStolen=2\n");
    ASSERT_NE(at, std::string::npos);
    text.erase(at + 1, 2);
    EXPECT_EQ(ReadAll(text).settings.blipColorWhenStolenHash, ColorHash(2));
}

// The garage reader builds its sites only from the file when there is one,
// so the shipped file must carry the seven built-in garages.
TEST_F(ShippedIni, CarriesTheBuiltInGarages) {
    struct Site {
        std::string name;
        float x, y, z;
        bool enabled;
    };
    const Site want[] = {
        {"Garage.HorseshoeOverlook", -80.847f, -26.092f, 95.434f, true},
        {"Garage.ClemensPoint", 718.813f, -1220.017f, 45.075f, true},
        {"Garage.ShadyBelle", 1836.741f, -1809.303f, 45.501f, true},
        {"Garage.Lakay", 2329.482f, -757.909f, 41.533f, true},
        {"Garage.BeaverHollow", 2373.204f, 1349.124f, 106.131f, true},
        {"Garage.PronghornRanch", -2611.458f, 450.264f, 146.943f, true},
        {"Garage.BeechersHope", -1650.558f, -1388.983f, 83.946f, true},
    };
    std::vector<Site> got;
    bool inGarages = false;
    bool garagesEnabled = false;
    float defaultRadius = 0.0f;
    for (const std::string& raw : Lines(ShippedIniText())) {
        const IniLine line = ClassifyIniLine(raw, kTolerantStyle);
        if (line.kind == IniLineKind::Header) {
            const std::string name(Trim(HeaderName(line.text), kSpaceTabCrLf));
            inGarages = EqualsNoCase(name, "Garages");
            if (name.rfind("Garage.", 0) == 0) got.push_back({name, 0, 0, 0, true});
            else if (!inGarages) got.push_back({"", 0, 0, 0, false});
            continue;
        }
        if (line.kind != IniLineKind::Key) continue;
        if (inGarages) {
            if (EqualsNoCase(line.key, "Enabled")) garagesEnabled = ParseFlag(line.value);
            if (EqualsNoCase(line.key, "DefaultRadius")) defaultRadius = ToFloatLenient(line.value);
        } else if (!got.empty() && !got.back().name.empty()) {
            Site& site = got.back();
            if (EqualsNoCase(line.key, "Enabled")) site.enabled = ParseFlag(line.value);
            if (EqualsNoCase(line.key, "CenterX")) site.x = ToFloatLenient(line.value);
            if (EqualsNoCase(line.key, "CenterY")) site.y = ToFloatLenient(line.value);
            if (EqualsNoCase(line.key, "CenterZ")) site.z = ToFloatLenient(line.value);
            EXPECT_FALSE(EqualsNoCase(line.key, "Radius")) << site.name << " should use DefaultRadius";
        }
    }
    got.erase(std::remove_if(got.begin(), got.end(), [](const Site& s) { return s.name.empty(); }), got.end());
    EXPECT_TRUE(garagesEnabled);
    EXPECT_EQ(defaultRadius, 18.0f);
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].x, want[i].x) << want[i].name;
        EXPECT_EQ(got[i].y, want[i].y) << want[i].name;
        EXPECT_EQ(got[i].z, want[i].z) << want[i].name;
        EXPECT_TRUE(got[i].enabled) << want[i].name;
    }
}

}  // namespace
