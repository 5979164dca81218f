// Flight and boat modes: invisible support objects under the harnessed
// horses carry the owned wagon through the air or over water. In flight
// the supports follow the wagon's full orientation and the player sets its
// pitch; in boat mode they hold the height of the water they were made on
// and the wagon stays nearly level.
#pragma once

#include <cstdint>

#include "host/controls.h"
#include "host/types.h"
#include "wagon/pass_facts.h"

constexpr Hash kSupportModel = 0x644C5305;
constexpr int32_t kMaxSupports = 8;

// A double tap of INPUT_FRONTEND_RS within 350 ms while driving the wagon
// switches flight on and off; holding it 1100 ms switches boat mode.
constexpr int32_t kFlightDoubleTapMs = 350;
constexpr int32_t kBoatHoldMs = 1100;

struct SupportObject {
    Entity handle = 0;
    Vector3 offset;  // in the wagon's frame
};

struct SupportObjectsRecord {
    int32_t count = 0;  // 0..8; also counts supports the game has removed since
    SupportObject items[kMaxSupports];
    float baseZ[kMaxSupports] = {};        // height when boat mode first saw it
    Entity seenHandle[kMaxSupports] = {};  // the handle baseZ was taken for
};

struct FlightModeRecord {
    bool active = false;
    TapTimer tap;
    GameTime pitchUpRepeatAt = 0;    // 0 = not held
    GameTime pitchDownRepeatAt = 0;  // 0 = not held
};
extern FlightModeRecord FlightMode;
// Flight mode is on.
bool FlightModeOn();

struct BoatModeRecord {
    bool active = false;
    PressTimer hold;              // INPUT_FRONTEND_RS held while driving
    GameTime lastInWaterAt = 0;   // 0 = none
    GameTime inWaterSince = 0;    // 0 = not in water
    bool pitchLatched = false;
    float pitch = 0.0f;           // degrees, 0..3
};

// Creates the supports at the model's support points; nothing when they
// exist already or the wagon is gone.
void SpawnSupportObjects();
// Deletes every support (also when the wagon is given up).
void ClearSupportObjects();
// Boat mode belongs to the wagon: giving the wagon up ends it, without a
// message, and deletes its supports, so the next wagon starts on land.
void ForgetBoatMode();
// The modes' part of forgetting the wagon: the supports go and boat mode ends.
void ForgetWagonModes();
void FlightPitchControl();
void UpdateBoatSupports();

// Per-frame steps, in the order the main loop calls them.
void FlightModeTick(const PassFacts& facts);
void BoatModeTick(const PassFacts& facts);
