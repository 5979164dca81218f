// Garages: spherical areas where a wagon that the player drives in and gets
// off is stored in one of the two garage slots (VEK_Garages.dat), re-created
// at the next start, and removed from its slot when driven out again.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/game_time.h"
#include "host/types.h"
#include "wagon/pass_facts.h"

// One garage area, from a [Garage.*] section of VEK.ini.
struct GarageSite {
    bool enabled = true;    // a disabled site is ignored everywhere
    Hash nameHash = 0;      // name hash of the full section name; names the site in the slots
    Vector3 center;
    float radius = 18.0f;   // metres
};

struct ValueNote;

// In file order; sections with the same name are separate sites.
extern std::vector<GarageSite> GarageSites;

// A key of the [Garage.*] sections. [Garages] keys are rows of the settings
// key table; these repeat in every garage section, so they have their own.
struct GarageSiteKey {
    const char* key;
    // The note, when given, learns the value used and why (for VEK.log).
    void (*apply)(GarageSite& site, std::string_view value, ValueNote* note);
};
std::span<const GarageSiteKey> GarageSiteKeys();

// What the garage step saw on the last pass.
struct GarageStateRecord {
    Hash currentSite = 0;          // site the player was inside, 0 = none
    bool wasDrivingInside = false;  // the player was driving while inside
    GameTime nextLabelAtMs = 0;    // the label may be shown again from this time
    Entity lastVehicle = 0;        // vehicle the player was using, 0 = none
    bool wasDriving = false;       // the player was its driver
};

// Builds GarageSites from [Garages] and [Garage.*] (start-up). Without a
// readable VEK.ini the seven camp garages are used.
void LoadGarageSettings();
// The same over the lines of a settings file; nullptr is a file that cannot
// be opened.
struct IniText;
void ReadGarageSettings(const IniText* text);

struct NearestSite {
    int index;       // into GarageSites, -1 = none
    float distance;  // metres to its centre
};
// The nearest enabled site; on a tie the one listed first.
NearestSite NearestGarageSite(Vector3 position);

// The per-pass garage logic: labels, leaving messages, storing a wagon the
// player gets off inside an area, removing one driven out.
void GarageStep(const PassFacts& facts);

// "Garage: Empty", "Garage: %s" or "Garage: %s, %s" for the site's wagons.
void ShowGarageLabel(const GarageSite& site);

// Fills a slot from the vehicle for the site and saves the slots.
void StoreWagon(Entity vehicle, const GarageSite& site);

// The slot of site `site` that a departing vehicle came from: the slot that
// remembers this vehicle; else, among the site's slots of that model whose
// wagon is no longer in the world, the same appearance first, then the
// nearest stored place; -1 = none.
int FindStoredSlot(Hash site, Entity vehicle, Hash model);

// Re-creates the wagon of a filled slot; 0 when it cannot. The slot stays as
// it is.
Entity SpawnStoredWagon(int slot);

// Start-up: re-creates the wagon of each filled slot, waiting 12 frames after
// each. A slot that also holds the owned wagon (an older file) is freed and
// its wagon left to VEK.dat; a wagon whose garage is gone is created once and
// its slot freed. Each freeing saves the slots.
void RespawnStoredWagons();
