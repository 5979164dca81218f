// The wagon's appearance and the customization menu through the whole
// plug-in: the menu drawn and driven frame by frame, lantern sets, extras,
// tint and livery, the bonus item catalogue, saving and the next start.
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/hud_picture.h"
#include "tests/sim_fixture.h"

namespace {

// Model hashes for AddWagon and VehicleOf. The tests lean on what the plug-in lists for each: the
// supply wagon has three extras and six bonus items, the army one a lantern set and two bonus
// items, the circus wagon six bonus items, the log wagon three, and Wagon 2 five lantern sets and
// no bonus items.
constexpr uint32_t kSupplyWagon = 0x9780442F;
constexpr uint32_t kArmySupplyWagon = 0x276DFE5E;
constexpr uint32_t kCircusWagon1 = 0xC2D200FE;
constexpr uint32_t kLogWagon = 0x9A308177;
constexpr uint32_t kWagon2 = 0xEF1F4829;
constexpr uint32_t kUnnamedModel = 0x0000BEEF;  // in no table
constexpr uint32_t kTrailerModel = 0x2C3B0296;

// The order matters: index i is the menu row "Lantern Props i+1" and bit i of the lantern mask in
// VEK.dat, so sets 0, 2 and 4 are saved as 1 + 4 + 16 = 21.
const char* const kWagon2Lanterns[] = {
    "pg_teamster_wagon02x_lightupgrade1", "pg_teamster_wagon02x_lightupgrade2", "pg_teamster_wagon02x_lightupgrade3",
    "pg_veh_wagon02x_lanterns01",         "pg_veh_wagonsuffrage_lanterns01",
};

// Compares screen fractions and attach offsets. Menu rows lie 0.045 apart, so this tolerance
// cannot take one row for its neighbour.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

class CustomizationTest : public vektest::WagonGame {
protected:
    // The game is not started here: each test calls StartGame itself, which leaves room to write
    // VEK.dat or change a model beforehand.
    void SetUp() override { world.Model(kTrailerModel).draftSlots = 0; }

    // Claims a wagon of the model with these extras on the vehicle.
    void Claim(uint32_t model, uint32_t extrasExist = 0, uint32_t extrasOn = 0) {
        // The fixture's wagon handle is replaced, so a test may claim several wagons in turn. In
        // the extras masks bit n stands for extra n: 0b10110 gives the vehicle extras 1, 2 and 4.
        wagon = AddWagon(model, {10.0f, 20.0f, 0.0f});
        world.Find(wagon)->extrasExist = extrasExist;
        world.Find(wagon)->extrasOn = extrasOn;
        world.SeatPlayer(wagon);
        game.RunFrames(2);
        // Messages pile up over the whole game, so the claim is proved by one more than before; a
        // plain check for the message would pass on an earlier claim.
        const size_t claims = Shown("Wagon Claimed").size();
        HoldFor("INPUT_CONTEXT_X", 1300);
        ASSERT_EQ(Shown("Wagon Claimed").size(), claims + 1);
    }

    // One frame with the control down, then one with it up.
    void Press(const char* control) {
        // The frame with the control up makes the next Press count as a new press, and it gives
        // LastHud a frame that ran after this press was handled.
        world.Hold(control);
        game.RunFrames(1);
        world.Release(control);
        game.RunFrames(1);
    }

    // RB held and DOWN pressed: the menu opens on the row selected when it
    // was last closed.
    void OpenMenu() {
        // RB must already be down when DOWN is pressed. Nothing here checks that the menu opened,
        // because some tests expect it to refuse; they ask MenuShown afterwards.
        world.Hold("INPUT_FRONTEND_RB");
        Press("INPUT_FRONTEND_DOWN");
        world.Release("INPUT_FRONTEND_RB");
        game.RunFrames(1);
    }

    bool MenuShown() const { return !world.LastHud().rects.empty(); }

    // The row texts drawn in the last frame (not the title, not the arrows).
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const sim::HudText& t : world.LastHud().texts) {
            if (!t.centred) rows.push_back(t.text);
        }
        return rows;
    }

    // Relies on the title being the first text drawn in a frame; gives an empty string when no
    // text was drawn.
    std::string Title() const {
        const sim::HudFrame hud = world.LastHud();
        return hud.texts.empty() ? "" : hud.texts.front().text;
    }

    int Arrows(const char* arrow) const {
        int count = 0;
        for (const sim::HudText& t : world.LastHud().texts) count += t.text == arrow;
        return count;
    }

    // The text of the highlighted row.
    std::string Selected() const {
        // The highlight is known by its alpha of 40, which the background (180) and title bar
        // (220) do not share. A row's text starts half a row height above the highlight's centre:
        // 0.436 - 0.018 = 0.418 for row 0. Empty when no row is highlighted.
        const sim::HudFrame hud = world.LastHud();
        for (const sim::HudRect& r : hud.rects) {
            if (r.a != 40) continue;
            for (const sim::HudText& t : hud.texts) {
                if (!t.centred && Near(t.y, r.y - 0.018f)) return t.text;
            }
        }
        return "";
    }

    // Moves down to the first row whose text starts with prefix.
    void GoTo(const std::string& prefix) {
        // The list wraps, so rows above the selection are reached too, and 20 presses go more than
        // once round the longest list used here, 11 rows. A row that already matches gets no
        // press. A prefix such as "Bonus 1 : Off" also pins the row's state.
        for (int i = 0; i < 20 && Selected().rfind(prefix, 0) != 0; ++i) Press("INPUT_FRONTEND_DOWN");
        ASSERT_EQ(Selected().rfind(prefix, 0), 0u) << "no row " << prefix;
    }

    // Field i of VEK.dat: 7 tint, 8 livery, 9 extras, 14 bonus items, 15 lantern sets.
    std::string Saved(size_t i) const {
        // The fields are split at white space and counted from 0. A missing file or a short line
        // gives an empty string, so the caller's comparison fails instead of reading past the end.
        std::istringstream in(game.ReadFile("VEK.dat"));
        std::vector<std::string> fields;
        for (std::string f; in >> f;) fields.push_back(f);
        return i < fields.size() ? fields[i] : "";
    }

    std::vector<uint32_t> PropSets(sim::Handle vehicle) const {
        // Looks the vehicle up without adding an entry; one that has no sets gives an empty list.
        // The tests compare the result in order, so the order in which sets were added counts.
        auto it = world.propSets.find(vehicle);
        return it == world.propSets.end() ? std::vector<uint32_t>{} : it->second;
    }

    // Leaves the wagon and lets the appearance check run.
    void LeaveAndCheck() {
        world.UnseatPlayer();
        // Tint, livery, extras and bonus items are read from VEK.dat only after this wait; lantern
        // sets are saved at the switch itself and do not need it.
        game.RunMs(2200);
    }

    sim::Handle VehicleOf(uint32_t model) const {
        // Takes the first vehicle of the model, which is enough while a test has a single wagon of
        // that model. Callers must check for 0.
        for (const auto& [h, e] : world.ents) {
            if (e.kind == sim::Kind::Vehicle && e.model == model) return h;
        }
        return 0;
    }

    // Restarts the game with the saved wagon re-created and the player in it.
    void RestartInto(uint32_t model) {
        game.Restart();
        // The trailer setting from SetUp is made again between the restart and the startup, so
        // that it holds before the saved bonus items are rebuilt.
        world.Model(kTrailerModel).draftSlots = 0;
        game.RunStartup();
        game.RunFrames(60);
        // The wagon is looked up by model because the re-created vehicle need not have the handle
        // of the one before the restart.
        wagon = VehicleOf(model);
        ASSERT_NE(wagon, 0u);
        world.SeatPlayer(wagon);
        game.RunFrames(2);
    }
};

TEST_F(CustomizationTest, OneFrameOfTheMenuIsDrawnAtItsPlacesAndColours) {
    StartGame();
    Claim(kUnnamedModel);
    OpenMenu();

    const sim::HudFrame hud = world.LastHud();
    ASSERT_EQ(hud.rects.size(), 3u);
    // The places fit together: the background's top edge is 0.5 - 0.37 / 2 = 0.315, and so is the
    // title bar's, 0.345 - 0.06 / 2. A change to the panel's height therefore moves the other
    // places as well.
    const struct {
        float x, y, w, h;
        int r, g, b, a;
    } rects[] = {
        {0.5f, 0.5f, 0.4f, 0.37f, 0, 0, 0, 180},      // background
        {0.5f, 0.345f, 0.4f, 0.06f, 90, 20, 20, 220},  // title bar
        {0.5f, 0.436f, 0.384f, 0.036f, 255, 255, 255, 40},  // row 0, selected
    };
    for (size_t i = 0; i < 3; ++i) {
        const sim::HudRect& r = hud.rects[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(r.x, rects[i].x) && Near(r.y, rects[i].y) && Near(r.width, rects[i].w) &&
                    Near(r.height, rects[i].h));
        EXPECT_EQ((std::vector<int>{r.r, r.g, r.b, r.a}), (std::vector<int>{rects[i].r, rects[i].g, rects[i].b, rects[i].a}));
    }

    ASSERT_EQ(hud.texts.size(), 3u) << "title and two rows, no arrows";
    // Rows step by 0.045, from 0.418 to 0.463. A model in no table has neither extras, lantern
    // sets nor bonus items, which leaves these two rows, and its title is made from the hash.
    const struct {
        const char* text;
        float x, y, scale;
        int r, a;
        bool centred;
    } texts[] = {
        {"Wagon 0x0000BEEF", 0.5f, 0.323f, 0.6f, 255, 255, true},
        {"Tint : 0", 0.316f, 0.418f, 0.42f, 235, 255, false},
        {"Livery : 0", 0.316f, 0.463f, 0.42f, 235, 255, false},
    };
    for (size_t i = 0; i < 3; ++i) {
        const sim::HudText& t = hud.texts[i];
        SCOPED_TRACE(texts[i].text);
        EXPECT_EQ(t.text, texts[i].text);
        EXPECT_TRUE(Near(t.x, texts[i].x) && Near(t.y, texts[i].y) && Near(t.scale, texts[i].scale));
        EXPECT_EQ(t.r, texts[i].r);
        EXPECT_EQ(t.a, texts[i].a);
        EXPECT_EQ(t.centred, texts[i].centred);
    }

    // Every text goes through a game string made in the same frame.
    const auto made = world.Calls("CreateVarString");
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.back()->U32(0), 10u);
    EXPECT_EQ(made.back()->Text(1), "LITERAL_STRING");

    // The menu's own controls are reserved every frame before any is read.
    std::vector<std::string> order;
    // Only the calls of the pictured frame are taken, and the whole sequence is compared: one HUD
    // call, six reservations, then the read of CANCEL. A reservation that is missing, extra or
    // made after the read fails the test.
    for (const sim::CallRecord& c : world.calls) {
        if (c.frame != hud.frame) continue;
        if (c.name == "MenuFrameHudCall") order.push_back("hud");
        if (c.name == "ReserveMenuControl" && c.U32(2) == 1) order.push_back("reserve");
        if (c.name == "IsControlJustPressed" && c.U32(1) == sim::Joaat("INPUT_FRONTEND_CANCEL")) order.push_back("read");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"hud", "reserve", "reserve", "reserve", "reserve", "reserve",
                                               "reserve", "read"}));

    const std::string svg = sim::HudSvg(hud);
    EXPECT_NE(svg.find("width=\"1280\" height=\"720\""), std::string::npos);
    EXPECT_NE(svg.find(">Wagon 0x0000BEEF</text>"), std::string::npos);
    // The background in pixels of a 1280 by 720 picture, from centre to top left corner: x = (0.5
    // - 0.4 / 2) * 1280 = 384, y = (0.5 - 0.37 / 2) * 720 = 226.8, width 0.4 * 1280 = 512, height
    // 0.37 * 720 = 266.4.
    EXPECT_NE(svg.find("x=\"384.0\" y=\"226.8\" width=\"512.0\" height=\"266.4\" fill=\"rgb(0,0,0)\""),
              std::string::npos);
}

TEST_F(CustomizationTest, ANameIsDrawnInWindows1252AndPicturedInUtf8) {
    StartGame();
    Claim(0xA7FBA623);
    OpenMenu();
    // Byte 0x92 is the right single quotation mark in Windows-1252; the picture needs the same
    // character, U+2019, as the three bytes E2 80 99. The hex escape ends before the "s" because
    // that is no hex digit.
    EXPECT_EQ(Title(), "Traveller\x92s Wagon");
    EXPECT_NE(sim::HudSvg(world.LastHud()).find(">Traveller\xE2\x80\x99s Wagon</text>"), std::string::npos);
}

TEST_F(CustomizationTest, ThePressThatOpensTheMenuMovesNothing) {
    StartGame();
    Claim(kSupplyWagon, 0b10110, 0);
    // If the DOWN that opens the menu also moved the selection, the first opening would already
    // show the livery row, and each later one a row further on. The 200 ms after closing gets past
    // the 150 ms in which the menu will not reopen.
    for (const char* row : {"Tint : 0", "Tint : 0", "Tint : 0"}) {
        OpenMenu();
        EXPECT_EQ(Selected(), row);
        Press("INPUT_FRONTEND_CANCEL");
        game.RunMs(200);
    }
    // The selection is kept from one opening to the next.
    OpenMenu();
    GoTo("Extra 2");
    Press("INPUT_FRONTEND_CANCEL");
    game.RunMs(200);
    OpenMenu();
    EXPECT_EQ(Selected(), "Extra 2 : Off");
}

TEST_F(CustomizationTest, TheListWrapsAndScrollsFiveRowsAtATime) {
    StartGame();
    Claim(kSupplyWagon, 0b10110, 0);  // 2 + 3 extras + 6 bonus items = 11 rows
    OpenMenu();
    EXPECT_EQ(Title(), "Supply Wagon");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Tint : 0", "Livery : 0", "Extra 1 : Off", "Extra 2 : Off",
                                                "Extra 4 : Off"}));
    EXPECT_EQ(Arrows("\xE2\x96\xB2"), 0);
    EXPECT_EQ(Arrows("\xE2\x96\xBC"), 1);

    // The rows are 0 to 10 and five are shown, so the last window starts at row 11 - 5 = 6. Rows 5
    // to 10 are the bonus items, which makes row 6 "Bonus 2".
    Press("INPUT_FRONTEND_UP");  // row 0 wraps to the last row
    EXPECT_EQ(Selected(), "Bonus 6 : Off");
    EXPECT_EQ(Rows().front(), "Bonus 2 : Off") << "the last five rows: first = 6";
    EXPECT_EQ(Arrows("\xE2\x96\xB2"), 1);
    EXPECT_EQ(Arrows("\xE2\x96\xBC"), 0);

    // Five presses lead from row 10 to row 5. The first four stay inside the window of rows 6 to
    // 10; the fifth leaves it and pulls the window's start to 5.
    Press("INPUT_FRONTEND_UP");
    Press("INPUT_FRONTEND_UP");
    Press("INPUT_FRONTEND_UP");
    Press("INPUT_FRONTEND_UP");
    Press("INPUT_FRONTEND_UP");  // row 5 is above the window: it scrolls up by one
    EXPECT_EQ(Selected(), "Bonus 1 : Off");
    EXPECT_EQ(Rows().front(), "Bonus 1 : Off");

    GoTo("Bonus 6");
    Press("INPUT_FRONTEND_DOWN");  // the last row wraps to the top
    EXPECT_EQ(Selected(), "Tint : 0");
    EXPECT_EQ(Rows().front(), "Tint : 0");
}

TEST_F(CustomizationTest, TintAndLiveryStepRoundTheirCounts) {
    struct Case {
        const char* name;
        int32_t tint;       // on the vehicle when the menu opens
        const char* press;  // on the tint row
        const char* shown;
    };
    // There are 16 tints. A stored 20 opens as 20 % 16 = 4, so RIGHT gives 5; -1 opens as 0, so
    // LEFT wraps to 15.
    const Case cases[] = {
        {"left on tint 0 of 16", 0, "INPUT_FRONTEND_LEFT", "Tint : 15"},
        {"right on the last tint", 15, "INPUT_FRONTEND_RIGHT", "Tint : 0"},
        {"a tint past the count opens as its remainder", 20, "INPUT_FRONTEND_RIGHT", "Tint : 5"},
        {"a negative tint opens as 0", -1, "INPUT_FRONTEND_LEFT", "Tint : 15"},
    };
    // One game, the cases in turn: each reopening loads the vehicle's tint.
    StartGame();
    Claim(kSupplyWagon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Find(wagon)->tint = c.tint;
        OpenMenu();
        ASSERT_EQ(Selected().rfind("Tint", 0), 0u);
        Press(c.press);
        EXPECT_EQ(Selected(), c.shown);
        // The vehicle must carry the new tint as soon as the row shows it, not only after the menu
        // is closed.
        EXPECT_EQ("Tint : " + std::to_string(world.Find(wagon)->tint), c.shown);
        Press("INPUT_FRONTEND_CANCEL");
        game.RunMs(200);
    }

    // The livery row steps the same way, and both reach VEK.dat once the
    // player has left the wagon.
    OpenMenu();
    // The tint row is still selected, so one DOWN reaches the livery. The last case left the tint
    // at 15, which is why both saved fields are expected to be 15.
    Press("INPUT_FRONTEND_DOWN");
    Press("INPUT_FRONTEND_LEFT");
    EXPECT_EQ(Selected(), "Livery : 15");
    Press("INPUT_FRONTEND_CANCEL");
    LeaveAndCheck();
    EXPECT_EQ(Saved(7), "15");
    EXPECT_EQ(Saved(8), "15");
}

TEST_F(CustomizationTest, LanternSetsAreAddedRemovedSavedAtOnceAndComeBack) {
    StartGame();
    Claim(kWagon2);
    OpenMenu();
    for (const char* row : {"Lantern Props 1", "Lantern Props 3", "Lantern Props 5"}) {
        GoTo(row);
        Press("INPUT_FRONTEND_RIGHT");
    }
    EXPECT_EQ(PropSets(wagon), (std::vector<uint32_t>{sim::Joaat(kWagon2Lanterns[0]), sim::Joaat(kWagon2Lanterns[2]),
                                                      sim::Joaat(kWagon2Lanterns[4])}));
    EXPECT_EQ(Saved(15), "21") << "saved at once, without leaving the wagon";

    // Set 2 (row 3) off: every set is removed and sets 0 and 4 put back.
    Press("INPUT_FRONTEND_UP");
    Press("INPUT_FRONTEND_UP");
    ASSERT_EQ(Selected(), "Lantern Props 3 : On");
    // Counted before the press, as earlier switches may have removed sets too. One set is taken
    // off by a single removal of them all, after which the remaining ones are added again: 21 - 4
    // leaves 17.
    const size_t removalsBefore = world.CountCalls("VehicleRemovePropSets");
    Press("INPUT_FRONTEND_ACCEPT");
    EXPECT_EQ(Selected(), "Lantern Props 3 : Off");
    EXPECT_EQ(world.CountCalls("VehicleRemovePropSets"), removalsBefore + 1);
    EXPECT_EQ(PropSets(wagon), (std::vector<uint32_t>{sim::Joaat(kWagon2Lanterns[0]), sim::Joaat(kWagon2Lanterns[4])}));
    EXPECT_EQ(Saved(15), "17");

    RestartInto(kWagon2);
    EXPECT_EQ(PropSets(wagon), (std::vector<uint32_t>{sim::Joaat(kWagon2Lanterns[0]), sim::Joaat(kWagon2Lanterns[4])}));
    OpenMenu();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Tint : 0", "Livery : 0", "Lantern Props 1 : On",
                                                "Lantern Props 2 : Off", "Lantern Props 3 : Off"}));
}

TEST_F(CustomizationTest, EveryBonusItemIsMadeOnTheWagonRecordedAndGoneAfterDisown) {
    struct Case {
        const char* name;
        uint32_t model;
        int items;
        size_t entities;   // attached to the wagon with every item on
        const char* mask;  // saved once the player has left
    };
    // With n items on, the mask is 2^n - 1: 63 for six, 7 for three, 3 for two. The entity count
    // is separate, since one item can be made of several entities.
    const Case cases[] = {
        {"Supply Wagon: lamps, lights, crates, a prop and the trailer", kSupplyWagon, 6, 19, "63"},
        {"Army Supply Wagon: three lamps", kArmySupplyWagon, 2, 3, "3"},
        {"Circus Wagon: six riders", kCircusWagon1, 6, 6, "63"},
        {"Log Wagon: beams, boards and seven logs", kLogWagon, 3, 13, "7"},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Claim(c.model);
        OpenMenu();
        for (int b = 1; b <= c.items; ++b) {
            GoTo("Bonus " + std::to_string(b));
            Press("INPUT_FRONTEND_RIGHT");
            game.RunFrames(40);  // the models load
            EXPECT_EQ(Selected(), "Bonus " + std::to_string(b) + " : On");
        }
        // Holds even for the shortest list: the Army Supply Wagon has exactly five rows, namely
        // tint, livery, one lantern set and two bonus items.
        EXPECT_EQ(Rows().size(), 5u);
        Press("INPUT_FRONTEND_CANCEL");
        // The handles are noted while the entities are attached. After the disowning, AttachedTo
        // would miss one that was merely detached, whereas Exists still finds it.
        std::vector<sim::Handle> made;
        for (const sim::Ent* e : world.AttachedTo(wagon)) made.push_back(e->handle);
        EXPECT_EQ(made.size(), c.entities);

        LeaveAndCheck();
        EXPECT_EQ(Saved(14), c.mask);

        world.SeatPlayer(wagon);
        game.RunFrames(2);
        HoldFor("INPUT_CONTEXT_B", 1300);
        ASSERT_FALSE(Shown("Wagon Disowned").empty());
        for (sim::Handle h : made) EXPECT_FALSE(world.Exists(h)) << "entity " << h << " left in the world";
        world.UnseatPlayer();
        game.RunMs(1000);
    }
    // Calls are recorded over all four cases, so six in total also shows that no wagon but the
    // circus one makes peds.
    const auto riders = world.Calls("CreatePed");
    ASSERT_EQ(riders.size(), 6u);
    EXPECT_EQ(riders[5]->U32(0), 0x23685521u);
    EXPECT_EQ(world.keptEntities.size(), 6u) << "the riders are kept";
}

TEST_F(CustomizationTest, SupplyFrontLampsSitOnTheChassisAndKeepClearOfTheWagonOneWay) {
    StartGame();
    Claim(kSupplyWagon);
    OpenMenu();
    GoTo("Bonus 1");
    Press("INPUT_FRONTEND_RIGHT");
    game.RunFrames(40);

    const auto attaches = world.Calls("AttachEntityToEntity");
    ASSERT_EQ(attaches.size(), 2u);
    const sim::CallRecord& left = *attaches[0];
    EXPECT_EQ(world.Find(left.U32(0))->model, sim::Joaat("p_bulkheadlight03x"));
    EXPECT_EQ(left.U32(1), wagon);
    EXPECT_EQ(left.U32(2), 1u) << "the chassis bone";
    EXPECT_TRUE(Near(left.F(3), -0.58f) && Near(left.F(4), 1.4f) && Near(left.F(5), 0.75f));
    EXPECT_TRUE(Near(left.F(6), 0.0f) && Near(left.F(7), 0.0f) && Near(left.F(8), 180.0f));
    EXPECT_EQ((std::vector<uint32_t>{left.U32(9), left.U32(10), left.U32(11), left.U32(12), left.U32(13),
                                     left.U32(14), left.U32(15), left.U32(16)}),
              (std::vector<uint32_t>{0, 0, 0, 0, 2, 1, 0, 0}));
    const sim::Handle a = left.U32(0), b = attaches[1]->U32(0);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (const sim::CallRecord* c : world.Calls("SetNoCollisionBetween")) pairs.emplace_back(c->U32(0), c->U32(1));
    // Each lamp is set not to collide with the wagon, without the reverse call for the wagon,
    // while the two lamps are set against each other both ways. The order of the calls is compared
    // as well.
    EXPECT_EQ(pairs, (std::vector<std::pair<uint32_t, uint32_t>>{{a, wagon}, {b, wagon}, {a, b}, {b, a}}));

    // The game takes one lamp: the item still counts as present. Once both
    // are gone it is recorded off, and switching it on makes both anew.
    world.Remove(a);
    Press("INPUT_FRONTEND_CANCEL");
    LeaveAndCheck();
    EXPECT_EQ(Saved(14), "1");
    world.Remove(b);
    // The player gets in again so that a second leaving brings on the appearance check, which then
    // finds neither lamp.
    world.SeatPlayer(wagon);
    game.RunFrames(2);
    LeaveAndCheck();
    EXPECT_EQ(Saved(14), "0");
    world.SeatPlayer(wagon);
    game.RunFrames(2);
    OpenMenu();
    GoTo("Bonus 1 : Off");
    Press("INPUT_FRONTEND_RIGHT");
    game.RunFrames(40);
    EXPECT_EQ(world.AttachedTo(wagon).size(), 2u);
}

TEST_F(CustomizationTest, ARiderTheGameRemovedComesBackWithOneSwitch) {
    StartGame();
    Claim(kCircusWagon1);
    OpenMenu();
    GoTo("Bonus 1");
    Press("INPUT_FRONTEND_RIGHT");
    game.RunFrames(40);
    ASSERT_EQ(world.AttachedTo(wagon).size(), 1u);
    world.Remove(world.AttachedTo(wagon).front()->handle);
    Press("INPUT_FRONTEND_CANCEL");
    LeaveAndCheck();
    EXPECT_EQ(Saved(14), "0") << "the rider is gone";

    world.SeatPlayer(wagon);
    game.RunFrames(2);
    OpenMenu();
    // The prefix requires the row to read Off. If the menu still took the item as on, this one
    // press would switch it off and no rider would come back.
    GoTo("Bonus 1 : Off");
    Press("INPUT_FRONTEND_RIGHT");
    game.RunFrames(40);
    EXPECT_EQ(world.AttachedTo(wagon).size(), 1u);
}

TEST_F(CustomizationTest, ALogWagonWithItemsOneAndThreeRecordsMask101) {
    StartGame();
    Claim(kLogWagon);
    OpenMenu();
    for (const char* row : {"Bonus 1", "Bonus 3"}) {
        GoTo(row);
        Press("INPUT_FRONTEND_RIGHT");
        game.RunFrames(40);
    }
    Press("INPUT_FRONTEND_CANCEL");
    LeaveAndCheck();
    // Bit 0 for item 1 and bit 2 for item 3: 1 + 4 = 5.
    EXPECT_EQ(Saved(14), "5");

    RestartInto(kLogWagon);
    // Three entities from item 1 and seven from item 3. With item 2 rebuilt by mistake there would
    // be 13, the count for all three items.
    EXPECT_EQ(world.AttachedTo(wagon).size(), 3u + 7u) << "rebuilt from the saved mask at the next start";
}

TEST_F(CustomizationTest, AcceptTogglesLanternAndExtraRowsButNotBonusRows) {
    StartGame();
    Claim(kSupplyWagon, 0b110, 0b100);  // extras 1 and 2 exist, 2 is on; the model lists 1, 2 and 4
    OpenMenu();
    GoTo("Extra 1");
    Press("INPUT_FRONTEND_ACCEPT");
    EXPECT_EQ(Selected(), "Extra 1 : On");
    Press("INPUT_FRONTEND_DOWN");
    EXPECT_EQ(Selected(), "Extra 2 : On");
    Press("INPUT_FRONTEND_LEFT");
    EXPECT_EQ(Selected(), "Extra 2 : Off");
    Press("INPUT_FRONTEND_DOWN");
    Press("INPUT_FRONTEND_ACCEPT");
    EXPECT_EQ(Selected(), "Extra 4 : Off") << "the vehicle has no extra 4";
    // From 0b100, switching extra 1 on gives 0b110 and switching extra 2 off gives 0b010, which is
    // saved as 2. The press on extra 4 leaves the mask alone.
    EXPECT_EQ(world.Find(wagon)->extrasOn, 0b010u);

    Press("INPUT_FRONTEND_DOWN");
    Press("INPUT_FRONTEND_ACCEPT");
    // The frames are given although nothing should happen, so that an item made late, once its
    // models had loaded, would still be caught by the count.
    game.RunFrames(40);
    EXPECT_EQ(Selected(), "Bonus 1 : Off");
    EXPECT_EQ(world.CountCalls("CreateObject"), 0u);
    // LEFT switches an item on just as RIGHT does: on a row with two states both directions
    // toggle.
    Press("INPUT_FRONTEND_LEFT");
    game.RunFrames(40);
    EXPECT_EQ(Selected(), "Bonus 1 : On");
    EXPECT_EQ(world.CountCalls("CreateObject"), 2u);

    Press("INPUT_FRONTEND_CANCEL");
    LeaveAndCheck();
    EXPECT_EQ(Saved(9), "2");
    EXPECT_EQ(Saved(14), "1");
}

TEST_F(CustomizationTest, WhileTheMenuIsOpenItOwnsTheFrontendControls) {
    StartGame();
    Claim(kUnnamedModel);
    world.SeatPlayer(0);
    game.RunMs(1000);
    OpenMenu();
    EXPECT_FALSE(MenuShown()) << "only from a seat in the owned wagon";

    world.SeatPlayer(wagon);
    game.RunFrames(2);
    OpenMenu();
    ASSERT_TRUE(MenuShown());
    // The wagon is given something to repair; otherwise a count of 0 repairs would prove nothing
    // about the hold being blocked.
    world.Find(wagon)->needsRepair = true;
    HoldFor("INPUT_FRONTEND_UP", 4100);
    Press("INPUT_FRONTEND_UP");
    EXPECT_EQ(world.Find(wagon)->repairs, 0) << "no repair hold";
    EXPECT_TRUE(Shown("On").empty()) << "no harness gear toggle";

    world.UnseatPlayer();
    game.RunMs(1000);
    EXPECT_TRUE(MenuShown()) << "the menu stays open off the wagon";
    // Each frame the menu has the game ignore every control but its own.
    world.PlayerPed().pos = {30, 0, 0};
    HoldFor("INPUT_WHISTLE", 1500);
    game.RunMs(500);
    EXPECT_TRUE(Shown("Wagon Summoned").empty()) << "the whistle is ignored";
    world.SeatPlayer(wagon);
    game.RunFrames(2);

    Press("INPUT_FRONTEND_CANCEL");
    EXPECT_FALSE(MenuShown());
    // Closing and this opening take only a few frames, well inside the 150 ms; the 200 ms wait
    // further down goes past it.
    OpenMenu();
    EXPECT_FALSE(MenuShown()) << "not again within 150 ms";
    game.RunMs(200);
    OpenMenu();
    EXPECT_TRUE(MenuShown());
    Press("INPUT_FRONTEND_CANCEL");
    // The same press that did nothing while the menu was open now works, which shows that the
    // earlier empty result came from the menu and not from the set-up.
    Press("INPUT_FRONTEND_UP");
    EXPECT_EQ(Shown("On").size(), 1u) << "the gear toggle is back";
}

TEST_F(CustomizationTest, ModelsThatFailLeaveTheirSlotsEmptyAndTheRestIsMade) {
    // Two kinds of failure are set up before the start: a model the game does not know, and one
    // that is known but whose loading does not finish within the test.
    world.Model(0xAC4E0AFE).known = false;       // the eight lights
    world.Model(0xD1000755).loadFrames = 1 << 30;  // four of the six crates never load
    StartGame();
    Claim(kSupplyWagon);
    OpenMenu();
    GoTo("Bonus 3");
    Press("INPUT_FRONTEND_RIGHT");
    EXPECT_EQ(world.CountCalls("CreateObject"), 0u);
    Press("INPUT_FRONTEND_DOWN");
    Press("INPUT_FRONTEND_RIGHT");
    // Long enough for the waits on the four crates that do not load to run out, so the two
    // remaining crates are made.
    game.RunMs(60000);
    EXPECT_EQ(Selected(), "Bonus 4 : On") << "the script goes on";
    ASSERT_EQ(world.AttachedTo(wagon).size(), 2u);
    for (const sim::Ent* e : world.AttachedTo(wagon)) EXPECT_EQ(e->model, 0x5C2D34C7u);

    Press("INPUT_FRONTEND_CANCEL");
    LeaveAndCheck();
    // Item 4 is bit 3, value 8. Had item 3 been recorded as well, its 4 would make the mask 12.
    EXPECT_EQ(Saved(14), "8") << "item 3 has nothing on the wagon, item 4 has";
}

TEST_F(CustomizationTest, SavedMasksWithBitsTheModelLacksChangeNothingElse) {
    // Both masks have all 32 bits set, though the model has five lantern sets and no bonus items.
    // The file is written before StartGame because the wagon is re-created from it during the
    // start.
    game.WriteFile("VEK.dat", "5 1 " + std::to_string(kWagon2) + " 10 20 0 0 -1 -1 0 -1 -1 0 0 4294967295 4294967295");
    StartGame();
    game.RunFrames(5);
    wagon = VehicleOf(kWagon2);
    ASSERT_NE(wagon, 0u);
    EXPECT_EQ(PropSets(wagon).size(), 5u) << "the model's five sets, nothing more";
    EXPECT_TRUE(world.AttachedTo(wagon).empty()) << "Wagon 2 has no bonus items";
    EXPECT_EQ(Saved(15), "4294967295") << "the saved mask is kept as it was";

    world.SeatPlayer(wagon);
    game.RunFrames(2);
    OpenMenu();
    GoTo("Lantern Props 5");
    EXPECT_EQ(Selected(), "Lantern Props 5 : On");
    Press("INPUT_FRONTEND_RIGHT");
    // Only bit 4, value 16, is cleared: 4294967295 - 16 = 4294967279. The bits without a lantern
    // set on this model pass through the switch unchanged.
    EXPECT_EQ(Saved(15), "4294967279");
    EXPECT_EQ(PropSets(wagon).size(), 4u);
}

// A wagon the companion script moved is taken over with its whole look:
// lantern sets and bonus items as saved, and both still saved afterwards.
TEST_F(CustomizationTest, TheCompanionsWagonIsTakenOverWithItsLanternsAndBonusItems) {
    game.WriteFile("VEK.dat", "5 1 " + std::to_string(kArmySupplyWagon) + " 100 200 30 0 -1 -1 0 -1 -1 0 0 3 1");
    game.WriteFile("TOLVTransport.dat", "wagon 100 200 30\n");
    // The wagon stands half a metre off the saved place in x and y, so it has to be recognised by
    // nearness and not by equal coordinates. Both files and the wagon must be there before
    // StartGame.
    wagon = AddWagon(kArmySupplyWagon, {100.5f, 200.5f, 30.0f});
    StartGame("[Compatibility]\nTOLVCompatibility=true\n");
    EXPECT_EQ(world.CountCalls("CreateVehicle"), 0u) << "the companion's wagon is the one";

    world.SeatPlayer(wagon);
    game.RunFrames(40);
    ASSERT_EQ(Shown("TOLV Wagon Claimed").size(), 1u);
    EXPECT_EQ(PropSets(wagon), std::vector<uint32_t>{sim::Joaat("pg_veh_ArmySupplyWagon_lanterns01")});
    EXPECT_EQ(world.AttachedTo(wagon).size(), 3u) << "both items: two front lamps and the side lamp";

    OpenMenu();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Tint : 0", "Livery : 0", "Lantern Props 1 : On", "Bonus 1 : On",
                                                "Bonus 2 : On"}));
    Press("INPUT_FRONTEND_CANCEL");
    LeaveAndCheck();
    // Both masks come back as they were in the file, 3 for the two items and 1 for the single
    // lantern set, so taking the wagon over and then checking its look loses neither.
    EXPECT_EQ(Saved(14), "3");
    EXPECT_EQ(Saved(15), "1");
}

}  // namespace
