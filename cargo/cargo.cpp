// Items stowed on the owned wagon: the stow and unload double taps, carrying
// items on and off, and keeping them on the wagon.
#include "cargo/cargo.h"

#include <algorithm>

#include "host/controls.h"
#include "host/game_time.h"
#include "host/geometry.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "wagon/model_table.h"
#include "wagon/owned_wagon.h"

namespace {

// Keeps a list of the entities stowed on the wagon and moves them between the world, the wagon and
// the ground ahead of the player. UpdateStowTap lists the nearest item itself, but only lays a
// carried one on the wagon; TrackCarriedItems lists an item once it is let go inside the carry
// zone and takes it off the list when it is carried out. KeepCargo drops entries whose entity is
// gone and puts strayed ones back. Both double taps use the same button, told apart by whether the
// player is beside the wagon, and each has its own timer and quiet time.
std::vector<CargoItem> CargoItems;  // in stowing order
TapTimer CargoTap;
TapTimer UnloadTap;
GameTime CargoQuietUntil = 0;  // 0 = none; no stow before this time
GameTime UnloadQuietUntil = 0;  // 0 = none; no unload before this time
// Carrying an item to the wagon (within 6 m) and letting go stows it.
bool CarryPending = false;
// Remembered while the item is still carried, because after the release nothing in the pass facts
// tells which entity it was.
Entity CarryPendingItem = 0;
bool NearWagonLast = false;  // within 6 m at the previous pass
GameTime KeepCargoAt = 0;

constexpr int32_t kStowQuietMs = 400;
constexpr int32_t kUnloadQuietMs = 450;
constexpr float kStowRadiusSquared = 25.0f;   // 5 m around the wagon
// In plain metres, unlike the squared limits around it; InCarryZone squares it to 37.21 before
// comparing.
constexpr float kCarryZone = 6.1f;            // letting go within it stows
constexpr float kStraySquared = 36.0f;        // 6 m: farther is put back
// Where the nearest-item stow puts an item, on every model.
constexpr Vector3 kNearestItemOffset = kDefaultCargoOffset;
constexpr Vector3 kUnloadAhead = {0.0f, 3.0f, 1.0f};  // in the player's frame

// Asked before an entity is added to the list, so that none is listed twice and later handled
// twice by KeepCargo.
bool Stowed(Entity entity) {
    return std::any_of(CargoItems.begin(), CargoItems.end(), [&](const CargoItem& c) { return c.entity == entity; });
}

// Lays the item on the wagon at the point, facing the wagon's way.
void PutOnWagon(Entity item, Vector3 point, float heading) {
    // The item may still be attached to the player who carries it, so it is detached before it is
    // moved.
    DetachEntity(item, true, true);
    SetEntityCoords(item, point, true, false, true, true);
    SetEntityHeading(item, heading);
}

// The entity carried by the player, 0 when none or gone.
Entity CarriedEntity(const PassFacts& facts, Entity player) {
    if (!facts.carrying) return 0;
    const Entity carried = PedCarriedEntity(player);
    return EntityExists(carried) ? carried : 0;
}

// On foot, not mounted and within 6.1 m of the wagon.
bool InCarryZone(const PassFacts& facts, Entity player, Entity wagon) {
    // Sitting in a vehicle or in the saddle counts as outside, so for TrackCarriedItems mounting
    // beside the wagon is the same as walking away from it.
    if (facts.seat.inVehicle || PlayerMounted(facts)) return false;
    const float d = kCarryZone;
    const Vector3 playerAt = EntityPosition(player, true, false);
    const Vector3 wagonAt = EntityPosition(wagon, true, false);
    return Distance2(playerAt, wagonAt) <= d * d;
}

bool LinkedFlag(Entity item) { return ItemHasLinked(item) && CargoFlagTest(ItemLinkedEntity(item)); }

}  // namespace

bool StowNearestItem(const PassFacts& facts, GameTime now) {
    const Entity wagon = facts.wagon;
    const Entity player = LocalPlayer();
    if (!facts.nearWagonOnFoot || wagon == 0) return false;
    const Vector3 cargoPoint = EntityOffsetToWorld(wagon, kNearestItemOffset);

    NativeHandleList nearby;
    // The count is clamped to the list's capacity, so a negative or too large answer cannot make
    // the loop read outside it.
    const int32_t listed = std::clamp(PedNearbyPeds(player, &nearby, -1, 0), 0, NativeHandleList::kCapacity);
    const Vector3 w = EntityPosition(wagon, true, false);
    // Serves as the limit and as the best distance so far. With candidates at squared distances
    // 30, 16 and 9, the first is refused, the second lowers the limit to 16 and the third wins.
    float best = kStowRadiusSquared;
    Entity item = 0;
    for (int32_t i = 0; i < listed; ++i) {
        const Entity ped = nearby.At(i);
        if (ped == 0 || ped == player || !EntityExists(ped)) continue;
        // Peds already stowed are passed over, so a second double tap takes the next item instead
        // of listing the same one again.
        if (PedIsDeadOrDying(ped, true) || !StowTestB(ped) || StowKindValue(ped) != 1 || Stowed(ped) || StowTestC(ped)) {
            continue;
        }
        const float d = Distance2(EntityPosition(ped, true, false), w);
        if (d > best) continue;
        best = d;  // a later ped at the same distance wins
        item = ped;
    }
    if (item == 0) return false;

    PutOnWagon(item, cargoPoint, EntityHeading(wagon));
    // Listed at once, since this item was not in the player's arms and TrackCarriedItems will not
    // see it let go.
    CargoItems.push_back({item, GameTimerMs(), CargoFlagTest(item)});
    ShowMessage("Item Stowed");
    // Until this time UpdateStowTap returns before it looks at the button, so extra presses of the
    // same burst do not stow another item.
    CargoQuietUntil = TimeAfter(now, kStowQuietMs);
    return true;
}

void StowCarriedItem(const PassFacts& facts, GameTime now) {
    const Entity wagon = facts.wagon;
    const Entity player = facts.seat.player;
    if (!facts.nearWagonOnFoot || wagon == 0 || !facts.carrying) return;
    const Entity item = PedCarriedEntity(player);
    if (!EntityExists(item)) return;

    const bool hasLinked = ItemHasLinked(item);
    Entity linked = 0;
    bool linkFlag = false;
    if (hasLinked) {
        linked = ItemLinkedEntity(item);
        if (EntityExists(linked)) linkFlag = CargoFlagTest(linked);
    }
    const Vector3 cargoPoint = EntityOffsetToWorld(wagon, CargoOffset(EntityModel(wagon)));
    const float wagonHeading = EntityHeading(wagon);
    PutOnWagon(item, cargoPoint, wagonHeading);
    if (hasLinked && linked != 0 && linkFlag) LinkedEntityCall(linked, 1.0f, 0);
    // The list takes the item when the player lets go (TrackCarriedItems).
    CargoQuietUntil = TimeAfter(now, kStowQuietMs);
}

void UnloadAllCargo(const PassFacts& facts) {
    // Stands before the early returns, so the setting is applied on every call and not just when a
    // tap is under way.
    BlockLookBehind(Settings.blockRSLookBehind);
    const GameTime now = GameTimerMs();
    if (StillBefore(UnloadQuietUntil, now)) return;
    const Entity player = LocalPlayer();
    // Presses beside the wagon belong to UpdateStowTap and do not count towards this double tap.
    if (player == 0 || !EntityExists(player) || facts.seat.inVehicle || PlayerMounted(facts) ||
        !ControlJustPressed("INPUT_FRONTEND_RS") || facts.nearWagonOnFoot) {
        return;
    }
    if (!DoubleTapped(UnloadTap, now, kCargoDoubleTapMs)) return;

    if (EntityExists(player)) {
        const Vector3 p = EntityOffsetToWorld(player, kUnloadAhead);
        RequestCollisionAt(p);
        int32_t laid = 0;
        // The point is fixed before the loop and each laid item costs a frame, so ten items take
        // ten frames and still land together when the player walks on meanwhile.
        for (const CargoItem& item : CargoItems) {
            if (!EntityExists(item.entity)) continue;
            SetEntityCoordsB(item.entity, p, true, true, true);
            ++laid;
            ScriptWait(0);
        }
        // Entries skipped as gone are cleared too, so KeepCargo does not report them later as sold
        // or donated.
        CargoItems.clear();
        // Only items laid down quiet the whistle and the on-foot driver
        // controls: a double tap with nothing stowed does nothing.
        if (laid > 0) {
            ShowMessage("All Items Unloaded");
            QuietInputFor(now, kUnloadQuietMs);
        }
    }
    UnloadTap = TapTimer{};
    // Counted from the double tap, as now was read before the frames spent laying items down.
    UnloadQuietUntil = TimeAfter(now, kUnloadQuietMs);
}

void UpdateCarryJump(const PassFacts& facts) {
    const Entity player = facts.seat.player;
    if (facts.carrying && ControlJustReleased("INPUT_JUMP")) PedCarryJumpCall(player, 0.0f);
}

void TrackCarriedItems(const PassFacts& facts) {
    const Entity wagon = facts.wagon;
    const Entity player = LocalPlayer();
    if (wagon == 0 || player == 0 || !EntityExists(player)) {
        CarryPending = false;
        CarryPendingItem = 0;
        NearWagonLast = false;
        return;
    }
    const bool near = InCarryZone(facts, player, wagon);
    // Only the step from inside to outside gets past this block. Staying outside returns at once,
    // and inside the zone a carried item becomes pending, then joins the list when the player no
    // longer carries it.
    if (near || !NearWagonLast) {
        NearWagonLast = near;
        if (!near) return;
        if (facts.carrying) {
            const Entity carried = PedCarriedEntity(player);
            if (EntityExists(carried)) {
                CarryPending = true;
                CarryPendingItem = carried;
            }
            return;
        }
        if (CarryPending) {
            const Entity item = CarryPendingItem;
            // A listed item picked up and put down again inside the zone is still in the list, so
            // it is not added a second time.
            if (EntityExists(item) && !Stowed(item)) CargoItems.push_back({item, GameTimerMs(), LinkedFlag(item)});
            ShowMessage("Item Stowed");
            CarryPending = false;
            CarryPendingItem = 0;
        }
        return;
    }

    // The player has just left the zone: an item carried out is unloaded.
    if (const Entity carried = CarriedEntity(facts, player); carried != 0) {
        const auto kept = std::remove_if(CargoItems.begin(), CargoItems.end(),
                                         [&](const CargoItem& c) { return c.entity == carried; });
        // Must be worked out before the erase: remove_if only moves the kept entries forward, and
        // a new end short of the old one means the item was listed. An item that was never stowed
        // leaves without a message.
        const bool removed = kept != CargoItems.end();
        CargoItems.erase(kept, CargoItems.end());
        if (removed) ShowMessage("Item Unloaded");
    }
    // Ends the wait for a release, so an item put down outside is not stowed when the player comes
    // back empty-handed.
    CarryPending = false;
    CarryPendingItem = 0;
    NearWagonLast = false;
}

void KeepCargo(const PassFacts& facts) {
    const Entity wagon = facts.wagon;
    if (wagon == 0) {
        // The entries are forgotten without a message and the entities stay where they are.
        CargoItems.clear();
        return;
    }
    const GameTime now = GameTimerMs();
    if (KeepCargoAt != 0 && !TimeReached(now, KeepCargoAt)) return;
    KeepCargoAt = now;

    const Vector3 cargoPoint = EntityOffsetToWorld(wagon, CargoOffset(EntityModel(wagon), Vector3{}));
    const float heading = EntityHeading(wagon);
    const Vector3 w = EntityPosition(wagon, true, false);
    const Entity player = LocalPlayer();
    const Entity carried = player != 0 && facts.carrying ? PedCarriedEntity(player) : 0;

    // The index moves on only past an entry that stays, because an erase shifts the next entry
    // down to i. The entry is copied first, so it does not depend on its place in the list.
    for (size_t i = 0; i < CargoItems.size();) {
        const CargoItem item = CargoItems[i];
        if (item.entity == 0 || !EntityExists(item.entity)) {
            ShowMessage("Item Sold/Donated");
            CargoItems.erase(CargoItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        // Without this an item in the player's arms could be pulled back to the wagon. When
        // nothing is carried the value is 0, which matches no entry, as those of 0 were erased
        // above.
        if (item.entity == carried) continue;
        if (Distance2(EntityPosition(item.entity, true, false), w) <= kStraySquared) continue;
        PutOnWagon(item.entity, cargoPoint, heading);
        if (ItemHasLinked(item.entity) && item.flag) {
            const Entity linked = ItemLinkedEntity(item.entity);
            if (EntityExists(linked)) LinkedEntityCall(linked, 1.0f, 0);
        }
    }
}

void UpdateStowTap(const PassFacts& facts) {
    const GameTime now = GameTimerMs();
    if (StillBefore(CargoQuietUntil, now)) return;
    if (!facts.nearWagonOnFoot) {
        // Throws away a first tap when the player leaves the wagon's side, so it cannot pair with
        // one made after coming back.
        CargoTap = TapTimer{};
        return;
    }
    const Entity player = LocalPlayer();
    if (player == 0 || !EntityExists(player) || !ControlJustPressed("INPUT_FRONTEND_RS")) return;
    if (!DoubleTapped(CargoTap, now, kCargoDoubleTapMs)) return;
    if (facts.carrying) {
        StowCarriedItem(facts, now);
    } else {
        StowNearestItem(facts, now);
    }
}
