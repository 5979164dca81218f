// Items stowed on the owned wagon.
#include "cargo/cargo.h"

#include "host/natives.h"
#include "wagon/owned_wagon.h"

bool NearWagonOnFoot() {
    const Entity wagon = OwnedWagon.vehicle;
    const Entity player = LocalPlayer();
    if (OwnedWagon.owned != 1 || !EntityExists(wagon) || player == 0 || !EntityExists(player)) return false;
    if (PedInAnyVehicle(player, false)) return false;
    const Vector3 p = EntityPosition(player, true, false);
    const Vector3 w = EntityPosition(wagon, true, false);
    const float dx = p.x - w.x;
    const float dy = p.y - w.y;
    const float dz = p.z - w.z;
    return dx * dx + dy * dy + dz * dz <= 25.0f;
}
