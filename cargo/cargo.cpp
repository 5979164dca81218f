// Items stowed on the owned wagon.
#include "cargo/cargo.h"

#include "host/controls.h"
#include "host/natives.h"

void UpdateCarryJump(Entity player) {
    if (PedIsCarrying(player) && ControlJustReleased("INPUT_JUMP")) PedCarryJumpCall(player, 0);
}
