// The constant tables of the horse-drawn vehicle models the plug-in knows,
// keyed by model hash, and their lookups. A model that a table does not list
// gets that table's default, so every feature works on any vehicle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/types.h"

// ---- rows -----------------------------------------------------------------

struct WagonModelRow {
    Hash model;
    const char* name;  // Windows-1252 bytes
};

struct ModelCountRow {
    Hash model;
    int32_t count;
};

// Vehicle extras a model offers: up to 11 extra numbers, of which at most the
// first 8 are used.
struct ExtrasRow {
    Hash model;
    uint8_t count;
    uint8_t numbers[11];
};
static_assert(sizeof(ExtrasRow) == 16);

struct LanternSetRow {
    Hash model;
    const char* const* names;  // prop-set names; set i is bit i of the lantern mask
    int32_t count;
};

// An offset in the wagon's own frame: x across, y forward, z up (metres).
struct OffsetRow {
    Hash model;
    Vector3 offset;
};

// ---- tables ---------------------------------------------------------------
// Lookups scan from the first row and take the first match, except in
// SupportPointTable, where every matching row counts, in table order.

extern const WagonModelRow WagonModelTable[];
extern const size_t WagonModelTableSize;
extern const ModelCountRow TintCountTable[];
extern const size_t TintCountTableSize;
extern const ModelCountRow LiveryCountTable[];
extern const size_t LiveryCountTableSize;
extern const ExtrasRow ExtrasTable[];
extern const size_t ExtrasTableSize;
extern const LanternSetRow LanternSetTable[];
extern const size_t LanternSetTableSize;
extern const ModelCountRow BonusCountTable[];
extern const size_t BonusCountTableSize;
extern const OffsetRow SupportPointTable[];
extern const size_t SupportPointTableSize;
extern const OffsetRow CargoOffsetTable[];
extern const size_t CargoOffsetTableSize;
extern const OffsetRow HorseAttachTable[];
extern const size_t HorseAttachTableSize;

constexpr int32_t kMaxModelExtras = 8;
constexpr int32_t kMaxBonusItems = 6;
constexpr int32_t kMaxSupportPoints = 8;
constexpr Vector3 kDefaultSupportPoint = {0.0f, 1.15f, -0.67f};
constexpr Vector3 kDefaultCargoOffset = {-0.053f, -0.228f, 0.596f};
constexpr Vector3 kDefaultHorseAttachOffset = {0.0f, 2.5f, 0.8f};

// ---- lookups --------------------------------------------------------------

enum class WagonNameStyle {
    Garage,     // an unnamed model shows as "0x%08X"
    MenuTitle,  // an unnamed model shows as "Wagon 0x%08X"
};

struct WagonName {
    char text[32];
};

WagonName WagonDisplayName(Hash model, WagonNameStyle style);

int32_t TintCount(Hash model);    // at least 1
int32_t LiveryCount(Hash model);  // at least 1

struct WagonExtras {
    int32_t count;  // 0 to 8
    uint8_t numbers[kMaxModelExtras];
};
WagonExtras ModelExtras(Hash model);

struct WagonLanternSets {
    const char* const* names;  // nullptr when count is 0
    int32_t count;
};
WagonLanternSets LanternSets(Hash model);

int32_t BonusCount(Hash model);  // 0 to 6

struct WagonSupportPoints {
    int32_t count;  // 1 to 8
    Vector3 points[kMaxSupportPoints];
};
WagonSupportPoints SupportPoints(Hash model);

// Where a stowed item sits; a caller with a fallback of its own passes it.
Vector3 CargoOffset(Hash model, Vector3 absent = kDefaultCargoOffset);
Vector3 HorseAttachOffset(Hash model);
