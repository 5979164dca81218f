// The game's control names that a scenario may hold, release or tap: a
// misspelt name is an error before the run, not a control nobody reads.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "sim/scenario_commands.h"

namespace sim::scenario {
namespace {

// Kept sorted.
constexpr std::string_view kControls[] = {
    "INPUT_AIM",
    "INPUT_ATTACK",
    "INPUT_CONTEXT_A",
    "INPUT_CONTEXT_B",
    "INPUT_CONTEXT_LT",
    "INPUT_CONTEXT_RT",
    "INPUT_CONTEXT_X",
    "INPUT_CONTEXT_Y",
    "INPUT_COVER",
    "INPUT_DUCK",
    "INPUT_ENTER",
    "INPUT_FRONTEND_ACCEPT",
    "INPUT_FRONTEND_CANCEL",
    "INPUT_FRONTEND_DOWN",
    "INPUT_FRONTEND_LB",
    "INPUT_FRONTEND_LEFT",
    "INPUT_FRONTEND_LS",
    "INPUT_FRONTEND_LT",
    "INPUT_FRONTEND_RB",
    "INPUT_FRONTEND_RIGHT",
    "INPUT_FRONTEND_RS",
    "INPUT_FRONTEND_RT",
    "INPUT_FRONTEND_UP",
    "INPUT_FRONTEND_X",
    "INPUT_FRONTEND_Y",
    "INPUT_HORSE_EXIT",
    "INPUT_HORSE_LOOK_BEHIND",
    "INPUT_HORSE_SPRINT",
    "INPUT_HORSE_STOP",
    "INPUT_INTERACT_LOCKON",
    "INPUT_JUMP",
    "INPUT_LOOK_BEHIND",
    "INPUT_MELEE_ATTACK",
    "INPUT_MOVE_LR",
    "INPUT_MOVE_UD",
    "INPUT_OPEN_WHEEL_MENU",
    "INPUT_RELOAD",
    "INPUT_SPRINT",
    "INPUT_VEH_ACCELERATE",
    "INPUT_VEH_BRAKE",
    "INPUT_VEH_EXIT",
    "INPUT_VEH_HANDBRAKE",
    "INPUT_VEH_LOOK_BEHIND",
    "INPUT_VEH_MOVE_DOWN_ONLY",
    "INPUT_VEH_MOVE_UP_ONLY",
    "INPUT_WHISTLE",
};

}  // namespace

// Hashes the names one after another until one fits, since the list is sorted by name and not by
// hash. The empty result for an unlisted control is what makes ShowControls print the raw hash
// instead.
std::string KnownControlName(uint32_t hash) {
    for (std::string_view name : kControls) {
        if (Joaat(name) == hash) return std::string(name);
    }
    return "";
}

// Finds the name by binary search, so kControls must stay in ascending byte order: an entry put in
// the wrong place can make itself or others unfindable, and a good name would then count as
// unknown. The match is exact, so "input_jump" is not found.
bool KnownControl(const std::string& name) {
    return std::binary_search(std::begin(kControls), std::end(kControls), std::string_view(name));
}

}  // namespace sim::scenario
