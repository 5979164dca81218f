// The events that concern several features, each the list of what every
// feature does about it, one call per feature in one written order. No
// feature adopts or forgets the wagon for another: the steps that notice an
// event report it, and the pass runs its list.
#pragma once

#include "host/types.h"
#include "wagon/owned_wagon.h"
#include "wagon/pass_facts.h"

// The wagon becomes the owned wagon: the claim of the seated wagon (held
// Context X), the wagon re-created at start-up, and the claim of the wagon
// TOLV moved once the player sits in it ("TOLV Wagon Claimed").
void ClaimSeatedWagon(Entity vehicle, Hash model);
void AdoptRestoredWagon(Entity vehicle);
void ClaimCompanionWagon(const CompanionWagon& found);

// The owned wagon is forgotten (given up, or wrecked while stolen): each
// feature lets go of it; the vehicle stays in the world.
void ForgetWagon();
// Giving the wagon up (held Context B): the saddle horse is unhitched and the
// wagon forgotten, "Wagon Disowned".
void DisownOwnedWagon();

// Each pass: while the player is dead, each feature's part of his death;
// once he is alive again, the wagon goes on.
void UpdatePlayerDeath(const PassFacts& facts);

// After the player has got out of the owned wagon: its looks and horses are
// compared with the record, which is saved on a change.
void CheckWagonAppearance();
