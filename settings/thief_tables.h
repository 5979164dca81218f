// The tables the wagon thieves work from: the camp positions, the camp guard
// settings and the three tiers of camp wagon models. They are read from
// VEK.ini when the thieves first need them, not at start-up.
#pragma once

#include <array>
#include <string>
#include <string_view>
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

// Builds ThiefCamps from "[Wagon Thieves Camps]", or from "[Wagon Thieves
// Town Camps]" when Settings.townSpawnsOnly is on; the built-in camps when
// the section gives no valid line. Marks the table loaded.
void LoadThiefCamps();

// Re-reads the guard counts and the share of extra wagons destroyed; run at
// every camp set-up, so edits apply to the next camp.
void LoadCampGuardSettings();

// Reads the tier weights and model lists once; later calls do nothing.
void LoadCampWagonTiers();

// The same readers over the text of a settings file; no text (nullptr) is a
// file that cannot be opened, for which the built-in tables stay.
void ReadThiefCamps(const std::string* text);
void ReadCampGuardSettings(std::string_view text);
void ReadCampWagonTiers(const std::string* text);

// Replaces a tier list by the models named in the text.
void ParseModelList(std::string_view text, std::vector<Hash>& list);

// Appends one model ("0x..." hexadecimal, or a model name) to tier 0..2.
void AddTierModel(int tier, std::string_view token);
