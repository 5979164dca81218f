#include "wagon/owned_wagon.h"

OwnedWagonRecord OwnedWagon;
