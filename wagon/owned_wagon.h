// The one wagon the player owns: the record that VEK.dat stores, its live
// handle, and the operations that claim, keep and give it up.
#pragma once

#include <cstdint>

#include "host/controls.h"
#include "host/types.h"

struct OwnedWagonRecord {
    int32_t version = 3;  // layout level of the saved fields
    int32_t owned = 0;    // 1 = a wagon is owned
    Hash model = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float heading = 0.0f;
    int32_t tint = -1;    // -1 = not recorded
    int32_t livery = -1;  // -1 = not recorded
    uint32_t extrasMask = 0;        // bit n: extra n (1..14) on
    uint32_t bonusMask = 0;         // bit i: bonus item i on
    uint32_t lanternPropsMask = 0;  // bit i: lantern prop set i applied
    int32_t saddleHorseSlot = -1;
    int32_t tempHorseSlot = -1;
    Hash tempHorseModel = 0;
    Hash tempHorseVariation = 0;
    int32_t invincible = 0;  // 1 = the player's invincibility toggle is on

    Entity vehicle = 0;  // live handle, never saved
};

extern OwnedWagonRecord OwnedWagon;

// The owned wagon as long as the game keeps it, else 0. A handle is only
// set together with owned = 1 (the claims and the start-up adoption) and
// cleared with the whole record, so a live handle always means a wagon owned.
Entity OwnedWagonIfLive();

// Reads VEK.dat into OwnedWagon (leaving its live vehicle handle alone), or
// creates the file with "1 0 0 0 0 0 0" when there is none.
void LoadOwnedWagon();
// Raises OwnedWagon.version to 6 and writes its 17 saved fields to VEK.dat.
// A failed write leaves the previous file in place and the record unsaved:
// UpdateOwnedWagonSave writes it again later.
void SaveOwnedWagon();
// Per pass: after a failed save, shows "VEK.dat could not be saved" once and
// writes the record again every few seconds until a write succeeds.
void UpdateOwnedWagonSave();

// The saved wagon, created anew at start-up; 0 when it cannot be.
Entity RespawnOwnedWagon();
// The wagon's part of a wagon becoming the owned wagon (the rest is the
// adoption list of the script): the record takes a restored wagon (false
// when it is gone), or the seated wagon with its tint, livery and extras.
bool TakeRestoredWagon(Entity vehicle);
bool TakeClaimedWagon(Entity vehicle, Hash model);
// The companion's wagon, found where the record was saved (FindCompanionWagon):
// the record takes it and where it stands, and keeps the rest as saved.
struct CompanionWagon {
    Entity vehicle = 0;  // 0: not found
    Hash model = 0;
    Vector3 at;
};
void TakeCompanionWagon(const CompanionWagon& found);
// The wagon's part of forgetting the wagon: the record goes back to its
// initial values, the blip goes and the record is saved; the vehicle stays
// in the world.
void ForgetOwnedWagonRecord();
// The wagon's part of the player's death: the owned wagon is halted once
// and let go again once he lives.
void HoldWagonForDeadPlayer();
void ReleaseHeldWagon();
// Records where the wagon stands and saves.
void SaveWagonPosition();
// The looks the appearance check compares with the record: tint, livery and
// extras read from the wagon (false when none is owned and live), the bonus
// items added by the customization.
struct WagonLooks {
    int32_t tint = -1;
    int32_t livery = -1;
    uint32_t extrasMask = 0;
    uint32_t bonusMask = 0;
};
bool ReadWagonLooks(WagonLooks& looks);
// Puts looks that differ from the record into it; true when they did.
bool StoreWagonLooks(const WagonLooks& looks);
// The customization's changes to the record, as the player makes them on
// the wagon (none saves): its tint, its livery, one extra n (1..14) on or
// off, the lantern sets applied (bit i: set i), and bonus item i on or off,
// which raises the record's version to 4, the first that saves the items.
void RecordWagonTint(int32_t tint);
void RecordWagonLivery(int32_t livery);
void RecordWagonExtra(int32_t n, bool on);
void RecordLanternSets(uint32_t mask);
void RecordBonusItem(int32_t i, bool on);
// The horses in the wagon's harness as the record keeps them: the saddle
// horse's and the temporary horse's draft slots (-1 = none), and the
// temporary horse's model and outfit (0 = none).
struct HitchedHorses {
    int32_t saddleSlot = -1;
    int32_t tempSlot = -1;
    Hash tempModel = 0;
    Hash tempVariation = 0;
};
// Puts horses that differ from the record into it, raising its version to
// 3, the first that saves them; true when they did (none saves).
bool RecordHitchedHorses(const HitchedHorses& horses);
// The saddle horse stands free: no slot is kept for it (nothing saves).
void RecordSaddleHorseFree();
// Applies tint, livery and extras from the record.
void ApplyWagonAppearance(Entity vehicle);
// Bit n for each extra n (1..14) that exists and is on.
uint32_t ExtrasMask(Entity vehicle);

// PlayerInVehicle with the seat grace of the owned wagon: for 800 ms after the
// game last reported the player in it, the player still counts as in it.
inline bool PlayerInVehicle() { return PlayerInVehicle(OwnedWagon.vehicle); }

// The owned wagon and the player exist, the player is on foot and within 5 m.
bool NearWagonOnFoot();
// The player rides a horse.
bool PlayerRides(Entity player);
// The player (0: none) carries something.
bool PlayerCarries(Entity player);

// Where the player sits: the pass record asks it at the top of every pass and
// again once the world may have changed or another wagon is the owned one.
struct PlayerSeat {
    Entity player = 0;
    bool inVehicle = false;     // PlayerInVehicle
    Entity vehicle = 0;         // the vehicle he uses, 0 unless inVehicle
    // The model and its class are read through SeatModel and SeatInWagonClass:
    // asked of the game when a step first reads them after the seat was asked.
    mutable Hash model = 0;             // of vehicle when it exists, else 0
    mutable bool inWagonClass = false;  // vehicle is of a wagon model
    mutable bool modelAsked = false;
    bool inOwnedWagon = false;  // vehicle is the owned wagon, a wagon model
};

Hash SeatModel(const PlayerSeat& seat);
bool SeatInWagonClass(const PlayerSeat& seat);

// The long presses on the wagon and the state the pass keeps for it.
constexpr int32_t kClaimHoldMs = 1300;             // INPUT_CONTEXT_X in a wagon of no one's
constexpr int32_t kDisownHoldMs = 1300;            // INPUT_CONTEXT_B in any wagon-class vehicle
// The periodic position save: while seated in the owned wagon, and without
// the player once it stands more than a metre from the saved place.
constexpr int32_t kPositionSaveEveryMs = 4500;
constexpr int32_t kAppearanceCheckAfterMs = 1000;  // after getting out

// Start-up: keeps a live wagon; with a wagon owned, waits for the
// companion's wagon, else re-creates the saved one. The wagon re-created from the record, whose saved
// horses are to be hitched again, or 0.
Entity RestoreOwnedWagon();
// Each pass while start-up waits for the companion's wagon: the wagon the
// player sits in once it is of the saved model (any, with none saved) and
// stands within 1.0 m on each axis of the saved place. Found, it ends the
// wait; else its vehicle is 0.
CompanionWagon FindCompanionWagon();

// Where the player sits now: the top of every pass asks it, and again once
// the world may have changed.
PlayerSeat FindPlayerSeat();
// He drives the owned wagon: in it, the game's vehicle is the wagon and the
// model is a wagon's.
bool DrivesOwnedWagon(const PlayerSeat& seat);

// Per-pass steps, in the order the main loop calls them; each reads the
// pass's facts (wagon/pass_facts.h).
struct PassFacts;
// True when the claim hold fired on a wagon that can be claimed.
bool UpdateClaim(const PassFacts& facts);
// Entering and leaving: whether the player sits in the owned wagon, and
// whether he has just got in.
struct OwnedWagonSeat {
    bool in = false;
    bool entered = false;
};
OwnedWagonSeat UpdateOwnedWagonSeat(const PassFacts& facts);
// True once, when the appearance check after leaving is due.
bool AppearanceCheckDue();
// The position save every 4.5 s: while seated in the owned wagon, and
// without the player once it stands more than a metre from the saved place
// (not while it is stolen).
void UpdatePositionSave(const PassFacts& facts);
// True when the disown hold fired (never while the wagon is stolen).
bool UpdateDisown(const PassFacts& facts);
