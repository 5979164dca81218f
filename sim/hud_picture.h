// A frame's HUD as a picture a person can open: an SVG of the screen.
#pragma once

#include <string>

#include "sim/world.h"

namespace sim {

constexpr int kHudWidth = 1280;
constexpr int kHudHeight = 720;

// The rectangles and texts of the frame over a plain backdrop that stands for
// the game's own picture. Text that is not UTF-8 is read as Windows-1252.
std::string HudSvg(const HudFrame& frame);

}  // namespace sim
