// The player's death: the saddle horse comes out of the harness, a hired
// driver is dismissed, the auto-pilot switched off, and the owned wagon is
// brought to a halt until the player lives again.
#include "driver/driver_controls.h"
#include "hitching/hitching.h"
#include "host/natives.h"
#include "wagon/owned_wagon.h"

bool WagonHeld = false;

void UpdatePlayerDeath(Entity player) {
    const Entity wagon = OwnedWagon.vehicle;
    if (!PedIsDead(player)) {
        if (WagonHeld) {
            if (EntityExists(wagon)) VehicleRelease(wagon);
            WagonHeld = false;
        }
        return;
    }
    if (HitchState.active) UnhitchSaddleHorse();
    DriverOnPlayerDeath();
    if (!WagonHeld && wagon != 0 && EntityExists(wagon)) {
        VehicleHalt(wagon, 3.0f, 4000, true);
        WagonHeld = true;
    }
}
