// The theft of the owned wagon.
#pragma once

struct TheftRecord {
    bool stolen = false;  // the owned wagon is in the thieves' hands
};

extern TheftRecord Theft;
