// Every setting of VEK.ini that the program keeps in one record, with its
// default, and the start-up readers that fill it. The defaults are in place
// from load; the readers overwrite only the keys the file gives.
#pragma once

#include <cstdint>

#include "host/types.h"

struct IniText;

struct SettingsRecord {
    // [Compatibility]
    bool tolvCompatibility = false;

    // [Debug]
    bool debugLog = false;  // VEK.log

    // [Hitching]
    bool enableHitching = true;
    uint32_t saddleHitchSide = 1;  // 0 = left, 1 = right
    float hitchRadius = 4.0f;
    uint32_t tempHitchSide = 0;
    float tempHitchRadius = 4.0f;
    bool tempReequipSaddleOnUnhitch = false;
    bool saddleReequipSaddleOnUnhitch = true;

    // [Customization]
    bool doubleTapForRamp = false;
    bool wagonInvincibility = false;
    bool playerBecomesInvincibleDuringWagonInvincibility = false;
    bool hiredDriver = true;
    int32_t repairCost = 15;         // cents
    int32_t driverHireCost = 1500;   // cents
    int32_t wagonBlipColor = 8;      // 0..31
    Hash wagonBlipColorHash = 0;     // 0 = not given: the blip uses colour 8
    bool blockRSLookBehind = true;

    // [Garages]
    bool garagesEnabled = true;
    float garageDefaultRadius = 18.0f;

    // [WagonThieves]
    bool wagonThievesEnable = false;
    int32_t spawnCooldownHours = 36;
    float triggerRadiusMeters = 100.0f;
    int32_t stolenExpireHours = 24;
    int32_t blipColorWhenStolen = 2;
    Hash blipColorWhenStolenHash = 0;  // 0 = not given: no stolen colour
    bool townSpawnsOnly = false;
    int32_t campPedCountMin = 5;
    int32_t campPedCountMax = 9;
    int32_t percentExtraWagonsDestroyed = 100;
    int32_t campWagonTier1Pct = 50;
    int32_t campWagonTier2Pct = 35;
    int32_t campWagonTier3Pct = 15;
};

extern SettingsRecord Settings;

// The blip colour modifier "BLIP_MODIFIER_MP_COLOR_<n>" as a name hash.
Hash BlipColorHash(int32_t color);

// [Debug] first, so that VEK.log (when asked for) sees the rest of the
// start-up; it changes nothing else.
void LoadDebugSettings();

// Start-up readers, run once in this order (with the garage reader between
// the hitching and the blip settings).
void LoadCompatibilitySettings();
void LoadHitchingCustomizationSettings();
void LoadBlipSettings();
void LoadWagonThiefSettings();

// The garage reader's start: the [Garages] keys back at their defaults, as
// it reads them afresh with the garage sections.
void ResetGarageSettings();

// A camp set-up's reading of the guard counts and the share of extra wagons
// destroyed over the lines of a settings file; at the end of the file the
// maximum count is raised to the minimum once more.
void ReadCampGuardKeys(const IniText& text);
