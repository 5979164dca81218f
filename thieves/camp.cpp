// The thieves' camp: built around the chosen camp's centre as the stolen
// wagon nears it, peopled when the player comes near, turned against the
// player once alerted, and cleared when the theft is over.
#include "thieves/camp.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "driver/driver.h"
#include "hitching/hitching.h"
#include "host/controls.h"
#include "host/entity.h"
#include "host/geometry.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "thieves/camp_tables.h"
#include "thieves/theft.h"
#include "thieves/thief_tables.h"
#include "wagon/owned_wagon.h"

// Runs one thieves' camp from building to clearing, with all its state in Camp. The centre and
// index must be set before BuildCamp, which places props and wagons and then marks the camp
// active. UpdateCamp then runs each pass: it parks the stolen wagon and spawns guards on approach,
// marks the leader, and looks for reasons to alert. Once hostile is set, the approach, prop upkeep
// and leader steps stop until ClearCamp resets the record. Many steps wait for frames, during
// which entities can vanish, so handles are tested again afterwards.
CampRecord Camp;

namespace {

constexpr Hash kBlipType = 0x63351D54;
constexpr int32_t kSeesTarget = 1;  // the game's sight test: 0 cannot, 1 can, 2 not sure yet

Vector3 Position(Entity e) { return EntityPosition(e, true, false); }

// Offsets are added without any rotation, so each camp has the same compass layout. With the
// centre at (100, 200, 50), the parking offset gives (101.039, 209.553, 50.744).
Vector3 AtCamp(Vector3 offset) {
    return {Camp.center.x + offset.x, Camp.center.y + offset.y, Camp.center.z + offset.z};
}

// Puts the entity 2 cm above the ground where it stands.
void SnapToGround(Entity e) {
    const Vector3 q = Position(e);
    SetEntityCoordsB(e, {q.x, q.y, GroundHeightAt(q) + 0.02f}, true, true, true);
}

// The limit is in square metres, 19600 for 140 m, and height does not count.
bool PlayerWithin(Entity player, float distance2) {
    return EntityLive(player) && Horizontal2(Position(player), Camp.center) <= distance2;
}

// A camp ped's map blip in the style and name given.
void AddCampBlip(Entity ped, const char* style, const char* name) {
    const Entity blip = AddBlipForEntity(kBlipType, ped);
    if (!BlipLive(blip)) return;
    SetBlipStyle(blip, NameHash(style));
    BlipAddModifier(blip, NameHash("BLIP_MODIFIER_ENEMY"));
    SetBlipName(blip, name);
    // Recorded so that ClearCamp can remove it.
    Camp.blips.push_back(blip);
}

// A camp wagon's tier drawn by the tier weights, then a model of that tier.
Hash DrawCampWagonModel() {
    // Negative weights count as 0, and 64-bit sums keep three large settings from overflowing.
    int64_t t1 = Settings.campWagonTier1Pct > 0 ? Settings.campWagonTier1Pct : 0;
    int64_t t2 = Settings.campWagonTier2Pct > 0 ? Settings.campWagonTier2Pct : 0;
    int64_t t3 = Settings.campWagonTier3Pct > 0 ? Settings.campWagonTier3Pct : 0;
    if (t1 + t2 + t3 < 1) {
        t1 = 50;
        t2 = 35;
        t3 = 15;
    }
    // Weights so large that their sum leaves the integer range keep their shares.
    while (t1 + t2 + t3 > INT32_MAX) {
        // Three weights of 2,000,000,000 sum to 6,000,000,000; two halvings bring that to
        // 1,500,000,000, which fits, and each tier still has a third.
        t1 /= 2;
        t2 /= 2;
        t3 /= 2;
    }
    const int64_t total = t1 + t2 + t3;
    const int32_t r = RandomInt(0, static_cast<int32_t>(total));
    // With weights 50, 35 and 15, a draw of 0 to 49 picks the first tier, 50 to 84 the second and
    // 85 or more the third.
    const int tier = r < t1 ? 0 : (r < t1 + t2 ? 1 : 2);
    const std::vector<Hash>& models = CampWagonTiers.tiers[static_cast<size_t>(tier)];
    if (models.empty()) return NameHash("coach2");
    int32_t i = RandomInt(0, static_cast<int32_t>(models.size()));
    if (i < 0 || static_cast<size_t>(i) >= models.size()) i = 0;
    return models[static_cast<size_t>(i)];
}

// Grounding and snapping are repeated across two waits so the wagon can settle between them. The
// planned rotation is set again near the end, in case the grounding tilted the wagon, and one last
// grounding follows. The caller must check the wagon again, since it may be gone after the waits.
void SettleCampWagon(Entity v, const CampWagonPlace& place) {
    KeepEntity(v, true, false);
    SetEntityRotation(v, place.pitch, place.roll, place.heading, 2, true);
    ScriptWait(0);
    VehiclePlaceOnGround(v, true);
    SnapToGround(v);
    VehiclePlaceOnGround(v, true);
    ScriptWait(0);
    VehiclePlaceOnGround(v, true);
    SnapToGround(v);
    SetEntityRotation(v, place.pitch, place.roll, place.heading, 2, true);
    VehiclePlaceOnGround(v, true);
}

// A wreck keeps no horses: each harness slot is freed and its horse deleted.
void WreckCampWagon(Entity v) {
    SetVehicleDestroyed(v, 0);
    SetVehicleDestroyed(v, 1);
    const int32_t slots = HarnessSlotCount(EntityModel(v));
    for (int32_t slot = 0; slot < slots; ++slot) {
        // The horse is read while the slot still holds it, before the slot is freed.
        Entity horse = VehicleDraftHorse(v, slot);
        ClearDraftSlot(v, slot);
        if (EntityLive(horse)) {
            KeepEntity(horse, true, true);
            ClearPedTasks(horse, true, true);
            ReleaseEntityHandle(&horse);
        }
    }
}

void SpawnCampWagon(const CampWagonPlace& place) {
    // The percentage is held to 0 to 100. At 25, draws of 0 to 24 make a wreck.
    const bool wrecked = RandomInt(0, 100) < std::clamp(Settings.percentExtraWagonsDestroyed, 0, 100);
    const Hash model = DrawCampWagonModel();
    // A model that does not load costs only this wagon; BuildCamp goes on to the next place.
    if (!LoadModelWaiting(model)) return;
    const Vector3 p = AtCamp({place.dx, place.dy, place.dz});
    RequestCollisionAt(p);
    const Entity v = CreateVehicle(model, p, place.heading, true, false, wrecked, false);
    if (!EntityLive(v)) return;
    SettleCampWagon(v, place);
    if (wrecked && EntityLive(v)) WreckCampWagon(v);
    Camp.wagons.push_back(v);
    ScriptWait(0);
}

// Both tests must pass: within 1.5 m of the target, and within 0.6 m of a point 5 cm above the
// ground. With the ground at 10.00, heights from 9.45 to 10.65 pass.
bool PropStandsRight(Entity o, Vector3 target) {
    const Vector3 q = Position(o);
    const float g = GroundHeightAt(q);
    return Distance2(q, target) <= kPropPlaceTolerance2 && std::fabs(q.z - (g + 0.05f)) <= kPropGroundTolerance;
}

Vector3 PropTarget(const CampProp& row) { return AtCamp({row.dx, row.dy, row.dz}); }

// Props are matched by place alone, whatever their model.
bool PropPresentAt(Vector3 target) {
    for (Entity prop : Camp.props) {
        if (EntityLive(prop) && Distance2(Position(prop), target) <= kPropPlaceTolerance2) return true;
    }
    return false;
}

// The first camp prop of the guard ring's model that stands, else the place
// of the first prop.
Vector3 GuardRingCentre() {
    for (Entity prop : Camp.props) {
        if (EntityLive(prop) && EntityModel(prop) == kGuardRingPropModel) return Position(prop);
    }
    // This offset repeats the first row of kCampProps, so the two must be changed together.
    return AtCamp(kGuardRingOffset);
}

// With 4 and 7 the spread is 3, and 0 to 3 guards are added to 4. If the minimum exceeds the
// maximum, as with 5 and 3, the spread is 0, and 5 is cut to 3 and then raised to 5 again: the
// minimum wins.
int32_t GuardCount() {
    const int32_t least = Settings.campPedCountMin;
    const int32_t most = Settings.campPedCountMax;
    const int32_t spread = most - least > 0 ? most - least : 0;
    int32_t n = least + RandomInt(0, spread + 1);
    if (n > most) n = most;
    if (n < least) n = least;
    return n;
}

void SpawnGuard(Hash model, Vector3 centre, float angle) {
    Vector3 p{centre.x + kGuardRingRadius * std::cos(angle * kDegToRad),
              centre.y + kGuardRingRadius * std::sin(angle * kDegToRad), centre.z + 0.35f};
    RequestCollisionAt(p);
    NativeVector safe{};
    // A safe spot, searched for from 1 m above the ring point, replaces that point when one is
    // found, so a guard may stand off the ring. The ground height is therefore read only after
    // this.
    if (SafePedPosition({p.x, p.y, centre.z + 1.35f}, true, &safe, 0)) p = {safe.x, safe.y, safe.z};
    const float z = GroundHeightAt(p) + 0.05f;
    LoadModelWaiting(model);
    const Entity ped = CreatePed(model, {p.x, p.y, z}, 0.0f, true, false, false, false);
    if (EntityLive(ped)) {
        KeepEntity(ped, true, false);
        ScriptWait(0);
        SettleOnGround(ped);
        EntityPlaceOnGround(ped, true);
        SetEntityVisible(ped, true);
        PedResetVariation(ped, 0, true);
        PedApplyDefaultLook(ped, true);
        PedRefreshAppearance(ped, true, true, true, true, false);
        // Guards ignore events until AlertCamp lifts this.
        SetPedIgnoresEvents(ped, true);
        SetPedKeepTask(ped, true);
        Camp.peds.push_back(ped);
        AddCampBlip(ped, "BLIP_STYLE_ENEMY", "Wagon Camp Guard");
    }
    ReleaseModel(model);
}

void ParkStolenWagon(Entity wagon) {
    const Vector3 spot = AtCamp(kCampParkingOffset);
    RequestCollisionAt(spot);
    SetEntityCoords(wagon, spot, true, false, false, true);
    ScriptWait(0);
    VehiclePlaceOnGround(wagon, true);
    SnapToGround(wagon);
    VehiclePlaceOnGround(wagon, true);
    // The heading comes after the last grounding, so nothing here turns the wagon afterwards.
    SetEntityHeading(wagon, kCampParkingHeading);
    Camp.wagonParked = true;
}

}  // namespace

bool LoadModelWaiting(Hash model) {
    return model != 0 && LoadModelWithin(model, kModelWaitFrames);
}

void BuildCamp() {
    // Both reads come before the early return, so they happen even when no camp is built.
    LoadCampWagonTiers();
    LoadCampGuardSettings();
    if (Camp.active || Camp.index < 0 || static_cast<size_t>(Camp.index) >= ThiefCamps.camps.size()) return;

    Camp.propPlan.clear();
    Camp.props.clear();
    for (const CampProp& row : kCampProps) {
        // The row enters the plan even if its prop fails, which lets KeepCampProps try it again.
        Camp.propPlan.push_back(row);
        const Entity prop = SpawnCampPropChecked(row);
        if (prop != 0) Camp.props.push_back(prop);
    }
    // The upkeep time starts after the props are done, since placing them can take many frames;
    // the wagons are then built within it.
    Camp.propUpkeepUntil = TimeAfter(GameTimerMs(), kPropUpkeepMs);

    Camp.wagons.clear();
    for (const CampWagonPlace& place : kCampWagonPlaces) SpawnCampWagon(place);
    // Set last: the spawns above wait for frames, and the approach, guard and leader steps do
    // nothing until the camp is active.
    Camp.active = true;
}

Entity SpawnCampProp(const CampProp& row) {
    if (!LoadModelWaiting(row.model)) return 0;
    const Vector3 p = PropTarget(row);
    RequestCollisionAt(p);
    const Entity o = CreateObject(row.model, p, false, false, true, false, false);
    if (!EntityLive(o)) return 0;
    KeepEntity(o, true, false);
    SetEntityHeading(o, row.heading);
    ScriptWait(0);
    ObjectPlaceOnGround(o, true);
    SnapToGround(o);
    ObjectPlaceOnGround(o, true);
    return o;
}

// Each try makes a new object and deletes it if it stands wrong, so at most one is left. A wait
// separates the tries, but none comes before the first.
Entity SpawnCampPropChecked(const CampProp& row) {
    const Vector3 target = PropTarget(row);
    for (int32_t attempt = 0; attempt < kPropTries; ++attempt) {
        if (attempt > 0) ScriptWait(0);
        Entity o = SpawnCampProp(row);
        if (!EntityLive(o)) continue;
        ObjectPlaceOnGround(o, true);
        SettleOnGround(o);
        if (PropStandsRight(o, target)) return o;
        DeleteObject(&o);
    }
    return 0;
}

void KeepCampProps() {
    // The upkeep still runs at the exact end time and stops just after it.
    if (!Camp.active || TimeSince(GameTimerMs(), Camp.propUpkeepUntil) > 0) return;
    for (Entity prop : Camp.props) {
        if (!EntityLive(prop)) continue;
        const Vector3 q = Position(prop);
        const float g = GroundHeightAt(q) + 0.05f;
        if (std::fabs(q.z - g) > kPropGroundTolerance) {
            // Only the height is corrected here; x and y stay as they are.
            SetEntityCoordsB(prop, {q.x, q.y, g}, true, true, true);
            ObjectPlaceOnGround(prop, true);
        }
    }
    // A replacement may itself wait frames; the plan does not change meanwhile.
    for (const CampProp& row : Camp.propPlan) {
        if (PropPresentAt(PropTarget(row))) continue;
        const Entity prop = SpawnCampPropChecked(row);
        // Adding to props is fine here because the loop walks propPlan. Dead handles stay in the
        // list, so its users test each one.
        if (prop != 0) Camp.props.push_back(prop);
    }
}

// The order matters. Deaths are checked first, then the approach runs before the leader step,
// which needs the parked wagon, so both can happen in one pass. Guards spawned in this pass
// already take part in the sight check. Each later stage reads hostile again, because an earlier
// one may have set it.
void UpdateCamp() {
    const Entity player = LocalPlayer();
    if (!Camp.hostile) {
        for (Entity ped : Camp.peds) {
            if (EntityLive(ped) && PedIsDeadOrDying(ped, true)) {
                AlertCamp(true);
                break;
            }
        }
    }
    UpdateCampApproach();
    MarkThiefLeader();
    if (!Camp.hostile && EntityLive(player)) {
        const Vector3 at = Position(player);
        for (Entity ped : Camp.peds) {
            // Distance is tested first, so sight is checked only for peds within 40 m. An unsure
            // answer does not alert the camp.
            if (EntityLive(ped) && Distance2(Position(ped), at) <= kCampAlertDistance2 &&
                HasClearLineOfSight(ped, player, false, true) == kSeesTarget) {
                AlertCamp(true);
                break;
            }
        }
    }
    if (!Camp.hostile) {
        const Entity wagon = OwnedWagon.vehicle;
        const bool inWagon = EntityLive(wagon) && PedInVehicle(player, wagon, false);
        // Sitting in the stolen wagon alerts the camp at any distance; aiming counts only within
        // 40 m of the centre.
        if (inWagon || (PlayerWithin(player, kCampAlertDistance2) && PlayerIsAiming(LocalPlayerIndex()))) {
            AlertCamp(false);
        }
    }
}

// Both kinds send the peds against the player and let them react to events again. The full alert
// first clears their current tasks and sets movement and range, with a different movement value
// for the thief. He is among these peds only after MarkThiefLeader has added him.
void AlertCamp(bool full) {
    const Entity player = LocalPlayer();
    for (Entity ped : Camp.peds) {
        if (!EntityLive(ped)) continue;
        if (full) {
            ResetPedTasks(ped, true, true);
            SetPedCombatMovement(ped, ped == ThiefPed() ? 3 : 1);
            SetPedCombatRange(ped, 1);
            SetPedIgnoresEvents(ped, false);
            TaskCombatPed(ped, player, 0, 0);
        } else {
            TaskCombatPed(ped, player, 0, 0);
            SetPedIgnoresEvents(ped, false);
        }
    }
    // Set even if no ped was alive to be told, and from then on no guards are spawned for this
    // camp.
    Camp.hostile = true;
}

void UpdateCampApproach() {
    if (!Camp.active || Camp.hostile) return;
    KeepCampProps();
    if (Camp.playerArrived || !PlayerWithin(LocalPlayer(), kCampArrivalDistance2)) return;
    const Entity wagon = OwnedWagon.vehicle;
    if (!Camp.wagonParked && EntityLive(wagon)) ParkStolenWagon(wagon);
    if (!Camp.guardsSpawned) SpawnCampGuards();
    // Set whatever came of the parking, so the arrival steps run once per camp.
    Camp.playerArrived = true;
}

void SpawnCampGuards() {
    if (!Camp.active || Camp.guardsSpawned) return;
    const Vector3 centre = GuardRingCentre();
    const int32_t n = GuardCount();
    const Hash model = NameHash("G_M_M_UniCriminals_01");
    RandomInt(0, 1);  // the pick from the one-model list of guard models
    if (n > 0) {
        const float step = 360.0f / static_cast<float>(n);
        for (int32_t i = 0; i < n; ++i) {
            // Guards are spread evenly and then shifted by up to 10 degrees. Four guards sit 90
            // degrees apart, so neighbours keep at least 70 degrees between their ring points.
            SpawnGuard(model, centre, static_cast<float>(i) * step + RandomFloat(-10.0f, 10.0f));
        }
    }
    // Set even for a count of 0, so the draw is not repeated.
    Camp.guardsSpawned = true;
}

void MarkThiefLeader() {
    if (!Camp.active || Camp.hostile || Camp.leaderDone) return;
    if (!Camp.wagonParked || !PlayerWithin(LocalPlayer(), kCampLeaderDistance2)) return;
    const Entity wagon = OwnedWagon.vehicle;
    const Entity thief = ThiefPed();
    if (EntityLive(thief) && EntityLive(wagon) && PedInVehicle(thief, wagon, false)) TakeThiefOutOfWagon();
    // Getting him out can wait for more than a second, so he is checked again. Joining Camp.peds
    // makes AlertCamp command him and ClearCamp delete him.
    if (EntityLive(thief) && !Camp.leaderTagged) {
        Camp.peds.push_back(thief);
        AddCampBlip(thief, "BLIP_STYLE_BOUNTY_HUNTER", "Wagon Thief Leader");
        Camp.leaderTagged = true;
    }
    // Also set when the thief is dead or gone, so this step runs once per camp.
    Camp.leaderDone = true;
}

// Works in three stages, each used only if he is still seated: he is told to leave and given 800
// ms, then his tasks are cleared and he is told again with 500 ms, and at last he is put on the
// ground beside the wagon.
void TakeThiefOutOfWagon() {
    const Entity thief = ThiefPed();
    const Entity wagon = OwnedWagon.vehicle;
    if (!EntityLive(thief) || !EntityLive(wagon)) return;
    VehicleRelease(wagon);
    UnbindWagon();
    SetPedIgnoresEvents(thief, false);
    SetPedKeepTask(thief, false);
    ResetPedTasks(thief, true, true);
    TaskLeaveVehicle(thief, wagon, 0, 0);
    ScriptWait(800);
    // The wait let the game run: either may be gone now.
    if (!EntityLive(thief) || !EntityLive(wagon)) return;
    if (PedInVehicle(thief, wagon, false)) {
        ClearPedTasks(thief, true, true);
        VehicleRelease(wagon);
        TaskLeaveVehicle(thief, wagon, 0, 0);
        ScriptWait(500);
        if (!EntityLive(thief) || !EntityLive(wagon)) return;
    }
    if (PedInVehicle(thief, wagon, false)) {
        // This point is 1.5 m to the wagon's left and 2 m behind its origin; the height is then
        // taken from the ground there.
        Vector3 p = EntityOffsetToWorld(wagon, {-1.5f, -2.0f, 0.0f});
        RequestCollisionAt(p);
        p.z = GroundHeightAt(p) + 0.05f;
        SetEntityCoords(thief, p, false, false, true, true);
        EntityPlaceOnGround(thief, true);
    }
    PedRefreshAppearance(thief, true, true, true, true, false);
}

void ClearCamp() {
    for (Entity& prop : Camp.props) {
        if (EntityLive(prop)) DeleteEntity(&prop);
    }
    Camp.props.clear();
    for (Entity& wagon : Camp.wagons) {
        if (!EntityLive(wagon)) continue;
        // Wagons that are not kept are deleted. A kept one that is also the owned wagon is left
        // entirely alone, and any other kept one is only released.
        if (!IsKeptWagon(wagon)) {
            DeleteEntity(&wagon);
        } else if (wagon != OwnedWagon.vehicle) {
            // A camp wagon the player took is the game's from now on: it is
            // cleared away like any other once the player has left it.
            Entity taken = wagon;  // the release may clear the handle it is given
            ReleasePedHandle(&taken);
        }
    }
    Camp.wagons.clear();
    // Blips go while the peds they are attached to still exist.
    for (Entity& blip : Camp.blips) {
        if (BlipLive(blip)) ClearAndRemoveBlip(blip);
    }
    Camp.blips.clear();
    for (Entity& ped : Camp.peds) {
        if (EntityLive(ped)) DeleteEntity(&ped);
    }
    Camp.peds.clear();
    Camp.playerArrived = false;
    Camp.active = false;
    Camp.wagonParked = false;
    Camp.hostile = false;
    Camp.guardsSpawned = false;
    Camp.leaderDone = false;
    // The next camp's thief is marked as its leader too.
    Camp.leaderTagged = false;
    Theft.campRequested = false;
    // BuildCamp refuses an index of -1, so nothing is built until another camp is chosen. The prop
    // plan and upkeep time can stay as they are, since they are read only while active and
    // BuildCamp writes them anew.
    Camp.index = -1;
}
