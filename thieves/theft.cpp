#include "thieves/theft.h"

TheftRecord Theft;
