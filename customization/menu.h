// The customization menu: a small list over the owned wagon's tint, livery,
// lantern sets, extras and bonus items, opened from the driver's seat with
// INPUT_FRONTEND_RB held and INPUT_FRONTEND_DOWN, drawn every frame it is open.
#pragma once

#include <cstdint>

#include "wagon/pass_facts.h"

struct CustomMenuState {
    bool open = false;     // shown and taking input
    int32_t selected = 0;  // kept between openings
    int32_t first = 0;     // first visible row
    uint32_t inputAt = 0;  // game ms before which the menu cannot open
    int32_t tint = 0;
    int32_t livery = 0;
    int32_t tintCount = 1;
    int32_t liveryCount = 1;
    int32_t extraIds[8] = {};
    int32_t extraCount = 0;
    int32_t lanternCount = 0;
    int32_t bonusCount = 0;
};

// Where the menu sits, in screen fractions.
struct MenuLayoutValues {
    float x = 0.5f;
    float y = 0.5f;
    float width = 0.4f;
    float height = 0.37f;
    float rowHeight = 0.045f;
    float textScale = 0.42f;
    float titleHeight = 0.06f;
};

// While this holds, the wagon's own uses of the frontend controls (the
// repair hold, the harness gear toggle, the in-wagon hitch taps) stand aside.
bool CustomMenuOpen();

// Each frame: the opening test, then input and drawing while open.
void CustomMenuTick(const PassFacts& facts);
// Loads the menu from the wagon and opens it.
void OpenCustomMenu();
// Reads the menu controls and changes the wagon. In the frame that opened
// the menu, the DOWN press that opened it is no move.
void MenuInput(bool openedThisFrame);
// Draws this frame's menu.
void DrawMenu();
void DrawMenuText(const char* text, float x, float y, float scale, int32_t r, int32_t g, int32_t b, int32_t a,
                  bool centred);
