// Storing, re-creating and removing garage wagons, and the per-pass garage
// step that decides when: the player drives into an area and gets off, or
// drives a stored wagon out of it.
#include "garages/garages.h"

#include <cmath>
#include <cstdio>

#include "garages/garage_slots.h"
#include "host/controls.h"
#include "host/debug_log.h"
#include "host/geometry.h"
#include "host/messages.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "wagon/model_table.h"
#include "wagon/owned_wagon.h"

namespace {

GarageStateRecord GarageState;

constexpr int32_t kLabelIntervalMs = 1200;
constexpr int kModelLoadFrames = 120;
constexpr int kFramesAfterRespawn = 12;
constexpr int32_t kDriverSeat = -1;
constexpr int32_t kFirstExtra = 1;
constexpr int32_t kLastExtra = 14;

const char* DisplayName(Hash model, WagonName& name) {
    name = WagonDisplayName(model, WagonNameStyle::Garage);
    return name.text;
}

bool BelongsTo(const GarageSlot& slot, Hash site) { return slot.used && slot.siteHash == site; }

// The player drives when seated in the driver seat of the vehicle in use.
bool PlayerDrives(Entity player, Entity vehicle) {
    return vehicle != 0 && EntityExists(vehicle) && PedVehicleIn(player, false) == vehicle &&
           VehicleSeatPed(vehicle, kDriverSeat) == player;
}

// Leaving an area at the wheel: the slot the vehicle came from is emptied.
// The owned wagon is never stored (VEK.dat keeps it), so it frees none.
void DriveOut(Entity vehicle) {
    const Hash model = EntityModel(vehicle);
    const bool mayBeStored = vehicle != OwnedWagon.vehicle && IsWagonModel(model);
    const int slot = mayBeStored ? FindStoredSlot(GarageState.currentSite, vehicle, model) : -1;
    if (slot < 0) {
        ShowMessage("Drive Safe!");
        return;
    }
    GarageSlots[slot] = GarageSlot{};
    SaveGarageSlots();
    WagonName name;
    char text[128];
    std::snprintf(text, sizeof text, "Removed from Garage: %s", DisplayName(model, name));
    ShowMessage(text);
}

// The slot that holds this very vehicle, stored or created again in this
// game; -1 = none.
int SlotOfVehicle(Entity vehicle) {
    if (vehicle == 0) return -1;
    for (int i = 0; i < kGarageSlotCount; ++i) {
        const GarageSlot& slot = GarageSlots[i];
        if (!slot.used || slot.vehicle != vehicle) continue;
        // A handle the game has given to another vehicle since is not it.
        if (EntityExists(vehicle) && slot.model == EntityModel(vehicle)) return i;
    }
    return -1;
}

// The slot's own wagon still stands in the world, and it is another vehicle
// than this one: the slot is that wagon's, whatever this one looks like.
bool HeldByAnotherWagon(const GarageSlot& slot, Entity vehicle) {
    if (slot.vehicle == 0 || slot.vehicle == vehicle || !EntityExists(slot.vehicle)) return false;
    return EntityModel(slot.vehicle) == slot.model;  // else the handle is another vehicle's now
}

bool SiteListed(Hash site) {
    for (const GarageSite& s : GarageSites) {
        if (s.nameHash == site) return true;
    }
    return false;
}

// A slot of an older file that holds the owned wagon too, which was stored
// each time the player got off it in a garage: the same model at the place
// VEK.dat gives it (within a metre). A wagon of the same model and look
// elsewhere in that garage may be a second wagon of the player's, so it stays
// stored: an extra wagon is better than a lost one.
bool HoldsTheOwnedWagon(const GarageSlot& slot) {
    if (OwnedWagon.owned != 1 || slot.model != OwnedWagon.model) return false;
    const Vector3 stored{slot.x, slot.y, slot.z};
    return Distance2(stored, {OwnedWagon.x, OwnedWagon.y, OwnedWagon.z}) <= 1.0f;
}

// A stored wagon that the player has claimed is kept by VEK.dat from then
// on, and leaves its slot.
void ReleaseClaimedWagon() {
    const int slot = SlotOfVehicle(OwnedWagon.vehicle);
    if (slot < 0) return;
    DebugLog("stored wagon %d is the owned wagon now: its slot is freed", slot + 1);
    GarageSlots[slot] = GarageSlot{};
    SaveGarageSlots();
}

}  // namespace

void GarageStep(const PassFacts& facts) {
    ReleaseClaimedWagon();
    if (!Settings.garagesEnabled || GarageSites.empty()) return;

    const Entity player = LocalPlayer();
    const Vector3 p = EntityPosition(player, true, false);
    const NearestSite nearest = NearestGarageSite(p);
    const GarageSite* site = nearest.index >= 0 ? &GarageSites[static_cast<size_t>(nearest.index)] : nullptr;
    const bool inside = site && Distance2(p, site->center) <= site->radius * site->radius;  // the boundary is inside

    if (!inside && GarageState.currentSite != 0) {
        ShowMessage(GarageState.wasDrivingInside ? "Drive Safe!" : "Leaving Garage Area");
        GarageState.nextLabelAtMs = 0;
    } else if (inside) {
        const GameTime now = GameTimerMs();
        if (!StillBefore(GarageState.nextLabelAtMs, now)) {
            ShowGarageLabel(*site);
            GarageState.nextLabelAtMs = TimeAfter(now, kLabelIntervalMs);
        }
    }

    Entity vehicle = 0;
    bool driving = false;
    if (facts.seat.inVehicle) {
        vehicle = facts.seat.vehicle;
        driving = PlayerDrives(player, vehicle);
    }

    if (!inside && GarageState.currentSite != 0) {
        if (driving) DriveOut(vehicle);
        else ShowMessage("Leaving Garage Area");
    }

    if (inside) {
        if (GarageState.currentSite == 0) ShowGarageLabel(*site);
        if (GarageState.wasDriving && !driving) {
            // Got off, or out of the driver seat: the vehicle driven last is stored.
            // The owned wagon is not stored: VEK.dat keeps it wherever it is.
            const Entity left = GarageState.lastVehicle != 0 ? GarageState.lastVehicle : vehicle;
            if (left != 0 && left != OwnedWagon.vehicle && EntityExists(left) && IsWagonModel(EntityModel(left))) {
                StoreWagon(left, *site);
            }
        }
        GarageState.wasDrivingInside = driving;
    }

    GarageState.lastVehicle = vehicle;
    GarageState.wasDriving = driving;
    if (inside) {
        GarageState.currentSite = site->nameHash;
    } else {
        GarageState.currentSite = 0;
        GarageState.wasDrivingInside = false;
    }
}

void ShowGarageLabel(const GarageSite& site) {
    const GarageSlot* held[kGarageSlotCount] = {};
    int count = 0;
    for (const GarageSlot& slot : GarageSlots) {
        if (BelongsTo(slot, site.nameHash)) held[count++] = &slot;
    }
    if (count == 0) {
        ShowMessage("Garage: Empty");
        return;
    }
    WagonName first;
    WagonName second;
    char text[160];
    if (count == 1) {
        std::snprintf(text, sizeof text, "Garage: %s", DisplayName(held[0]->model, first));
    } else {
        std::snprintf(text, sizeof text, "Garage: %s, %s", DisplayName(held[0]->model, first),
                      DisplayName(held[1]->model, second));
    }
    ShowMessage(text);
}

void StoreWagon(Entity vehicle, const GarageSite& site) {
    if (vehicle == 0 || !EntityExists(vehicle)) return;
    GarageSlot stored;
    stored.used = true;
    stored.model = EntityModel(vehicle);
    const Vector3 p = EntityPosition(vehicle, true, false);
    stored.x = p.x;
    stored.y = p.y;
    stored.z = p.z;
    stored.heading = EntityHeading(vehicle);
    stored.tint = VehicleTint(vehicle);
    stored.livery = VehicleLivery(vehicle);
    stored.extrasMask = ExtrasMask(vehicle);
    stored.siteHash = site.nameHash;
    stored.storedAtMs = static_cast<uint32_t>(GameTimerMs());
    stored.vehicle = vehicle;

    WagonName name;
    char text[128];
    // Stored already: its slot takes the new place, no second slot.
    const int again = SlotOfVehicle(vehicle);
    if (again >= 0) {
        GarageSlots[again] = stored;
        SaveGarageSlots();
        std::snprintf(text, sizeof text, "Stored: %s", DisplayName(stored.model, name));
        ShowMessage(text);
        return;
    }

    int ofSite = 0;
    for (const GarageSlot& slot : GarageSlots) ofSite += BelongsTo(slot, site.nameHash) ? 1 : 0;

    if (ofSite == kGarageSlotCount) {
        // The garage is full: its older wagon makes room.
        const int older = GarageSlots[1].storedAtMs < GarageSlots[0].storedAtMs ? 1 : 0;
        const Hash replaced = GarageSlots[older].model;
        GarageSlots[older] = stored;
        SaveGarageSlots();
        WagonName replacedName;
        std::snprintf(text, sizeof text, "Stored: %s, Overwritten: %s", DisplayName(stored.model, name),
                      DisplayName(replaced, replacedName));
    } else {
        // A free slot, else slot 0, whichever garage its wagon belongs to.
        const int free = !GarageSlots[0].used ? 0 : (!GarageSlots[1].used ? 1 : 0);
        GarageSlots[free] = stored;
        SaveGarageSlots();
        std::snprintf(text, sizeof text, "Stored: %s", DisplayName(stored.model, name));
    }
    ShowMessage(text);
}

int FindStoredSlot(Hash site, Entity vehicle, Hash model) {
    if (vehicle == 0 || !EntityExists(vehicle)) return -1;
    // The slot that remembers this very vehicle, stored or created again in
    // this game, decides.
    const int own = SlotOfVehicle(vehicle);
    if (own >= 0) return BelongsTo(GarageSlots[own], site) && GarageSlots[own].model == model ? own : -1;

    // Else one of the site's slots of this model whose wagon is no longer in
    // the world: by look first.
    bool candidate[kGarageSlotCount] = {};
    for (int i = 0; i < kGarageSlotCount; ++i) {
        const GarageSlot& slot = GarageSlots[i];
        candidate[i] = BelongsTo(slot, site) && slot.model == model && !HeldByAnotherWagon(slot, vehicle);
    }
    const int32_t tint = VehicleTint(vehicle);
    const int32_t livery = VehicleLivery(vehicle);
    const uint32_t extras = ExtrasMask(vehicle);
    for (int i = 0; i < kGarageSlotCount; ++i) {
        const GarageSlot& slot = GarageSlots[i];
        if (candidate[i] && slot.tint == tint && slot.livery == livery && slot.extrasMask == extras) return i;
    }

    // Re-painted since it was stored: the nearest stored place.
    const Vector3 p = EntityPosition(vehicle, true, false);
    int best = -1;
    double bestDistance = 1e12;
    for (int i = 0; i < kGarageSlotCount; ++i) {
        const GarageSlot& slot = GarageSlots[i];
        if (!candidate[i]) continue;
        const double dx = static_cast<double>(p.x) - slot.x;
        const double dy = static_cast<double>(p.y) - slot.y;
        const double dz = static_cast<double>(p.z) - slot.z;
        const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

Entity SpawnStoredWagon(int index) {
    if (index < 0 || index >= kGarageSlotCount) return 0;
    const GarageSlot slot = GarageSlots[index];
    if (!slot.used || slot.model == 0) return 0;

    RequestModel(slot.model, true);
    bool loaded = false;
    for (int frame = 0; frame < kModelLoadFrames; ++frame) {
        if (ModelIsLoaded(slot.model)) {
            loaded = true;
            break;
        }
        ScriptWait(0);
    }
    if (!loaded) {
        DebugLog("stored wagon %d is not created again: its model 0x%08X did not load", index + 1,
                 static_cast<unsigned>(slot.model));
        return 0;
    }

    const Entity vehicle = CreateVehicle(slot.model, {slot.x, slot.y, slot.z}, slot.heading, true, false, false, false);
    ReleaseModel(slot.model);
    if (vehicle == 0 || !EntityExists(vehicle)) {
        DebugLog("stored wagon %d is not created again: the game made no vehicle of model 0x%08X", index + 1,
                 static_cast<unsigned>(slot.model));
        return 0;
    }

    if (slot.tint >= 0) SetVehicleTint(vehicle, slot.tint);
    if (slot.livery >= 0) SetVehicleLivery(vehicle, slot.livery);
    for (int32_t extra = kFirstExtra; extra <= kLastExtra; ++extra) {
        if (!VehicleExtraExists(vehicle, extra)) continue;
        SetVehicleExtraOff(vehicle, extra, (slot.extrasMask >> static_cast<uint32_t>(extra) & 1u) == 0);
    }
    VehiclePlaceOnGround(vehicle, true);
    return vehicle;
}

void RespawnStoredWagons() {
    for (int index = 0; index < kGarageSlotCount; ++index) {
        GarageSlot& slot = GarageSlots[index];
        if (!slot.used) continue;
        if (HoldsTheOwnedWagon(slot)) {
            // Created once, as the owned wagon.
            DebugLog("stored wagon %d is the owned wagon: it is not created twice, and its slot is freed", index + 1);
            slot = GarageSlot{};
            SaveGarageSlots();
            continue;
        }
        const Entity vehicle = SpawnStoredWagon(index);
        if (!SiteListed(slot.siteHash) && vehicle != 0) {
            // Its garage is gone from VEK.ini: the wagon stands where it was
            // left, this once, and is no longer stored.
            DebugLog("stored wagon %d belongs to no garage listed: created once where it stood, its slot is freed",
                     index + 1);
            slot = GarageSlot{};
            SaveGarageSlots();
        } else {
            slot.vehicle = vehicle;
        }
        for (int frame = 0; frame < kFramesAfterRespawn; ++frame) ScriptWait(0);
    }
}
