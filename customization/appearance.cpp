// Lantern prop sets, vehicle extras and the bonus item catalogue of the owned
// wagon: what each model offers, how it is made, attached, read back and
// removed.
#include "customization/appearance.h"

#include <initializer_list>

#include "host/entity.h"
#include "host/natives.h"
#include "host/pass.h"
#include "wagon/model_table.h"
#include "wagon/owned_wagon.h"
#include "wagon/owned_wagon_file.h"

// Turns bit masks into things on the owned wagon and back: lantern bits into prop sets, extra bits
// into vehicle extras, and bonus bits into props, riders and a trailer whose handles are kept in
// BonusItems. SetBonusItem picks the table by the wagon's present model, and the create functions
// load a model, make the entity and attach it. Loading can take many frames, so the wagon is
// looked at again after each load. LiveBonusMask reads the slots back to tell which items are
// really there. AdoptWagonAppearance applies the recorded state to a wagon, and
// ForgetWagonAppearance deletes the bonus entities and clears the lantern bits.
uint32_t LanternMask = 0;

namespace {

// Handles of the entities made for each item, grouped by kind of wagon; 0 marks an empty slot. The
// groups are separate, so an item number means something else on each kind.
BonusItemSlots BonusItems = {};

constexpr Hash kSupplyWagon = 0x9780442F;
constexpr Hash kArmySupplyWagon = 0x276DFE5E;
constexpr Hash kCircusWagon1 = 0xC2D200FE;
constexpr Hash kCircusWagon2 = 0xEE8254F6;
constexpr Hash kLogWagon = 0x9A308177;
constexpr Hash kTrailerModel = 0x2C3B0296;
constexpr Vector3 kTrailerOffset = {0.0f, -1.4f, 0.23f};
constexpr Vector3 kTrailerRotation = {0.0f, 0.0f, 180.0f};
// kSupplyItems ends at index 4, so this number has to be handled apart before that table is
// indexed.
constexpr int32_t kSupplyTrailerItem = 5;
constexpr int32_t kObjectLodDistance = 2000;
constexpr int32_t kRiderLoadFrames = 120;
// An object model that never loads would stop the whole script; after this
// many frames its slot stays empty instead.
constexpr int32_t kObjectLoadFrames = 600;

struct BonusProp {
    // A 0 means either that the item's modelName supplies the model or, without such a name, that
    // the row is skipped.
    Hash model;
    Vector3 offset;
    Vector3 rotation;
};

// How an item's entities are kept from colliding.
enum class NoCollision {
    WithWagon,          // each entity and the wagon, both ways
    SupplyFrontLamps,   // each lamp towards the wagon, then the two lamps both ways
    SupplySideLamp,     // the lamp towards the wagon and each front lamp with a handle
    WithWagonAndPairs,  // with the wagon, then every pair of the item both ways
};

struct BonusPropItem {
    const char* modelName;  // when set, every prop's model is the hash of this name
    const BonusProp* props;
    // Number of rows in props. It must not exceed kBonusItemSlots, because row k is kept in slot k
    // and deletion covers just that many slots.
    int32_t count;
    // Sets the object's collision as a whole, whereas noCollision below only exempts certain pairs
    // of entities.
    bool collision;
    bool flag;
    bool attachFlag;
    NoCollision noCollision;
};

constexpr Vector3 kTurned = {0.0f, 0.0f, 180.0f};
constexpr Vector3 kFlat = {0.0f, 0.0f, 0.0f};

// The models are 0 because kSupplyItems gives a model name for this item, whose hash is used for
// both rows.
const BonusProp kSupplyFrontLamps[] = {
    {0, {-0.58f, 1.4f, 0.75f}, kTurned},
    {0, {0.58f, 1.4f, 0.75f}, kTurned},
};
const BonusProp kSupplySideLamp[] = {
    {0, {0.65f, 0.8f, 1.25f}, {0.0f, 0.0f, -90.0f}},
};
// Two columns of four, at x 0.3 and -0.31, each stepping down by 0.28 to 0.29 m.
const BonusProp kSupplyLights[] = {
    {0xAC4E0AFE, {0.3f, -1.93f, 1.01f}, kFlat},   {0xAC4E0AFE, {0.3f, -1.93f, 0.73f}, kFlat},
    {0xAC4E0AFE, {0.3f, -1.93f, 0.44f}, kFlat},   {0xAC4E0AFE, {0.3f, -1.93f, 0.15f}, kFlat},
    {0xAC4E0AFE, {-0.31f, -1.94f, 1.01f}, kFlat}, {0xAC4E0AFE, {-0.31f, -1.94f, 0.73f}, kFlat},
    {0xAC4E0AFE, {-0.31f, -1.94f, 0.44f}, kFlat}, {0xAC4E0AFE, {-0.31f, -1.94f, 0.15f}, kFlat},
};
const BonusProp kSupplyCrates[] = {
    {0xD1000755, {0.65f, -0.85f, 0.3f}, {0.0f, 90.0f, 90.0f}},
    {0xD1000755, {0.65f, -1.95f, 0.3f}, {0.0f, 90.0f, 90.0f}},
    {0xD1000755, {-0.65f, 1.35f, 0.3f}, {0.0f, 90.0f, -90.0f}},
    {0xD1000755, {-0.65f, 0.25f, 0.3f}, {0.0f, 90.0f, -90.0f}},
    {0x5C2D34C7, {0.0f, -1.9f, 0.15f}, kTurned},
    {0x5C2D34C7, {0.6f, -1.9f, 0.15f}, kTurned},
};
const BonusProp kSupplyTopProp[] = {
    {0x8BC7B6DD, {0.55f, -1.85f, 1.35f}, {90.0f, 90.0f, 90.0f}},
};

// Supply Wagon items 0..4; item 5, the trailer, is a vehicle of its own.
const BonusPropItem kSupplyItems[] = {
    {"p_bulkheadlight03x", kSupplyFrontLamps, 2, false, false, false, NoCollision::SupplyFrontLamps},
    {"p_bulkheadlight02x", kSupplySideLamp, 1, false, false, false, NoCollision::SupplySideLamp},
    {nullptr, kSupplyLights, 8, true, true, true, NoCollision::WithWagonAndPairs},
    {nullptr, kSupplyCrates, 6, true, true, true, NoCollision::WithWagon},
    {nullptr, kSupplyTopProp, 1, true, true, true, NoCollision::WithWagon},
};

const BonusProp kArmyFrontLamps[] = {
    {0x33CD2DFE, {-0.6f, 1.43f, 0.65f}, {180.0f, 0.0f, 0.0f}},
    {0x33CD2DFE, {0.6f, 1.43f, 0.65f}, {180.0f, 0.0f, 0.0f}},
};
const BonusProp kArmySideLamp[] = {
    {0x58D36C86, {0.71f, 0.65f, 0.85f}, {0.0f, 0.0f, -90.0f}},
};
const BonusPropItem kArmyItems[] = {
    {nullptr, kArmyFrontLamps, 2, true, true, true, NoCollision::WithWagon},
    {nullptr, kArmySideLamp, 1, true, true, true, NoCollision::WithWagon},
};

const BonusProp kLogBeams[] = {
    {0x7ADC1985, {0.0f, 0.0f, -0.15f}, {0.0f, 0.0f, -90.0f}},
    {0x7ADC1985, {0.0f, 0.8f, -0.15f}, {0.0f, 0.0f, 90.0f}},
    {0x7ADC1985, {0.0f, -0.75f, -0.15f}, {0.0f, 0.0f, 90.0f}},
};
const BonusProp kLogBoards[] = {
    {0x467204AD, {0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, -90.0f}},
    {0x467204AD, {0.0f, 0.8f, 0.2f}, {0.0f, 0.0f, 90.0f}},
    {0x467204AD, {0.0f, -0.75f, 0.2f}, {0.0f, 0.0f, 90.0f}},
};
// The logs of the Log Wagon's third item; a row of model 0 is skipped.
const BonusProp LogPropTable[kBonusItemSlots] = {
    {0xF3193FAE, {-0.1f, 0.0f, -0.25f}, {0.0f, 0.0f, 65.4f}},
    {0x27E52945, {0.1f, -0.6f, -0.12f}, {0.0f, 0.0f, -102.7f}},
    {0x96AC86BE, {0.05f, 0.85f, -0.1f}, {0.0f, 0.0f, -18.1f}},
    {0x93243FC9, {0.65f, 0.9f, -0.15f}, {-45.0f, 0.0f, -90.0f}},
    {0xD9A80549, {-0.75f, -0.75f, -0.2f}, kFlat},
    {0x64F00019, {0.55f, 0.15f, -0.2f}, kFlat},
    {0xD68D0B04, {-0.7f, 0.8f, -0.15f}, kFlat},
    {0, kFlat, kFlat},
};
const BonusPropItem kLogItems[] = {
    {nullptr, kLogBeams, 3, true, true, true, NoCollision::WithWagon},
    {nullptr, kLogBoards, 3, true, true, true, NoCollision::WithWagon},
    {nullptr, LogPropTable, kBonusItemSlots, true, true, true, NoCollision::WithWagon},
};

struct CircusRiderRow {
    Hash model;
    Vector3 offset;
};
// The row is the bonus item number, the same on both circus wagons. There is no rotation column,
// as riders are attached without a turn.
const CircusRiderRow CircusRiderTable[6] = {
    {0xBCFD0E7F, {0.0f, -0.9f, 0.95f}}, {0x056154F7, {0.0f, -0.8f, 0.6f}},  {0x629DDF49, {0.0f, -0.9f, 0.6f}},
    {0xBBD91DDA, {0.0f, -0.85f, 0.8f}}, {0xCA89FC80, {0.0f, -0.8f, 0.6f}}, {0x23685521, {0.0f, -1.1f, 1.1f}},
};

// Stricter than what the create functions ask: an entity that has come off the wagon is not
// present, yet its slot is still in use and is not filled anew.
bool Present(Entity slot) { return EntityLive(slot) && EntityIsAttached(slot); }
// With mask 5, bits 0 and 2 are set and bit 1 is not. The index must lie within 0 to 31, since a
// wider shift is undefined.
bool Bit(uint32_t mask, int32_t i) { return (mask >> static_cast<uint32_t>(i) & 1u) != 0; }

// One entity left on the wagon is enough, so an item that has lost some of its props still counts
// as on.
bool AnyPresent(const Entity* slots, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        if (Present(slots[k])) return true;
    }
    return false;
}

void DeleteSlot(Entity& slot) {
    if (EntityLive(slot)) DeleteEntity(&slot);
    // Zeroed even when the entity had already gone, so no stale handle is left behind.
    slot = 0;
}

// Callers pass the full slot count and not the item's number of props; the slots beyond the props
// hold 0 and are passed over.
void DeleteSlots(Entity* slots, int32_t count) {
    for (int32_t k = 0; k < count; ++k) DeleteSlot(slots[k]);
}

void NoCollisionBothWays(Entity a, Entity b) {
    SetNoCollisionBetween(a, b, true);
    SetNoCollisionBetween(b, a, true);
}

bool WagonIs(Entity wagon, Hash model) { return EntityExists(wagon) && EntityModel(wagon) == model; }

// Applies the item's NoCollision rule to whatever its slots hold now, first towards the wagon and
// then among the lamps or props. Slots without a live entity are skipped, so a partly created item
// can be handed in.
void KeepApart(const BonusPropItem& item, Entity* slots, Entity wagon) {
    for (int32_t k = 0; k < item.count; ++k) {
        if (!EntityLive(slots[k])) continue;
        switch (item.noCollision) {
            case NoCollision::SupplyFrontLamps:
            case NoCollision::SupplySideLamp:
                SetNoCollisionBetween(slots[k], wagon, true);
                break;
            case NoCollision::WithWagon:
            case NoCollision::WithWagonAndPairs:
                NoCollisionBothWays(slots[k], wagon);
                break;
        }
    }
    if (item.noCollision == NoCollision::SupplySideLamp) {
        // Reads the front lamps' handles, so they have to exist by now for the exemption to be
        // set. ApplyBonusItems goes up through the item numbers and so makes item 0 before this
        // lamp, which is item 1.
        for (Entity lamp : BonusItems.supply[0]) {
            if (lamp != 0 && EntityLive(slots[0])) SetNoCollisionBetween(slots[0], lamp, true);
        }
    }
    if (item.noCollision == NoCollision::SupplyFrontLamps || item.noCollision == NoCollision::WithWagonAndPairs) {
        for (int32_t a = 0; a < item.count; ++a) {
            // Starting after a visits each pair once: the two front lamps give one pair, the eight
            // lights give 28.
            for (int32_t b = a + 1; b < item.count; ++b) {
                if (EntityLive(slots[a]) && EntityLive(slots[b])) NoCollisionBothWays(slots[a], slots[b]);
            }
        }
    }
}

// Creates the item's entities whose slot is not usable, on a wagon of model.
void CreatePropItem(const BonusPropItem& item, Entity* slots, Entity wagon, Hash model) {
    // Looks for a gap first, so switching on an item that is already complete ends here without
    // loading or attaching anything. Rows without a model do not count as gaps.
    bool missing = false;
    for (int32_t k = 0; k < item.count; ++k) {
        const bool hasModel = item.modelName != nullptr || item.props[k].model != 0;
        if (hasModel && !EntityLive(slots[k])) missing = true;
    }
    if (!missing || !WagonIs(wagon, model)) return;
    const Hash named = item.modelName != nullptr ? NameHash(item.modelName) : 0;
    for (int32_t k = 0; k < item.count; ++k) {
        const BonusProp& prop = item.props[k];
        const Hash propModel = item.modelName != nullptr ? named : prop.model;
        // Props still alive are kept, so a repeated call fills the gaps alone.
        if (propModel == 0 || EntityLive(slots[k])) continue;
        // Drops the dead handle before the attempt, so a failed spawn leaves an empty slot that a
        // later call tries again.
        slots[k] = 0;
        // The position is only a starting place by the wagon; AttachToWagon gives the object its
        // final one.
        Entity object = SpawnObject(propModel, EntityPosition(wagon, true, false), item.collision, item.flag);
        if (object == 0) continue;
        if (!WagonIs(wagon, model)) {  // the wagon went while the model loaded
            DeleteEntity(&object);
            return;
        }
        AttachToWagon(object, wagon, prop.offset, prop.rotation, item.attachFlag);
        slots[k] = object;
    }
    // Goes over all the item's slots and not just the new ones, so that a replaced light is also
    // exempt from colliding with those that stayed.
    KeepApart(item, slots, wagon);
}

void CreateTrailer(Entity wagon) {
    Entity& slot = BonusItems.supply[kSupplyTrailerItem][0];
    if (EntityLive(slot) || !ModelIsKnown(kTrailerModel) || !ModelIsValid(kTrailerModel)) return;
    // The wagon is checked after the load, on the right of the or, because it may have gone or
    // changed model during the wait. Either failure still releases the model.
    if (!LoadModelWithin(kTrailerModel, kObjectLoadFrames) || !WagonIs(wagon, kSupplyWagon)) {
        ReleaseModel(kTrailerModel);
        return;
    }
    const Vector3 at = EntityOffsetToWorld(wagon, kTrailerOffset);
    // The extra half turn matches the 180 degrees in kTrailerRotation, so the trailer is created
    // facing the way it will be attached.
    const Entity trailer = CreateVehicle(kTrailerModel, at, EntityHeading(wagon) + 180.0f, true, false, false, false);
    ReleaseModel(kTrailerModel);
    slot = 0;
    if (!EntityLive(trailer)) return;
    AttachToWagon(trailer, wagon, kTrailerOffset, kTrailerRotation, true);
    NoCollisionBothWays(trailer, wagon);
    slot = trailer;
}

bool TrailerPresent() {
    const Entity trailer = BonusItems.supply[kSupplyTrailerItem][0];
    // Being attached is not asked here, unlike for props and riders, so a trailer that has come
    // loose still counts as present.
    return EntityLive(trailer) && !PedIsDead(trailer);
}

}  // namespace

int32_t WagonBodyBone(Entity wagon) {
    // Tried in order of preference, the first bone the model has being used. A negative index
    // means the bone is missing, and index 0 is the fallback when all three are.
    for (const char* bone : {"chassis", "bodyshell", "root"}) {
        const int32_t index = EntityBoneIndex(wagon, bone);
        if (index >= 0) return index;
    }
    return 0;
}

Entity SpawnObject(Hash model, Vector3 position, bool collision, bool flag) {
    // Asked before loading, so that a model the game does not know costs no wait of up to 600
    // frames.
    if (!ModelIsKnown(model) || !ModelIsValid(model)) return 0;
    if (!LoadModelWithin(model, kObjectLoadFrames)) {
        ReleaseModel(model);
        return 0;
    }
    const Entity object = CreateObject(model, position, false, false, flag, false, false);
    // Released before the result is checked, so the failing path gives the model back as well.
    ReleaseModel(model);
    if (object == 0 || !EntityExists(object)) return 0;
    SetEntityCollision(object, collision, collision);
    SetEntityInvincible(object, true);
    SetEntityLodDistance(object, kObjectLodDistance);
    return object;
}

// Offset and rotation are relative to the bone found by WagonBodyBone, so the table values depend
// on which bone that is for the wagon's model.
void AttachToWagon(Entity entity, Entity wagon, Vector3 offset, Vector3 rotation, bool attachFlag) {
    AttachEntityToEntity(entity, wagon, WagonBodyBone(wagon), offset, rotation, false, false, attachFlag, false, 2,
                         true, false, false);
}

void ApplyLanternSets(Hash model) {
    const Entity wagon = OwnedWagon.vehicle;
    if (!EntityExists(wagon)) return;
    // Starts from nothing and adds the sets whose bit is on, so the result depends on LanternMask
    // alone. With mask 5 and three sets, the first and third are added; bits beyond the model's
    // count are ignored.
    VehicleRemovePropSets(wagon);
    const WagonLanternSets sets = LanternSets(model);
    for (int32_t i = 0; i < sets.count; ++i) {
        if (Bit(LanternMask, i)) VehicleAddPropSet(wagon, NameHash(sets.names[i]));
    }
}

void ToggleLanternSet(int32_t i) {
    const Entity wagon = OwnedWagon.vehicle;
    if (!EntityExists(wagon)) return;
    const Hash model = EntityModel(wagon);
    const WagonLanternSets sets = LanternSets(model);
    if (sets.count == 0 || i < 0 || i >= sets.count) return;
    const uint32_t bit = 1u << static_cast<uint32_t>(i);
    if ((LanternMask & bit) == 0) {
        LanternMask |= bit;
        VehicleAddPropSet(wagon, NameHash(sets.names[i]));
    } else {
        LanternMask &= ~bit;
        // A single set is not removed by itself: with its bit cleared, all sets are taken off and
        // the remaining ones added again.
        ApplyLanternSets(model);
    }
    // Recorded before the save, so that the file gets the new mask.
    RecordLanternSets(LanternMask);
    SaveOwnedWagon();
}

void ToggleExtra(int32_t n) {
    const Entity wagon = OwnedWagon.vehicle;
    // Extras are numbered from 1 and use the bit of the same number, so extra 3 is bit 3 and bit 0
    // is not used.
    if (wagon == 0 || n < 1 || n > 14 || !VehicleExtraExists(wagon, n)) return;
    const bool wasOn = Bit(OwnedWagon.extrasMask, n);
    // The last argument means off, so handing over the old state flips it: an extra that was on is
    // switched off.
    SetVehicleExtraOff(wagon, n, wasOn);
    RecordWagonExtra(n, !wasOn);
}

// Gives back the rider without storing it. SetBonusItem puts the handle into its slot, and another
// caller would have to keep and delete the ped itself.
Entity CreateCircusRider(int32_t row) {
    const Entity wagon = OwnedWagon.vehicle;
    if (row < 0 || row >= 6 || OwnedWagon.owned != 1 || !EntityExists(wagon)) return 0;
    const CircusRiderRow& rider = CircusRiderTable[row];
    if (rider.model == 0 || !ModelIsKnown(rider.model) || !ModelIsValid(rider.model)) return 0;
    // The second look at the wagon comes after the wait for the model, since the rider is placed
    // at and attached to it below.
    if (!LoadModelWithin(rider.model, kRiderLoadFrames) || !EntityExists(wagon)) {
        ReleaseModel(rider.model);
        return 0;
    }
    const Vector3 wagonAt = EntityPosition(wagon, true, false);
    const float wagonHeading = EntityHeading(wagon);
    const Entity ped = CreatePed(rider.model, wagonAt, wagonHeading, false, false, false, false);
    ReleaseModel(rider.model);
    if (ped == 0 || !EntityExists(ped)) return 0;
    KeepEntity(ped, true, false);
    SetPedIgnoresEvents(ped, true);
    PedResetVariation(ped, 0, true);
    PedApplyDefaultLook(ped, true);
    PedRefreshAppearance(ped, true, true, true, true, false);
    SetEntityVisible(ped, true);
    AttachToWagon(ped, wagon, rider.offset, kFlat, true);
    NoCollisionBothWays(ped, wagon);
    return ped;
}

// Can be called again with the same value: on creates just what is missing, off deletes what is
// there. A number the wagon's model has no item for does nothing.
void SetBonusItem(int32_t i, bool on) {
    const Entity wagon = OwnedWagon.vehicle;
    if (i < 0 || i > 5 || !EntityExists(wagon)) return;
    const Hash model = EntityModel(wagon);
    if (model == kSupplyWagon) {
        if (i == kSupplyTrailerItem) {
            if (on) {
                CreateTrailer(wagon);
            } else {
                DeleteSlot(BonusItems.supply[i][0]);
            }
        } else if (on) {
            CreatePropItem(kSupplyItems[i], BonusItems.supply[i], wagon, model);
        } else {
            // Clears every slot of the item, whatever its number of props.
            DeleteSlots(BonusItems.supply[i], kBonusItemSlots);
        }
    } else if (model == kArmySupplyWagon && i < 2) {
        if (on) {
            CreatePropItem(kArmyItems[i], BonusItems.army[i], wagon, model);
        } else {
            DeleteSlots(BonusItems.army[i], kBonusItemSlots);
        }
    } else if (model == kCircusWagon1 || model == kCircusWagon2) {
        Entity& rider = BonusItems.circusRiders[i];
        if (on) {
            // A rider the game removed counts as missing too, or it could
            // only come back after switching the item off and on again.
            if (!EntityLive(rider)) rider = CreateCircusRider(i);
        } else {
            DeleteSlot(rider);
        }
    } else if (model == kLogWagon && i < 3) {
        if (on) {
            CreatePropItem(kLogItems[i], BonusItems.log[i], wagon, model);
        } else {
            DeleteSlots(BonusItems.log[i], kBonusItemSlots);
        }
    }
}

void ApplyBonusItems() {
    const Entity wagon = OwnedWagon.vehicle;
    if (!EntityExists(wagon)) return;
    const int32_t count = BonusCount(EntityModel(wagon));
    // Items whose bit is clear are switched off here and not merely left alone, so entities from
    // an earlier state go away. SetBonusItem looks the wagon up again each time, because creating
    // an item may take frames.
    for (int32_t i = 0; i < count; ++i) SetBonusItem(i, Bit(OwnedWagon.bonusMask, i));
}

// Built from the entities themselves and not from OwnedWagon.bonusMask, so an item the game
// removed shows as off. An army supply wagon with just its side lamp attached gives 2.
uint32_t LiveBonusMask() {
    const Entity wagon = OwnedWagon.vehicle;
    if (!EntityExists(wagon)) return 0;
    const Hash model = EntityModel(wagon);
    uint32_t mask = 0;
    auto mark = [&mask](int32_t i, bool present) {
        if (present) mask |= 1u << static_cast<uint32_t>(i);
    };
    if (model == kSupplyWagon) {
        for (int32_t i = 0; i < kSupplyTrailerItem; ++i) mark(i, AnyPresent(BonusItems.supply[i], kBonusItemSlots));
        mark(kSupplyTrailerItem, TrailerPresent());
    } else if (model == kArmySupplyWagon) {
        for (int32_t i = 0; i < 2; ++i) mark(i, AnyPresent(BonusItems.army[i], kBonusItemSlots));
    } else if (model == kCircusWagon1 || model == kCircusWagon2) {
        for (int32_t i = 0; i < 6; ++i) mark(i, Present(BonusItems.circusRiders[i]));
    } else if (model == kLogWagon) {
        for (int32_t i = 0; i < 3; ++i) mark(i, AnyPresent(BonusItems.log[i], kBonusItemSlots));
    }
    return mask;
}

// Goes through all groups without asking for the wagon or its model, so it also works once the
// wagon is gone or has been replaced by another kind.
void RemoveAllBonusItems() {
    DeleteSlots(BonusItems.supply[3], kBonusItemSlots);
    DeleteSlots(BonusItems.supply[4], kBonusItemSlots);
    DeleteSlot(BonusItems.supply[kSupplyTrailerItem][0]);
    DeleteSlots(BonusItems.supply[2], kBonusItemSlots);
    DeleteSlots(BonusItems.supply[0], kBonusItemSlots);
    DeleteSlots(BonusItems.supply[1], kBonusItemSlots);
    DeleteSlots(BonusItems.army[0], kBonusItemSlots);
    DeleteSlots(BonusItems.army[1], kBonusItemSlots);
    for (Entity& rider : BonusItems.circusRiders) DeleteSlot(rider);
    for (Entity* item : {BonusItems.log[0], BonusItems.log[1], BonusItems.log[2]}) DeleteSlots(item, kBonusItemSlots);
}

void AdoptWagonAppearance(bool saved) {
    // Set before ApplyLanternSets, which reads it. Without a saved wagon the mask starts at 0 and
    // the prop sets on the vehicle are left as they are.
    LanternMask = saved ? OwnedWagon.lanternPropsMask : 0;
    if (saved) ApplyLanternSets(OwnedWagon.model);
    ApplyBonusItems();
}

// Deletes the bonus entities, but only resets the mask for the lanterns: their prop sets are not
// taken off the vehicle here.
void ForgetWagonAppearance() {
    RemoveAllBonusItems();
    LanternMask = 0;
}

// The argument's model decides whether there are items to ask about; the bits themselves come from
// the owned wagon's slots.
uint32_t WagonBonusMask(Entity wagon) { return BonusCount(EntityModel(wagon)) > 0 ? LiveBonusMask() : 0u; }
