// The thief camp list and the camp wagon tiers as read from VEK.ini.
#include "tests/settings_test_support.h"

using namespace std::string_literals;
using namespace settings_test;

namespace {

// Feeds VEK.ini text to the camp and tier loaders and compares what they leave in ThiefCamps and
// CampWagonTiers. Each table row is one file, and its loop resets the shared settings state,
// writes the file, loads it and compares. An empty expectation stands for the built-in data, so a
// row cannot ask for a list that is really empty. The remaining tests cover a missing file, a
// second load and the two parsing helpers called directly.
struct CampCase {
    const char* name;
    std::string ini;
    bool townSpawnsOnly;
    std::vector<Vector3> want;  // empty: the built-in camps
};

// Among the bad lines only J survives: 1e39 does not fit a float, inf and 0x10 are refused as
// numbers, and a missing or blank field drops the whole line. The last row needs the s suffix,
// because a plain literal would end at its first NUL. There A still reads as 1,2,3 with the rest
// ignored, while B has no number before its NUL and is skipped.
const CampCase kCampCases[] = {
    {"empty file", "", false, {}},
    {"one camp replaces the built-in list", "[Wagon Thieves Camps]\nA=1,2,3\n", false, {{1, 2, 3}}},
    {"spaces and a label", "[Wagon Thieves Camps]\nA= 1 , 2 , 3 , Old Mill\n", false, {{1, 2, 3}}},
    {"file order, any key, labels with commas",
     "[Wagon Thieves Camps]\nZ=-1.5,2e2,+3\nA=4,5,6,a, b, c\n=7,8,9\n", false, {{-1.5f, 200, 3}, {4, 5, 6}, {7, 8, 9}}},
    {"bad lines are skipped",
     "[Wagon Thieves Camps]\nA=1,2\nB=1,x,3\nC=1,,3\nD=1,2,\nE=\nF\nG=1e39,2,3\nH=inf,2,3\nI=0x10,2,3\nJ=5,6,7\n",
     false, {{5, 6, 7}}},
    {"only bad lines keep the built-in camps", "[Wagon Thieves Camps]\nA=1,2\nB=1,x,3\n", false, {}},
    {"trailing text after a number is ignored", "[Wagon Thieves Camps]\nA=1m,2m,3m\n", false, {{1, 2, 3}}},
    {"the header is case-sensitive", "[wagon thieves camps]\nA=1,2,3\n", false, {}},
    {"the header may carry trailing blanks and CR", "  [Wagon Thieves Camps] \t\r\nA=1,2,3\r\n", false, {{1, 2, 3}}},
    {"'[]' is no header and keeps the section open", "[Wagon Thieves Camps]\n[]\nA=1,2,3\n", false, {{1, 2, 3}}},
    {"another header closes the section", "[Wagon Thieves Camps]\n[x]\nA=1,2,3\n", false, {}},
    {"lines before any header are skipped", "A=1,2,3\n[Wagon Thieves Camps]\n", false, {}},
    {"comment lines are skipped", "[Wagon Thieves Camps]\n; A=1,2,3\n# B=1,2,3\n", false, {}},
    {"town camps are ignored without TownSpawnsOnly", "[Wagon Thieves Town Camps]\nA=1,2,3\n", false, {}},
    {"TownSpawnsOnly reads only the town camps",
     "[Wagon Thieves Camps]\nA=1,2,3\n[Wagon Thieves Town Camps]\nB=4,5,6\n", true, {{4, 5, 6}}},
    {"TownSpawnsOnly without town camps uses the built-in camps", "[Wagon Thieves Camps]\nA=1,2,3\n", true, {}},
    {"NUL bytes and no final line end", "[Wagon Thieves Camps]\nA=1,2,3\0x\nB=\0,1,2\nC=4,5,6"s, false,
     {{1, 2, 3}, {4, 5, 6}}},
};

class ThiefCampsTest : public SettingsFileTest {};

TEST_F(ThiefCampsTest, CampListCases) {
    for (const CampCase& c : kCampCases) {
        SCOPED_TRACE(c.name);
        // All rows run inside one test body, so the fixture does not start afresh between them.
        // The reset comes before townSpawnsOnly is set so that it cannot undo the row's choice.
        ResetSettingsState();
        Settings.townSpawnsOnly = c.townSpawnsOnly;
        WriteIni(c.ini);
        LoadThiefCamps();
        EXPECT_TRUE(ThiefCamps.loaded);
        EXPECT_TRUE(SameCamps(ThiefCamps.camps, c.want.empty() ? BuiltInCamps() : c.want));
    }
}

TEST_F(ThiefCampsTest, NoFileGivesTheBuiltInCamps) {
    LoadThiefCamps();
    // ASSERT rather than EXPECT, since the checks below index camps 0 and 16 and must not run on a
    // shorter list.
    ASSERT_EQ(ThiefCamps.camps.size(), 17u);
    EXPECT_TRUE(SameCamps(ThiefCamps.camps, BuiltInCamps()));
    EXPECT_EQ(ThiefCamps.camps[0].x, 1564.169f);
    EXPECT_EQ(ThiefCamps.camps[16].z, 89.830f);
}

TEST_F(ThiefCampsTest, ReloadingReplacesTheList) {
    WriteIni("[Wagon Thieves Camps]\nA=1,2,3\n");
    LoadThiefCamps();
    // No reset in between: a loader that appended would leave two camps here.
    LoadThiefCamps();
    EXPECT_EQ(ThiefCamps.camps.size(), 1u);
}

struct TierCase {
    const char* name;
    std::string ini;
    std::array<std::vector<Hash>, 3> want;  // an empty tier: its built-in models
};

// An empty want means that all three tiers fall back. In the hex row 0xZZ has no digits and gives
// 0, 0x1FFFFFFFF is held at the 32-bit maximum, and 0x00000001g stops at the g and gives 1.
const TierCase kTierCases[] = {
    {"no tier keys", "[WagonThieves]\nEnable=true\n", {}},
    {"a name and a hash", "[WagonThieves]\nCampWagonTier2=coach2, 0xE7D930EA\n",
     {{{}, {sim::Joaat("coach2"), 0xE7D930EAu}, {}}}},
    {"an empty list falls back", "[WagonThieves]\nCampWagonTier1=\n", {}},
    {"'0x' alone is a name", "[WagonThieves]\nCampWagonTier1=0x\n", {{{sim::Joaat("0x")}, {}, {}}}},
    {"hex forms", "[WagonThieves]\nCampWagonTier3=0XABC 0xZZ 0x1FFFFFFFF 0x00000001g\n",
     {{{}, {}, {0xABCu, 0u, 0xFFFFFFFFu, 1u}}}},
    {"commas and white space separate tokens", "[WagonThieves]\nCampWagonTier1=a,,b\tc  d\v,e\f\n",
     {{{sim::Joaat("a"), sim::Joaat("b"), sim::Joaat("c"), sim::Joaat("d"), sim::Joaat("e")}, {}, {}}}},
    {"'=' belongs to the token", "[WagonThieves]\nCampWagonTier1=coach2=x\n", {{{sim::Joaat("coach2=x")}, {}, {}}}},
    {"the last list wins", "[WagonThieves]\nCampWagonTier1=a\ncampwagontier1=b\n", {{{sim::Joaat("b")}, {}, {}}}},
    {"a later empty list falls back", "[WagonThieves]\nCampWagonTier1=a\nCampWagonTier1= , \n", {}},
    {"any case, trimmed section name", "[ wagonthieves ]\nCAMPWAGONTIER1=a\n", {{{sim::Joaat("a")}, {}, {}}}},
    {"[WagonTheives] is not read", "[WagonTheives]\nCampWagonTier1=a\n", {}},
    {"other sections are not read", "[Customization]\nCampWagonTier1=a\n", {}},
};

TEST_F(ThiefCampsTest, TierListCases) {
    for (const TierCase& c : kTierCases) {
        SCOPED_TRACE(c.name);
        // Needed for every row, because a second load without a reset keeps the first tiers, as
        // TiersAreReadOnlyOnce shows.
        ResetSettingsState();
        WriteIni(c.ini);
        LoadCampWagonTiers();
        EXPECT_TRUE(CampWagonTiers.loaded);
        for (int tier = 0; tier < 3; ++tier) {
            // Tiers count from 0 in the array and from 1 in the ini keys, hence the + 1 in the
            // message.
            EXPECT_EQ(CampWagonTiers.tiers[tier], c.want[tier].empty() ? BuiltInTier(tier) : c.want[tier])
                << "tier " << tier + 1;
        }
    }
}

// The second file changes both a model list and a percentage, and neither may arrive: the first
// load holds until the state is reset.
TEST_F(ThiefCampsTest, TiersAreReadOnlyOnce) {
    WriteIni("[WagonThieves]\nCampWagonTier1=a\nCampWagonTier1Pct=20\n");
    LoadCampWagonTiers();
    WriteIni("[WagonThieves]\nCampWagonTier1=b\nCampWagonTier1Pct=30\n");
    LoadCampWagonTiers();
    EXPECT_EQ(CampWagonTiers.tiers[0], std::vector<Hash>{sim::Joaat("a")});
    EXPECT_EQ(Settings.campWagonTier1Pct, 20);
}

TEST_F(ThiefCampsTest, NoFileGivesTheBuiltInTiers) {
    LoadCampWagonTiers();
    for (int tier = 0; tier < 3; ++tier) EXPECT_EQ(CampWagonTiers.tiers[tier], BuiltInTier(tier));
}

TEST_F(ThiefCampsTest, ModelListAndTierModel) {
    std::vector<Hash> list = {1, 2, 3};
    // The list starts filled to show that parsing replaces its contents instead of adding to them.
    ParseModelList("0x10, coach2", list);
    EXPECT_EQ(list, (std::vector<Hash>{0x10u, sim::Joaat("coach2")}));
    // Separators alone leave an empty list; ParseModelList itself puts no built-in models in.
    ParseModelList(" ,\t", list);
    EXPECT_TRUE(list.empty());

    // The tier here is the array index, so 1 is the second tier. Blanks and line ends around a
    // name are trimmed before hashing, an empty text adds nothing, and -1 and 3 lie outside the
    // three tiers and are ignored.
    AddTierModel(1, "0x68F6F8F3");
    AddTierModel(1, " coach2\r\n");
    AddTierModel(1, "");
    AddTierModel(-1, "x");
    AddTierModel(3, "x");
    EXPECT_EQ(CampWagonTiers.tiers[1], (std::vector<Hash>{0x68F6F8F3u, sim::Joaat("coach2")}));
    EXPECT_TRUE(CampWagonTiers.tiers[0].empty());
    EXPECT_TRUE(CampWagonTiers.tiers[2].empty());
}

}  // namespace
