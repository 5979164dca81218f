// The theft of the owned wagon: a thief who comes some in-game hours after
// the player left the wagon near a road, takes the driver's slot, drives the
// wagon to the nearest thieves' camp, and the ways the theft ends.
//
// The theft's life (stolen, armed, the hour counts, the camp's flags) is
// Theft. The thief's own drive (ordered to the camp, the road point, the
// progress check, the last order to get in) is a record of theft.cpp, reset
// as a whole when the theft ends. His handle is the driver slot's: he holds
// the slot while the wagon is stolen, and ThiefPed reads him from it.
#pragma once

#include <array>
#include <cstdint>

#include "host/game_time.h"
#include "host/types.h"

struct TheftRecord {
    bool stolen = false;          // the owned wagon is in the thieves' hands
    bool armed = false;           // cooldown over and the wagon stood near a road
    int32_t cooldownHours = 0;    // in-game hours since the last arming
    int32_t cooldownClockHour = -1;
    int32_t hourCount = 0;        // in-game hours counted while the step ran
    int32_t hourCountClockHour = -1;
    int32_t expiresAtHour = -1;   // hourCount at which the stolen wagon is destroyed; -1 = none
    GameTime playerLeftAt = 0;    // the player last got out of the wagon; 0 = not yet seen
    bool playerWasInWagon = false;
    bool campRequested = false;   // the camp has been built for this theft
    Entity keptWagon = 0;         // a wagon the camp's clearing spares
    std::array<Entity, 3> keptWagons = {0, 0, 0};
    bool cleanupPending = false;  // clear the camp once the player is 100 m from it
};

extern TheftRecord Theft;

// The thieves have the owned wagon.
bool WagonStolen();

// The thief, while the wagon is stolen: the ped in the driver slot (0 when
// the slot has lost him); 0 when there is no theft.
Entity ThiefPed();

// Where a thief may come with TownSpawnsOnly: the player stands in a town.
struct Town {
    const char* name;
    float x, y, z;
    float radius;
};
inline constexpr std::array<Town, 11> kTowns = {{
    {"strawberry", -1795.804f, -389.468f, 172.047f, 110.0f},
    {"valentine", -232.719f, 719.438f, 113.803f, 155.0f},
    {"emerald ranch", 1443.294f, 357.342f, 92.502f, 135.0f},
    {"annesburg", 2908.129f, 1370.708f, 47.703f, 108.0f},
    {"van horn", 2982.895f, 501.963f, 42.13f, 110.0f},
    {"saint denis", 2680.03f, -1256.626f, 51.442f, 390.0f},
    {"rhodes", 1371.206f, -1262.229f, 78.496f, 185.0f},
    {"blackwater", -847.067f, -1327.224f, 43.442f, 185.0f},
    {"armadillo", -3676.25f, -2613.348f, -14.084f, 90.0f},
    {"tumbleweed", -5502.867f, -2939.593f, -1.498f, 155.0f},
    {"lagras", 2108.794f, -603.201f, 41.565f, 70.0f},
}};

constexpr int32_t kTheftAfterLeavingMs = 20000;     // the player out of the wagon this long
constexpr float kDefaultTriggerRadius = 100.0f;     // TriggerRadiusMeters of 0 or less
constexpr float kNearRoadDistance2 = 144.0f;        // 12 m from a road's end point
constexpr float kThiefNodeDistance2 = 100.0f;       // a road node within 10 m of the wagon
constexpr int32_t kThiefEnterAgainMs = 6500;        // a thief out of the wagon is sent back in
constexpr float kCampBuildFirstDistance2 = 2500.0f; // 50 m, on the drive order's pass
constexpr float kCampBuildDistance2 = 7225.0f;      // 85 m
constexpr float kThiefArrivedDistance2 = 144.0f;    // 12 m from the road point
constexpr int32_t kThiefProgressEveryMs = 12000;
constexpr float kThiefProgressDistance2 = 64.0f;    // 8 m
constexpr float kCampCleanupDistance2 = 10000.0f;   // 100 m
constexpr float kThiefDriveSpeed = 15.0f;
constexpr float kThiefLookAhead = 96.0f;

// Adds the clock hours passed since the last hour seen to count: 23 to 1 is
// two hours, a clock that came round a whole day counts none.
void CountClockHours(int32_t hour, int32_t& count, int32_t& lastHour);

// Each pass: the hour counts, the theft's life, arming and the trigger.
// True when the stolen wagon was wrecked: the script then forgets the wagon
// and ends the theft with EndDestroyedTheft.
bool UpdateThieves();
// The wagon stands within 12 m of an end of the nearest road.
bool WagonNearRoad();
void StealWagon();
// Gets the thief into the wagon, drives it to the camp, builds the camp.
void UpdateThiefDrive();
// The camp nearest the position: Camp.index and Camp.center are set.
bool ChooseThiefCamp(Vector3 position, Vector3& camp);
// Takes the wagon from the thief and sends him away.
void EndTheft();
// The thief is gone: the wagon is the player's again ("Wagon Reclaimed").
void ReclaimWagon();
// Wrecks the wagon where it stands (when the game has not removed it); the
// script then forgets it.
void DestroyStolenWagon();
// After the wrecked wagon was forgotten: "Wagon Destroyed & Disowned".
void EndDestroyedTheft();
// The wagons ClearCamp must not delete.
void KeepWagon(Entity vehicle);
bool IsKeptWagon(Entity vehicle);
