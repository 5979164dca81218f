// What both hitches share: distances to the wagon, the sides of the harness
// slots, the probe horse, the spawn ring, setting a displaced horse free,
// putting a horse on the ground and the looks of created horses.
#include <cmath>

#include "hitching/hitch_detail.h"
#include "hitching/hitching.h"
#include "host/controls.h"
#include "host/entity.h"
#include "host/geometry.h"
#include "host/natives.h"
#include "host/pass.h"
#include "settings/settings.h"
#include "wagon/owned_wagon.h"

using namespace hitch_detail;

HitchRecord HitchState;

namespace {

// Base offsets of the clone spawn ring, in the wagon's frame.
constexpr Vector3 kSpawnRing[8] = {{3.0f, 1.75f, 5.0f},  {-3.0f, 1.75f, 5.0f}, {3.0f, -1.75f, 5.0f},
                                   {-3.0f, -1.75f, 5.0f}, {0.0f, 4.0f, 5.0f},   {0.0f, -4.0f, 5.0f},
                                   {5.0f, 0.0f, 5.0f},    {-5.0f, 0.0f, 5.0f}};
constexpr int32_t kFreeHorseFlag = 26;  // config flag cleared on a horse set free
constexpr int32_t kApartFrames = 30;
constexpr int32_t kHorseModelWaitFrames = 600;  // 10 s at 60 frames a second

void NoCollisionBothWays(Entity a, Entity b) {
    SetNoCollisionBetween(a, b, true);
    SetNoCollisionBetween(b, a, true);
}

}  // namespace

namespace hitch_detail {

// The game runs on during these frames, so entities a caller holds may be gone afterwards and need
// a new check.
void WaitFrames(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) ScriptWait(0);
}

float DistanceBetween(Entity a, Entity b) {
    const Vector3 from = EntityPosition(a, true, false);
    const Vector3 to = EntityPosition(b, true, false);
    return Distance(from, to);
}

// A dead or missing horse comes back as 0, so callers can treat such a slot as empty with one
// test.
Entity LiveDraftHorse(Entity wagon, int32_t slot) {
    const Entity horse = VehicleDraftHorse(wagon, slot);
    return EntityLive(horse) ? horse : 0;
}

bool ModelUsable(Hash model) { return ModelIsKnown(model) && ModelIsValid(model); }

bool LoadModel(Hash model) {
    // A model that does not load in time makes no horse: each caller handles
    // the ped that was not created, and a hitch gives up at once rather than
    // waiting again for each of its spawn attempts.
    return LoadModelWithin(model, kHorseModelWaitFrames);
}

// Copies only the model of the given horse; outfit and behaviour are up to the caller. A source
// horse that is not live, an unusable model and a failed creation all give 0.
Entity NewHorseOfModel(Entity horse, Vector3 position, float heading) {
    if (!EntityLive(horse)) return 0;
    const Hash model = EntityModel(horse);
    if (!ModelUsable(model)) return 0;
    LoadModel(model);
    const Entity made = CreatePed(model, position, heading, false, false, false, false);
    ReleaseModel(model);
    return EntityLive(made) ? made : 0;
}

void RefreshLook(Entity ped) { PedRefreshAppearance(ped, true, true, true, true, false); }

// Uncalm reverses these three settings one by one, so a setting added here needs its opposite
// there.
void Calm(Entity ped) {
    SetPedIgnoresEvents(ped, true);
    SetPedCanBeDisturbed(ped, false);
    SetPedCanRagdoll(ped, false);
}

void Uncalm(Entity ped) {
    SetPedIgnoresEvents(ped, false);
    SetPedCanBeDisturbed(ped, true);
    SetPedCanRagdoll(ped, true);
}

void PutSaddleBack(Entity horse) {
    PedApplyComponent(horse, kSaddleA);
    RefreshLook(horse);
    PedApplyComponent(horse, kSaddleB);
    RefreshLook(horse);
}

}  // namespace hitch_detail

int32_t HarnessSlotCount(Hash model) {
    const int32_t n = VehicleDraftSlotCount(model);
    // A count outside 1..kMaxSlots is taken as two slots, so a model for which the game reports 0
    // is still handled as a pair.
    const int32_t count = n >= 1 && n <= kMaxSlots ? n : 2;
    return count < kHarnessIds ? count : kHarnessIds;
}

// Each attempt gives another place: the ring has eight points, and every eight attempts it widens,
// through scales 1, 1.5, 2 and 2.5, before attempt 32 starts over. Attempt 10 takes point 2 (3,
// -1.75, 5), scales it by 1.5 to (4.5, -2.625, 5) and shifts x by +1 to 5.5. The height is not
// scaled. The attempt must not be negative, as it indexes the ring.
Vector3 CloneSpawnOffset(int32_t attempt) {
    const Vector3 base = kSpawnRing[attempt % 8];
    const float scale = 1.0f + 0.5f * static_cast<float>((attempt / 8) % 4);
    Vector3 offset{base.x * scale, base.y * scale, base.z};
    const float jitter = (attempt & 2) != 0 ? 1.0f : -1.0f;
    if (attempt % 2 == 0) {
        offset.x += jitter;
    } else {
        offset.y += jitter;
    }
    return offset;
}

bool PlayerNearWagon(const PassFacts& facts, float radius) {
    const Entity wagon = OwnedWagon.vehicle;
    if (OwnedWagon.owned != 1 || !EntityLive(wagon)) return false;
    if (facts.seat.inVehicle || PlayerMounted(facts)) return false;
    return DistanceBetween(facts.seat.player, wagon) <= radius + 0.1f;
}

// The horse is set even when the result is false because of distance. A caller can so tell no live
// horse (0) from one that is too far away.
bool SaddleHorseNearWagon(Entity& horse) {
    horse = PlayerSaddleHorse(LocalPlayerIndex());
    if (!EntityLive(horse)) {
        horse = 0;
        return false;
    }
    if (!EntityLive(OwnedWagon.vehicle)) return false;
    return DistanceBetween(horse, OwnedWagon.vehicle) <= Settings.hitchRadius + 0.1f;
}

// Measured in the wagon's own frame, so its heading does not matter. An offset of exactly 0 counts
// as right.
bool IsLeftOfWagon(Entity wagon, Entity entity) {
    return WorldToEntityOffset(wagon, EntityPosition(entity, true, false)).x < 0.0f;
}

// Sides come from where the harnessed horses stand. With one side found, the other is inferred;
// with none, a probe horse is tried slot by slot. That last way waits frames, and a side can still
// be negative at the end.
HarnessSides FindHarnessSlots(Entity wagon) {
    HarnessSides sides;
    const int32_t n = HarnessSlotCount(EntityModel(wagon));
    // Keeps the first slot found for each side and returns true once both are known, which ends
    // the search.
    auto sort = [&](int32_t slot, Entity horse) {
        const bool left = IsLeftOfWagon(wagon, horse);
        if (left && sides.left < 0) sides.left = slot;
        if (!left && sides.right < 0) sides.right = slot;
        return sides.left >= 0 && sides.right >= 0;
    };
    for (int32_t slot = 0; slot < n; ++slot) {
        const Entity horse = LiveDraftHorse(wagon, slot);
        if (horse != 0 && sort(slot, horse)) break;
    }
    const bool onlyLeft = sides.left >= 0 && sides.right < 0;
    const bool onlyRight = sides.right >= 0 && sides.left < 0;
    // A lone horse on the left in slot 0 makes slot 1 the right one; in slot 2 it makes slot 0 the
    // right one. A wagon with a single slot keeps its other side unknown.
    if (n >= 2 && onlyLeft) sides.right = sides.left == 0 ? 1 : 0;
    if (n >= 2 && onlyRight) sides.left = sides.right == 0 ? 1 : 0;
    if (sides.left >= 0 || sides.right >= 0) return sides;

    // Every slot is empty: seat a probe horse in each to learn its side.
    const Vector3 wagonAt = EntityPosition(wagon, true, false);
    const float wagonHeading = EntityHeading(wagon);
    Entity probe = CreateProbeHorse(wagonAt, wagonHeading);
    if (probe == 0) return sides;
    for (int32_t slot = 0; slot < n && EntityLive(wagon) && EntityLive(probe); ++slot) {
        PutPedInDraftSlot(probe, wagon, slot);
        // The seating needs a frame to take effect before the probe's position says anything. The
        // wagon or the probe may vanish meanwhile, hence the checks in the loop condition.
        ScriptWait(0);
        // A slot the probe could not take tells nothing about its side.
        const bool done = EntityLive(probe) && VehicleDraftHorse(wagon, slot) == probe && sort(slot, probe);
        ReleaseDraftHorse(wagon, probe);
        if (done) break;
    }
    if (EntityLive(probe)) DeleteEntity(&probe);
    return sides;
}

// Built from the saddle horse's model, so without a live saddle horse there is no probe. It is
// hidden, frozen and without collision so that it disturbs nothing while it is tried in the slots.
// The caller must delete it.
Entity CreateProbeHorse(Vector3 position, float heading) {
    const Entity probe = NewHorseOfModel(PlayerSaddleHorse(LocalPlayerIndex()), position, heading);
    if (probe == 0) return 0;
    SetEntityInvincible(probe, true);
    SetEntityCollision(probe, false, false);
    SetEntityVisible(probe, false);
    FreezeEntity(probe, true);
    Calm(probe);
    return probe;
}

// Takes the old horse out of the harness, undoes its frozen and calmed state, moves it away from
// the wagon and lets it wander. It blocks for kApartFrames frames.
void ReleaseDisplacedHorse(Entity old, Entity clone) {
    const Entity wagon = OwnedWagon.vehicle;
    ReleaseDraftHorse(wagon, old);
    const Vector3 from = EntityPosition(old, true, false);
    const Vector3 centre = EntityPosition(wagon, true, false);
    const float dx = from.x - centre.x;
    const float dy = from.y - centre.y;
    float length = HorizontalDistance(from, centre);
    // A horse standing at the wagon's centre has no direction to be pushed in; 1 avoids dividing
    // by zero. Otherwise the division makes the outward push 3 m at any distance.
    if (length < 0.001f) length = 1.0f;
    const float heading = EntityHeading(wagon) * kDegToRad;
    Vector3 target{from.x + 3.0f * dx / length - 1.5f * std::sin(heading),
                   from.y + 3.0f * dy / length - 1.5f * std::cos(heading), from.z};
    target.z = GroundHeightAt(target);

    SetEntityInvincible(old, false);
    Uncalm(old);
    FreezeEntity(old, false);
    SetEntityCollision(old, true, true);
    SetEntityVisible(old, true);
    // Collision is back on while the horse still overlaps the wagon and perhaps its clone, so the
    // exemption is renewed each frame until the horse is moved.
    for (int32_t frame = 0; frame < kApartFrames; ++frame) {
        NoCollisionBothWays(old, wagon);
        if (EntityLive(clone)) NoCollisionBothWays(old, clone);
        ScriptWait(0);
    }
    if (!EntityLive(old)) return;
    SetEntityCoords(old, target, true, false, true, true);
    SettleOnGround(old);
    ResetPedTasks(old, true, true);
    TaskWander(old, 10.0f, 0);
    SetPedKeepTask(old, true);
    SetPedConfigFlag(old, kFreeHorseFlag, false);
    Entity released = old;  // the release may clear the handle it is given
    ReleasePedHandle(&released);
}

// Clears attachment, freezing, invisibility and invincibility but does not move the horse;
// PlaceSaddleHorse sets the position afterwards.
void HandHorseBack(Entity horse) {
    DetachEntity(horse, true, true);
    FreezeEntity(horse, false);
    SetEntityCollision(horse, true, true);
    SetEntityVisible(horse, true);
    SetEntityInvincible(horse, false);
}

void SettleOnGround(Entity entity) {
    const Vector3 p = EntityPosition(entity, true, false);
    const float height = GroundHeightAt(p);
    SetEntityCoords(entity, {p.x, p.y, height + 0.02f}, false, false, true, true);
    EntityPlaceOnGround(entity, true);
}

void NewPedLook(Entity ped) {
    PedResetVariation(ped, 0, true);
    PedApplyDefaultLook(ped, true);
    RefreshLook(ped);
}

// False means nothing was applied: the ped is not live or the outfit is 0. A refused request falls
// back to applying the hash as a component, which also returns true.
bool ApplySavedOutfit(Hash model, Hash outfit, Entity ped) {
    if (!EntityLive(ped) || outfit == 0) return false;
    const Hash request = RequestPedOutfit(model, outfit);
    if (request != 0xFFFFFFFFu && PedOutfitRequestValid(request)) {
        // Waits at most 80 frames; the outfit is applied after that even if the request never
        // reported ready.
        for (int32_t frame = 0; frame < 80 && !PedOutfitRequestReady(request); ++frame) ScriptWait(0);
        ApplyPedOutfitRequest(request, ped, true, true);
        ReleasePedOutfitRequest(request);
    } else {
        PedApplyComponent(ped, outfit);
    }
    RefreshLook(ped);
    return true;
}
