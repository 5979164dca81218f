// Items stowed on the owned wagon.
#pragma once

// The owned wagon and the player exist, the player is on foot and within 5 m.
bool NearWagonOnFoot();
