#include "wagon/model_table.h"

#include <cstdio>
#include <iterator>

// The data of every table, model by model. Rows name their model in a comment;
// the last seven models of the count tables have no display name.
// clang-format off

// The 47 models with a display name.
const WagonModelRow WagonModelTable[] = {
    {0xB3C45542, "Buggy 1"},
    {0xBE696A8C, "Buggy 2"},
    {0x91068FC7, "Buggy 3"},
    {0xCEDED274, "Cart 1"},
    {0x85943FE0, "Cart 2"},
    {0xAFB2141B, "Cart 3"},
    {0xDDFBF0AE, "Cart 4"},
    {0x1656E157, "Cart 5"},
    {0x0D10CECB, "Cart 6"},
    {0x02D03A4A, "Cart 7"},
    {0xE98507B4, "Cart 8"},
    {0x5F27ED25, "Chuckwagon"},
    {0x69897B5C, "Chuckwagon 2"},
    {0x68F6F8F3, "Coach 2"},
    {0xF7D816B7, "Coach 3"},
    {0xF775C720, "Coach 7"},
    {0x0598B238, "Coach 4"},
    {0x9324CD4E, "Coach 5"},
    {0xA3EC6EDD, "Coach 6"},
    {0x9A308177, "Log Wagon"},
    {0xC3E6C004, "Oil Wagon 1"},
    {0x824EBBB5, "Oil Wagon 2"},
    {0xB203C6B3, "Police Wagon"},
    {0x7DBBF975, "Stagecoach 1"},
    {0x680D3008, "Stagecoach 2"},
    {0xE7D930EA, "Stagecoach 3"},
    {0x9B58946E, "Stagecoach 4"},
    {0xC474677D, "Stagecoach 5"},
    {0xAAFEA8AE, "Stagecoach 6"},
    {0x9780442F, "Supply Wagon"},
    {0x310A4F8B, "Utility Wagon"},
    {0xEF1F4829, "Wagon 2"},
    {0x90C51372, "Wagon 3"},
    {0x9735A3CF, "Wagon 5"},
    {0x3C9870A6, "Wagon 6"},
    {0xC2D200FE, "Circus Wagon 1"},
    {0xEE8254F6, "Circus Wagon 2"},
    {0x08FF91ED, "Dairy Wagon"},
    {0xF7E89A8D, "Doctor's Wagon"},
    {0xCCC649AE, "Prison Wagon"},
    {0xA7FBA623, "Traveller\x92" "s Wagon"},
    {0xE96CFEFB, "Work Wagon"},
    {0x276DFE5E, "Army Supply Wagon"},
    {0x61EC29C0, "Coal Wagon"},
    {0xB31F8075, "Police Wagon (Gatling)"},
    {0x0538529A, "Chuckwagon 3"},
    {0xF53E4390, "Gatling Chuck"},
};
const size_t WagonModelTableSize = std::size(WagonModelTable);
static_assert(std::size(WagonModelTable) == 47);

// Colour schemes the tint selector cycles through.
const ModelCountRow TintCountTable[] = {
    {0xB3C45542,  14},  // Buggy 1
    {0xBE696A8C,  16},  // Buggy 2
    {0x91068FC7,  16},  // Buggy 3
    {0xCEDED274,  27},  // Cart 1
    {0x85943FE0,  24},  // Cart 2
    {0xAFB2141B,  25},  // Cart 3
    {0xDDFBF0AE,  19},  // Cart 4
    {0x1656E157,  24},  // Cart 5
    {0x0D10CECB,  25},  // Cart 6
    {0x02D03A4A,  24},  // Cart 7
    {0xE98507B4,  20},  // Cart 8
    {0x5F27ED25,  15},  // Chuckwagon
    {0x69897B5C,  15},  // Chuckwagon 2
    {0x68F6F8F3,   5},  // Coach 2
    {0xF7D816B7,  20},  // Coach 3
    {0xF775C720,  10},  // Coach 7
    {0x0598B238,  20},  // Coach 4
    {0x9324CD4E,  20},  // Coach 5
    {0xA3EC6EDD,  20},  // Coach 6
    {0x9A308177,   5},  // Log Wagon
    {0xC3E6C004,  14},  // Oil Wagon 1
    {0x824EBBB5,  12},  // Oil Wagon 2
    {0xB203C6B3,   3},  // Police Wagon
    {0x7DBBF975,   4},  // Stagecoach 1
    {0x680D3008,   4},  // Stagecoach 2
    {0xE7D930EA,   4},  // Stagecoach 3
    {0x9B58946E,   3},  // Stagecoach 4
    {0xC474677D,   4},  // Stagecoach 5
    {0xAAFEA8AE,   7},  // Stagecoach 6
    {0x9780442F,  16},  // Supply Wagon
    {0x310A4F8B,  17},  // Utility Wagon
    {0xEF1F4829,  22},  // Wagon 2
    {0x90C51372,  16},  // Wagon 3
    {0x9735A3CF,  20},  // Wagon 5
    {0x3C9870A6,  16},  // Wagon 6
    {0xC2D200FE,   1},  // Circus Wagon 1
    {0xEE8254F6,   1},  // Circus Wagon 2
    {0x08FF91ED,   2},  // Dairy Wagon
    {0xF7E89A8D,   1},  // Doctor's Wagon
    {0xCCC649AE,   7},  // Prison Wagon
    {0xA7FBA623,   1},  // Traveller's Wagon
    {0xE96CFEFB,   2},  // Work Wagon
    {0x276DFE5E,   1},  // Army Supply Wagon
    {0x61EC29C0,  24},  // Coal Wagon
    {0xB31F8075,   3},  // Police Wagon (Gatling)
    {0x0538529A,  16},  // Chuckwagon 3
    {0xF53E4390,  16},  // Gatling Chuck
    {0x9AC2F93A,   6},  // 0x9AC2F93A
    {0xE89274F1,   5},  // 0xE89274F1
    {0x0CA650AA,   5},  // 0x0CA650AA
    {0xEC2A1018,  16},  // 0xEC2A1018
    {0x6FBDD4B8,  21},  // 0x6FBDD4B8
    {0x1EEBDBE5,  16},  // 0x1EEBDBE5
    {0x2C3B0296,  16},  // 0x2C3B0296
};
const size_t TintCountTableSize = std::size(TintCountTable);
static_assert(std::size(TintCountTable) == 54);

// Liveries the livery selector cycles through.
const ModelCountRow LiveryCountTable[] = {
    {0xB3C45542,  15},  // Buggy 1
    {0xBE696A8C,  15},  // Buggy 2
    {0x91068FC7,  15},  // Buggy 3
    {0xCEDED274,  12},  // Cart 1
    {0x85943FE0,  16},  // Cart 2
    {0xAFB2141B,  10},  // Cart 3
    {0xDDFBF0AE,   7},  // Cart 4
    {0x1656E157,  10},  // Cart 5
    {0x0D10CECB,  13},  // Cart 6
    {0x02D03A4A,  12},  // Cart 7
    {0xE98507B4,  16},  // Cart 8
    {0x5F27ED25,  11},  // Chuckwagon
    {0x69897B5C,  11},  // Chuckwagon 2
    {0x68F6F8F3,   4},  // Coach 2
    {0xF7D816B7,  13},  // Coach 3
    {0xF775C720,   4},  // Coach 7
    {0x0598B238,  14},  // Coach 4
    {0x9324CD4E,  12},  // Coach 5
    {0xA3EC6EDD,  16},  // Coach 6
    {0x9A308177,   1},  // Log Wagon
    {0xC3E6C004,   6},  // Oil Wagon 1
    {0x824EBBB5,   6},  // Oil Wagon 2
    {0xB203C6B3,   1},  // Police Wagon
    {0x7DBBF975,   4},  // Stagecoach 1
    {0x680D3008,   4},  // Stagecoach 2
    {0xE7D930EA,   4},  // Stagecoach 3
    {0x9B58946E,   1},  // Stagecoach 4
    {0xC474677D,   4},  // Stagecoach 5
    {0xAAFEA8AE,   4},  // Stagecoach 6
    {0x9780442F,  16},  // Supply Wagon
    {0x310A4F8B,  16},  // Utility Wagon
    {0xEF1F4829,  17},  // Wagon 2
    {0x90C51372,  16},  // Wagon 3
    {0x9735A3CF,  20},  // Wagon 5
    {0x3C9870A6,  16},  // Wagon 6
    {0xC2D200FE,   1},  // Circus Wagon 1
    {0xEE8254F6,   1},  // Circus Wagon 2
    {0x08FF91ED,   2},  // Dairy Wagon
    {0xF7E89A8D,   1},  // Doctor's Wagon
    {0xCCC649AE,   1},  // Prison Wagon
    {0xA7FBA623,   1},  // Traveller's Wagon
    {0xE96CFEFB,   1},  // Work Wagon
    {0x276DFE5E,   1},  // Army Supply Wagon
    {0x61EC29C0,   4},  // Coal Wagon
    {0xB31F8075,   1},  // Police Wagon (Gatling)
    {0x0538529A,  15},  // Chuckwagon 3
    {0xF53E4390,  15},  // Gatling Chuck
    {0x9AC2F93A,   6},  // 0x9AC2F93A
    {0xE89274F1,   1},  // 0xE89274F1
    {0x0CA650AA,   5},  // 0x0CA650AA
    {0xEC2A1018,  16},  // 0xEC2A1018
    {0x6FBDD4B8,  16},  // 0x6FBDD4B8
    {0x1EEBDBE5,  16},  // 0x1EEBDBE5
    {0x2C3B0296,  16},  // 0x2C3B0296
};
const size_t LiveryCountTableSize = std::size(LiveryCountTable);
static_assert(std::size(LiveryCountTable) == 54);

// Extra numbers the customization menu lists, in that order.
const ExtrasRow ExtrasTable[] = {
    {0xCEDED274, 2, {1, 4}},            // Cart 1
    {0x1656E157, 3, {1, 2, 3}},         // Cart 5
    {0x02D03A4A, 1, {1}},               // Cart 7
    {0xE98507B4, 1, {4}},               // Cart 8
    {0x5F27ED25, 3, {1, 2, 3}},         // Chuckwagon
    {0x69897B5C, 3, {1, 2, 3}},         // Chuckwagon 2
    {0x68F6F8F3, 4, {1, 2, 3, 5}},      // Coach 2
    {0xB203C6B3, 1, {5}},               // Police Wagon
    {0x7DBBF975, 2, {1, 2}},            // Stagecoach 1
    {0x680D3008, 2, {1, 2}},            // Stagecoach 2
    {0xC474677D, 1, {1}},               // Stagecoach 5
    {0x9780442F, 3, {1, 2, 4}},         // Supply Wagon
    {0x310A4F8B, 1, {2}},               // Utility Wagon
    {0xEF1F4829, 4, {1, 2, 3, 5}},      // Wagon 2
    {0x9735A3CF, 1, {5}},               // Wagon 5
    {0x3C9870A6, 2, {1, 2}},            // Wagon 6
    {0xC2D200FE, 1, {1}},               // Circus Wagon 1
    {0xEE8254F6, 1, {1}},               // Circus Wagon 2
    {0xF7E89A8D, 1, {1}},               // Doctor's Wagon
    {0x0538529A, 1, {1}},               // Chuckwagon 3
    {0xF53E4390, 1, {1}},               // Gatling Chuck
    {0x0CA650AA, 3, {5, 6, 7}},         // 0x0CA650AA
    {0x6FBDD4B8, 3, {1, 2, 3}},         // 0x6FBDD4B8
};
const size_t ExtrasTableSize = std::size(ExtrasTable);
static_assert(std::size(ExtrasTable) == 23);

// Named prop sets that can be added to a wagon, by model.
static const char* const kLanternsCart1[] = {
    "pg_teamster_cart01_lightupgrade1",
    "pg_teamster_cart01_lightupgrade2",
    "pg_teamster_cart01_lightupgrade3",
    "pg_veh_cart01_lanterns01",
};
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

const LanternSetRow LanternSetTable[] = {
    {0xCEDED274, kLanternsCart1, 4},                      // Cart 1
    {0x0D10CECB, kLanternsCart6, 5},                      // Cart 6
    {0x276DFE5E, kLanternsArmySupplyWagon, 1},            // Army Supply Wagon
    {0x5F27ED25, kLanternsChuckwagon, 4},                 // Chuckwagon
    {0x61EC29C0, kLanternsCoalWagon, 4},                  // Coal Wagon
    {0x69897B5C, kLanternsChuckwagon2, 4},                // Chuckwagon 2
    {0xB203C6B3, kLanternsPoliceWagon, 1},                // Police Wagon
    {0xB31F8075, kLanternsPoliceWagonGatling, 1},         // Police Wagon (Gatling)
    {0xE7D930EA, kLanternsStagecoach3, 1},                // Stagecoach 3
    {0xEF1F4829, kLanternsWagon2, 5},                     // Wagon 2
    {0x6FBDD4B8, kLanterns6FBDD4B8, 4},                   // 0x6FBDD4B8
    {0x9735A3CF, kLanternsWagon5, 6},                     // Wagon 5
    {0x3C9870A6, kLanternsWagon6, 3},                     // Wagon 6
    {0xCCC649AE, kLanternsPrisonWagon, 1},                // Prison Wagon
    {0x310A4F8B, kLanternsUtilityWagon, 4},               // Utility Wagon
    {0xF53E4390, kLanternsGatlingChuck, 4},               // Gatling Chuck
    {0x9AC2F93A, kLanternsCart6, 5},                      // 0x9AC2F93A
};
const size_t LanternSetTableSize = std::size(LanternSetTable);
static_assert(std::size(LanternSetTable) == 17);

// Model-specific bonus items (extra props and lights).
const ModelCountRow BonusCountTable[] = {
    {0xB3C45542,   0},  // Buggy 1
    {0xBE696A8C,   0},  // Buggy 2
    {0x91068FC7,   0},  // Buggy 3
    {0xCEDED274,   0},  // Cart 1
    {0x85943FE0,   0},  // Cart 2
    {0xAFB2141B,   0},  // Cart 3
    {0xDDFBF0AE,   0},  // Cart 4
    {0x1656E157,   0},  // Cart 5
    {0x0D10CECB,   0},  // Cart 6
    {0x02D03A4A,   0},  // Cart 7
    {0xE98507B4,   0},  // Cart 8
    {0x5F27ED25,   0},  // Chuckwagon
    {0x69897B5C,   0},  // Chuckwagon 2
    {0x68F6F8F3,   0},  // Coach 2
    {0xF7D816B7,   0},  // Coach 3
    {0xF775C720,   0},  // Coach 7
    {0x0598B238,   0},  // Coach 4
    {0x9324CD4E,   0},  // Coach 5
    {0xA3EC6EDD,   0},  // Coach 6
    {0x9A308177,   3},  // Log Wagon
    {0xC3E6C004,   0},  // Oil Wagon 1
    {0x824EBBB5,   0},  // Oil Wagon 2
    {0xB203C6B3,   0},  // Police Wagon
    {0x7DBBF975,   0},  // Stagecoach 1
    {0x680D3008,   0},  // Stagecoach 2
    {0xE7D930EA,   0},  // Stagecoach 3
    {0x9B58946E,   0},  // Stagecoach 4
    {0xC474677D,   0},  // Stagecoach 5
    {0xAAFEA8AE,   0},  // Stagecoach 6
    {0x9780442F,   6},  // Supply Wagon
    {0x310A4F8B,   0},  // Utility Wagon
    {0xEF1F4829,   0},  // Wagon 2
    {0x90C51372,   0},  // Wagon 3
    {0x9735A3CF,   0},  // Wagon 5
    {0x3C9870A6,   0},  // Wagon 6
    {0xC2D200FE,   6},  // Circus Wagon 1
    {0xEE8254F6,   6},  // Circus Wagon 2
    {0x08FF91ED,   0},  // Dairy Wagon
    {0xF7E89A8D,   0},  // Doctor's Wagon
    {0xCCC649AE,   0},  // Prison Wagon
    {0xA7FBA623,   0},  // Traveller's Wagon
    {0xE96CFEFB,   0},  // Work Wagon
    {0x276DFE5E,   2},  // Army Supply Wagon
    {0x61EC29C0,   0},  // Coal Wagon
    {0xB31F8075,   0},  // Police Wagon (Gatling)
    {0x0538529A,   0},  // Chuckwagon 3
    {0xF53E4390,   0},  // Gatling Chuck
    {0x9AC2F93A,   0},  // 0x9AC2F93A
    {0xE89274F1,   0},  // 0xE89274F1
    {0x0CA650AA,   0},  // 0x0CA650AA
    {0xEC2A1018,   0},  // 0xEC2A1018
    {0x6FBDD4B8,   0},  // 0x6FBDD4B8
    {0x1EEBDBE5,   0},  // 0x1EEBDBE5
    {0x2C3B0296,   0},  // 0x2C3B0296
};
const size_t BonusCountTableSize = std::size(BonusCountTable);
static_assert(std::size(BonusCountTable) == 54);

// Support objects of flight and boat mode; some models have two rows.
const OffsetRow SupportPointTable[] = {
    {0xB3C45542, {   0.0f,    1.6f,  -0.59f}},  // Buggy 1
    {0xBE696A8C, {   0.0f,    1.6f,  -0.61f}},  // Buggy 2
    {0x91068FC7, {   0.0f,    1.6f,  -1.08f}},  // Buggy 3
    {0xCEDED274, {   0.0f,    1.6f,  -0.67f}},  // Cart 1
    {0x85943FE0, {   0.0f,    1.6f,   -0.5f}},  // Cart 2
    {0xAFB2141B, {   0.0f,    1.6f,  -0.63f}},  // Cart 3
    {0xDDFBF0AE, {   0.0f,    1.6f,  -1.16f}},  // Cart 4
    {0x1656E157, {   0.0f,    1.6f,  -0.55f}},  // Cart 5
    {0x0D10CECB, {   0.0f,    1.6f,  -1.06f}},  // Cart 6
    {0x02D03A4A, {   0.0f,    1.6f,  -0.68f}},  // Cart 7
    {0xE98507B4, {   0.0f,    1.6f,  -0.67f}},  // Cart 8
    {0x5F27ED25, {   0.0f,   1.45f,  -0.99f}},  // Chuckwagon
    {0x69897B5C, {   0.0f,   1.45f,  -0.92f}},  // Chuckwagon 2
    {0x68F6F8F3, {   0.0f,   1.45f,  -0.92f}},  // Coach 2
    {0x68F6F8F3, {   0.0f,    9.8f,  -0.92f}},  // Coach 2
    {0xF7D816B7, {   0.0f,   1.45f,  -0.92f}},  // Coach 3
    {0xF775C720, {   0.0f,   1.45f,  -0.92f}},  // Coach 7
    {0x0598B238, {   0.0f,   1.45f,   -0.8f}},  // Coach 4
    {0x9324CD4E, {   0.0f,   1.45f,  -0.64f}},  // Coach 5
    {0xA3EC6EDD, {   0.0f,   1.45f,  -0.76f}},  // Coach 6
    {0x9A308177, {   0.0f,   1.75f,   -0.8f}},  // Log Wagon
    {0xC3E6C004, {   0.0f,   1.45f,  -1.05f}},  // Oil Wagon 1
    {0x824EBBB5, {   0.0f,   1.45f,  -1.06f}},  // Oil Wagon 2
    {0xB203C6B3, {   0.0f,   1.45f,  -0.84f}},  // Police Wagon
    {0x7DBBF975, {   0.0f,   1.45f,  -0.97f}},  // Stagecoach 1
    {0x680D3008, {   0.0f,   1.45f,  -0.94f}},  // Stagecoach 2
    {0xE7D930EA, {   0.0f,   1.45f,  -0.85f}},  // Stagecoach 3
    {0x9B58946E, {   0.0f,   1.45f,  -0.67f}},  // Stagecoach 4
    {0x9B58946E, {   0.0f,   9.35f,  -0.67f}},  // Stagecoach 4
    {0xC474677D, {   0.0f,   1.45f,  -0.82f}},  // Stagecoach 5
    {0xAAFEA8AE, {   0.0f,   1.45f,  -0.73f}},  // Stagecoach 6
    {0x9780442F, {   0.0f,   1.45f,  -0.67f}},  // Supply Wagon
    {0x310A4F8B, {   0.0f,   1.45f,  -0.98f}},  // Utility Wagon
    {0xEF1F4829, {   0.0f,   1.45f,  -1.04f}},  // Wagon 2
    {0x90C51372, {   0.0f,   1.45f,  -1.03f}},  // Wagon 3
    {0x9735A3CF, {   0.0f,   1.45f,  -0.84f}},  // Wagon 5
    {0x3C9870A6, {   0.0f,   1.45f,  -1.01f}},  // Wagon 6
    {0xC2D200FE, {   0.0f,   1.45f,  -0.97f}},  // Circus Wagon 1
    {0xEE8254F6, {   0.0f,   1.45f,  -0.98f}},  // Circus Wagon 2
    {0x08FF91ED, {   0.0f,   2.05f,   -1.0f}},  // Dairy Wagon
    {0xF7E89A8D, {   0.0f,    1.3f,   -1.0f}},  // Doctor's Wagon
    {0xCCC649AE, {   0.0f,   1.45f,  -0.74f}},  // Prison Wagon
    {0xA7FBA623, {   0.0f,   1.45f,  -1.02f}},  // Traveller's Wagon
    {0xE96CFEFB, {   0.0f,   1.45f,  -1.02f}},  // Work Wagon
    {0x276DFE5E, {   0.0f,   1.65f, -1.038f}},  // Army Supply Wagon
    {0x61EC29C0, {   0.0f,   1.45f,  -0.74f}},  // Coal Wagon
    {0xB31F8075, {   0.0f,   1.45f,  -0.84f}},  // Police Wagon (Gatling)
    {0x0538529A, {   0.0f,    1.3f,  -0.88f}},  // Chuckwagon 3
    {0xF53E4390, {   0.0f,    1.3f,   -0.9f}},  // Gatling Chuck
    {0x6FBDD4B8, {   0.0f,   1.45f,  -1.04f}},  // 0x6FBDD4B8
};
const size_t SupportPointTableSize = std::size(SupportPointTable);
static_assert(std::size(SupportPointTable) == 50);

// Where a stowed item is placed on the wagon.
const OffsetRow CargoOffsetTable[] = {
    {0xB3C45542, {   0.0f,    0.0f,    0.0f}},  // Buggy 1
    {0xBE696A8C, {   0.0f,    0.0f,    0.0f}},  // Buggy 2
    {0x91068FC7, {   0.0f,    0.0f,    0.0f}},  // Buggy 3
    {0xCEDED274, {   0.0f,  -0.15f,    0.2f}},  // Cart 1
    {0x85943FE0, {   0.0f,    0.0f,    0.0f}},  // Cart 2
    {0xAFB2141B, {   0.0f,  -0.15f,   0.15f}},  // Cart 3
    {0xDDFBF0AE, {   0.0f,  -0.75f,    0.0f}},  // Cart 4
    {0x1656E157, {   0.0f,    0.0f,    0.0f}},  // Cart 5
    {0x0D10CECB, {   0.0f,   -0.4f,   0.05f}},  // Cart 6
    {0x02D03A4A, {   0.0f,  -0.15f,   0.15f}},  // Cart 7
    {0xE98507B4, {   0.0f,  -0.15f,   0.15f}},  // Cart 8
    {0x5F27ED25, {   0.0f,  -0.55f,    0.2f}},  // Chuckwagon
    {0x69897B5C, {   0.0f,  -0.55f,    0.2f}},  // Chuckwagon 2
    {0x68F6F8F3, {   0.0f,  -0.25f,   1.65f}},  // Coach 2
    {0xF7D816B7, {   0.0f,    0.0f,    0.0f}},  // Coach 3
    {0xF775C720, {   0.0f,    0.0f,    0.0f}},  // Coach 7
    {0x0598B238, {   0.0f,    0.0f,    0.0f}},  // Coach 4
    {0x9324CD4E, {   0.0f,    0.0f,    0.0f}},  // Coach 5
    {0xA3EC6EDD, {   0.0f,    0.0f,    0.0f}},  // Coach 6
    {0x9A308177, {   0.0f,    0.0f,   0.05f}},  // Log Wagon
    {0xC3E6C004, {   0.0f,    0.0f,    0.0f}},  // Oil Wagon 1
    {0x824EBBB5, {   0.0f,    0.0f,    0.0f}},  // Oil Wagon 2
    {0xB203C6B3, {   0.0f,   -0.8f,   0.35f}},  // Police Wagon
    {0x7DBBF975, {   0.0f,   -0.6f,    1.6f}},  // Stagecoach 1
    {0x680D3008, {   0.0f,   -0.4f,    1.7f}},  // Stagecoach 2
    {0xE7D930EA, {   0.0f,  -1.95f,    0.5f}},  // Stagecoach 3
    {0x9B58946E, {   0.0f,   -0.3f,    1.9f}},  // Stagecoach 4
    {0xC474677D, {   0.0f,  -0.55f,    1.9f}},  // Stagecoach 5
    {0xAAFEA8AE, {   0.0f,   -0.4f,   2.05f}},  // Stagecoach 6
    {0x9780442F, {-0.053f, -0.228f,  0.596f}},  // Supply Wagon
    {0x310A4F8B, {   0.0f,  -0.45f,   0.25f}},  // Utility Wagon
    {0xEF1F4829, {   0.0f,  -0.55f,   0.15f}},  // Wagon 2
    {0x90C51372, {   0.0f,   -0.6f,   0.25f}},  // Wagon 3
    {0x9735A3CF, {   0.0f,  -0.25f,   0.35f}},  // Wagon 5
    {0x3C9870A6, {   0.0f,  -0.45f,   0.15f}},  // Wagon 6
    {0xC2D200FE, {   0.0f,  -0.75f,   0.25f}},  // Circus Wagon 1
    {0xEE8254F6, {   0.0f,  -0.75f,   0.25f}},  // Circus Wagon 2
    {0x08FF91ED, {   0.0f,   0.15f,    0.4f}},  // Dairy Wagon
    {0xF7E89A8D, {   0.0f,    0.0f,    0.0f}},  // Doctor's Wagon
    {0xCCC649AE, {   0.0f,  -0.55f,    1.0f}},  // Prison Wagon
    {0xA7FBA623, {   0.0f,  -0.45f,    0.4f}},  // Traveller's Wagon
    {0xE96CFEFB, {   0.0f,  -0.45f,   1.05f}},  // Work Wagon
    {0x276DFE5E, {   0.0f,  -0.67f,    0.4f}},  // Army Supply Wagon
    {0x61EC29C0, {   0.0f,   0.55f,   0.45f}},  // Coal Wagon
    {0xB31F8075, {   0.0f,  -0.25f,   0.35f}},  // Police Wagon (Gatling)
    {0x0538529A, {   0.0f,   -0.5f,    0.2f}},  // Chuckwagon 3
    {0xF53E4390, {   0.0f,    0.0f,    0.2f}},  // Gatling Chuck
    {0x6FBDD4B8, {   0.0f,   -0.6f,   0.15f}},  // 0x6FBDD4B8
};
const size_t CargoOffsetTableSize = std::size(CargoOffsetTable);
static_assert(std::size(CargoOffsetTable) == 48);

// Where the hidden saddle horse rides on the wagon's body.
const OffsetRow HorseAttachTable[] = {
    {0xB3C45542, {   0.0f,    1.7f,    0.8f}},  // Buggy 1
    {0xBE696A8C, {   0.0f,    1.4f,    0.6f}},  // Buggy 2
    {0x91068FC7, {   0.0f,    1.7f,    0.8f}},  // Buggy 3
    {0xCEDED274, {   0.0f,    1.8f,    0.8f}},  // Cart 1
    {0x85943FE0, {   0.0f,    1.8f,    0.8f}},  // Cart 2
    {0xDDFBF0AE, {   0.0f,    1.8f,    0.8f}},  // Cart 4
    {0x1656E157, {   0.0f,    1.8f,    0.8f}},  // Cart 5
    {0xA7FBA623, {   0.0f,    2.8f,    0.2f}},  // Traveller's Wagon
    {0xE96CFEFB, {   0.0f,    2.8f,    0.2f}},  // Work Wagon
};
const size_t HorseAttachTableSize = std::size(HorseAttachTable);
static_assert(std::size(HorseAttachTable) == 9);

// clang-format on

// ---- lookups --------------------------------------------------------------

template <typename Row>
static const Row* FindRow(const Row* table, size_t size, Hash model) {
    for (size_t i = 0; i < size; ++i) {
        if (table[i].model == model) return &table[i];
    }
    return nullptr;
}

WagonName WagonDisplayName(Hash model, WagonNameStyle style) {
    WagonName name = {};
    const WagonModelRow* row = FindRow(WagonModelTable, WagonModelTableSize, model);
    if (row != nullptr) {
        std::snprintf(name.text, sizeof(name.text), "%s", row->name);
    } else if (style == WagonNameStyle::Garage) {
        std::snprintf(name.text, sizeof(name.text), "0x%08X", static_cast<unsigned>(model));
    } else {
        std::snprintf(name.text, sizeof(name.text), "Wagon 0x%08X", static_cast<unsigned>(model));
    }
    return name;
}

static int32_t CountAtLeastOne(const ModelCountRow* table, size_t size, Hash model) {
    const ModelCountRow* row = FindRow(table, size, model);
    if (row == nullptr || row->count < 1) return 1;
    return row->count;
}

int32_t TintCount(Hash model) { return CountAtLeastOne(TintCountTable, TintCountTableSize, model); }

int32_t LiveryCount(Hash model) { return CountAtLeastOne(LiveryCountTable, LiveryCountTableSize, model); }

WagonExtras ModelExtras(Hash model) {
    WagonExtras extras = {};
    const ExtrasRow* row = FindRow(ExtrasTable, ExtrasTableSize, model);
    if (row == nullptr) return extras;
    extras.count = row->count > kMaxModelExtras ? kMaxModelExtras : row->count;
    for (int32_t i = 0; i < extras.count; ++i) extras.numbers[i] = row->numbers[i];
    return extras;
}

WagonLanternSets LanternSets(Hash model) {
    const LanternSetRow* row = FindRow(LanternSetTable, LanternSetTableSize, model);
    if (row == nullptr || row->count < 1) return WagonLanternSets{nullptr, 0};
    return WagonLanternSets{row->names, row->count};
}

int32_t BonusCount(Hash model) {
    const ModelCountRow* row = FindRow(BonusCountTable, BonusCountTableSize, model);
    if (row == nullptr || row->count < 0) return 0;
    return row->count > kMaxBonusItems ? kMaxBonusItems : row->count;
}

WagonSupportPoints SupportPoints(Hash model) {
    WagonSupportPoints support = {};
    for (size_t i = 0; i < SupportPointTableSize && support.count < kMaxSupportPoints; ++i) {
        if (SupportPointTable[i].model == model) support.points[support.count++] = SupportPointTable[i].offset;
    }
    if (support.count == 0) support.points[support.count++] = kDefaultSupportPoint;
    return support;
}

Vector3 CargoOffset(Hash model, Vector3 absent) {
    const OffsetRow* row = FindRow(CargoOffsetTable, CargoOffsetTableSize, model);
    return row != nullptr ? row->offset : absent;
}

Vector3 HorseAttachOffset(Hash model) {
    const OffsetRow* row = FindRow(HorseAttachTable, HorseAttachTableSize, model);
    return row != nullptr ? row->offset : kDefaultHorseAttachOffset;
}
