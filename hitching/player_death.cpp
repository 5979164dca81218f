// While the player lies dead with a horse hitched: the saddle horse comes out
// of the harness and the owned wagon is brought to a halt.
#include "hitching/hitching.h"
#include "host/natives.h"
#include "wagon/owned_wagon.h"

bool WagonHeld = false;

void UpdatePlayerDeath(Entity player) {
    if (!HitchState.active || !PedIsDead(player)) return;
    UnhitchSaddleHorse();
    // The hired driver is dismissed here ("Driver Dismissed", leaving within
    // 15 s) once the driver feature exists.
    const Entity wagon = OwnedWagon.vehicle;
    bool wagonThere = true;
    if (!WagonHeld && wagon != 0) {
        if (EntityExists(wagon)) {
            VehicleHalt(wagon, 3.0f, 4000, true);
            WagonHeld = true;
        } else {
            wagonThere = false;
        }
    }
    if (wagonThere && WagonHeld && !PedIsDead(player)) {
        if (EntityExists(wagon)) VehicleRelease(wagon);
        WagonHeld = false;
    }
    // The auto-pilot is disengaged here, without a message, once it exists.
}
