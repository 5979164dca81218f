// The constant table of the horse-drawn vehicle models the plug-in knows, one
// row per model hash, and its lookups. A model the table does not list, or a
// column its row leaves empty, gets that column's default, so every feature
// works on any vehicle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/types.h"

// ---- the table -------------------------------------------------------------
// One row per model, every column in it. A column a model leaves empty ({})
// gets that column's default from its lookup below.

struct ModelExtraNumbers {
    uint8_t count;        // up to 11, of which at most the first 8 are used
    uint8_t numbers[11];  // the vehicle extra numbers, in the menu's order
};

struct ModelLanternSets {
    const char* const* names;  // prop-set names; set i is bit i of the lantern mask
    int32_t count;
};

// Where flight and boat mode keep their support objects; count 0 takes the
// default point.
struct ModelSupportPoints {
    int32_t count;
    Vector3 points[2];
};

// An offset in the wagon's own frame: x across, y forward, z up (metres);
// one that is not listed takes its lookup's default.
struct ModelOffset {
    bool listed;
    Vector3 offset;
};

struct WagonModel {
    Hash model;
    const char* name;  // Windows-1252 bytes; nullptr for a model without a display name
    int32_t tints;     // colour schemes the tint selector cycles through
    int32_t liveries;  // liveries the livery selector cycles through
    ModelExtraNumbers extras;
    int32_t bonusItems;  // model-specific bonus items (extra props and lights)
    ModelLanternSets lanternSets;
    ModelSupportPoints supportPoints;
    ModelOffset cargo;        // where a stowed item is placed on the wagon
    ModelOffset horseAttach;  // where the hidden saddle horse rides on the wagon's body
};

// ---- the columns as tables of their own -------------------------------------
// Built when compiling from the table of the 54 models (WagonModels in
// model_table.cpp), in its order, each with the rows of the models that fill
// that column: a support point is a row of its own, so a model with two has
// two rows, one after the other.

struct WagonModelRow {
    Hash model;
    const char* name;  // Windows-1252 bytes
};

struct ModelCountRow {
    Hash model;
    int32_t count;
};

struct ExtrasRow {
    Hash model;
    uint8_t count;
    uint8_t numbers[11];
};
static_assert(sizeof(ExtrasRow) == 16);

struct LanternSetRow {
    Hash model;
    const char* const* names;
    int32_t count;
};

struct OffsetRow {
    Hash model;
    Vector3 offset;
};

extern const WagonModelRow* const WagonModelTable;  // the 47 named models
extern const size_t WagonModelTableSize;
extern const ModelCountRow* const TintCountTable;
extern const size_t TintCountTableSize;
extern const ModelCountRow* const LiveryCountTable;
extern const size_t LiveryCountTableSize;
extern const ExtrasRow* const ExtrasTable;
extern const size_t ExtrasTableSize;
extern const LanternSetRow* const LanternSetTable;
extern const size_t LanternSetTableSize;
extern const ModelCountRow* const BonusCountTable;
extern const size_t BonusCountTableSize;
extern const OffsetRow* const SupportPointTable;
extern const size_t SupportPointTableSize;
extern const OffsetRow* const CargoOffsetTable;
extern const size_t CargoOffsetTableSize;
extern const OffsetRow* const HorseAttachTable;
extern const size_t HorseAttachTableSize;

constexpr int32_t kMaxModelExtras = 8;
constexpr int32_t kMaxBonusItems = 6;
constexpr int32_t kMaxSupportPoints = 8;
constexpr Vector3 kDefaultSupportPoint = {0.0f, 1.15f, -0.67f};
constexpr Vector3 kDefaultCargoOffset = {-0.053f, -0.228f, 0.596f};
constexpr Vector3 kDefaultHorseAttachOffset = {0.0f, 2.5f, 0.8f};

// ---- lookups --------------------------------------------------------------
// Each scans WagonModels from its first row and takes the first match.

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
