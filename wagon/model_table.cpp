/*
 * Holds what is known about each wagon model in one compile-time table and answers questions about
 * a model from it. The lookups find a row by hash through FindModel and then clamp the value or
 * fall back to a default, so callers need no check for an unknown model. The same rows are also
 * split at compile time into one table per column, exposed through the pointer and size pairs.
 * Those tables carry the raw values, without the clamps and defaults of the lookups. Static
 * assertions pin the row counts and the order, so a change to the rows must be matched in them or
 * the build stops.
 */
#include "wagon/model_table.h"

#include <array>
#include <cstdio>
#include <iterator>

#include "host/format.h"

// clang-format off

// The lantern prop sets that can be added to a wagon, by model.
static const char* const kLanternsCart1[] = {
    "pg_teamster_cart01_lightupgrade1",
    "pg_teamster_cart01_lightupgrade2",
    "pg_teamster_cart01_lightupgrade3",
    "pg_veh_cart01_lanterns01",
};
// Two rows share this array: Cart 6 and the unnamed model 0x9AC2F93A. A change here reaches both.
static const char* const kLanternsCart6[] = {
    "pg_re_deadbodies01x_lights",
    "pg_teamster_cart06_lightupgrade1",
    "pg_teamster_cart06_lightupgrade2",
    "pg_teamster_cart06_lightupgrade3",
    "pg_veh_cart06_lanterns01",
};
static const char* const kLanternsArmySupplyWagon[] = {
    "pg_veh_ArmySupplyWagon_lanterns01",
};
static const char* const kLanternsChuckwagon[] = {
    "pg_teamster_chuckwagon000x_lightupgrade1",
    "pg_teamster_chuckwagon000x_lightupgrade2",
    "pg_teamster_chuckwagon000x_lightupgrade3",
    "pg_veh_chuckwagon000x_lanterns",
};
static const char* const kLanternsCoalWagon[] = {
    "pg_teamster_coalwagon_lightupgrade1",
    "pg_teamster_coalwagon_lightupgrade2",
    "pg_teamster_coalwagon_lightupgrade3",
    "pg_veh_coal_wagon_lanterns01",
};
static const char* const kLanternsChuckwagon2[] = {
    "pg_teamster_chuckwagon002x_lightupgrade1",
    "pg_teamster_chuckwagon002x_lightupgrade2",
    "pg_teamster_chuckwagon002x_lightupgrade3",
    "pg_veh_chuckwagon002x_lanterns01",
};
static const char* const kLanternsPoliceWagon[] = {
    "pg_veh_policeWagon01x_lanterns01",
};
static const char* const kLanternsPoliceWagonGatling[] = {
    "pg_veh_policeWagonGatling01x_lanterns01",
};
static const char* const kLanternsStagecoach3[] = {
    "pg_veh_stagecoach003x_lanterns01",
};
// Position in the array decides the mask bit: the first name is bit 0 and the fifth is bit 4.
// Inserting or reordering names changes which set an existing mask selects, so a new name belongs
// at the end, with the count in the model's row raised to match.
static const char* const kLanternsWagon2[] = {
    "pg_teamster_wagon02x_lightupgrade1",
    "pg_teamster_wagon02x_lightupgrade2",
    "pg_teamster_wagon02x_lightupgrade3",
    "pg_veh_wagon02x_lanterns01",
    "pg_veh_wagonsuffrage_lanterns01",
};
static const char* const kLanterns6FBDD4B8[] = {
    "pg_teamster_wagon04x_lightupgrade1",
    "pg_teamster_wagon04x_lightupgrade2",
    "pg_teamster_wagon04x_lightupgrade3",
    "pg_veh_wagon04x_lanterns01",
};
static const char* const kLanternsWagon5[] = {
    "pg_teamster_wagon05x_lightupgrade1",
    "pg_teamster_wagon05x_lightupgrade2",
    "pg_teamster_wagon05x_lightupgrade3",
    "pg_veh_wagon05x_2_lanterns01",
    "pg_veh_wagon05x_lanterns01",
    "pg_veh_wagon05x_lanterns02",
};
// Three names, so bits 0 to 2 of the mask have a meaning for this model.
static const char* const kLanternsWagon6[] = {
    "pg_teamster_wagon06x_lightupgrade1",
    "pg_teamster_wagon06x_lightupgrade2",
    "pg_teamster_wagon06x_lightupgrade3",
};
static const char* const kLanternsPrisonWagon[] = {
    "pg_veh_wagonPrison01x_lanterns01",
};
static const char* const kLanternsUtilityWagon[] = {
    "pg_veh_utilliwag_lightupgrade_1",
    "pg_veh_utilliwag_lightupgrade_2",
    "pg_veh_utilliwag_lightupgrade_3",
    "pg_veh_utilliwag_lanterns01",
};
static const char* const kLanternsGatlingChuck[] = {
    "pg_teamster_gatchuck_lightupgrade1",
    "pg_teamster_gatchuck_lightupgrade2",
    "pg_teamster_gatchuck_lightupgrade3",
    "pg_veh_gatchuck_lanterns01",
};

// Columns: model, display name, tints, liveries, extras {count, {numbers}},
// bonus items, lantern sets {names, count}, support points {count, {points}},
// cargo offset and horse attach offset {listed, offset}. The 54 models; the
// first 47 have a display name, the last seven none.
namespace {
// The table is constexpr because the assertions and the column tables below read it while
// compiling. Reading the Cart 1 row across: 27 tints, 12 liveries, extras 1 and 4, no bonus items,
// four lantern sets, one support point, then a cargo and a horse attach offset that are both
// listed. The lantern count is written by hand next to its array. The byte \x92 in a name is the
// Windows-1252 apostrophe.
constexpr WagonModel WagonModels[] = {
    {0xB3C45542, "Buggy 1",                 14, 15, {},                0, {},                               {1, {{0.0f, 1.6f, -0.59f}}},                         {true, {0.0f, 0.0f, 0.0f}},         {true, {0.0f, 1.7f, 0.8f}}},
    {0xBE696A8C, "Buggy 2",                 16, 15, {},                0, {},                               {1, {{0.0f, 1.6f, -0.61f}}},                         {true, {0.0f, 0.0f, 0.0f}},         {true, {0.0f, 1.4f, 0.6f}}},
    {0x91068FC7, "Buggy 3",                 16, 15, {},                0, {},                               {1, {{0.0f, 1.6f, -1.08f}}},                         {true, {0.0f, 0.0f, 0.0f}},         {true, {0.0f, 1.7f, 0.8f}}},
    {0xCEDED274, "Cart 1",                  27, 12, {2, {1, 4}},       0, {kLanternsCart1, 4},              {1, {{0.0f, 1.6f, -0.67f}}},                         {true, {0.0f, -0.15f, 0.2f}},       {true, {0.0f, 1.8f, 0.8f}}},
    {0x85943FE0, "Cart 2",                  24, 16, {},                0, {},                               {1, {{0.0f, 1.6f, -0.5f}}},                          {true, {0.0f, 0.0f, 0.0f}},         {true, {0.0f, 1.8f, 0.8f}}},
    {0xAFB2141B, "Cart 3",                  25, 10, {},                0, {},                               {1, {{0.0f, 1.6f, -0.63f}}},                         {true, {0.0f, -0.15f, 0.15f}},      {}},
    {0xDDFBF0AE, "Cart 4",                  19,  7, {},                0, {},                               {1, {{0.0f, 1.6f, -1.16f}}},                         {true, {0.0f, -0.75f, 0.0f}},       {true, {0.0f, 1.8f, 0.8f}}},
    {0x1656E157, "Cart 5",                  24, 10, {3, {1, 2, 3}},    0, {},                               {1, {{0.0f, 1.6f, -0.55f}}},                         {true, {0.0f, 0.0f, 0.0f}},         {true, {0.0f, 1.8f, 0.8f}}},
    {0x0D10CECB, "Cart 6",                  25, 13, {},                0, {kLanternsCart6, 5},              {1, {{0.0f, 1.6f, -1.06f}}},                         {true, {0.0f, -0.4f, 0.05f}},       {}},
    {0x02D03A4A, "Cart 7",                  24, 12, {1, {1}},          0, {},                               {1, {{0.0f, 1.6f, -0.68f}}},                         {true, {0.0f, -0.15f, 0.15f}},      {}},
    {0xE98507B4, "Cart 8",                  20, 16, {1, {4}},          0, {},                               {1, {{0.0f, 1.6f, -0.67f}}},                         {true, {0.0f, -0.15f, 0.15f}},      {}},
    {0x5F27ED25, "Chuckwagon",              15, 11, {3, {1, 2, 3}},    0, {kLanternsChuckwagon, 4},         {1, {{0.0f, 1.45f, -0.99f}}},                        {true, {0.0f, -0.55f, 0.2f}},       {}},
    {0x69897B5C, "Chuckwagon 2",            15, 11, {3, {1, 2, 3}},    0, {kLanternsChuckwagon2, 4},        {1, {{0.0f, 1.45f, -0.92f}}},                        {true, {0.0f, -0.55f, 0.2f}},       {}},
    {0x68F6F8F3, "Coach 2",                  5,  4, {4, {1, 2, 3, 5}}, 0, {},                               {2, {{0.0f, 1.45f, -0.92f}, {0.0f, 9.8f, -0.92f}}},  {true, {0.0f, -0.25f, 1.65f}},      {}},
    {0xF7D816B7, "Coach 3",                 20, 13, {},                0, {},                               {1, {{0.0f, 1.45f, -0.92f}}},                        {true, {0.0f, 0.0f, 0.0f}},         {}},
    {0xF775C720, "Coach 7",                 10,  4, {},                0, {},                               {1, {{0.0f, 1.45f, -0.92f}}},                        {true, {0.0f, 0.0f, 0.0f}},         {}},
    {0x0598B238, "Coach 4",                 20, 14, {},                0, {},                               {1, {{0.0f, 1.45f, -0.8f}}},                         {true, {0.0f, 0.0f, 0.0f}},         {}},
    {0x9324CD4E, "Coach 5",                 20, 12, {},                0, {},                               {1, {{0.0f, 1.45f, -0.64f}}},                        {true, {0.0f, 0.0f, 0.0f}},         {}},
    {0xA3EC6EDD, "Coach 6",                 20, 16, {},                0, {},                               {1, {{0.0f, 1.45f, -0.76f}}},                        {true, {0.0f, 0.0f, 0.0f}},         {}},
    {0x9A308177, "Log Wagon",                5,  1, {},                3, {},                               {1, {{0.0f, 1.75f, -0.8f}}},                         {true, {0.0f, 0.0f, 0.05f}},        {}},
    {0xC3E6C004, "Oil Wagon 1",             14,  6, {},                0, {},                               {1, {{0.0f, 1.45f, -1.05f}}},                        {true, {0.0f, 0.0f, 0.0f}},         {}},
    {0x824EBBB5, "Oil Wagon 2",             12,  6, {},                0, {},                               {1, {{0.0f, 1.45f, -1.06f}}},                        {true, {0.0f, 0.0f, 0.0f}},         {}},
    {0xB203C6B3, "Police Wagon",             3,  1, {1, {5}},          0, {kLanternsPoliceWagon, 1},        {1, {{0.0f, 1.45f, -0.84f}}},                        {true, {0.0f, -0.8f, 0.35f}},       {}},
    {0x7DBBF975, "Stagecoach 1",             4,  4, {2, {1, 2}},       0, {},                               {1, {{0.0f, 1.45f, -0.97f}}},                        {true, {0.0f, -0.6f, 1.6f}},        {}},
    {0x680D3008, "Stagecoach 2",             4,  4, {2, {1, 2}},       0, {},                               {1, {{0.0f, 1.45f, -0.94f}}},                        {true, {0.0f, -0.4f, 1.7f}},        {}},
    {0xE7D930EA, "Stagecoach 3",             4,  4, {},                0, {kLanternsStagecoach3, 1},        {1, {{0.0f, 1.45f, -0.85f}}},                        {true, {0.0f, -1.95f, 0.5f}},       {}},
    {0x9B58946E, "Stagecoach 4",             3,  1, {},                0, {},                               {2, {{0.0f, 1.45f, -0.67f}, {0.0f, 9.35f, -0.67f}}}, {true, {0.0f, -0.3f, 1.9f}},        {}},
    {0xC474677D, "Stagecoach 5",             4,  4, {1, {1}},          0, {},                               {1, {{0.0f, 1.45f, -0.82f}}},                        {true, {0.0f, -0.55f, 1.9f}},       {}},
    {0xAAFEA8AE, "Stagecoach 6",             7,  4, {},                0, {},                               {1, {{0.0f, 1.45f, -0.73f}}},                        {true, {0.0f, -0.4f, 2.05f}},       {}},
    {0x9780442F, "Supply Wagon",            16, 16, {3, {1, 2, 4}},    6, {},                               {1, {{0.0f, 1.45f, -0.67f}}},                        {true, {-0.053f, -0.228f, 0.596f}}, {}},
    {0x310A4F8B, "Utility Wagon",           17, 16, {1, {2}},          0, {kLanternsUtilityWagon, 4},       {1, {{0.0f, 1.45f, -0.98f}}},                        {true, {0.0f, -0.45f, 0.25f}},      {}},
    {0xEF1F4829, "Wagon 2",                 22, 17, {4, {1, 2, 3, 5}}, 0, {kLanternsWagon2, 5},             {1, {{0.0f, 1.45f, -1.04f}}},                        {true, {0.0f, -0.55f, 0.15f}},      {}},
    {0x90C51372, "Wagon 3",                 16, 16, {},                0, {},                               {1, {{0.0f, 1.45f, -1.03f}}},                        {true, {0.0f, -0.6f, 0.25f}},       {}},
    {0x9735A3CF, "Wagon 5",                 20, 20, {1, {5}},          0, {kLanternsWagon5, 6},             {1, {{0.0f, 1.45f, -0.84f}}},                        {true, {0.0f, -0.25f, 0.35f}},      {}},
    {0x3C9870A6, "Wagon 6",                 16, 16, {2, {1, 2}},       0, {kLanternsWagon6, 3},             {1, {{0.0f, 1.45f, -1.01f}}},                        {true, {0.0f, -0.45f, 0.15f}},      {}},
    {0xC2D200FE, "Circus Wagon 1",           1,  1, {1, {1}},          6, {},                               {1, {{0.0f, 1.45f, -0.97f}}},                        {true, {0.0f, -0.75f, 0.25f}},      {}},
    {0xEE8254F6, "Circus Wagon 2",           1,  1, {1, {1}},          6, {},                               {1, {{0.0f, 1.45f, -0.98f}}},                        {true, {0.0f, -0.75f, 0.25f}},      {}},
    {0x08FF91ED, "Dairy Wagon",              2,  2, {},                0, {},                               {1, {{0.0f, 2.05f, -1.0f}}},                         {true, {0.0f, 0.15f, 0.4f}},        {}},
    {0xF7E89A8D, "Doctor's Wagon",           1,  1, {1, {1}},          0, {},                               {1, {{0.0f, 1.3f, -1.0f}}},                          {true, {0.0f, 0.0f, 0.0f}},         {}},
    {0xCCC649AE, "Prison Wagon",             7,  1, {},                0, {kLanternsPrisonWagon, 1},        {1, {{0.0f, 1.45f, -0.74f}}},                        {true, {0.0f, -0.55f, 1.0f}},       {}},
    {0xA7FBA623, "Traveller\x92" "s Wagon",  1,  1, {},                0, {},                               {1, {{0.0f, 1.45f, -1.02f}}},                        {true, {0.0f, -0.45f, 0.4f}},       {true, {0.0f, 2.8f, 0.2f}}},
    {0xE96CFEFB, "Work Wagon",               2,  1, {},                0, {},                               {1, {{0.0f, 1.45f, -1.02f}}},                        {true, {0.0f, -0.45f, 1.05f}},      {true, {0.0f, 2.8f, 0.2f}}},
    {0x276DFE5E, "Army Supply Wagon",        1,  1, {},                2, {kLanternsArmySupplyWagon, 1},    {1, {{0.0f, 1.65f, -1.038f}}},                       {true, {0.0f, -0.67f, 0.4f}},       {}},
    {0x61EC29C0, "Coal Wagon",              24,  4, {},                0, {kLanternsCoalWagon, 4},          {1, {{0.0f, 1.45f, -0.74f}}},                        {true, {0.0f, 0.55f, 0.45f}},       {}},
    {0xB31F8075, "Police Wagon (Gatling)",   3,  1, {},                0, {kLanternsPoliceWagonGatling, 1}, {1, {{0.0f, 1.45f, -0.84f}}},                        {true, {0.0f, -0.25f, 0.35f}},      {}},
    {0x0538529A, "Chuckwagon 3",            16, 15, {1, {1}},          0, {},                               {1, {{0.0f, 1.3f, -0.88f}}},                         {true, {0.0f, -0.5f, 0.2f}},        {}},
    {0xF53E4390, "Gatling Chuck",           16, 15, {1, {1}},          0, {kLanternsGatlingChuck, 4},       {1, {{0.0f, 1.3f, -0.9f}}},                          {true, {0.0f, 0.0f, 0.2f}},         {}},
    {0x9AC2F93A, nullptr,                    6,  6, {},                0, {kLanternsCart6, 5},              {},                                                  {},                                 {}},
    {0xE89274F1, nullptr,                    5,  1, {},                0, {},                               {},                                                  {},                                 {}},
    {0x0CA650AA, nullptr,                    5,  5, {3, {5, 6, 7}},    0, {},                               {},                                                  {},                                 {}},
    {0xEC2A1018, nullptr,                   16, 16, {},                0, {},                               {},                                                  {},                                 {}},
    {0x6FBDD4B8, nullptr,                   21, 16, {3, {1, 2, 3}},    0, {kLanterns6FBDD4B8, 4},           {1, {{0.0f, 1.45f, -1.04f}}},                        {true, {0.0f, -0.6f, 0.15f}},       {}},
    {0x1EEBDBE5, nullptr,                   16, 16, {},                0, {},                               {},                                                  {},                                 {}},
    {0x2C3B0296, nullptr,                   16, 16, {},                0, {},                               {},                                                  {},                                 {}},
};
}  // namespace
// Adding or removing a row means changing this number, and also the sizes and expected counts of
// the columns that the row fills.
static_assert(std::size(WagonModels) == 54);

// clang-format on

// The named models come first: the first 47 have a name, the last seven none.
static constexpr bool NamedModelsComeFirst() {
    for (size_t i = 0; i < std::size(WagonModels); ++i) {
        if ((WagonModels[i].name != nullptr) != (i < 47)) return false;
    }
    return true;
}
static_assert(NamedModelsComeFirst());

// Each model has one row, so the first match of a lookup is its only one.
static constexpr bool EachModelOnce() {
    for (size_t i = 0; i < std::size(WagonModels); ++i) {
        for (size_t j = i + 1; j < std::size(WagonModels); ++j) {
            if (WagonModels[i].model == WagonModels[j].model) return false;
        }
    }
    return true;
}
static_assert(EachModelOnce());

// ---- the columns as tables of their own -------------------------------------

// A column's rows and how many of them Add filled, which each column checks
// against the size it is declared with.
template <typename Row, size_t N>
struct Column {
    std::array<Row, N> rows;
    size_t filled;
};

// Add(model, rows, at) puts the model's rows of that column at rows[at] on and
// returns how many; a column that overflows its size does not compile.
template <typename Row, size_t N, typename Add>
static constexpr Column<Row, N> BuildColumn(Add add) {
    // The empty braces zero both the rows and filled, so the first model writes at index 0.
    Column<Row, N> column = {};
    for (const WagonModel& m : WagonModels) column.filled += add(m, column.rows, column.filled);
    return column;
}

// Both returns are spelled as size_t because a lambda with a deduced return type needs them to
// agree; a plain 0 and 1 here would be int. As the named models come first, row i here is the same
// model as row i of WagonModels.
static constexpr auto kNames = BuildColumn<WagonModelRow, 47>([](const WagonModel& m, auto& rows, size_t at) {
    if (m.name == nullptr) return size_t{0};
    rows[at] = {m.model, m.name};
    return size_t{1};
});
static_assert(kNames.filled == 47);

// Unnamed models get a row too, and the count is copied as written. The minimum of 1 is applied in
// TintCount, not here.
static constexpr auto kTints = BuildColumn<ModelCountRow, 54>([](const WagonModel& m, auto& rows, size_t at) {
    rows[at] = {m.model, m.tints};
    return size_t{1};
});
static_assert(kTints.filled == 54);

static constexpr auto kLiveries = BuildColumn<ModelCountRow, 54>([](const WagonModel& m, auto& rows, size_t at) {
    rows[at] = {m.model, m.liveries};
    return size_t{1};
});
static_assert(kLiveries.filled == 54);

// Models without extras are left out, so a hash missing here can still be a known model. The count
// is the row's own and is not cut to kMaxModelExtras as ModelExtras does.
static constexpr auto kExtras = BuildColumn<ExtrasRow, 23>([](const WagonModel& m, auto& rows, size_t at) {
    if (m.extras.count == 0) return size_t{0};
    rows[at].model = m.model;
    rows[at].count = m.extras.count;
    // Arrays cannot be assigned whole, so the numbers go over one by one. All 11 slots are copied,
    // and those past count are the zeros of the source row.
    for (size_t i = 0; i < std::size(m.extras.numbers); ++i) rows[at].numbers[i] = m.extras.numbers[i];
    return size_t{1};
});
static_assert(kExtras.filled == 23);

// Only the pointer to the names is copied, so this column and WagonModels share the same static
// arrays.
static constexpr auto kLanternSets = BuildColumn<LanternSetRow, 17>([](const WagonModel& m, auto& rows, size_t at) {
    if (m.lanternSets.count == 0) return size_t{0};
    rows[at] = {m.model, m.lanternSets.names, m.lanternSets.count};
    return size_t{1};
});
static_assert(kLanternSets.filled == 17);

// A model with no bonus items keeps its row with a count of 0, unlike the extras and lantern
// columns, which drop such models.
static constexpr auto kBonusItems = BuildColumn<ModelCountRow, 54>([](const WagonModel& m, auto& rows, size_t at) {
    rows[at] = {m.model, m.bonusItems};
    return size_t{1};
});
static_assert(kBonusItems.filled == 54);

// The one column where a model can add more than one row. The 13 models before Coach 2 have one
// point each, so it starts at 13, writes rows 13 and 14 and returns 2, and Coach 3 follows at 15.
// The count in a model's row must not exceed the two points that ModelSupportPoints can hold.
static constexpr auto kSupportPoints = BuildColumn<OffsetRow, 50>([](const WagonModel& m, auto& rows, size_t at) {
    for (int32_t i = 0; i < m.supportPoints.count; ++i) rows[at + i] = {m.model, m.supportPoints.points[i]};
    return static_cast<size_t>(m.supportPoints.count);
});
// The 47 named models give 49 points, since Coach 2 and Stagecoach 4 have two each, and the
// unnamed 0x6FBDD4B8 adds the fiftieth.
static_assert(kSupportPoints.filled == 50);

// The listed flag decides, not the offset: Buggy 1 lists an offset of all zeros and gets a row,
// while a model with empty braces gets none.
static constexpr auto kCargoOffsets = BuildColumn<OffsetRow, 48>([](const WagonModel& m, auto& rows, size_t at) {
    if (!m.cargo.listed) return size_t{0};
    rows[at] = {m.model, m.cargo.offset};
    return size_t{1};
});
static_assert(kCargoOffsets.filled == 48);

// Just nine models carry an offset of their own here; HorseAttachOffset gives the others the
// default.
static constexpr auto kHorseAttach = BuildColumn<OffsetRow, 9>([](const WagonModel& m, auto& rows, size_t at) {
    if (!m.horseAttach.listed) return size_t{0};
    rows[at] = {m.model, m.horseAttach.offset};
    return size_t{1};
});
static_assert(kHorseAttach.filled == 9);

// These constants have external linkage only because the header declares them extern first;
// without that include they would be private to this unit. Each points into a static array, so it
// stays valid for the whole run, and the initialisers are constant expressions, so they are set
// before any dynamic initialisation reads them.
const WagonModelRow* const WagonModelTable = kNames.rows.data();
const size_t WagonModelTableSize = kNames.filled;
const ModelCountRow* const TintCountTable = kTints.rows.data();
const size_t TintCountTableSize = kTints.filled;
const ModelCountRow* const LiveryCountTable = kLiveries.rows.data();
const size_t LiveryCountTableSize = kLiveries.filled;
const ExtrasRow* const ExtrasTable = kExtras.rows.data();
const size_t ExtrasTableSize = kExtras.filled;
const LanternSetRow* const LanternSetTable = kLanternSets.rows.data();
const size_t LanternSetTableSize = kLanternSets.filled;
const ModelCountRow* const BonusCountTable = kBonusItems.rows.data();
const size_t BonusCountTableSize = kBonusItems.filled;
// A search of this table must go on past the first match, because a model with two points has two
// neighbouring rows with the same hash.
const OffsetRow* const SupportPointTable = kSupportPoints.rows.data();
const size_t SupportPointTableSize = kSupportPoints.filled;
const OffsetRow* const CargoOffsetTable = kCargoOffsets.rows.data();
const size_t CargoOffsetTableSize = kCargoOffsets.filled;
const OffsetRow* const HorseAttachTable = kHorseAttach.rows.data();
const size_t HorseAttachTableSize = kHorseAttach.filled;

// ---- lookups --------------------------------------------------------------

static const WagonModel* FindModel(Hash model) {
    for (const WagonModel& row : WagonModels) {
        if (row.model == model) return &row;
    }
    return nullptr;
}

WagonName WagonDisplayName(Hash model, WagonNameStyle style) {
    WagonName name = {};
    const WagonModel* row = FindModel(model);
    // Two cases fall through to the hash: a model that is not in the table, and one of the seven
    // rows whose name is nullptr.
    if (row != nullptr && row->name != nullptr) {
        // The name is passed as an argument and not as the format, so a percent sign in it would
        // print as it stands. A name longer than 31 bytes would be cut and still terminated; the
        // longest now, "Police Wagon (Gatling)", takes 22.
        std::snprintf(name.text, sizeof(name.text), "%s", row->name);
    } else if (style == WagonNameStyle::Garage) {
        // The width of 8 keeps leading zeros, so 0x0CA650AA shows as "0x0CA650AA" and not as
        // "0xCA650AA".
        std::snprintf(name.text, sizeof(name.text), "0x%08X", static_cast<unsigned>(model));
    } else {
        FormatHexValue(name.text, sizeof(name.text), "Wagon ", model);  // the menu title: the platform's formatter
    }
    return name;
}

// Raises zero and negative counts to 1, so a selector that cycles through the count has at least
// one choice.
static int32_t AtLeastOne(int32_t count) { return count < 1 ? 1 : count; }

// Cart 1 gives 27; a hash that is not in the table gives 1, the same as the lowest value a listed
// model can return.
int32_t TintCount(Hash model) {
    const WagonModel* row = FindModel(model);
    return row != nullptr ? AtLeastOne(row->tints) : 1;
}

int32_t LiveryCount(Hash model) {
    const WagonModel* row = FindModel(model);
    return row != nullptr ? AtLeastOne(row->liveries) : 1;
}

WagonExtras ModelExtras(Hash model) {
    // Zeroed first, so an unknown model returns a count of 0 and the slots past the count read as
    // 0.
    WagonExtras extras = {};
    const WagonModel* row = FindModel(model);
    if (row == nullptr) return extras;
    // The row can hold up to 11 numbers but the result only 8, so the count is cut before the
    // copy; without this the loop would write past the end of extras.numbers. Coach 2 has 4 and
    // returns 1, 2, 3, 5.
    extras.count = row->extras.count > kMaxModelExtras ? kMaxModelExtras : row->extras.count;
    for (int32_t i = 0; i < extras.count; ++i) extras.numbers[i] = row->extras.numbers[i];
    return extras;
}

// The names are not copied: the result points at the static arrays above, so it stays valid after
// the call and the caller owns nothing. An unknown model and a model without sets look the same to
// the caller.
WagonLanternSets LanternSets(Hash model) {
    const WagonModel* row = FindModel(model);
    if (row == nullptr || row->lanternSets.count < 1) return WagonLanternSets{nullptr, 0};
    return WagonLanternSets{row->lanternSets.names, row->lanternSets.count};
}

// Clamps to 0 through kMaxBonusItems. The Supply Wagon and both circus wagons have 6, which is
// exactly the limit, so a larger number in a row would be cut unless the limit is raised too.
int32_t BonusCount(Hash model) {
    const WagonModel* row = FindModel(model);
    if (row == nullptr || row->bonusItems < 0) return 0;
    return row->bonusItems > kMaxBonusItems ? kMaxBonusItems : row->bonusItems;
}

WagonSupportPoints SupportPoints(Hash model) {
    WagonSupportPoints support = {};
    const WagonModel* row = FindModel(model);
    if (row != nullptr) {
        // Stops at whichever comes first, the end of the row's points or the room in the result.
        for (int32_t i = 0; i < row->supportPoints.count && support.count < kMaxSupportPoints; ++i) {
            support.points[support.count++] = row->supportPoints.points[i];
        }
    }
    // Runs for an unknown model and for a row without points, such as 0xE89274F1, so the caller
    // can rely on points[0] being filled.
    if (support.count == 0) support.points[support.count++] = kDefaultSupportPoint;
    return support;
}

// A listed offset of zero is a real answer: Buggy 1 returns 0, 0, 0 and not absent. The fallback
// is used only for an unknown model or for a row that does not list the offset.
Vector3 CargoOffset(Hash model, Vector3 absent) {
    const WagonModel* row = FindModel(model);
    return row != nullptr && row->cargo.listed ? row->cargo.offset : absent;
}

// Buggy 2 returns its own 0, 1.4, 0.6, while Cart 3, which lists none, gets the default 0, 2.5,
// 0.8.
Vector3 HorseAttachOffset(Hash model) {
    const WagonModel* row = FindModel(model);
    return row != nullptr && row->horseAttach.listed ? row->horseAttach.offset : kDefaultHorseAttachOffset;
}
