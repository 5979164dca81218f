// The tables the wagon thieves work from: the camp positions and the three
// tiers of camp wagon models, with the built-in lists used when VEK.ini
// names none. thieves/thief_tables.h reads them from the file.
#pragma once

#include <array>
#include <vector>

#include "host/types.h"

struct ThiefCampTable {
    std::vector<Vector3> camps;  // in file order; never empty once loaded
    bool loaded = false;
};

struct CampWagonTierTable {
    std::array<std::vector<Hash>, 3> tiers;  // tier 1, 2, 3
    bool loaded = false;
};

extern ThiefCampTable ThiefCamps;
extern CampWagonTierTable CampWagonTiers;

// Used when the settings file names no camp.
inline constexpr std::array<Vector3, 17> kBuiltInThiefCamps = {{
    {1564.169f, -1942.752f, 48.069f},
    {2601.893f, -179.031f, 44.110f},
    {1057.839f, -323.528f, 97.802f},
    {-1676.176f, -672.574f, 151.471f},
    {-1756.302f, -1353.568f, 91.941f},
    {-2122.339f, 508.100f, 118.104f},
    {-801.878f, 256.775f, 95.012f},
    {-1782.069f, 1742.677f, 235.315f},
    {-956.909f, 1571.460f, 238.429f},
    {96.302f, 284.774f, 114.697f},
    {368.853f, 1045.516f, 187.350f},
    {201.874f, 184.131f, 201.928f},
    {1608.021f, 2116.579f, 317.101f},
    {1699.234f, 1459.053f, 146.725f},
    {2870.083f, 2002.257f, 163.009f},
    {2369.074f, 859.440f, 77.286f},
    {1397.441f, 425.070f, 89.830f},
}};

// Coach 2, Stagecoach 2 and Stagecoach 3, in each tier's order; used for
// every tier the settings file leaves empty.
inline constexpr const char* kBuiltInTierModels[3][3] = {
    {"0x68F6F8F3", "0x680D3008", "0xE7D930EA"},
    {"0x680D3008", "0xE7D930EA", "0x68F6F8F3"},
    {"0x68F6F8F3", "0x680D3008", "0xE7D930EA"},
};
