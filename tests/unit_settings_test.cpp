// The settings readers against INI texts: each case gives a file and the
// fields it changes; every other field must keep its default.
#include <cfloat>
#include <climits>

#include "settings/setting_keys.h"
#include "tests/settings_test_support.h"

using namespace std::string_literals;
using namespace settings_test;

namespace {

// One row of the table: an INI text and the changes it should make. The expect function receives a
// default record and alters just the fields the text should change, so every field it leaves alone
// is also checked against its default.
struct SettingsCase {
    const char* name;
    // A std::string, not a char pointer, because some texts hold NUL bytes and must keep their
    // full length; those rows use the s literal suffix for the same reason.
    std::string ini;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*expect)(SettingsRecord&);
};

// An expect function with an empty body means the whole text must have no effect. The rows do not
// depend on each other, since the state is reset before each one.
const SettingsCase kCases[] = {
    {"empty file", "", [](SettingsRecord&) {}},
    {"comments and blank lines", "; EnableHitching=false\n# x\n\n \t \n", [](SettingsRecord&) {}},
    {"keys before the first header are skipped", "EnableHitching=false\nTOLVCompatibility=true\n[Hitching]\n",
     [](SettingsRecord&) {}},

    // Section and key recognition.
    {"tolerant reader trims and ignores case",
     "[ hitching ]\n  TempReequipSaddleOnUnhitch = TRUE  \n  enablehitching = FALSE  \n",
     [](SettingsRecord& s) {
         // Blanks inside the brackets, indented keys and the wrong letter case all still lead to
         // these two fields.
         s.tempReequipSaddleOnUnhitch = true;
         s.enableHitching = false;
     }},
    {"compatibility name is not trimmed", "[ Compatibility ]\nTOLVCompatibility=true\n[Compatibility\t]\nTOLVCompatibility=1\n",
     [](SettingsRecord&) {}},
    {"compatibility in any case", "[compatibility]\ntolvcompatibility=YES\n",
     [](SettingsRecord& s) { s.tolvCompatibility = true; }},
    {"lower-case customization: tolerant keys only",
     "[customization]\nHiredDriver=off\nWagonBlipColor=5\nBlockRSLookBehind=false\n",
     [](SettingsRecord& s) { s.hiredDriver = false; }},
    {"strict keys are case-sensitive", "[Customization]\nwagonblipcolor=5\nblockrslookbehind=false\n",
     [](SettingsRecord&) {}},
    {"strict header must match exactly", "[ Customization ]\nWagonBlipColor=5\nRepairCost=20\n",
     [](SettingsRecord& s) { s.repairCost = 20; }},
    {"a header without ']' does not end a section",
     "[Hitching]\n[abc\nHitchRadius=7\n[Customization]\n[abc\nWagonBlipColor=9\n[WagonThieves]\n[abc\nCampPedCountMin=6\n",
     [](SettingsRecord& s) {
         // "[abc" stands in all three sections, and the key after it still belongs to the section
         // that was open, so 7, 9 and 6 all arrive.
         s.hitchRadius = 7.0f;
         s.wagonBlipColor = 9;
         // The hash is a field of its own beside the number, so a row that reads a blip colour
         // must set both or the comparison reports the hash.
         s.wagonBlipColorHash = ColorHash(9);
         s.campPedCountMin = 6;
     }},
    {"another header ends a section",
     "[Customization]\nWagonBlipColor=3\n[Other]\nWagonBlipColor=9\nRepairCost=1\n"
     "[WagonThieves]\nCampPedCountMin=2\n[x]\nCampPedCountMin=7\nEnable=true\n",
     [](SettingsRecord& s) {
         // The 9 and the repair cost of 1 come after [Other], and the 7 and Enable=true after [x],
         // so none of them count.
         s.wagonBlipColor = 3;
         s.wagonBlipColorHash = ColorHash(3);
         s.campPedCountMin = 2;
     }},
    {"last occurrence wins and repeated sections join",
     "[Hitching]\nHitchRadius=5\n[Customization]\nRepairCost=20\n[Hitching]\nHitchRadius=6\n"
     "[Customization]\nWagonBlipColor=3\n[Customization]\nWagonBlipColor=4\n",
     [](SettingsRecord& s) {
         // The second [Hitching] opens the section again and 6 replaces 5. RepairCost=20 from the
         // first [Customization] survives the two later ones, because repeating a header does not
         // reset what was read before.
         s.hitchRadius = 6.0f;
         s.repairCost = 20;
         s.wagonBlipColor = 4;
         s.wagonBlipColorHash = ColorHash(4);
     }},
    {"trim sets differ between the strict readers",
     "\r[Customization]\n\rWagonBlipColor=3\n[WagonThieves]\n\rCampPedCountMin=7\n\r[WagonThieves]\nCampPedCountMax=12\n",
     [](SettingsRecord& s) {
         // The blip reader trims a leading CR; the guard reader does not, so
         // "\r[WagonThieves]" is no header there and its section stays open.
         s.wagonBlipColor = 3;
         s.wagonBlipColorHash = ColorHash(3);
         // CampPedCountMin=7 has no line here: for the guard reader the CR in front stays part of
         // the key, so the key is not recognised and the minimum keeps its default.
         s.campPedCountMax = 12;
     }},

    // Values.
    {"further '=' belong to the value", "[Hitching]\nTempHitchSide=left=1\nHitchRadius=2=3\n",
     [](SettingsRecord& s) {
         // The line is split at its first '=', so the value is "left=1", which is not "left" and
         // therefore gives side 1, the right. The radius value "2=3" is read up to the second '='
         // and gives 2.
         s.tempHitchSide = 1;
         s.hitchRadius = 2.0f;
     }},
    {"an empty value is false", "[Hitching]\nEnableHitching=\nSaddleReequipSaddleOnUnhitch=\n",
     [](SettingsRecord& s) {
         // An empty value counts as given: it turns the flag off instead of leaving the default.
         s.enableHitching = false;
         s.saddleReequipSaddleOnUnhitch = false;
     }},
    {"text after a value is part of it", "[Hitching]\nEnableHitching=true ; note\n[Customization]\nHiredDriver=false ; note\n",
     [](SettingsRecord& s) {
         // The value is "true ; note" as a whole, which is not one of the accepted words for true,
         // so a note after the value switches the flag off.
         s.enableHitching = false;
         s.hiredDriver = false;
     }},
    {"sides", "[Hitching]\nSaddleHitchSide=Left\nTempHitchSide=right\n",
     [](SettingsRecord& s) {
         s.saddleHitchSide = 0;
         s.tempHitchSide = 1;
     }},
    {"empty side is right", "[Hitching]\nSaddleHitchSide=LEFT\nSaddleHitchSide=\nTempHitchSide=\n",
     [](SettingsRecord& s) { s.tempHitchSide = 1; }},
    {"unreadable strict colour keeps 8 and still sets its hash", "[Customization]\nWagonBlipColor=abc\nRepairCost=abc\n",
     [](SettingsRecord& s) {
         // The number stays 8, but the hash is written even so, and that differs from the default
         // record, whose hash is 0. The unreadable cost, in contrast, becomes 0 and does not keep
         // its default.
         s.wagonBlipColorHash = ColorHash(8);
         s.repairCost = 0;
     }},
    {"leading numbers are read", "[Customization]\nWagonBlipColor=12abc\n[Hitching]\nHitchRadius=3.5m\n",
     [](SettingsRecord& s) {
         s.wagonBlipColor = 12;
         s.wagonBlipColorHash = ColorHash(12);
         s.hitchRadius = 3.5f;
     }},
    {"blip colour above 31", "[Customization]\nWagonBlipColor=40\n",
     [](SettingsRecord& s) {
         // The number is limited to 0 to 31 before the hash is made, so the hash belongs to 31 and
         // not to 40.
         s.wagonBlipColor = 31;
         s.wagonBlipColorHash = ColorHash(31);
     }},
    {"blip colour below 0", "[Customization]\nWagonBlipColor=-3\n",
     [](SettingsRecord& s) {
         s.wagonBlipColor = 0;
         s.wagonBlipColorHash = ColorHash(0);
     }},
    {"blip colour out of int range keeps the previous one", "[Customization]\nWagonBlipColor=6\nWagonBlipColor=99999999999\n",
     [](SettingsRecord& s) {
         // A number too large for int is dropped, not limited to 31, so the 6 from the line before
         // stays. The stolen colour and the costs saturate instead.
         s.wagonBlipColor = 6;
         s.wagonBlipColorHash = ColorHash(6);
     }},
    {"stolen colour is not clamped", "[WagonThieves]\nBlipColorWhenStolen=99\n",
     [](SettingsRecord& s) {
         s.blipColorWhenStolen = 99;
         s.blipColorWhenStolenHash = ColorHash(99);
     }},
    {"stolen colour saturates", "[WagonThieves]\nBlipColorWhenStolen=-99999999999\n",
     [](SettingsRecord& s) {
         s.blipColorWhenStolen = INT_MIN;
         // The name is spelled out in full, so the minus sign and all ten digits must be in the
         // text that is hashed.
         s.blipColorWhenStolenHash = sim::Joaat("BLIP_MODIFIER_MP_COLOR_-2147483648");
     }},
    {"unreadable stolen colour is 0", "[WagonThieves]\nBlipColorWhenStolen=red\n",
     [](SettingsRecord& s) {
         s.blipColorWhenStolen = 0;
         s.blipColorWhenStolenHash = ColorHash(0);
     }},
    {"costs", "[Customization]\nRepairCost=-5\nDriverHireCost=2.5\n",
     [](SettingsRecord& s) {
         // A negative cost is raised to 0, and 2.5 loses its fraction.
         s.repairCost = 0;
         s.driverHireCost = 2;
     }},
    {"costs saturate", "[Customization]\nRepairCost=99999999999\nDriverHireCost=-99999999999\n",
     [](SettingsRecord& s) {
         s.repairCost = INT_MAX;
         s.driverHireCost = 0;
     }},
    {"thief hours are at least 1", "[WagonThieves]\nSpawnCooldownHours=0\nStolenExpireHours=abc\n",
     [](SettingsRecord& s) {
         // "abc" reads as 0, so both values fall below the lower limit of 1 and are raised to it.
         s.spawnCooldownHours = 1;
         s.stolenExpireHours = 1;
     }},
    {"thief keys", "[WagonThieves]\nEnable=yes\nSpawnCooldownHours=12\nTriggerRadiusMeters=250.5\nStolenExpireHours=48\nTownSpawnsOnly=on\n",
     [](SettingsRecord& s) {
         s.wagonThievesEnable = true;
         s.spawnCooldownHours = 12;
         s.triggerRadiusMeters = 250.5f;
         s.stolenExpireHours = 48;
         s.townSpawnsOnly = true;
     }},
    {"[WagonTheives] is read by all but the tier reader", "[WagonTheives]\nEnable=on\nCampPedCountMin=7\nCampWagonTier1Pct=20\n",
     [](SettingsRecord& s) {
         // The tier weight of 20 is missing here on purpose: the tier reader does not accept this
         // spelling of the header, while the other readers do.
         s.wagonThievesEnable = true;
         s.campPedCountMin = 7;
     }},
    {"[wagonthieves] is read by the tolerant readers only",
     "[wagonthieves]\nEnable=true\nCampPedCountMin=3\nCampWagonTier1Pct=20\ncampwagontier2pct=-4\n",
     [](SettingsRecord& s) {
         // CampPedCountMin=3 has no effect because the guard reader wants the header in its exact
         // case. The tier reader ignores case in header and key alike, and raises -4 to 0.
         s.wagonThievesEnable = true;
         s.campWagonTier1Pct = 20;
         s.campWagonTier2Pct = 0;
     }},
    {"guard keys are case-sensitive", "[WagonThieves]\ncamppedcountmin=3\nPercentextraWagonsDestroyed=3\n",
     [](SettingsRecord&) {}},
    {"guard maximum raised to a larger minimum", "[WagonThieves]\nCampPedCountMin=8\nCampPedCountMax=6\n",
     [](SettingsRecord& s) {
         s.campPedCountMin = 8;
         s.campPedCountMax = 8;
     }},
    {"guard maximum alone", "[WagonThieves]\nCampPedCountMax=6\n", [](SettingsRecord& s) { s.campPedCountMax = 6; }},
    {"guard maximum raised again at end of file", "[WagonThieves]\nCampPedCountMax=3\nCampPedCountMin=7\n",
     [](SettingsRecord& s) {
         // The maximum of 3 is first raised to the default minimum of 5. The minimum then becomes
         // 7, above that maximum, so the check at the end of the file has to raise the maximum
         // once more, to 7.
         s.campPedCountMin = 7;
         s.campPedCountMax = 7;
     }},
    {"negative guard minimum", "[WagonThieves]\nCampPedCountMin=-2\n", [](SettingsRecord& s) { s.campPedCountMin = 0; }},
    {"guard counts out of int range keep their values", "[WagonThieves]\nCampPedCountMin=2147483648\nCampPedCountMax=-2147483649\n",
     [](SettingsRecord&) {}},
    {"percentage above 100", "[WagonThieves]\nPercentExtraWagonsDestroyed=150\n", [](SettingsRecord&) {}},
    {"percentage below 0", "[WagonThieves]\nPercentExtraWagonsDestroyed=-1\n",
     [](SettingsRecord& s) { s.percentExtraWagonsDestroyed = 0; }},
    {"unreadable percentage keeps the previous one", "[WagonThieves]\nPercentExtraWagonsDestroyed=40\nPercentExtraWagonsDestroyed=x\n",
     [](SettingsRecord& s) { s.percentExtraWagonsDestroyed = 40; }},
    {"tier weights", "[WagonThieves]\nCampWagonTier1Pct=1\nCampWagonTier2Pct=abc\nCampWagonTier3Pct=-9\n",
     [](SettingsRecord& s) {
         s.campWagonTier1Pct = 1;
         s.campWagonTier2Pct = 0;
         s.campWagonTier3Pct = 0;
     }},

    // Numbers at and beyond their limits.
    {"float forms", "[Hitching]\nHitchRadius=-2.5e1x\nTempHitchRadius=+.5\n[WagonThieves]\nTriggerRadiusMeters=1e39\n",
     [](SettingsRecord& s) {
         // Reading stops at the "x", so -2.5e1 gives -25. 1e39 fits a double but not a float, and
         // must become FLT_MAX, not infinity.
         s.hitchRadius = -25.0f;
         s.tempHitchRadius = 0.5f;
         s.triggerRadiusMeters = FLT_MAX;
     }},
    {"floats beyond double range", "[Hitching]\nHitchRadius=-1e400\nTempHitchRadius=1e-400\n",
     [](SettingsRecord& s) {
         s.hitchRadius = -FLT_MAX;
         s.tempHitchRadius = 0.0f;
     }},
    {"inf, nan and hexadecimal are no decimal numbers", "[Hitching]\nHitchRadius=inf\nTempHitchRadius=nan\n[WagonThieves]\nTriggerRadiusMeters=0x10\n",
     [](SettingsRecord& s) {
         // These become 0 and do not keep their defaults. In "0x10" at most the leading 0 counts
         // as a decimal number.
         s.hitchRadius = 0.0f;
         s.tempHitchRadius = 0.0f;
         s.triggerRadiusMeters = 0.0f;
     }},
    {"very long numbers", "[Hitching]\nHitchRadius="s + std::string(100000, '1') + "\n[Customization]\nRepairCost=" +
                              std::string(100000, '9') + "\nWagonBlipColor=" + std::string(100000, '0') + "5\n",
     [](SettingsRecord& s) {
         // The length of a number must not decide its range: 100000 ones or nines saturate, but
         // 100000 zeros followed by a 5 are still 5.
         s.hitchRadius = FLT_MAX;
         s.repairCost = INT_MAX;
         s.wagonBlipColor = 5;
         s.wagonBlipColorHash = ColorHash(5);
     }},

    // Damaged files.
    {"no line end at the end of the file", "[Hitching]\nHitchRadius=7", [](SettingsRecord& s) { s.hitchRadius = 7.0f; }},
    {"NUL bytes", "[Hitching]\nHitchRadius=2\0junk\nEnable\0Hitching=false\n[Customization]\nWagonBlipColor=3\0\n\0\n"s,
     [](SettingsRecord& s) {
         // A NUL ends the number but not the file, since later lines are still read.
         // "Enable\0Hitching" is not the key EnableHitching, so that flag keeps its default.
         s.hitchRadius = 2.0f;
         s.wagonBlipColor = 3;
         s.wagonBlipColorHash = ColorHash(3);
     }},
    {"a very long line", std::string(1 << 20, 'x') + "\n[Hitching]\n" + std::string(1 << 20, '=') + "\nHitchRadius=7\n",
     [](SettingsRecord& s) { s.hitchRadius = 7.0f; }},
    {"binary noise between lines", "[Hitching]\n\xff\xfe\x01=\x80\n[\x00]\nHitchRadius=7\n"s,
     [](SettingsRecord&) {}},
};

class SettingsReaders : public SettingsFileTest {};

TEST_F(SettingsReaders, EachCaseChangesOnlyItsFields) {
    for (const SettingsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // All rows run inside one test and the readers write to global state, so without this
        // reset a value from one row would show up in the next.
        ResetSettingsState();
        WriteIni(c.ini);
        RunStartupReaders();
        RunCampReaders();
        SettingsRecord want;
        c.expect(want);
        // The differences are joined into one text, so a failure prints what differs and not just
        // that something does.
        EXPECT_EQ(Join(SettingsDifferences(Settings, want)), "");
    }
}

TEST_F(SettingsReaders, MissingOrUnreadableFileLeavesDefaults) {
    for (bool asDirectory : {false, true}) {
        SCOPED_TRACE(asDirectory ? "VEK.ini is a directory" : "no VEK.ini");
        ResetSettingsState();
        // The name exists but cannot be read as a file. This run comes second because the
        // directory stays in place once it is made.
        if (asDirectory) std::filesystem::create_directory(kSettingsFileName);
        std::string text;
        EXPECT_FALSE(ReadSettingsFile(text));
        RunStartupReaders();
        RunCampReaders();
        EXPECT_EQ(Join(SettingsDifferences(Settings, SettingsRecord{})), "");
        EXPECT_TRUE(SameCamps(ThiefCamps.camps, BuiltInCamps()));
        for (int tier = 0; tier < 3; ++tier) EXPECT_EQ(CampWagonTiers.tiers[tier], BuiltInTier(tier));
        // Both loaded flags must be set even though nothing could be read and the built-in values
        // are in use.
        EXPECT_TRUE(ThiefCamps.loaded);
        EXPECT_TRUE(CampWagonTiers.loaded);
    }
}

TEST_F(SettingsReaders, CrLfLineEndsReadAsLf) {
    const std::string lf =
        "[Compatibility]\nTOLVCompatibility=true\n"
        "[Hitching]\nEnableHitching=false\nSaddleHitchSide=left\nHitchRadius=2.5\nTempHitchSide=right\n"
        "[Customization]\nRepairCost=40\nWagonBlipColor=3\nBlockRSLookBehind=no\n"
        "[WagonThieves]\nEnable=true\nBlipColorWhenStolen=5\nCampPedCountMin=2\nCampPedCountMax=4\n"
        "PercentExtraWagonsDestroyed=60\nCampWagonTier1Pct=10\nCampWagonTier2=coach2, 0x1234\n"
        "[Wagon Thieves Camps]\nA=1,2,3\nB=4, 5, 6, label\n";
    std::string crlf;
    // Each "\n" becomes "\r\n" and every other character is copied, so the two texts differ in
    // their line ends alone.
    for (char c : lf) crlf += c == '\n' ? "\r\n" : std::string(1, c);

    WriteIni(lf);
    RunStartupReaders();
    RunCampReaders();
    const SettingsState fromLf = CaptureState();
    // Without this check the test would also pass if neither text were read at all, since both
    // states would then be the defaults.
    ASSERT_NE(Join(StateDifferences(fromLf, SettingsState{SettingsRecord{}, BuiltInCamps(), {}})), "");
    EXPECT_EQ(fromLf.camps.size(), 2u);

    ResetSettingsState();
    WriteIni(crlf);
    RunStartupReaders();
    RunCampReaders();
    EXPECT_EQ(Join(StateDifferences(CaptureState(), fromLf)), "");
}

// Notepad begins a file saved as UTF-8 with a byte-order mark: one mark is
// no part of the first line, whether the readings take the file or its text.
TEST_F(SettingsReaders, AByteOrderMarkIsNoPartOfTheFirstLineInTheFileOrItsText) {
    // One mark is removed. With two, the second stays in front of "[Customization]", so that line
    // is no header, RepairCost=5 stands in no section and the default cost remains.
    const struct {
        const char* name;
        std::string ini;
        int32_t repairCost;
    } cases[] = {
        {"one mark", "\xEF\xBB\xBF[Customization]\nRepairCost=5\n;310", 5},
        {"two marks: the second begins the line", "\xEF\xBB\xBF\xEF\xBB\xBF[Customization]\nRepairCost=5\n",
         SettingsRecord{}.repairCost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSettingsState();
        WriteIni(c.ini);
        LoadHitchingCustomizationSettings();
        EXPECT_EQ(Settings.repairCost, c.repairCost) << "from the file";
        // Without this reset the 5 read from the file would satisfy the second check even if
        // reading from the text did nothing.
        ResetSettingsState();
        ReadSettingKeysIn(c.ini, KeyReading::HitchingCustomization);
        EXPECT_EQ(Settings.repairCost, c.repairCost) << "from the text";
    }
}

TEST_F(SettingsReaders, GuardSettingsAreReadAfreshEachTime) {
    WriteIni("[WagonThieves]\nCampPedCountMax=12\nPercentExtraWagonsDestroyed=30\n");
    LoadCampGuardSettings();
    EXPECT_EQ(Settings.campPedCountMax, 12);
    // There is no reset between the two loads, so the second one must replace 12 with 6 by itself.
    WriteIni("[WagonThieves]\nCampPedCountMax=6\n");
    LoadCampGuardSettings();
    EXPECT_EQ(Settings.campPedCountMax, 6);
    EXPECT_EQ(Settings.percentExtraWagonsDestroyed, 30);  // not in the file: kept
}

TEST_F(SettingsReaders, GuardEndOfFileRuleNeedsAReadableFile) {
    Settings.campPedCountMax = 2;  // below the minimum of 5
    LoadCampGuardSettings();       // no file: nothing changes
    EXPECT_EQ(Settings.campPedCountMax, 2);
    // An empty file is still readable, so the check at its end runs and raises the maximum from 2
    // to 5, although no key was read.
    WriteIni("");
    LoadCampGuardSettings();
    EXPECT_EQ(Settings.campPedCountMax, 5);
}

}  // namespace
