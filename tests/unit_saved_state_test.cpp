// The save files VEK.dat and VEK_Garages.dat and the companion's
// TOLVTransport.dat, read and written in a fresh directory per test.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "garages/garage_file.h"
#include "settings/settings.h"
#include "wagon/companion_file.h"
#include "wagon/owned_wagon.h"
#include "wagon/owned_wagon_file.h"

// The file calls of the saves as they happen: this program's own fsync and
// rename stand in front of the C library's, note each call, and pass it on.
static bool gNoteFileCalls = false;
// Each entry is "fsync <name>" or "rename <from> <to>" with bare file names, in the order of the
// calls. The list grows only while gNoteFileCalls is set, and the test that reads it clears it
// first.
static std::vector<std::string> gFileCalls;

// Asks the kernel's link under /proc/self/fd which file a descriptor stands for and keeps only the
// last part, so the notes do not depend on the random test directory. readlink writes no
// terminating zero, so the text is built from the length it returns. A descriptor that cannot be
// looked up gives "?".
static std::string PathOfDescriptor(int fd) {
    char link[64];
    std::snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
    char path[4096];
    ssize_t length = readlink(link, path, sizeof(path) - 1);
    if (length < 0) return "?";
    return std::filesystem::path(std::string(path, static_cast<size_t>(length))).filename().string();
}

// C linkage gives this function the very symbol the C library uses, so calls from the program land
// here first. The real one has to come from RTLD_NEXT: calling fsync by name would come back to
// this function without end. The pointer is looked up once, on the first call.
extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (gNoteFileCalls) gFileCalls.push_back("fsync " + PathOfDescriptor(fd));
    return real(fd);
}

// Same arrangement as fsync above. The noexcept agrees with how the C library's header declares
// rename for C++.
extern "C" int rename(const char* from, const char* to) noexcept {
    static auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    // The note is made before the call is passed on, so a rename that fails is in the list as
    // well.
    if (gNoteFileCalls) {
        gFileCalls.push_back("rename " + std::filesystem::path(from).filename().string() + " " +
                             std::filesystem::path(to).filename().string());
    }
    return real(from, to);
}

namespace {

namespace fs = std::filesystem;

// Gives each test its own empty directory as the current one, with the global record and slots at
// their defaults. The loaders and savers use plain relative names, so the current directory
// decides which files they touch. It belongs to the whole process, so two of these tests must not
// run at once in one process.
class SavedState : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array, and it holds the
        // real directory name afterwards.
        char pattern[] = "/tmp/vek_saves_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Taken before the move, since TearDown needs the old directory to go back to.
        previous_ = fs::current_path();
        fs::current_path(dir_);
        // The record and the slots are globals that outlive a test; without this reset one test's
        // values would leak into the next.
        OwnedWagon = OwnedWagonRecord{};
        for (GarageSlot& slot : GarageSlots) slot = GarageSlot{};
    }
    // Leaves the directory before deleting it, so the process is not left standing in a directory
    // that is gone. The calls take an error code instead of throwing, so trouble in the cleanup
    // does not hide the result of the test.
    void TearDown() override {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
    fs::path previous_;
};

// Binary mode and a std::string keep the bytes exactly as given, zero bytes included. The stream
// closes on return, so a loader called next sees the whole text. An existing file is cut to
// nothing first.
void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives nullopt for a file that is missing or cannot be opened, and an empty string for an empty
// file, so the tests can tell the two apart. The directory check is separate because on Linux
// opening a directory for reading can succeed.
std::optional<std::string> ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in || fs::is_directory(name)) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file in the current directory, for checks that nothing else appeared.
std::string DirectoryListing() {
    // The directory iterator promises no order, so the names are sorted to allow comparison with a
    // fixed text. Each name is followed by a semicolon: one file gives "VEK.dat;" and an empty
    // directory gives "".
    std::vector<std::string> sorted;
    for (const auto& entry : fs::directory_iterator(".")) sorted.push_back(entry.path().filename().string());
    std::sort(sorted.begin(), sorted.end());
    std::string names;
    for (const std::string& name : sorted) names += name + ";";
    return names;
}

// Compares the seventeen fields that go into VEK.dat. The vehicle member is left out because it is
// not in the file; tests that care check it on their own. Floats are compared with ==, so a NaN
// never matches and 0 equals -0.
bool SameSavedFields(const OwnedWagonRecord& a, const OwnedWagonRecord& b) {
    return a.version == b.version && a.owned == b.owned && a.model == b.model && a.x == b.x &&
           a.y == b.y && a.z == b.z && a.heading == b.heading && a.tint == b.tint &&
           a.livery == b.livery && a.extrasMask == b.extrasMask &&
           a.saddleHorseSlot == b.saddleHorseSlot && a.tempHorseSlot == b.tempHorseSlot &&
           a.tempHorseModel == b.tempHorseModel && a.tempHorseVariation == b.tempHorseVariation &&
           a.bonusMask == b.bonusMask && a.lanternPropsMask == b.lanternPropsMask && a.invincible == b.invincible;
}

// Text for failure messages, in the order of the file. The stream prints floats with six
// significant digits, so two records that differ further out can look alike here and still fail
// the comparison.
std::string Describe(const OwnedWagonRecord& r) {
    std::ostringstream s;
    s << r.version << ' ' << r.owned << ' ' << r.model << ' ' << r.x << ' ' << r.y << ' ' << r.z
      << ' ' << r.heading << ' ' << r.tint << ' ' << r.livery << ' ' << r.extrasMask << ' '
      << r.saddleHorseSlot << ' ' << r.tempHorseSlot << ' ' << r.tempHorseModel << ' '
      << r.tempHorseVariation << ' ' << r.bonusMask << ' ' << r.lanternPropsMask << ' ' << r.invincible;
    return s.str();
}

// Sets the first seven fields of the file and leaves the rest at the record's own defaults. The
// expected values rely on that: a group that was not read must look untouched.
OwnedWagonRecord Record(int32_t version, int32_t owned, Hash model, float x = 0, float y = 0,
                        float z = 0, float heading = 0) {
    OwnedWagonRecord r;
    r.version = version;
    r.owned = owned;
    r.model = model;
    r.x = x;
    r.y = y;
    r.z = z;
    r.heading = heading;
    return r;
}

// This and the helpers below take the record by value and return the changed copy, so they nest
// and leave the base as it was. These are fields 8 to 10. The level is not raised here; the caller
// states the level it expects.
OwnedWagonRecord WithAppearance(OwnedWagonRecord r, int32_t tint, int32_t livery, uint32_t extras) {
    r.tint = tint;
    r.livery = livery;
    r.extrasMask = extras;
    return r;
}

// Fields 11 to 14, which the loader takes together or not at all.
OwnedWagonRecord WithHorses(OwnedWagonRecord r, int32_t saddle, int32_t temp, Hash model, Hash variation) {
    r.saddleHorseSlot = saddle;
    r.tempHorseSlot = temp;
    r.tempHorseModel = model;
    r.tempHorseVariation = variation;
    return r;
}

// Fields 15 and 16. The loader counts them as two separate groups: a file ending after field 15
// comes out at level 4 with the lanterns at their default, and field 16 brings it to level 5.
OwnedWagonRecord WithMasks(OwnedWagonRecord r, uint32_t bonus, uint32_t lanterns) {
    r.bonusMask = bonus;
    r.lanternPropsMask = lanterns;
    return r;
}

// Changes the level alone, for files that load at another level than their other fields suggest.
OwnedWagonRecord WithLevel(OwnedWagonRecord r, int32_t level) {
    r.version = level;
    return r;
}

// The level is a parameter because field 17 raises it to 6 at least, while a file that says 9
// stays at 9.
OwnedWagonRecord Invincible(OwnedWagonRecord r, int32_t level) {
    r.invincible = 1;
    r.version = level;
    return r;
}

// What a load must leave when the first seven fields cannot be read.
const OwnedWagonRecord kDefaults;

// ---- VEK.dat --------------------------------------------------------------

TEST_F(SavedState, FirstStartCreatesTheDefaultFileAndKeepsDefaults) {
    // An arbitrary value that is not part of the file; loading must leave it as it is.
    OwnedWagon.vehicle = 77;
    LoadOwnedWagon();
    EXPECT_EQ(ReadFile("VEK.dat"), std::optional<std::string>("1 0 0 0 0 0 0"));
    EXPECT_TRUE(SameSavedFields(OwnedWagon, kDefaults)) << Describe(OwnedWagon);
    EXPECT_EQ(OwnedWagon.vehicle, 77u);
    EXPECT_EQ(DirectoryListing(), "VEK.dat;");

    // The next start reads level 1, nothing owned, the later groups at defaults.
    OwnedWagon = OwnedWagonRecord{};
    LoadOwnedWagon();
    EXPECT_TRUE(SameSavedFields(OwnedWagon, Record(1, 0, 0))) << Describe(OwnedWagon);
}

// The first seven fields are needed for anything to load. Then come the groups 8-10, 11-14, 15, 16
// and 17, which stand for levels 2, 3, 4, 5 and 6. A group is taken whole or not at all, and the
// first that fails ends the reading. The resulting level is the larger of the number in the file
// and that of the last group read: "1 1 100 0 0 0 0 7 7 6" gives level 2, the same tail after a 9
// stays 9.
TEST_F(SavedState, OwnedWagonFileTexts) {
    // 0xE7D930EA is the 3889770730 of the texts below. All sixteen fields up to the lanterns are
    // present, hence level 5.
    const OwnedWagonRecord full = WithMasks(
        WithHorses(WithAppearance(Record(5, 1, 0xE7D930EA, 100.5f, -200.25f, 30, 90), 2, -1, 6),
                   -1, -1, 0, 0),
        3, 1);
    // The text is a std::string because some cases hold zero bytes, which a plain C string would
    // end at.
    struct Case {
        std::string text;
        OwnedWagonRecord expected;
    };
    // A number ends where its text stops fitting, and what remains is met by the next field. In
    // "7abc 7 6" the tint reads 7, the livery then meets "abc", and the whole group is dropped,
    // tint included. In "8 1x" the lantern field reads 1 and only field 17 meets the "x", so the
    // level is still 5.
    const Case cases[] = {
        {"5 1 3889770730 100.5 -200.25 30 90 2 -1 6 -1 -1 0 0 3 1", full},
        // any white space separates fields; anything after field 17 is ignored
        {"5\n1\t3889770730\r\n100.5  -200.25 30 90\v2 -1 6 -1 -1 0 0 3 1\n", full},
        {" 5 1 3889770730 100.5 -200.25 30 90 2 -1 6 -1 -1 0 0 3 1 0 99 junk", WithLevel(full, 6)},
        // field 17, the invincibility toggle: any number but 0 is on; a file
        // written before it (16 fields) loads with it off
        {"5 1 3889770730 100.5 -200.25 30 90 2 -1 6 -1 -1 0 0 3 1 1", Invincible(full, 6)},
        {"5 1 3889770730 100.5 -200.25 30 90 2 -1 6 -1 -1 0 0 3 1 7", Invincible(full, 6)},
        {"5 1 3889770730 100.5 -200.25 30 90 2 -1 6 -1 -1 0 0 3 1 x", full},
        {"9 1 3889770730 100.5 -200.25 30 90 2 -1 6 -1 -1 0 0 3 1 1", Invincible(WithLevel(full, 9), 9)},
        // a file cut after a group keeps what it has
        {"5 1 3889770730 100.5 -200.25 30 90", Record(5, 1, 0xE7D930EA, 100.5f, -200.25f, 30, 90)},
        {"1 1 100 0 0 0 0 7 7", Record(1, 1, 100)},
        {"1 1 100 0 0 0 0 7 7 6", WithAppearance(Record(2, 1, 100), 7, 7, 6)},
        {"1 1 100 0 0 0 0 7 7 6 1 2 3", WithAppearance(Record(2, 1, 100), 7, 7, 6)},
        {"1 1 100 0 0 0 0 7 7 6 1 2 3 4", WithHorses(WithAppearance(Record(3, 1, 100), 7, 7, 6), 1, 2, 3, 4)},
        {"1 1 100 0 0 0 0 7 7 6 1 2 3 4 8",
         WithMasks(WithHorses(WithAppearance(Record(4, 1, 100), 7, 7, 6), 1, 2, 3, 4), 8, 0)},
        {"2 1 100 0 0 0 0 -1 -1 0 -1 -1 0 0 0 1", WithMasks(Record(5, 1, 100), 0, 1)},
        // a higher level from the file remains; a lower one is raised by each group read
        {"9 1 100 0 0 0 0 1 2 3", WithAppearance(Record(9, 1, 100), 1, 2, 3)},
        {"0 0 0 0 0 0 0", Record(0, 0, 0)},
        {"-7 1 100 0 0 0 0", Record(-7, 1, 100)},
        // a damaged group stops the reading of every later one
        {"1 1 100 0 0 0 0 7 x 6 1 2 3 4 8 1", Record(1, 1, 100)},
        {"1 1 100 0 0 0 0 7 7 6 1 x 3 4 8 1", WithAppearance(Record(2, 1, 100), 7, 7, 6)},
        {"1 1 100 0 0 0 0 7abc 7 6", Record(1, 1, 100)},
        {"1 1 100 0 0 0 0 7 7 6 1 2 3 4 8 1x",
         WithMasks(WithHorses(WithAppearance(Record(5, 1, 100), 7, 7, 6), 1, 2, 3, 4), 8, 1)},
        // damage among the first seven fields keeps the defaults
        {"x 1 100 0 0 0 0", kDefaults},
        {"1 1 100 0 0 0", kDefaults},
        {"1 1 100 0 0 0 x", kDefaults},
        {"1 1 12abc 0 0 0 0", kDefaults},
        {"", kDefaults},
        {"   \n\t ", kDefaults},
        {std::string("\0\xff\x80\x01 1 1", 8), kDefaults},
        {"1.5 1 100 0 0 0 0", kDefaults},
        // numbers at and beyond the edges of their ranges
        {"2147483647 1 4294967295 0 0 0 0", Record(2147483647, 1, 4294967295u)},
        {"-2147483648 +1 +5 0 0 0 0", Record(INT32_MIN, 1, 5)},
        {"2147483648 1 100 0 0 0 0", kDefaults},
        {"-2147483649 1 100 0 0 0 0", kDefaults},
        {"1 1 4294967296 0 0 0 0", kDefaults},
        {"1 1 99999999999999999999999999 0 0 0 0", kDefaults},
        {"1 1 100 0 0 0 0 7 7 4294967296", Record(1, 1, 100)},
        // a sign in an unsigned field is damage, not a wrapped-around value
        {"1 1 -1 0 0 0 0", kDefaults},
        {"1 1 -0 0 0 0 0", kDefaults},
        {"1 1 100 0 0 0 0 7 7 -6", Record(1, 1, 100)},
        // floating forms as stream extraction reads them
        {"1 1 100 1. -.5 +3 4e2", Record(1, 1, 100, 1.0f, -0.5f, 3.0f, 400.0f)},
        {"1 1 100 3.4e38 1e-50 -0 1E+2", Record(1, 1, 100, 3.4e38f, 0.0f, -0.0f, 100.0f)},
        {"1 1 100 0." + std::string(44, '0') + "1 0 0 0",
         Record(1, 1, 100, 1e-45f, 0, 0, 0)},
        {"1 1 100 1e39 0 0 0", kDefaults},
        {"1 1 100 -1e39 0 0 0", kDefaults},
        {"1 1 100 1e99999999999999999999 0 0 0", kDefaults},
        {"1 1 100 1e 0 0 0", kDefaults},
        {"1 1 100 1e+ 0 0 0", kDefaults},
        {"1 1 100 . 0 0 0", kDefaults},
        {"1 1 100 - 0 0 0", kDefaults},
        {"1 1 100 inf 0 0 0", kDefaults},
        {"1 1 100 nan 0 0 0", kDefaults},
        {"1 1 100 1,5 0 0 0", kDefaults},
        // "1e5x": the number ends where the text stops fitting, the next field fails
        {"1 1 100 1e5x 0 0 0", kDefaults},
        {"1 1 100 0x10 0 0 0", kDefaults},
    };
    for (const Case& c : cases) {
        WriteFile("VEK.dat", c.text);
        // Every case starts from defaults, so a value left by the case before cannot pass for one
        // read from this text.
        OwnedWagon = OwnedWagonRecord{};
        OwnedWagon.vehicle = 42;
        LoadOwnedWagon();
        EXPECT_TRUE(SameSavedFields(OwnedWagon, c.expected))
            << "file \"" << c.text << "\" gave " << Describe(OwnedWagon);
        EXPECT_EQ(OwnedWagon.vehicle, 42u) << c.text;
        // reading never rewrites the file
        EXPECT_EQ(ReadFile("VEK.dat"), std::optional<std::string>(c.text));
    }
}

// Guards against a reader that stops looking at digits after some fixed count, or that treats a
// very long number as damage.
TEST_F(SavedState, LongFloatTextsRoundToTheNearestFloat) {
    // More digits than any float needs, with the deciding digit far out.
    const std::string halfAboveOne = "1.00000005960464477539062500000000000000000000000000000000000001";
    // Exactly halfway between 1 and the next float, which is about 1.00000012. A tie goes to the
    // float with the even last bit, here 1. The text above adds a single 1 far out, which puts it
    // over the half, so it must round up.
    const std::string halfExactly = "1.000000059604644775390625";
    // Far below the smallest float. Such a number reads as 0 and is not damage, unlike one that is
    // too large.
    const std::string manyZeros = "0." + std::string(5000, '0') + "1";
    // Just above 1e30. The thousands of decimals are too small a part to change the nearest float,
    // but they still have to be read to the end for the next field to be found.
    const std::string longInteger = "1" + std::string(30, '0') + "." + std::string(3000, '7');
    struct Case {
        std::string text;
        float expected;
    };
    const Case cases[] = {
        {halfAboveOne, 1.00000012f},
        {halfExactly, 1.0f},  // ties go to even
        {manyZeros, 0.0f},
        {longInteger, 1e30f},
        {std::string(400, '0') + "25.5", 25.5f},
    };
    for (const Case& c : cases) {
        WriteFile("VEK.dat", "1 1 100 " + c.text + " 0 0 0");
        OwnedWagon = OwnedWagonRecord{};
        LoadOwnedWagon();
        // An exact comparison on purpose: EXPECT_FLOAT_EQ allows a few steps of difference and
        // would take 1 and 1.00000012 for equal.
        EXPECT_EQ(OwnedWagon.x, c.expected) << c.text.substr(0, 40);
        // Shows that the line was accepted as a whole; an x of 0, as one case expects, would say
        // little on its own.
        EXPECT_EQ(OwnedWagon.owned, 1) << c.text.substr(0, 40);
    }
}

TEST_F(SavedState, SaveWritesTheSeventeenFieldsInFileOrder) {
    // The record starts at level 1. Saving writes all seventeen fields, so it must raise the level
    // to 6 to match what the file now holds.
    OwnedWagon = WithMasks(
        WithHorses(WithAppearance(Record(1, 1, 0xE7D930EA, 1564.169f, -200.25f, 0.0f, 1e6f), 2, -1, 6),
                   0, 1, 11, 12),
        3, 1);
    OwnedWagon.vehicle = 9;
    SaveOwnedWagon();
    // Floats are written with six significant digits: 1564.169 becomes 1564.17 and a million
    // becomes 1e+06.
    EXPECT_EQ(ReadFile("VEK.dat"),
              std::optional<std::string>("6 1 3889770730 1564.17 -200.25 0 1e+06 2 -1 6 0 1 11 12 3 1 0"));
    EXPECT_EQ(OwnedWagon.version, 6);  // raised in the record itself
    EXPECT_EQ(OwnedWagon.vehicle, 9u);
    EXPECT_EQ(DirectoryListing(), "VEK.dat;");  // no temporary left behind

    // A level above 6 is not lowered by a save.
    OwnedWagon.version = 8;
    // The next three sit at the edges of the six-digit form: 0.0001 is still written plainly, the
    // smaller y turns to 1.23457e-05, and 999999.4 rounds to 999999 without an exponent.
    OwnedWagon.x = 0.0001f;
    OwnedWagon.y = 0.00001234567f;
    OwnedWagon.z = 999999.4f;
    // Saved as 0. The loader takes "nan" among the first seven fields for damage, so writing it
    // out would lose the whole record at the next load.
    OwnedWagon.heading = std::numeric_limits<float>::quiet_NaN();
    OwnedWagon.tint = INT32_MIN;
    OwnedWagon.bonusMask = UINT32_MAX;
    OwnedWagon.invincible = 1;
    SaveOwnedWagon();
    EXPECT_EQ(ReadFile("VEK.dat"),
              std::optional<std::string>(
                  "8 1 3889770730 0.0001 1.23457e-05 999999 0 -2147483648 -1 6 0 1 11 12 4294967295 1 1"));
}

// Only digits beyond the sixth are lost on the way: 2329.484 comes back as 2329.48, while 45.5 and
// 271.25 are short enough to return unchanged.
TEST_F(SavedState, SaveAndLoadGiveTheRecordBackWithSixDigits) {
    const OwnedWagonRecord saved = WithMasks(
        WithHorses(WithAppearance(Record(3, 1, 0x9780442F, 2329.484f, -1303.271f, 45.5f, 271.25f), 14, 3, 0x7FFE),
                   1, 0, 0xDEADBEEF, 4000000000u),
        0x3F, 0x1F);
    OwnedWagon = Invincible(saved, 3);
    SaveOwnedWagon();
    OwnedWagon = OwnedWagonRecord{};
    LoadOwnedWagon();
    OwnedWagonRecord expected = Invincible(saved, 6);
    expected.x = 2329.48f;
    expected.y = -1303.27f;
    EXPECT_TRUE(SameSavedFields(OwnedWagon, expected)) << Describe(OwnedWagon);
}

// The default text belongs to a missing file. A file that exists but cannot be understood or
// opened must stay, as its owner may still be able to rescue it.
TEST_F(SavedState, DamagedOrUnreadableVekDatIsNeverReplacedByTheDefault) {
    WriteFile("VEK.dat", "x 1 100 0 0 0 0");
    LoadOwnedWagon();
    EXPECT_EQ(ReadFile("VEK.dat"), std::optional<std::string>("x 1 100 0 0 0 0"));

    if (geteuid() != 0) {  // an unreadable file; root reads it regardless
        WriteFile("VEK.dat", "5 1 100 0 0 0 0");
        // With no permission bits the open fails although the file exists. The loader must not
        // mistake that for a first start. The mode is restored below so that the test itself can
        // read the file.
        chmod("VEK.dat", 0);
        LoadOwnedWagon();
        chmod("VEK.dat", 0600);
        EXPECT_EQ(ReadFile("VEK.dat"), std::optional<std::string>("5 1 100 0 0 0 0"));
        EXPECT_TRUE(SameSavedFields(OwnedWagon, kDefaults));
    }
}

// The name is taken, so this is no first start and no default is written. A save must neither
// remove the directory nor leave its temporary behind, and the record in memory stays as it was.
TEST_F(SavedState, VekDatThatIsADirectoryReadsAsDamagedAndBlocksSaves) {
    fs::create_directory("VEK.dat");
    LoadOwnedWagon();
    EXPECT_TRUE(SameSavedFields(OwnedWagon, kDefaults)) << Describe(OwnedWagon);
    EXPECT_TRUE(fs::is_directory("VEK.dat"));

    OwnedWagon = Record(6, 1, 100, 1, 2, 3, 4);
    SaveOwnedWagon();
    EXPECT_TRUE(fs::is_directory("VEK.dat"));
    EXPECT_EQ(DirectoryListing(), "VEK.dat;");
    EXPECT_TRUE(SameSavedFields(OwnedWagon, Record(6, 1, 100, 1, 2, 3, 4)));
}

// Replacing a file by rename needs write permission on the directory only, so a read-only file
// would not stop it by itself. The save has to respect the file's own mode.
TEST_F(SavedState, ReadOnlyVekDatIsLeftAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    WriteFile("VEK.dat", "5 1 100 0 0 0 0");
    chmod("VEK.dat", 0444);
    OwnedWagon = Record(6, 1, 200);
    SaveOwnedWagon();
    EXPECT_EQ(ReadFile("VEK.dat"), std::optional<std::string>("5 1 100 0 0 0 0"));
    EXPECT_EQ(DirectoryListing(), "VEK.dat;");
    EXPECT_TRUE(SameSavedFields(OwnedWagon, Record(6, 1, 200)));
}

TEST_F(SavedState, SaveThatFailsHalfWayKeepsTheOldFileByteForByte) {
    const std::string oldOwned = "5 1 100 1 2 3 4 -1 -1 0 -1 -1 0 0 0 0";
    const std::string oldGarages = "1 5 1 2 3 4 0 0 0 0 0\n0 0 0 0 0 0 -1 -1 0 0 0\n";
    WriteFile("VEK.dat", oldOwned);
    WriteFile("VEK_Garages.dat", oldGarages);
    OwnedWagon = WithMasks(Record(5, 1, 0xE7D930EA, 1234.56f, -2345.67f, 345.678f, 180.5f), 63, 31);
    GarageSlots[0] = GarageSlot{true, 0xE7D930EA, 1234.56f, -2345.67f, 345.678f, 180.5f, 3, 4, 6, 1234, 5000};

    // Files may grow to 16 bytes only: each write stops part of the way.
    struct sigaction ignore = {};
    // A write past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, and that is the path under test.
    ignore.sa_handler = SIG_IGN;
    struct sigaction previousAction = {};
    sigaction(SIGXFSZ, &ignore, &previousAction);
    rlimit previousLimit = {};
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit small = previousLimit;
    // Only the soft limit is lowered, so it can be raised again without privileges. Both new texts
    // are longer than this: the wagon's would stop after "6 1 3889770730 1", which would read as a
    // damaged file if it took the old one's place.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveOwnedWagon();
    SaveGarageSlots();
    // The limit goes back before the signal's action does. The other way round, a write in between
    // could end the process.
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);

    EXPECT_EQ(ReadFile("VEK.dat"), std::optional<std::string>(oldOwned));
    EXPECT_EQ(ReadFile("VEK_Garages.dat"), std::optional<std::string>(oldGarages));
    EXPECT_EQ(DirectoryListing().size(), std::string("VEK.dat;VEK_Garages.dat;").size());
    EXPECT_FALSE(fs::exists("VEK.dat.tmp"));
    EXPECT_FALSE(fs::exists("VEK_Garages.dat.tmp"));
    EXPECT_EQ(OwnedWagon.model, 0xE7D930EAu);  // the record in memory is kept

    // Once the space is back, the next save goes through.
    SaveOwnedWagon();
    // Also shows that the failed attempt left nothing behind that blocks a later save.
    EXPECT_EQ(ReadFile("VEK.dat"),
              std::optional<std::string>("6 1 3889770730 1234.56 -2345.67 345.678 180.5 -1 -1 0 -1 -1 0 0 63 31 0"));
}

// Numbers keep the C locale's form when the game runs with a comma decimal mark.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The characters are counts, not digits: the value 3 groups by three, so a stream using this
    // locale prints 1234567 as "1.234.567".
    std::string do_grouping() const override { return "\3"; }
};

// C++ streams follow the global std::locale, while the C library's number functions follow
// setlocale. Both are switched here, so the file code may lean on neither. Results are gathered
// while the commas are in force and checked afterwards.
TEST_F(SavedState, NumbersIgnoreTheProcessLocale) {
    // The locale object takes ownership of the facet and deletes it. The call returns the former
    // global locale, kept for putting it back.
    const std::locale previousGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // A C locale with a comma, where the machine has one.
    const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"};
    bool commaC = false;
    for (const char* name : commaLocales) {
        // setlocale returns null for a locale that is not installed, and the decimal mark is
        // checked as well because the name alone proves nothing.
        if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            commaC = true;
            break;
        }
    }
    // A locale tried in the loop may have been set without having a comma, so the C locale is put
    // back explicitly.
    if (!commaC) std::setlocale(LC_ALL, "C");

    // Values that would show both faults: the fractions would get a comma, and the large z and
    // extras mask would get thousands separators.
    OwnedWagon = Record(5, 1, 3889770730u, 100.5f, -200.25f, 1234567.0f, 0.5f);
    OwnedWagon.extrasMask = 1234567;
    SaveOwnedWagon();
    const std::optional<std::string> written = ReadFile("VEK.dat");
    OwnedWagon = OwnedWagonRecord{};
    LoadOwnedWagon();
    const OwnedWagonRecord loaded = OwnedWagon;

    WriteFile("VEK_Garages.dat", "1 3889770730 100.5 200.25 30.75 45.5 0 2 6 1234 5000\n");
    LoadGarageSlots();
    WriteFile("TOLVTransport.dat", "100.5 200.25 30.75");
    const bool companion = FindCompanionTransport(100.5f, 200.25f, 30.75f);

    // Both locales are restored before the checks, so failure messages print as usual and later
    // tests start from the normal state.
    std::setlocale(LC_ALL, "C");
    std::locale::global(previousGlobal);

    EXPECT_EQ(written, std::optional<std::string>("6 1 3889770730 100.5 -200.25 1.23457e+06 0.5 -1 -1 1234567 -1 -1 0 0 0 0 0"));
    EXPECT_EQ(loaded.x, 100.5f);
    EXPECT_EQ(loaded.y, -200.25f);
    EXPECT_EQ(loaded.z, 1234570.0f);
    EXPECT_EQ(loaded.extrasMask, 1234567u);
    EXPECT_EQ(GarageSlots[0].x, 100.5f);
    EXPECT_EQ(GarageSlots[0].heading, 45.5f);
    EXPECT_TRUE(companion);
    if (!commaC) std::cout << "[ note ] no C locale with a comma decimal mark on this machine\n";
}

// ---- VEK_Garages.dat --------------------------------------------------------

const GarageSlot kEmptySlot;
// The slot that the text in "first" below must give, field by field in file order.
const GarageSlot kStored{true, 0xE7D930EA, 100, 200, 30, 45, 0, 2, 6, 1234, 5000};

// Compares all eleven fields of a slot. Unlike the wagon record, nothing in the comparison has to
// be left out.
bool SameSlot(const GarageSlot& a, const GarageSlot& b) {
    return a.used == b.used && a.model == b.model && a.x == b.x && a.y == b.y && a.z == b.z &&
           a.heading == b.heading && a.tint == b.tint && a.livery == b.livery &&
           a.extrasMask == b.extrasMask && a.siteHash == b.siteHash && a.storedAtMs == b.storedAtMs;
}

std::string Describe(const GarageSlot& s) {
    std::ostringstream out;
    out << s.used << ' ' << s.model << ' ' << s.x << ' ' << s.y << ' ' << s.z << ' ' << s.heading
        << ' ' << s.tint << ' ' << s.livery << ' ' << s.extrasMask << ' ' << s.siteHash << ' '
        << s.storedAtMs;
    return out.str();
}

// The file holds two slots of eleven fields in a row. A used slot needs its first six, up to the
// heading; after those, fields are kept one by one until the first that fails, not in whole groups
// as in VEK.dat. Any failure also ends the reading, since the start of the next slot can no longer
// be found.
TEST_F(SavedState, GarageFileTexts) {
    // Carries negative values and the largest 32-bit time. It also serves below as the old content
    // that a load must clear away.
    const GarageSlot other{true, 5, -1.5f, 2.25f, 3, 359, -1, -1, 0, 99, 4294967295u};

    struct Case {
        std::string text;
        GarageSlot slot0;
        GarageSlot slot1;
    };
    const std::string first = "1 3889770730 100 200 30 45 0 2 6 1234 5000";
    const std::string empty = "0 0 0 0 0 0 -1 -1 0 0 0";
    const std::string second = "1 5 -1.5 2.25 3 359 -1 -1 0 99 4294967295";
    // An empty slot's fields still have to be read to get past them: "0 3889770730 x" fails at the
    // x, so the good slot after it stays empty too. In the case "45 0 x 6 1234 5000" the tint 0 is
    // kept, the livery stays -1, and the 6, 1234 and 5000 are not used although they are readable.
    const Case cases[] = {
        {first + "\n" + empty + "\n", kStored, kEmptySlot},
        {first, kStored, kEmptySlot},
        {first + "\n" + second + "\n", kStored, other},
        {empty + "\n" + second + "\n", kEmptySlot, other},
        {second + "\n" + first + "\n", other, kStored},
        // only the order of the fields counts, not the lines
        {"1\t3889770730\n100 200 30 45 0 2 6 1234 5000 " + second, kStored, other},
        {first + "\r\n" + second + "\r\n", kStored, other},
        // a slot marked empty stays empty whatever it holds
        {"0 3889770730 100 200 30 45 0 2 6 1234 5000", kEmptySlot, kEmptySlot},
        {"0 3889770730 100 200 30 45 0 2 6 1234 5000\n" + first, kEmptySlot, kStored},
        // the used flag is the number 0 or 1 and nothing else
        {"true 3889770730 100 200 30 45 0 2 6 1234 5000", kEmptySlot, kEmptySlot},
        {"2 3889770730 100 200 30 45 0 2 6 1234 5000", kEmptySlot, kEmptySlot},
        {"-1 3889770730 100 200 30 45 0 2 6 1234 5000", kEmptySlot, kEmptySlot},
        {"01 3889770730 100 200 30 45 0 2 6 1234 5000", kStored, kEmptySlot},
        {first + "\nyes " + second, kStored, kEmptySlot},
        // a used slot without its model, place or heading counts as empty; the
        // next is not read
        {"1 3889770730 100 200 abc 45 0 2 6 1234 5000\n" + second, kEmptySlot, kEmptySlot},
        {"1 -5 100 200 30 45 0 2 6 1234 5000\n" + second, kEmptySlot, kEmptySlot},
        {"1 4294967296 100 200 30 45 0 2 6 1234 5000\n" + second, kEmptySlot, kEmptySlot},
        {"1 3889770730 100 200 1e39 45 0 2 6 1234 5000", kEmptySlot, kEmptySlot},
        {"1 3889770730 100 200 30 x 0 2 6 1234 5000\n" + second, kEmptySlot, kEmptySlot},
        {"0 3889770730 x\n" + second, kEmptySlot, kEmptySlot},
        {"1 3889770730 100 200", kEmptySlot, kEmptySlot},
        {"1 3889770730 100 200 30", kEmptySlot, kEmptySlot},
        // with those it is kept: the fields after the first that fails keep
        // their empty values, and the next slot is not read
        {"1 3889770730 100 200 30 45", {true, 0xE7D930EA, 100, 200, 30, 45, -1, -1, 0, 0, 0}, kEmptySlot},
        {"1 3889770730 100 200 30 45 0 x 6 1234 5000\n" + second,
         {true, 0xE7D930EA, 100, 200, 30, 45, 0, -1, 0, 0, 0}, kEmptySlot},
        {first + "\n1 5 -1.5 2.25 3 359 -1 -1 0 99", kStored, {true, 5, -1.5f, 2.25f, 3, 359, -1, -1, 0, 99, 0}},
        {"", kEmptySlot, kEmptySlot},
        {std::string("\x01\x00\xfe 1 2 3", 9), kEmptySlot, kEmptySlot},
    };
    for (const Case& c : cases) {
        WriteFile("VEK_Garages.dat", c.text);
        GarageSlots[0] = other;  // loading starts from empty slots
        GarageSlots[1] = other;
        LoadGarageSlots();
        EXPECT_TRUE(SameSlot(GarageSlots[0], c.slot0)) << "file \"" << c.text << "\" slot 0: " << Describe(GarageSlots[0]);
        EXPECT_TRUE(SameSlot(GarageSlots[1], c.slot1)) << "file \"" << c.text << "\" slot 1: " << Describe(GarageSlots[1]);
    }
}

TEST_F(SavedState, MissingOrDirectoryGarageFileLeavesBothSlotsEmpty) {
    // Filled beforehand so that the checks show the load emptied them, not that they were empty
    // all along.
    GarageSlots[0] = kStored;
    GarageSlots[1] = kStored;
    LoadGarageSlots();
    EXPECT_TRUE(SameSlot(GarageSlots[0], kEmptySlot));
    EXPECT_TRUE(SameSlot(GarageSlots[1], kEmptySlot));
    // Unlike VEK.dat, a missing garage file is not written with a default text.
    EXPECT_EQ(DirectoryListing(), "");  // not created

    fs::create_directory("VEK_Garages.dat");
    GarageSlots[0] = kStored;
    LoadGarageSlots();
    EXPECT_TRUE(SameSlot(GarageSlots[0], kEmptySlot));
    GarageSlots[0] = kStored;
    // As with VEK.dat, a directory under the file's name stays, and the save leaves no temporary.
    SaveGarageSlots();
    EXPECT_TRUE(fs::is_directory("VEK_Garages.dat"));
    EXPECT_EQ(DirectoryListing(), "VEK_Garages.dat;");
}

TEST_F(SavedState, GarageSaveWritesTwoLinesAndReadsBack) {
    // Empty slots are written out in full, because a slot is known only by its place in the file.
    SaveGarageSlots();
    EXPECT_EQ(ReadFile("VEK_Garages.dat"),
              std::optional<std::string>("0 0 0 0 0 0 -1 -1 0 0 0\n0 0 0 0 0 0 -1 -1 0 0 0\n"));

    // Only the second slot is used, so a save that skipped the empty first one would bring this
    // wagon back in the wrong slot. The x loses its seventh digit on the way.
    GarageSlots[1] = GarageSlot{true, 0x9780442F, 2329.484f, -1303.5f, 45.25f, 1e6f, 15, 0, 0x4016, 4000000000u, 123};
    SaveGarageSlots();
    EXPECT_EQ(ReadFile("VEK_Garages.dat"),
              std::optional<std::string>("0 0 0 0 0 0 -1 -1 0 0 0\n"
                                         "1 2541765679 2329.48 -1303.5 45.25 1e+06 15 0 16406 4000000000 123\n"));
    GarageSlots[1] = GarageSlot{};
    LoadGarageSlots();
    EXPECT_TRUE(SameSlot(GarageSlots[0], kEmptySlot));
    EXPECT_TRUE(SameSlot(GarageSlots[1],
                         GarageSlot{true, 0x9780442F, 2329.48f, -1303.5f, 45.25f, 1e6f, 15, 0, 0x4016, 4000000000u, 123}))
        << Describe(GarageSlots[1]);
    EXPECT_EQ(DirectoryListing(), "VEK_Garages.dat;");
}

// ---- TOLVTransport.dat ------------------------------------------------------

TEST_F(SavedState, CompanionTransportFileTexts) {
    // Words are split at white space and each gives at most one number, taken from its start;
    // words without one are skipped and do not break a run. Any three numbers in a row count as a
    // place, not just every third: "100 200 30 5" also holds 200, 30, 5.
    struct Case {
        std::string text;
        float x, y, z;
        bool expected;
    };
    // About 78 KB of numbers from 0 to 999, so the file is far larger than a small buffer. None
    // comes near 5000, so only the triple appended in one case can match.
    std::string longList;
    for (int i = 0; i < 20000; ++i) longList += std::to_string(i % 1000) + (i % 7 == 0 ? "\n" : " ");
    // "100,200,30" is one word and gives just 100, so there is no triple. With " 200 30" after it
    // the numbers are 100, 200, 30 and the place is found. For the box rule, a point off by 2, 2
    // and 2.5 is about 3.8 away in a straight line and still matches.
    const Case cases[] = {
        {"100 200 30", 101, 198, 33, true},
        {"100 200 30", 100, 200, 33.5f, false},
        {"100 200 30", 103, 197, 27, true},  // each axis up to 3.0 inclusive
        {"100 200 30", 103.01f, 200, 30, false},
        {"100 200 30", 102, 202, 32.5f, true},  // not a spherical distance
        {"5 100 200 30", 100, 200, 30, true},
        {"100 200 30 5", 200, 30, 5, true},
        {"100,200,30", 100, 200, 30, false},
        {"100,200,30 200 30", 100, 200, 30, true},
        {"wagon1 100 200 30 end", 100, 200, 30, true},
        {"10 x 20 30", 10, 20, 30, true},
        {"7abc 20 30", 7, 20, 30, true},
        {"4e2 -3 .5", 400, -3, 0.5f, true},
        {"1e\t2\n3", 1, 2, 3, true},  // an exponent mark without digits ends the number
        {"+1 -2 -3", 1, -2, -3, true},
        {"inf nan 100 200 30", 100, 200, 30, true},
        {"1e39 100 200 30", 100, 200, 30, true},  // beyond the float range: no number
        {"100 1e39 200 30", 100, 200, 30, true},
        {"- . e5 100 200 30", 100, 200, 30, true},
        {"100 200", 100, 200, 0, false},
        {"", 0, 0, 0, false},
        {" \n\t ", 0, 0, 0, false},
        {std::string("\0\xff 1 2 3", 8), 1, 2, 3, true},
        {longList + " 5000 6000 7000", 5000, 6000, 7000, true},
        {longList, 5000, 6000, 7000, false},
    };
    for (const Case& c : cases) {
        WriteFile("TOLVTransport.dat", c.text);
        EXPECT_EQ(FindCompanionTransport(c.x, c.y, c.z), c.expected)
            << "file \"" << c.text.substr(0, 60) << "\" at " << c.x << ' ' << c.y << ' ' << c.z;
        EXPECT_EQ(ReadFile("TOLVTransport.dat"), std::optional<std::string>(c.text));
    }
    // The search writes nothing, neither into the file nor beside it.
    EXPECT_EQ(DirectoryListing(), "TOLVTransport.dat;");
}

TEST_F(SavedState, MissingCompanionFileIsNotCreated) {
    // Asked at the origin, so a missing file that was read as zeros would show up as a match.
    EXPECT_FALSE(FindCompanionTransport(0, 0, 0));
    EXPECT_EQ(DirectoryListing(), "");
    fs::create_directory("TOLVTransport.dat");
    EXPECT_FALSE(FindCompanionTransport(0, 0, 0));
}

// ---- files that are not what they seem ---------------------------------------

// Whatever an earlier run left at the temporary's name is cleared first;
// nothing is ever written through a link planted there.
TEST_F(SavedState, LeftoverTemporaryNeverBlocksNorRedirectsASave) {
    // The plant functions capture nothing, so the lambdas convert to plain function pointers.
    struct Leftover {
        const char* name;
        void (*plant)(const std::string& temp);
    };
    // A relative link is resolved from the folder it lies in. The links are planted in "game", so
    // they lead to "outside" next to it.
    const Leftover leftovers[] = {
        {"an empty directory", [](const std::string& temp) { fs::create_directory(temp); }},
        {"a read-only file",
         [](const std::string& temp) {
             WriteFile(temp, "stale");
             // For anyone but root, opening this for writing fails, so a save has to remove the
             // leftover instead of reusing it.
             chmod(temp.c_str(), 0444);
         }},
        {"a link to a file elsewhere", [](const std::string& temp) { fs::create_symlink("../outside/victim", temp); }},
        {"a link to nowhere", [](const std::string& temp) { fs::create_symlink("../outside/none", temp); }},
    };
    for (const Leftover& leftover : leftovers) {
        SCOPED_TRACE(leftover.name);
        // Each round starts from the test's own directory with both folders made anew. That works
        // because every round steps back out of "game" before its last checks.
        fs::remove_all("game");
        fs::remove_all("outside");
        fs::create_directory("game");
        fs::create_directory("outside");
        WriteFile("outside/victim", "keep me");
        fs::current_path("game");
        WriteFile("VEK.dat", "5 1 100 1 2 3 4 -1 -1 0 -1 -1 0 0 0 0");
        // The savers use the name of the file plus ".tmp" for their temporary, so the leftover
        // lies right in their way.
        leftover.plant("VEK.dat.tmp");
        leftover.plant("VEK_Garages.dat.tmp");

        OwnedWagon = Record(5, 1, 200);
        GarageSlots[0] = kStored;
        SaveOwnedWagon();
        SaveGarageSlots();
        EXPECT_EQ(ReadFile("VEK.dat"), std::optional<std::string>("6 1 200 0 0 0 0 -1 -1 0 -1 -1 0 0 0 0 0"));
        EXPECT_EQ(ReadFile("VEK_Garages.dat"),
                  std::optional<std::string>("1 3889770730 100 200 30 45 0 2 6 1234 5000\n0 0 0 0 0 0 -1 -1 0 0 0\n"));
        // Had the save kept the planted link and renamed it into place, VEK.dat would now be a
        // link.
        EXPECT_FALSE(fs::is_symlink("VEK.dat"));
        EXPECT_EQ(DirectoryListing(), "VEK.dat;VEK_Garages.dat;");
        fs::current_path("..");
        EXPECT_EQ(ReadFile("outside/victim"), std::optional<std::string>("keep me"));
        // Opening a dangling link for creation would make the file it points to, so its absence
        // shows that the link was not followed.
        EXPECT_FALSE(fs::exists("outside/none"));
    }
}

// Players link their saves into a synced folder: the file behind the link is
// updated, and the link stays.
TEST_F(SavedState, SaveThroughALinkUpdatesTheFileItLeadsTo) {
    fs::create_directories("synced/deeper");
    WriteFile("synced/deeper/VEK.dat", "5 1 100 1 2 3 4");
    fs::create_symlink("deeper/VEK.dat", "synced/hop");     // relative to its own folder
    fs::create_symlink("synced/hop", "VEK.dat");            // a chain of two links
    // The link is valid before its target exists; the first save has to create the file at the far
    // end and not replace the link.
    fs::create_symlink(fs::absolute("synced/deeper") / "garages", "VEK_Garages.dat");  // absolute, to nothing yet

    OwnedWagon = OwnedWagonRecord{};
    LoadOwnedWagon();
    EXPECT_EQ(OwnedWagon.model, 100u);  // read through the links
    OwnedWagon.model = 200;
    SaveOwnedWagon();
    GarageSlots[1] = kStored;
    SaveGarageSlots();

    EXPECT_TRUE(fs::is_symlink("VEK.dat"));
    EXPECT_TRUE(fs::is_symlink("synced/hop"));
    EXPECT_TRUE(fs::is_symlink("VEK_Garages.dat"));
    EXPECT_EQ(ReadFile("synced/deeper/VEK.dat"),
              std::optional<std::string>("6 1 200 1 2 3 4 -1 -1 0 -1 -1 0 0 0 0 0"));
    EXPECT_EQ(ReadFile("synced/deeper/garages"),
              std::optional<std::string>("0 0 0 0 0 0 -1 -1 0 0 0\n1 3889770730 100 200 30 45 0 2 6 1234 5000\n"));
    EXPECT_EQ(DirectoryListing(), "VEK.dat;VEK_Garages.dat;synced;");
    std::string besideTarget;  // no temporary left beside the target
    // This listing is not sorted, so the check accepts the two names in either order.
    for (const auto& entry : fs::directory_iterator("synced/deeper")) besideTarget += entry.path().filename().string() + ";";
    EXPECT_TRUE(besideTarget == "VEK.dat;garages;" || besideTarget == "garages;VEK.dat;") << besideTarget;

    // A loop of links is no file to replace.
    fs::remove("VEK.dat");
    // The link names itself, so following it never reaches a file. The save must give up and leave
    // the link there.
    fs::create_symlink("VEK.dat", "VEK.dat");
    SaveOwnedWagon();
    EXPECT_TRUE(fs::is_symlink("VEK.dat"));
}

// A power cut after the rename must find the new text on the disk, not an
// empty file: the temporary is flushed before it takes the file's place.
TEST_F(SavedState, TemporaryReachesTheDiskBeforeTheRename) {
    gFileCalls.clear();
    // Noting is on only around the two saves, so calls from elsewhere in the program stay out of
    // the list.
    gNoteFileCalls = true;
    OwnedWagon = Record(5, 1, 200);
    SaveOwnedWagon();
    SaveGarageSlots();
    gNoteFileCalls = false;
    const std::vector<std::string> owned = {"fsync VEK.dat.tmp", "rename VEK.dat.tmp VEK.dat"};
    const std::vector<std::string> garages = {"fsync VEK_Garages.dat.tmp", "rename VEK_Garages.dat.tmp VEK_Garages.dat"};
    std::vector<std::string> seen;  // the calls on the two temporaries, in order
    // Calls that do not concern a temporary, such as flushing a directory, may happen as well and
    // are dropped before the comparison.
    for (const std::string& call : gFileCalls) {
        if (call.find(".tmp") != std::string::npos) seen.push_back(call);
    }
    std::vector<std::string> want = owned;
    want.insert(want.end(), garages.begin(), garages.end());
    // Comparing the whole list checks the order and also that each temporary is flushed and
    // renamed exactly once.
    EXPECT_EQ(seen, want);
}

// Runs the body in a child process that must finish within the time given;
// false when it hangs, crashes or fails a check (the child's checks report
// through its exit status).
bool FinishesWithin(unsigned seconds, bool (*body)()) {
    // The child starts with a copy of the memory and the same current directory. What it loads
    // into the globals stays in the child, so the body has to judge its own results.
    pid_t child = fork();
    if (child == 0) {
        // If the body hangs, the alarm signal ends the child, which then counts as not having
        // exited normally.
        alarm(seconds);
        // _exit leaves at once, without running the parent's exit handlers or flushing its copied
        // output buffers a second time.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    // A failed fork must be caught before waitpid, which would take -1 to mean any child.
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Does the reads of all four files in one go, for use in a child process. For the settings it
// matters only that the call returns; the others must also come back with nothing found.
bool StartUpReadsFinish() {
    OwnedWagon = OwnedWagonRecord{};
    LoadOwnedWagon();
    LoadGarageSlots();
    const bool companion = FindCompanionTransport(0, 0, 0);
    LoadCompatibilitySettings();
    return SameSavedFields(OwnedWagon, OwnedWagonRecord{}) && !GarageSlots[0].used && !companion;
}

// A pipe, a device or a directory under a save file's name is no save file:
// nothing waits on it, reads it for ever, or replaces it with the default.
TEST_F(SavedState, ReadersTakeOnlyRegularFiles) {
    struct Planted {
        const char* name;
        void (*plant)(const char* file);
    };
    // Opening a pipe for reading waits until someone opens it for writing, which nobody does here,
    // and the two devices never reach an end. A reader that just opens and reads would therefore
    // hang.
    const Planted kinds[] = {
        {"a pipe", [](const char* file) { mkfifo(file, 0600); }},
        {"a link to an endless device", [](const char* file) { fs::create_symlink("/dev/zero", file); }},
        {"a link to random bytes", [](const char* file) { fs::create_symlink("/dev/urandom", file); }},
        {"a directory", [](const char* file) { fs::create_directory(file); }},
    };
    const char* const files[] = {"VEK.dat", "VEK_Garages.dat", "TOLVTransport.dat", "VEK.ini"};
    for (const Planted& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // All four names are taken at once, as the child reads every one of them.
        for (const char* file : files) kind.plant(file);
        EXPECT_TRUE(FinishesWithin(20, StartUpReadsFinish));
        EXPECT_EQ(DirectoryListing(), "TOLVTransport.dat;VEK.dat;VEK.ini;VEK_Garages.dat;");
        EXPECT_FALSE(fs::is_regular_file("VEK.dat"));  // not replaced by the first-start text
        // Removes the link itself and not the device behind it, so the names are free for the next
        // kind.
        for (const char* file : files) fs::remove(file);
    }
}

// What the limit cuts off counts as missing, and nothing cut in the middle is
// taken as a shorter number or a shorter line.
TEST_F(SavedState, ReadingStopsAtTheLimit) {
    // 4 MiB, or 4194304 bytes. The texts below are padded so that a number or a line begins just
    // before this point and ends after it.
    constexpr size_t kLimit = size_t{4} << 20;
    // The tint field straddles the limit: its group does not read.
    std::string owned = "5 1 100 1 2 3 4";
    // Leaves room for two bytes before the limit, so only "12" of "12345" lies within it.
    owned.resize(kLimit - 2, ' ');
    owned += "12345 7 6";
    WriteFile("VEK.dat", owned);
    LoadOwnedWagon();
    EXPECT_TRUE(SameSavedFields(OwnedWagon, Record(5, 1, 100, 1, 2, 3, 4))) << Describe(OwnedWagon);

    std::string garages = "1 3889770730 100 200 30 45 0 2 6 1234";
    // One byte is left before the limit, the 5 of 5000. The time must stay 0 and not become 5; the
    // fields before it are kept, as in any slot that breaks off after its heading.
    garages.resize(kLimit - 1, '\n');
    garages += "5000 " + std::string(100, '1');
    WriteFile("VEK_Garages.dat", garages);
    LoadGarageSlots();
    EXPECT_TRUE(SameSlot(GarageSlots[0], GarageSlot{true, 0xE7D930EA, 100, 200, 30, 45, 0, 2, 6, 1234, 0}))
        << "cut off before its time, which is not read in part: " << Describe(GarageSlots[0]);

    std::string companion = "1 2";
    companion.resize(kLimit - 1, ' ');
    // Just the 3 of "30" lies before the limit, so a third number of 30 or of 3 would both be
    // wrong, and both places are asked for below.
    companion += "30";
    WriteFile("TOLVTransport.dat", companion);
    EXPECT_FALSE(FindCompanionTransport(1, 2, 30));
    EXPECT_FALSE(FindCompanionTransport(1, 2, 3));

    // An endless file: the settings before the limit apply, the line it cuts
    // does not, and the reading ends.
    {
        // The semicolon opens a comment line that serves as padding. Three bytes remain before the
        // limit: the line break and the "Re" of the second RepairCost, so the 40 has to stand.
        std::string ini = "[Customization]\nRepairCost=40\n;";
        ini.resize(kLimit - 3, 'x');
        ini += "\nRepairCost=12345\n";
        WriteFile("VEK.ini", ini);
        // Opened without truncation, so the text just written stays at the front.
        int fd = open("VEK.ini", O_WRONLY);
        ASSERT_GE(fd, 0);
        // Stretches the file to 64 GiB. The added part is a hole that reads as zeros and takes up
        // hardly any disk space.
        const bool sparse = ftruncate(fd, off_t{64} << 30) == 0;
        close(fd);
        if (!sparse) GTEST_SKIP() << "no sparse files here";
    }
    // The settings are loaded into the child's memory, so the value is checked there and only the
    // verdict comes back.
    EXPECT_TRUE(FinishesWithin(60, [] {
        LoadHitchingCustomizationSettings();
        return Settings.repairCost == 40;
    }));
}

}  // namespace
