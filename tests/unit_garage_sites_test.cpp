// The garage sites read from VEK.ini, and the nearest-site search.
#include <filesystem>

#include "garages/garages.h"
#include "tests/settings_test_support.h"

using namespace settings_test;

namespace {

struct ExpectedSite {
    std::string name;  // hashed for the site's nameHash
    bool enabled;
    Vector3 center;
    float radius;
};

// Returns one text for each field that differs, so a failing case shows all its differences at
// once; an empty list means equal. Floats are compared exactly, since the numbers read must be the
// same as the literals.
std::vector<std::string> SiteDifferences(const std::vector<ExpectedSite>& want) {
    std::vector<std::string> out;
    // With different counts the index loop could read past the end of GarageSites, so only the
    // counts are reported.
    if (GarageSites.size() != want.size()) {
        out.push_back("got " + std::to_string(GarageSites.size()) + " sites, want " + std::to_string(want.size()));
        return out;
    }
    for (size_t i = 0; i < want.size(); ++i) {
        const GarageSite& got = GarageSites[i];
        const ExpectedSite& w = want[i];
        const std::string at = "site " + std::to_string(i) + " (" + w.name + "): ";
        if (got.nameHash != sim::Joaat(w.name)) out.push_back(at + "name hash");
        if (got.enabled != w.enabled) out.push_back(at + "enabled");
        if (got.center.x != w.center.x || got.center.y != w.center.y || got.center.z != w.center.z) {
            out.push_back(at + "centre");
        }
        if (got.radius != w.radius) out.push_back(at + "radius " + std::to_string(got.radius));
    }
    return out;
}

// Expected both without a readable file and with the shipped one, so a change to a camp garage has
// to be made in the code, in VEK.ini and here.
const std::vector<ExpectedSite> kBuiltInSites = {
    {"Garage.HorseshoeOverlook", true, {-80.847f, -26.092f, 95.434f}, 18.0f},
    {"Garage.ClemensPoint", true, {718.813f, -1220.017f, 45.075f}, 18.0f},
    {"Garage.ShadyBelle", true, {1836.741f, -1809.303f, 45.501f}, 18.0f},
    {"Garage.Lakay", true, {2329.482f, -757.909f, 41.533f}, 18.0f},
    {"Garage.BeaverHollow", true, {2373.204f, 1349.124f, 106.131f}, 18.0f},
    {"Garage.PronghornRanch", true, {-2611.458f, 450.264f, 146.943f}, 18.0f},
    {"Garage.BeechersHope", true, {-1650.558f, -1388.983f, 83.946f}, 18.0f},
};

struct SitesCase {
    const char* name;
    std::string ini;
    std::vector<ExpectedSite> sites;
    bool enabled = true;
    float defaultRadius = 18.0f;
};

// DefaultRadius acts in file order: Before keeps 18, After takes the 5 set ahead of it, Own has
// its 9, and the final 40 reaches no garage but stays in Settings. Unreadable numbers become 0 and
// "12.5m" gives 12.5; an empty Radius is also 0, not the default.
const SitesCase kCases[] = {
    {"an empty file has no garages", "", {}},
    {"[Garages] alone has no garages", "[Garages]\nEnabled=true\nDefaultRadius=30\n", {}, true, 30.0f},
    {"sections in file order, keys in any case",
     "[Garage.B]\ncenterx=1.5\nCENTERY=-2\nCenterZ=3\nradius=7\n[Garage.A]\nEnabled=off\n",
     {{"Garage.B", true, {1.5f, -2.0f, 3.0f}, 7.0f}, {"Garage.A", false, {}, 18.0f}}},
    {"the same name twice gives two garages",
     "[Garage.Camp]\nCenterX=1\n[Garage.Camp]\nCenterX=2\n",
     {{"Garage.Camp", true, {1, 0, 0}, 18.0f}, {"Garage.Camp", true, {2, 0, 0}, 18.0f}}},
    {"DefaultRadius counts for the garages after it",
     "[Garage.Before]\n[Garages]\nDefaultRadius=5\n[Garage.After]\n[Garage.Own]\nRadius=9\n[Garages]\nDefaultRadius=40\n",
     {{"Garage.Before", true, {}, 18.0f}, {"Garage.After", true, {}, 5.0f}, {"Garage.Own", true, {}, 9.0f}},
     true, 40.0f},
    {"the prefix is case-sensitive, [Garages] is not, names are trimmed",
     "[garage.Lower]\n[GARAGE.Upper]\n[ GARAGES ]\nEnabled=no\n[ Garage.Trimmed\t]\nCenterX=4\n[Garage.]\n",
     {{"Garage.Trimmed", true, {4, 0, 0}, 18.0f}, {"Garage.", true, {}, 18.0f}}, false},
    {"another section ends a garage",
     "[Garage.A]\nCenterX=1\n[Other]\nCenterX=9\nRadius=1\n[abc\nCenterY=2\n",
     {{"Garage.A", true, {1, 0, 0}, 18.0f}}},
    {"a header without ']' does not end a garage", "[Garage.A]\n[abc\nCenterY=2\n",
     {{"Garage.A", true, {0, 2, 0}, 18.0f}}},
    {"bad numbers read leniently", "[Garage.A]\nCenterX=abc\nCenterY=12.5m\nRadius=\n",
     {{"Garage.A", true, {0, 12.5f, 0}, 0.0f}}},
    {"CR LF line ends", "[Garages]\r\nDefaultRadius=6\r\n[Garage.A]\r\nCenterZ=2\r\n",
     {{"Garage.A", true, {0, 0, 2}, 6.0f}}, true, 6.0f},
};

class GarageSitesTest : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        Leftovers();
    }

    // State that every load must replace.
    static void Leftovers() {
        // Each value differs from what the loads are expected to give, in most cases, so a loader
        // that adds to the old list or leaves a setting alone is noticed.
        GarageSites = {{true, 1, {}, 1.0f}};
        Settings.garagesEnabled = false;
        Settings.garageDefaultRadius = 1.0f;
    }
};

TEST_F(GarageSitesTest, SitesFromTheFile) {
    for (const SitesCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // SetUp did this for the first case only. Later ones would otherwise start from the
        // previous case's result, which could hide a value that was not reset.
        Leftovers();
        WriteIni(c.ini);
        LoadGarageSettings();
        EXPECT_EQ(Join(SiteDifferences(c.sites)), "");
        EXPECT_EQ(Settings.garagesEnabled, c.enabled);
        EXPECT_EQ(Settings.garageDefaultRadius, c.defaultRadius);
    }
}

TEST_F(GarageSitesTest, WithoutAReadableFileTheCampGaragesAreUsed) {
    LoadGarageSettings();
    EXPECT_EQ(Join(SiteDifferences(kBuiltInSites)), "");
    EXPECT_TRUE(Settings.garagesEnabled);

    // The name now exists but cannot be opened as a file. That must lead to the built-in garages,
    // unlike an empty file, which gives none.
    std::filesystem::create_directory(kSettingsFileName);
    Leftovers();
    LoadGarageSettings();
    EXPECT_EQ(Join(SiteDifferences(kBuiltInSites)), "") << "a directory named VEK.ini cannot be read";
}

// With a file, only its garages exist: the shipped one must give the camp
// garages exactly as they are without a file.
TEST_F(GarageSitesTest, TheShippedFileGivesTheCampGarages) {
    // Goes from this source file up to the folder above tests, so the source tree must be present
    // where the test runs.
    const std::filesystem::path shipped = std::filesystem::path(__FILE__).parent_path().parent_path() / "VEK.ini";
    std::filesystem::copy_file(shipped, kSettingsFileName);
    LoadGarageSettings();
    EXPECT_EQ(Join(SiteDifferences(kBuiltInSites)), "");
    EXPECT_TRUE(Settings.garagesEnabled);
    EXPECT_EQ(Settings.garageDefaultRadius, 18.0f);
}

TEST_F(GarageSitesTest, NearestSiteSkipsDisabledOnesAndATieKeepsTheFirst) {
    // SetUp has switched the garages off, and with that the search would return -1 for everything.
    Settings.garagesEnabled = true;
    GarageSites = {
        {false, 1, {1, 0, 0}, 5.0f},   // nearest, but disabled
        {true, 2, {0, 4, 0}, 5.0f},    // 4 m
        {true, 3, {0, -4, 0}, 5.0f},   // 4 m as well: the first keeps it
        {true, 4, {0, 0, 4.5f}, 5.0f},
    };
    // The index is the place in GarageSites, not the nameHash. The last site lies straight above
    // the origin, at a horizontal distance of 0, so the result also shows that height counts: its
    // 4.5 m loses to 4 m.
    const NearestSite nearest = NearestGarageSite({0, 0, 0});
    EXPECT_EQ(nearest.index, 1);
    EXPECT_FLOAT_EQ(nearest.distance, 4.0f);

    // From here the site at index 2 is 1 m away and the one at index 1 is 7 m, so the earlier tie
    // was decided by order alone.
    EXPECT_EQ(NearestGarageSite({0, -3, 0}).index, 2);
    GarageSites = {{false, 1, {}, 5.0f}};
    // An index of -1 means no site: first because the only one is disabled, then because the
    // garages are off as a whole.
    EXPECT_EQ(NearestGarageSite({0, 0, 0}).index, -1);
    GarageSites = {{true, 1, {}, 5.0f}};
    Settings.garagesEnabled = false;
    EXPECT_EQ(NearestGarageSite({0, 0, 0}).index, -1);
}

}  // namespace
