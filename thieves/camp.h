// The thieves' camp a stolen wagon is driven to: its props and wrecked
// wagons, built as the wagon nears it; the guard ring, the parked wagon and
// the marked leader once the player comes near; the alert; and its clearing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/game_time.h"
#include "host/types.h"

struct CampProp {
    Hash model;
    float dx, dy, dz;  // from the camp's centre, metres
    float heading;     // degrees
};

struct CampWagonPlace {
    float dx, dy, dz;
    float pitch, roll, heading;  // degrees
};

// The camp's props, in the order they are placed.
inline constexpr std::array<CampProp, 11> kCampProps = {{
    {0xAD21120D, 1.32f, 4.466f, -0.459f, 92.0f},
    {0x11CEF376, 5.886f, 7.503f, -0.438f, -64.0f},
    {0x4969E4A3, 4.099f, -1.956f, -1.144f, -158.0f},
    {0x4969E4A3, -5.64f, 1.531f, -1.162f, 108.0f},
    {0x755E088B, -0.179f, 1.133f, -0.817f, 156.0f},
    {0x59B07D25, -1.697f, 1.746f, -0.853f, 156.0f},
    {0x59B07D25, 1.206f, 0.393f, -0.85f, 156.0f},
    {0xF3B2320A, 3.942f, -2.021f, -1.01f, -158.0f},
    {0xF3B2320A, -5.823f, 1.58f, -1.014f, 138.0f},
    {0xF3B2320A, 5.402f, 6.971f, -0.327f, -116.0f},
    {0x73574940, -0.234f, 1.153f, -0.013f, -116.0f},
}};

// The three camp wagons' places.
inline constexpr std::array<CampWagonPlace, 3> kCampWagonPlaces = {{
    {-0.333f, -4.394f, -0.409f, -0.05f, -1.406f, 171.148f},
    {7.234f, 2.071f, 0.304f, 5.617f, 0.646f, -104.018f},
    {-3.815f, -3.144f, -0.303f, -2.708f, 4.548f, 132.636f},
}};

// Where the stolen wagon is parked, and where the guards stand around (the
// first prop's place, or the first prop of its model when it stands).
inline constexpr Vector3 kCampParkingOffset = {1.039f, 9.553f, 0.744f};
constexpr float kCampParkingHeading = 119.634f;
inline constexpr Vector3 kGuardRingOffset = {1.32f, 4.466f, -0.459f};
constexpr Hash kGuardRingPropModel = 0xAD21120D;
constexpr float kGuardRingRadius = 3.0f;

constexpr int32_t kPropUpkeepMs = 7000;         // props re-grounded and replaced after the build
constexpr int32_t kPropTries = 5;                // spawns of one prop until it stands right
constexpr float kPropPlaceTolerance2 = 2.25f;   // 1.5 m from its place
constexpr float kPropGroundTolerance = 0.6f;    // metres from the ground
constexpr float kCampArrivalDistance2 = 19600.0f;  // 140 m: wagon parked, guards out
constexpr float kCampLeaderDistance2 = 16900.0f;   // 130 m: the thief gets down and leads
constexpr float kCampAlertDistance2 = 1600.0f;     // 40 m: seen, or aiming near the centre
constexpr int32_t kModelWaitFrames = 240;

struct CampRecord {
    bool active = false;  // built and not yet cleared
    int32_t index = -1;   // in ThiefCamps
    Vector3 center;
    std::vector<CampProp> propPlan;  // the props the camp should have
    std::vector<Entity> props;
    GameTime propUpkeepUntil = 0;
    std::vector<Entity> wagons;  // the camp's own wagons
    std::vector<Entity> peds;    // the guards and, once marked, the leader
    std::vector<Entity> blips;
    bool guardsSpawned = false;
    bool playerArrived = false;  // the player came within 140 m
    bool wagonParked = false;
    bool leaderDone = false;
    bool hostile = false;
    bool leaderTagged = false;   // this camp's thief carries the leader blip
};

extern CampRecord Camp;

// Requests the model and waits up to 240 frames; false for 0 or a model that
// does not load. The model is not released.
bool LoadModelWaiting(Hash model);

// Reads the camp wagon tiers (the first time) and the guard keys (each
// time), then puts the props and the three wagons around Camp.center; builds
// nothing for an active camp or an index outside ThiefCamps.
void BuildCamp();
// One prop, put on the ground; 0 when it cannot be made.
Entity SpawnCampProp(const CampProp& row);
// Up to five tries until the prop stands within 1.5 m of its place and 0.6 m
// of the ground; 0 when none does.
Entity SpawnCampPropChecked(const CampProp& row);
// While the upkeep lasts: props back on the ground, missing ones replaced.
void KeepCampProps();

// Each pass while the wagon is stolen and the camp stands.
void UpdateCamp();
// The wagon parked and the guards out once the player is within 140 m.
void UpdateCampApproach();
void SpawnCampGuards();
// The thief off the parked wagon and marked as the leader, within 130 m.
void MarkThiefLeader();
void TakeThiefOutOfWagon();
// Every camp ped attacks the player; the full alert also drops their tasks
// and sets how they fight.
void AlertCamp(bool full);

// Deletes every prop, wagon (but the kept ones), blip and ped of the camp.
void ClearCamp();
