// The constant wagon model tables and their lookups.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "wagon/model_table.h"

namespace {

// Turns a vector into text so that lists of points can be compared and printed by the test
// library. std::to_string writes six decimals, so -0.67f becomes "-0.670000" and smaller
// differences are lost.
std::string Text(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Exact comparison is right here because the expected numbers are float constants and nothing is
// calculated from them.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Copies just the first count numbers into a vector, so that a comparison covers length, values
// and order together.
std::vector<int> Extras(Hash model) {
    WagonExtras extras = ModelExtras(model);
    return std::vector<int>(extras.numbers, extras.numbers + extras.count);
}

// With no lantern sets, names is null and count is 0. Adding 0 to a null pointer is valid in C++,
// so the range is simply empty.
std::vector<std::string> Lanterns(Hash model) {
    WagonLanternSets sets = LanternSets(model);
    return std::vector<std::string>(sets.names, sets.names + sets.count);
}

std::vector<std::string> Points(Hash model) {
    WagonSupportPoints support = SupportPoints(model);
    std::vector<std::string> points;
    for (int32_t i = 0; i < support.count; ++i) points.push_back(Text(support.points[i]));
    return points;
}

// The std::string copies the characters before the statement ends, so the result does not depend
// on how long the returned name object lives.
std::string Name(Hash model, WagonNameStyle style) { return WagonDisplayName(model, style).text; }

// A lookup that finds no row must still give usable values: one tint, one livery and one support
// point, but no extras, lanterns or bonus. The smallest and the largest hash are tried as well, so
// neither may act as a marker for an empty row.
TEST(ModelTable, UnknownModelGetsEveryDefault) {
    for (Hash model : {0x00000ABCu, 0u, 0xFFFFFFFFu}) {
        // The text takes 11 bytes: the 0x, eight digits and the closing NUL.
        char hex[16];
        std::snprintf(hex, sizeof(hex), "0x%08X", model);
        EXPECT_EQ(Name(model, WagonNameStyle::Garage), hex);
        // The two styles differ only for a model without a name: the menu title puts "Wagon "
        // before the hash.
        EXPECT_EQ(Name(model, WagonNameStyle::MenuTitle), std::string("Wagon ") + hex);
        EXPECT_EQ(TintCount(model), 1);
        EXPECT_EQ(LiveryCount(model), 1);
        EXPECT_TRUE(Extras(model).empty());
        EXPECT_EQ(LanternSets(model).count, 0);
        // The pointer is null here, so code that walks the names has to go by count.
        EXPECT_EQ(LanternSets(model).names, nullptr);
        EXPECT_EQ(BonusCount(model), 0);
        EXPECT_EQ(Points(model), std::vector<std::string>{Text({0.0f, 1.15f, -0.67f})});
        EXPECT_TRUE(Same(CargoOffset(model), {-0.053f, -0.228f, 0.596f}));
        // The second argument takes the place of the built-in default when the model has no row,
        // so a caller can choose its own fallback.
        EXPECT_TRUE(Same(CargoOffset(model, {0, 0, 0}), {0, 0, 0}));
        EXPECT_TRUE(Same(HorseAttachOffset(model), {0.0f, 2.5f, 0.8f}));
    }
    // Written out in full, so the padding to eight digits is checked without the format string
    // used in the loop.
    EXPECT_EQ(Name(0x00000ABC, WagonNameStyle::Garage), "0x00000ABC");
}

// The name and the attributes are looked up separately. A model missing from the name table shows
// its hash, yet keeps its own tints, extras, lanterns and offsets. Its horse offset equals the
// default.
TEST(ModelTable, UnnamedModelKeepsItsAttributes) {
    EXPECT_EQ(Name(0x6FBDD4B8, WagonNameStyle::Garage), "0x6FBDD4B8");
    EXPECT_EQ(Name(0x6FBDD4B8, WagonNameStyle::MenuTitle), "Wagon 0x6FBDD4B8");
    EXPECT_EQ(TintCount(0x6FBDD4B8), 21);
    EXPECT_EQ(LiveryCount(0x6FBDD4B8), 16);
    EXPECT_EQ(Extras(0x6FBDD4B8), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Lanterns(0x6FBDD4B8),
              (std::vector<std::string>{"pg_teamster_wagon04x_lightupgrade1", "pg_teamster_wagon04x_lightupgrade2",
                                        "pg_teamster_wagon04x_lightupgrade3", "pg_veh_wagon04x_lanterns01"}));
    EXPECT_EQ(Points(0x6FBDD4B8), std::vector<std::string>{Text({0.0f, 1.45f, -1.04f})});
    EXPECT_TRUE(Same(CargoOffset(0x6FBDD4B8), {0.0f, -0.6f, 0.15f}));
    EXPECT_TRUE(Same(HorseAttachOffset(0x6FBDD4B8), {0.0f, 2.5f, 0.8f}));
}

// Byte 0x92 is the right single quotation mark in Windows-1252. The name takes 17 bytes: 9 for
// "Traveller", 1 for the mark and 7 for "s Wagon". In UTF-8 the mark would take three bytes and
// the length would be 19.
TEST(ModelTable, DisplayNamesAreWindows1252Bytes) {
    const std::string traveller = Name(0xA7FBA623, WagonNameStyle::Garage);
    EXPECT_EQ(traveller, std::string("Traveller") + '\x92' + "s Wagon");
    ASSERT_EQ(traveller.size(), 17u);
    // Where char is signed, the byte reads as -110 and would not equal 0x92 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(traveller[9]), 0x92);
    EXPECT_EQ(Name(0xA7FBA623, WagonNameStyle::MenuTitle), traveller);
    // This name has the plain ASCII apostrophe, so the two kinds must not be made alike.
    EXPECT_EQ(Name(0xF7E89A8D, WagonNameStyle::MenuTitle), "Doctor's Wagon");
}

// Each case joins what the separate tables say about one model, and a list left empty means the
// lookup must give none. The last three models have no name, so their hash is expected in its
// place, next to tint and livery counts of their own.
TEST(ModelTable, SpotChecksOfRows) {
    struct Case {
        Hash model;
        const char* name;
        int32_t tints, liveries;
        std::vector<int> extras;
        int32_t bonus;
        std::vector<std::string> lanterns;
        std::vector<Vector3> points;
        Vector3 cargo;
        Vector3 horse;
    };
    // The same offset that an unknown model gets in the first test of this file.
    const Vector3 horseDefault = {0.0f, 2.5f, 0.8f};
    // Shared by two cases: Cart 6 and the unnamed 0x9AC2F93A must give the same five sets in the
    // same order.
    const std::vector<std::string> cart6 = {"pg_re_deadbodies01x_lights", "pg_teamster_cart06_lightupgrade1",
                                            "pg_teamster_cart06_lightupgrade2", "pg_teamster_cart06_lightupgrade3",
                                            "pg_veh_cart06_lanterns01"};
    // An offset of zero is a real value and not a sign that the row is missing: the buggies expect
    // {0, 0, 0} for cargo, while a model without a row gets {-0.053, -0.228, 0.596}.
    const Case cases[] = {
        {0xB3C45542, "Buggy 1", 14, 15, {}, 0, {}, {{0, 1.6f, -0.59f}}, {0, 0, 0}, {0, 1.7f, 0.8f}},
        {0xBE696A8C, "Buggy 2", 16, 15, {}, 0, {}, {{0, 1.6f, -0.61f}}, {0, 0, 0}, {0, 1.4f, 0.6f}},
        {0xCEDED274, "Cart 1", 27, 12, {1, 4}, 0,
         {"pg_teamster_cart01_lightupgrade1", "pg_teamster_cart01_lightupgrade2", "pg_teamster_cart01_lightupgrade3",
          "pg_veh_cart01_lanterns01"},
         {{0, 1.6f, -0.67f}}, {0, -0.15f, 0.2f}, {0, 1.8f, 0.8f}},
        {0xAFB2141B, "Cart 3", 25, 10, {}, 0, {}, {{0, 1.6f, -0.63f}}, {0, -0.15f, 0.15f}, horseDefault},
        {0x0D10CECB, "Cart 6", 25, 13, {}, 0, cart6, {{0, 1.6f, -1.06f}}, {0, -0.4f, 0.05f}, horseDefault},
        {0x68F6F8F3, "Coach 2", 5, 4, {1, 2, 3, 5}, 0, {}, {{0, 1.45f, -0.92f}, {0, 9.8f, -0.92f}},
         {0, -0.25f, 1.65f}, horseDefault},
        {0x9A308177, "Log Wagon", 5, 1, {}, 3, {}, {{0, 1.75f, -0.8f}}, {0, 0, 0.05f}, horseDefault},
        {0x9B58946E, "Stagecoach 4", 3, 1, {}, 0, {}, {{0, 1.45f, -0.67f}, {0, 9.35f, -0.67f}}, {0, -0.3f, 1.9f},
         horseDefault},
        {0x9780442F, "Supply Wagon", 16, 16, {1, 2, 4}, 6, {}, {{0, 1.45f, -0.67f}}, {-0.053f, -0.228f, 0.596f},
         horseDefault},
        {0x9735A3CF, "Wagon 5", 20, 20, {5}, 0,
         {"pg_teamster_wagon05x_lightupgrade1", "pg_teamster_wagon05x_lightupgrade2",
          "pg_teamster_wagon05x_lightupgrade3", "pg_veh_wagon05x_2_lanterns01", "pg_veh_wagon05x_lanterns01",
          "pg_veh_wagon05x_lanterns02"},
         {{0, 1.45f, -0.84f}}, {0, -0.25f, 0.35f}, horseDefault},
        {0x3C9870A6, "Wagon 6", 16, 16, {1, 2}, 0,
         {"pg_teamster_wagon06x_lightupgrade1", "pg_teamster_wagon06x_lightupgrade2",
          "pg_teamster_wagon06x_lightupgrade3"},
         {{0, 1.45f, -1.01f}}, {0, -0.45f, 0.15f}, horseDefault},
        {0xC2D200FE, "Circus Wagon 1", 1, 1, {1}, 6, {}, {{0, 1.45f, -0.97f}}, {0, -0.75f, 0.25f}, horseDefault},
        {0x08FF91ED, "Dairy Wagon", 2, 2, {}, 0, {}, {{0, 2.05f, -1}}, {0, 0.15f, 0.4f}, horseDefault},
        {0xE96CFEFB, "Work Wagon", 2, 1, {}, 0, {}, {{0, 1.45f, -1.02f}}, {0, -0.45f, 1.05f}, {0, 2.8f, 0.2f}},
        {0x276DFE5E, "Army Supply Wagon", 1, 1, {}, 2, {"pg_veh_ArmySupplyWagon_lanterns01"},
         {{0, 1.65f, -1.038f}}, {0, -0.67f, 0.4f}, horseDefault},
        {0xB31F8075, "Police Wagon (Gatling)", 3, 1, {}, 0, {"pg_veh_policeWagonGatling01x_lanterns01"},
         {{0, 1.45f, -0.84f}}, {0, -0.25f, 0.35f}, horseDefault},
        {0x0538529A, "Chuckwagon 3", 16, 15, {1}, 0, {}, {{0, 1.3f, -0.88f}}, {0, -0.5f, 0.2f}, horseDefault},
        {0xF53E4390, "Gatling Chuck", 16, 15, {1}, 0,
         {"pg_teamster_gatchuck_lightupgrade1", "pg_teamster_gatchuck_lightupgrade2",
          "pg_teamster_gatchuck_lightupgrade3", "pg_veh_gatchuck_lanterns01"},
         {{0, 1.3f, -0.9f}}, {0, 0, 0.2f}, horseDefault},
        {0x9AC2F93A, "0x9AC2F93A", 6, 6, {}, 0, cart6, {{0, 1.15f, -0.67f}}, {-0.053f, -0.228f, 0.596f},
         horseDefault},
        {0x0CA650AA, "0x0CA650AA", 5, 5, {5, 6, 7}, 0, {}, {{0, 1.15f, -0.67f}}, {-0.053f, -0.228f, 0.596f},
         horseDefault},
        {0x2C3B0296, "0x2C3B0296", 16, 16, {}, 0, {}, {{0, 1.15f, -0.67f}}, {-0.053f, -0.228f, 0.596f},
         horseDefault},
    };
    for (const Case& c : cases) {
        // All cases run through the same lines, so the name is needed to tell which wagon failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Name(c.model, WagonNameStyle::Garage), c.name);
        EXPECT_EQ(TintCount(c.model), c.tints);
        EXPECT_EQ(LiveryCount(c.model), c.liveries);
        EXPECT_EQ(Extras(c.model), c.extras);
        EXPECT_EQ(BonusCount(c.model), c.bonus);
        EXPECT_EQ(Lanterns(c.model), c.lanterns);
        std::vector<std::string> points;
        for (const Vector3& p : c.points) points.push_back(Text(p));
        // The order counts too: for Coach 2 the point at y = 1.45 must come before the one at 9.8.
        EXPECT_EQ(Points(c.model), points);
        // Same gives only true or false, so the offset found is printed on failure.
        EXPECT_TRUE(Same(CargoOffset(c.model), c.cargo)) << Text(CargoOffset(c.model));
        EXPECT_TRUE(Same(HorseAttachOffset(c.model), c.horse)) << Text(HorseAttachOffset(c.model));
    }
}

TEST(ModelTable, NamedModelsInOrder) {
    // An ASSERT, because the checks below read fixed positions up to 46 and would run past the end
    // of a shorter table.
    ASSERT_EQ(WagonModelTableSize, 47u);
    EXPECT_EQ(WagonModelTable[0].model, 0xB3C45542u);
    EXPECT_STREQ(WagonModelTable[0].name, "Buggy 1");
    // Rows 0, 13 and 46 pin both ends and one place between, so a row added or moved before them
    // shows up here.
    EXPECT_EQ(WagonModelTable[13].model, 0x68F6F8F3u);
    EXPECT_STREQ(WagonModelTable[13].name, "Coach 2");
    EXPECT_EQ(WagonModelTable[46].model, 0xF53E4390u);
    EXPECT_STREQ(WagonModelTable[46].name, "Gatling Chuck");
    for (size_t i = 0; i < WagonModelTableSize; ++i) {
        const WagonModelRow& row = WagonModelTable[i];
        // Strictly less, which leaves a byte for the closing NUL. sizeof does not evaluate its
        // operand, so no name object is made.
        EXPECT_LT(std::strlen(row.name), sizeof(WagonName{}.text)) << row.name;
        EXPECT_EQ(Name(row.model, WagonNameStyle::MenuTitle), row.name);
    }
}

// Each model has one row per table, except the two support points of Coach 2
// and Stagecoach 4, which follow each other.
TEST(ModelTable, EveryModelIsListedOncePerTable) {
    // Works for each of the row types, since it needs only a model field. A count starts at 0 when
    // its model is first met.
    auto countModels = [](const auto* table, size_t size) {
        std::map<Hash, int> counts;
        for (size_t i = 0; i < size; ++i) ++counts[table[i].model];
        return counts;
    };
    // A model is in the map only if some row names it, so its count is at least 1 and a failure
    // means that it is listed more than once. std::hex changes only how the message prints the
    // hash.
    auto expectUnique = [](const std::map<Hash, int>& counts, const char* table) {
        for (const auto& [model, count] : counts) EXPECT_EQ(count, 1) << table << " lists " << std::hex << model;
    };
    expectUnique(countModels(WagonModelTable, WagonModelTableSize), "WagonModelTable");
    expectUnique(countModels(TintCountTable, TintCountTableSize), "TintCountTable");
    expectUnique(countModels(LiveryCountTable, LiveryCountTableSize), "LiveryCountTable");
    expectUnique(countModels(ExtrasTable, ExtrasTableSize), "ExtrasTable");
    expectUnique(countModels(LanternSetTable, LanternSetTableSize), "LanternSetTable");
    expectUnique(countModels(BonusCountTable, BonusCountTableSize), "BonusCountTable");
    expectUnique(countModels(CargoOffsetTable, CargoOffsetTableSize), "CargoOffsetTable");
    expectUnique(countModels(HorseAttachTable, HorseAttachTableSize), "HorseAttachTable");

    std::map<Hash, int> support = countModels(SupportPointTable, SupportPointTableSize);
    for (const auto& [model, count] : support) {
        // The conditional applies to the whole comparison before it: either of the two models must
        // have 2 rows, and the others 1.
        EXPECT_EQ(count, model == 0x68F6F8F3u || model == 0x9B58946Eu ? 2 : 1) << std::hex << model;
    }
    for (Hash model : {0x68F6F8F3u, 0x9B58946Eu}) {
        // Stops at the model's first row, or at the table size when there is none.
        size_t first = 0;
        while (first < SupportPointTableSize && SupportPointTable[first].model != model) ++first;
        // Covers both ways to run off the table: with the model missing, first equals the size,
        // and with its first row at the very end, first + 1 does. Either way the read below is not
        // reached.
        ASSERT_LT(first + 1, SupportPointTableSize);
        EXPECT_EQ(SupportPointTable[first + 1].model, model);
    }

    // The count tables cover all 54 models; the named ones are the first 47.
    ASSERT_EQ(TintCountTableSize, 54u);
    ASSERT_EQ(LiveryCountTableSize, 54u);
    // The name, tint and livery tables run in step: one index means the same model in all three. A
    // named model therefore has to be inserted at the same place in each, with the 7 unnamed ones
    // kept after row 46. The sizes asserted above keep these reads in range.
    for (size_t i = 0; i < WagonModelTableSize; ++i) {
        EXPECT_EQ(TintCountTable[i].model, WagonModelTable[i].model);
        EXPECT_EQ(LiveryCountTable[i].model, WagonModelTable[i].model);
    }
    for (size_t i = 0; i < ExtrasTableSize; ++i) EXPECT_LE(ExtrasTable[i].count, 11);
}

}  // namespace
