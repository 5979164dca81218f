// The readers of the tables the wagon thieves work from: the camp positions,
// the camp guard settings and the three tiers of camp wagon models. They are
// read from VEK.ini when the thieves first need them, not at start-up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/types.h"
#include "settings/ini_scan.h"
#include "settings/setting_keys.h"
#include "thieves/camp_tables.h"

// Builds ThiefCamps from "[Wagon Thieves Camps]", or from "[Wagon Thieves
// Town Camps]" when Settings.townSpawnsOnly is on; the built-in camps when
// the section gives no valid line. Marks the table loaded.
void LoadThiefCamps();

// Re-reads the guard counts and the share of extra wagons destroyed; run at
// every camp set-up, so edits apply to the next camp.
void LoadCampGuardSettings();

// Reads the tier weights and model lists once; later calls do nothing.
void LoadCampWagonTiers();

// The same readers over the text of a settings file, or its lines; no text
// (nullptr) is a file that cannot be opened, for which the built-in tables
// stay.
void ReadThiefCamps(const IniText* text);
void ReadCampGuardSettings(const IniText& text);
void ReadCampWagonTiers(const IniText* text);

// Appends one model ("0x..." hexadecimal, or a model name) to tier 0..2.
void AddTierModel(int tier, std::string_view token);
