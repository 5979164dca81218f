// The customization menu: opening, the rows and their controls, and drawing
// with the game's rectangle and text natives.
#include "customization/menu.h"

#include <algorithm>
#include <cstdio>

#include "customization/appearance.h"
#include "host/controls.h"
#include "host/natives.h"
#include "wagon/model_table.h"
#include "wagon/owned_wagon.h"

namespace {

// Runs the wagon customization list as one per-frame pass: a closed menu tests for its opening
// presses, an open one takes input and is then drawn. Opening copies tint, livery and the model's
// row counts into the shared menu state, and every row number is later decoded from those counts.
// Changes go straight to the wagon and its record, so cancelling only hides the menu and undoes
// nothing. Input has to run before drawing, because it settles the selected row and the scroll
// position that drawing reads.
CustomMenuState CustomMenu;
MenuLayoutValues MenuLayout;

// The down arrow's position in DrawMenu counts four row steps, one less than this, so the two
// change together.
constexpr int32_t kVisibleRows = 5;
constexpr const char* kMenuControls[] = {
    "INPUT_FRONTEND_UP",     "INPUT_FRONTEND_DOWN",   "INPUT_FRONTEND_LEFT",
    "INPUT_FRONTEND_RIGHT",  "INPUT_FRONTEND_ACCEPT", "INPUT_FRONTEND_CANCEL",
};
constexpr const char* kUpArrow = "\xE2\x96\xB2";    // U+25B2
constexpr const char* kDownArrow = "\xE2\x96\xBC";  // U+25BC

uint32_t Now() { return static_cast<uint32_t>(GameTimerMs()); }

// Tint and livery are the fixed two; the order of the sum is the row order that FormatRow and
// ChangeRow decode.
int32_t RowCount() { return 2 + CustomMenu.lanternCount + CustomMenu.extraCount + CustomMenu.bonusCount; }

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined.
bool Bit(uint32_t mask, int32_t i) { return i >= 0 && i < 32 && (mask >> static_cast<uint32_t>(i) & 1u) != 0; }

const char* OnOff(bool on) { return on ? "On" : "Off"; }

// The wrapped step through a count of at least one.
int32_t Step(int32_t value, int32_t count, int32_t d) { return (value + count + d) % count; }

// Row text; false for a row the menu does not have.
bool FormatRow(char (&out)[48], int32_t row) {
    // Each group's index is the previous one less that group's size. With 3 lantern sets and 2
    // extras, row 6 gives lantern 4, extra 1, bonus -1, so it is the second extra. The tests below
    // must keep their order: row 1 has lantern -1, which would pass the lantern test.
    const int32_t lantern = row - 2;
    const int32_t extra = lantern - CustomMenu.lanternCount;
    const int32_t bonus = extra - CustomMenu.extraCount;
    if (row == 0) {
        std::snprintf(out, sizeof out, "Tint : %d", CustomMenu.tint);
    } else if (row == 1) {
        std::snprintf(out, sizeof out, "Livery : %d", CustomMenu.livery);
    } else if (lantern < CustomMenu.lanternCount) {
        std::snprintf(out, sizeof out, "Lantern Props %d : %s", lantern + 1, OnOff(Bit(LanternMask, lantern)));
    } else if (extra < CustomMenu.extraCount) {
        const int32_t id = CustomMenu.extraIds[extra];
        // Extras are looked up by their vehicle number, not by their place in the list, unlike the
        // lantern and bonus bits.
        std::snprintf(out, sizeof out, "Extra %d : %s", id, OnOff(Bit(OwnedWagon.extrasMask, id)));
    } else if (bonus >= 0 && bonus < CustomMenu.bonusCount) {
        std::snprintf(out, sizeof out, "Bonus %d : %s", bonus + 1, OnOff(Bit(OwnedWagon.bonusMask, bonus)));
    } else {
        return false;
    }
    return true;
}

// Moves the five-row window just far enough to hold the selection: with first 0, selecting row 5
// makes first 1. A wrap from row 0 to the last of 8 rows makes it 3.
void Scroll(int32_t n) {
    int32_t& selected = CustomMenu.selected;
    int32_t& first = CustomMenu.first;
    if (selected < first) first = selected;
    if (selected >= first + kVisibleRows) first = selected - (kVisibleRows - 1);
    if (selected == 0) first = 0;
    if (n > 0 && selected == n - 1) {
        first = n - kVisibleRows;
        // A list of five rows or fewer starts at 0; four rows would otherwise give -1.
        if (n < kVisibleRows + 1) first = 0;
    }
}

// LEFT (d = -1) or RIGHT (d = +1) on the selected row.
void ChangeRow(int32_t d) {
    const Entity wagon = OwnedWagon.vehicle;
    const int32_t row = CustomMenu.selected;
    const int32_t lantern = row - 2;
    const int32_t extra = lantern - CustomMenu.lanternCount;
    const int32_t bonus = extra - CustomMenu.extraCount;
    if (row == 0) {
        // Adding the count before the remainder keeps a step left from going negative: 0 of 3
        // becomes 2.
        CustomMenu.tint = Step(CustomMenu.tint, CustomMenu.tintCount, d);
        if (wagon != 0) {
            SetVehicleTint(wagon, CustomMenu.tint);
            RecordWagonTint(CustomMenu.tint);
        }
    } else if (row == 1) {
        CustomMenu.livery = Step(CustomMenu.livery, CustomMenu.liveryCount, d);
        if (wagon != 0) {
            SetVehicleLivery(wagon, CustomMenu.livery);
            RecordWagonLivery(CustomMenu.livery);
        }
    } else if (lantern < CustomMenu.lanternCount) {
        // Direction is ignored from here down, since LEFT and RIGHT both flip an on/off row.
        ToggleLanternSet(lantern);
    } else if (extra < CustomMenu.extraCount) {
        ToggleExtra(CustomMenu.extraIds[extra]);
    } else if (bonus >= 0 && bonus < CustomMenu.bonusCount) {
        // The new state is the opposite of the recorded bit, not of what is attached to the wagon.
        // The record is written here as a separate step, while the lantern and extra toggles see
        // to theirs themselves.
        const bool on = !Bit(OwnedWagon.bonusMask, bonus);
        SetBonusItem(bonus, on);
        RecordBonusItem(bonus, on);
    }
}

// ACCEPT toggles lantern and extra rows; other rows ignore it.
void AcceptRow() {
    const int32_t lantern = CustomMenu.selected - 2;
    if (lantern < 0) return;
    const int32_t extra = lantern - CustomMenu.lanternCount;
    if (lantern < CustomMenu.lanternCount) {
        ToggleLanternSet(lantern);
    } else if (extra < CustomMenu.extraCount) {
        ToggleExtra(CustomMenu.extraIds[extra]);
    }
}

}  // namespace

bool CustomMenuOpen() { return CustomMenu.open; }

void CustomMenuTick(const PassFacts& facts) {
    bool openedThisFrame = false;
    if (!CustomMenu.open) {
        // Only in the driver's seat of the owned wagon.
        if (!facts.drivesOwnedWagon) return;
        if (Now() >= CustomMenu.inputAt && ControlHeld("INPUT_FRONTEND_RB") &&
            ControlJustPressed("INPUT_FRONTEND_DOWN")) {
            OpenCustomMenu();
        }
        // Opening can still be refused when there is no wagon handle.
        if (!CustomMenu.open) return;
        openedThisFrame = true;
    }
    MenuInput(openedThisFrame);
    DrawMenu();
}

void OpenCustomMenu() {
    const Entity wagon = OwnedWagon.vehicle;
    if (wagon == 0) return;
    CustomMenu.tint = VehicleTint(wagon);
    CustomMenu.livery = VehicleLivery(wagon);

    const Hash model = EntityExists(wagon) ? EntityModel(wagon) : OwnedWagon.model;
    // At least 1, because the count is a divisor both below and in Step.
    CustomMenu.tintCount = std::max(TintCount(model), 1);
    CustomMenu.liveryCount = std::max(LiveryCount(model), 1);
    if (CustomMenu.tint < 0) CustomMenu.tint = 0;
    // Brings an out-of-range value into the menu's range, so 7 of 5 tints shows as 2. The wagon
    // itself keeps its value until the row is changed.
    if (CustomMenu.tint >= CustomMenu.tintCount) CustomMenu.tint %= CustomMenu.tintCount;
    if (CustomMenu.livery < 0) CustomMenu.livery = 0;
    if (CustomMenu.livery >= CustomMenu.liveryCount) CustomMenu.livery %= CustomMenu.liveryCount;

    const WagonExtras extras = ModelExtras(model);
    CustomMenu.extraCount = std::clamp(extras.count, 0, kMaxModelExtras);
    // Unused places are zeroed so that no number from an earlier model stays behind.
    for (int32_t i = 0; i < kMaxModelExtras; ++i) CustomMenu.extraIds[i] = i < CustomMenu.extraCount ? extras.numbers[i] : 0;
    CustomMenu.lanternCount = LanternSets(model).count;
    CustomMenu.bonusCount = BonusCount(model);

    const int32_t n = RowCount();
    CustomMenu.first = 0;
    if (CustomMenu.selected < 0) CustomMenu.selected = 0;
    // The selection is kept between openings, but this model may have fewer rows: 9 in a list of 6
    // becomes 5.
    if (CustomMenu.selected >= n) CustomMenu.selected = n > 0 ? n - 1 : 0;
    CustomMenu.open = true;
    CustomMenu.inputAt = Now() + 200;
}

void MenuInput(bool openedThisFrame) {
    MenuFrameHudCall(0);
    for (const char* control : kMenuControls) ReserveMenuControl(0, NameHash(control), true);

    const int32_t n = RowCount();
    if (ControlJustPressed("INPUT_FRONTEND_UP")) {
        CustomMenu.selected = CustomMenu.selected - 1 < 0 ? n - 1 : CustomMenu.selected - 1;
        CustomMenu.inputAt = Now() + 120;
    }
    if (!openedThisFrame && ControlJustPressed("INPUT_FRONTEND_DOWN")) {
        CustomMenu.selected = CustomMenu.selected + 1 >= n ? 0 : CustomMenu.selected + 1;
        CustomMenu.inputAt = Now() + 120;
    }
    // Runs after both moves and before the changes, so the window already fits the new selection
    // when the menu is drawn.
    Scroll(n);

    const bool left = ControlJustPressed("INPUT_FRONTEND_LEFT");
    const bool right = ControlJustPressed("INPUT_FRONTEND_RIGHT");
    if (left || right) {
        // LEFT wins when both are pressed in one frame.
        ChangeRow(left ? -1 : 1);
        CustomMenu.inputAt = Now() + 120;
    }
    if (ControlJustPressed("INPUT_FRONTEND_ACCEPT") && CustomMenu.selected >= 2) {
        AcceptRow();
        CustomMenu.inputAt = Now() + 120;
    }
    if (ControlJustPressed("INPUT_FRONTEND_CANCEL")) {
        // The caller still draws the menu once more in this frame.
        CustomMenu.open = false;
        CustomMenu.inputAt = Now() + 150;
    }
}

void DrawMenuText(const char* text, float x, float y, float scale, int32_t r, int32_t g, int32_t b, int32_t a,
                  bool centred) {
    const GameText shown = CreateVarString(10, "LITERAL_STRING", text);
    BgSetTextScale(scale, scale);
    BgSetTextColor(r, g, b, a);
    SetTextCentre(centred);
    BgDisplayText(shown, x, y);
}

void DrawMenu() {
    const MenuLayoutValues& m = MenuLayout;
    // The layout's y is the panel's centre: with the defaults the top is 0.5 - 0.185 = 0.315 and
    // the title's middle 0.345.
    const float top = m.y - m.height / 2.0f;
    const float titleMid = top + m.titleHeight / 2.0f;
    DrawRect(m.x, m.y, m.width, m.height, 0, 0, 0, 180, false, true);
    DrawRect(m.x, titleMid, m.width, m.titleHeight, 90, 20, 20, 220, false, true);

    const Entity wagon = OwnedWagon.vehicle;
    const Hash model = wagon != 0 && EntityExists(wagon) ? EntityModel(wagon) : 0;
    const WagonName title = WagonDisplayName(model, WagonNameStyle::MenuTitle);
    DrawMenuText(title.text, m.x, titleMid - 0.022f, 0.6f, 255, 255, 255, 255, true);

    const int32_t n = RowCount();
    const int32_t last = std::min(CustomMenu.first + kVisibleRows, n);
    for (int32_t row = CustomMenu.first; row < last; ++row) {
        char text[48];
        if (!FormatRow(text, row)) continue;
        // Counted from the first visible row, not from row 0: with first 1, row 3 lies two steps
        // down, at 0.345 + 0.09 = 0.435.
        const float base = titleMid + static_cast<float>(row - CustomMenu.first) * m.rowHeight;
        if (row == CustomMenu.selected) {
            // Drawn before the text so that it lies behind it. Its top edge, 0.091 less half of
            // 0.036, is the 0.073 at which the text is placed.
            DrawRect(m.x, base + 0.091f, m.width * 0.96f, 0.036f, 255, 255, 255, 40, false, true);
        }
        DrawMenuText(text, m.x - m.width * 0.46f, base + 0.073f, m.textScale, 235, 235, 235, 255, false);
    }

    const float arrows = titleMid + 0.085f;
    if (CustomMenu.first >= 1) {
        DrawMenuText(kUpArrow, m.x, arrows - 0.048f, m.textScale * 0.9f, 255, 255, 255, 230, true);
    }
    // Shown only while rows remain below the window: with 8 rows it disappears once first is 3.
    if (CustomMenu.first + kVisibleRows < n) {
        DrawMenuText(kDownArrow, m.x, arrows + 4.0f * m.rowHeight + 0.04f, m.textScale * 0.9f, 255, 255, 255, 230,
                     true);
    }
}
