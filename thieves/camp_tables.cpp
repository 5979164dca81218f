// The thieves' camp tables, filled from VEK.ini on first use.
#include "thieves/camp_tables.h"

ThiefCampTable ThiefCamps;
CampWagonTierTable CampWagonTiers;
