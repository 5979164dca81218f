// Horse hitching: the saddle horse as a clone in the owned wagon's harness
// (the real horse hidden on the wagon), a temporary horse cloned into a slot,
// unhitching both, the saved slots and the restore after a restart.
#pragma once

#include <cstdint>

#include "host/types.h"
#include "wagon/pass_facts.h"

struct HitchRecord {
    Entity saddleHorse = 0;  // the real saddle horse while hidden on the wagon
    Entity saddleClone = 0;  // its clone in the harness; a hitch is in force while it exists
    Entity tempClone = 0;    // the temporary horse's clone in the harness
    bool active = false;     // a saddle hitch completed and a clone remains
};
extern HitchRecord HitchState;

// The first left and first right harness slot of a wagon; -1 when none.
struct HarnessSides {
    int32_t left = -1;
    int32_t right = -1;
};

// Harness slots of a wagon model: the game's count when it is 1..8, else 2,
// and never more than the six the game's harness has. The game is asked
// about no slot at or beyond this count.
int32_t HarnessSlotCount(Hash model);
// Where clone spawn attempt k stands, in the wagon's frame.
Vector3 CloneSpawnOffset(int32_t attempt);

// The owned wagon exists, the player is on foot, not mounted (as the pass's
// facts tell it), and within radius + 0.1 m of it.
bool PlayerNearWagon(const PassFacts& facts, float radius);
// The player's saddle horse (0 when none) and whether it is within
// HitchRadius + 0.1 m of the owned wagon.
bool SaddleHorseNearWagon(Entity& horse);
bool IsLeftOfWagon(Entity wagon, Entity entity);
// The side of each occupied slot, learnt with a probe horse when all are empty.
HarnessSides FindHarnessSlots(Entity wagon);
// An invisible, frozen, invincible horse of the saddle horse's model; 0 when
// it cannot be made.
Entity CreateProbeHorse(Vector3 position, float heading);

// The saddle horse into the harness, asked on foot beside the wagon or from
// the driver's seat.
void HitchSaddleHorse(const PassFacts& facts, bool fromSeat);
void UnhitchSaddleHorse();
// The horse a clone pushed out of its slot walks free beside the wagon.
void ReleaseDisplacedHorse(Entity old, Entity clone);

// The horse the player rides or last rode (not the saddle horse), cloned into
// the harness; unhitching hands the clone to the player.
Entity CloneHorse(Entity horse, Vector3 position, float heading);
void HitchTempHorse(const PassFacts& facts);
void UnhitchTempHorse();

// A horse hidden on the wagon is the player's again: detached, unfrozen,
// solid, visible and no longer invincible.
void HandHorseBack(Entity horse);
// Puts an entity on the ground where it stands.
void SettleOnGround(Entity entity);
// The model's default look.
void NewPedLook(Entity ped);
// Puts a recorded outfit on a ped; false when there is none or no ped.
bool ApplySavedOutfit(Hash model, Hash outfit, Entity ped);

// The saddle horse's own map blip while it is hitched.
void SetHitchedHorseBlip(bool hitched);
void RefreshHitchedHorseBlip(const PassFacts& facts);  // each pass
// Keeps the real saddle horse hidden on the wagon; each pass while hitched.
void KeepHiddenHorse(const PassFacts& facts);

// Records the clones' slots and the temporary horse in the owned-wagon
// record; true when a saved field changed.
bool HitchSnapshot();
// After a restart: the saved temporary horse re-created in its slot, the
// saddle horse put back on the ground. False asks for another try.
bool RestoreHitch();

// The hitching's part of the player's death, on each pass while he is dead:
// a hitched saddle horse comes out of the harness.
void UnhitchOnPlayerDeath();
// The hitching's part of forgetting the wagon: a temporary horse stays in
// the harness of the wagon given up, as the game's own horse, and the hitch
// is over.
void ReleaseForgottenWagonHorses();

// The hitch controls of the main loop: double taps in the owned wagon's seat,
// and timed holds on foot beside it.
void UpdateSeatHitchTaps(const PassFacts& facts);
void UpdateOnFootHitching(const PassFacts& facts);
