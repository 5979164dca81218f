// The scenario commands of the game itself: the clock, the world, the
// player's inputs, the game folder, restarts, expectations and notes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "sim/host.h"
#include "sim/model_table.h"
#include "sim/scenario_commands.h"

namespace sim::scenario {
namespace {

// Fills the command table with the rows that drive the game itself, and holds their handlers. A
// row's check handler goes over the words first and keeps the book (names, model seats, clock) in
// step with what its run handler will later do to the World, so the two must be changed together.
// State passes from one row to the next through the World, the Session behind Run and the table of
// weapon names. The two message expectations share one mark, which makes their order in a scenario
// matter. The `show` handlers read the world and print it.
constexpr int64_t kLongestWaitMs = 3600000;  // an hour of game time
constexpr int kStartupFrames = 241;          // the plug-in waits 240 frames, then reads its files
// Counted on top of kStartupFrames, so `wait startup` gives up after 241 + 30000 = 30241 frames.
constexpr int kLongestStartupFrames = 30000; // and then re-creates its wagons, yielding some frames each

// A control pressed while the plug-in is still starting up is not seen by it.
void NoteEarlyInput(Run& r) {
    // controlsFirstRead is negative until the plug-in has read a control. The early input is still
    // carried out; the note neither counts as an expectation nor fails the run.
    if (r.world().controlsFirstRead >= 0) return;
    r.Print(r.Where() + "note: " + r.Word(1) +
            " is pressed before the plug-in has finished starting up, and it reads no control until then "
            "(put 'wait startup' before the first input)");
}
const uint32_t kHorseModel = Joaat("a_c_horse_morgan_bay");

// ---- checks shared by several rows ----

void CheckHeading(Check& k, size_t i) {
    // The heading is the optional last word. Word() throws past the end of the line, so the count
    // is tested first: `vehicle` with five arguments has no word 6 to read.
    if (k.Args() >= i) k.Real(i);
}

void CheckPlain(Check&) {}

// A file name in the game folder, never a path out of it.
void CheckFileName(Check& k, size_t i) {
    const std::string& name = k.Word(i);
    // The colon is refused along with both slashes because "C:name" leaves the folder on Windows
    // without containing a slash.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos) {
        k.Error("'" + name + "' is not a plain file name in the game folder");
    }
}

// Returns null both for a name that is not declared and for one of another kind, so a caller can
// go on with its other words and need not tell the two apart.
const Book::Entity* CheckVehicle(Check& k, size_t i) {
    const Book::Entity* e = k.Entity(i);
    if (e && e->kind != Kind::Vehicle) k.Error("'" + k.Word(i) + "' is not a vehicle");
    return e && e->kind == Kind::Vehicle ? e : nullptr;
}

// Takes a model by name or by 0x hash, then walks its properties, and enters the model in the book
// even after an error. RunModel walks the same words with no checks of its own, so both must agree
// on which properties are followed by a value.
void CheckModel(Check& k) {
    const std::string& word = k.Word(1);
    uint32_t hash = Joaat(word);
    if (word.size() > 1 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        hash = static_cast<uint32_t>(std::strtoul(word.c_str() + 2, nullptr, 16));
        // "0x" and eight digits make ten characters. Longer words are refused here, so the cut to
        // 32 bits above cannot turn an oversized number into an accepted hash.
        if (word.size() > 10 || word.size() < 3 || word.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos) {
            k.Error("'" + word + "' is not a model hash (0x and up to eight hex digits)");
        }
    } else if (!FindKnownModel(word)) {
        k.Error("model '" + word + "' is not a name the simulator knows (vek-sim --models lists them; give any other model as its 0x hash)");
    }
    // Used for the book when the line gives no `seats`; RunModel then leaves the seat count in
    // ModelInfo as it stands.
    int seats = 4;
    // Flags take one word and the other properties two. For "seats 2 unknown", i is 2 at the
    // property, moves on to 3 for its value, and the next round begins at 4.
    for (size_t i = 2; i <= k.Args(); ++i) {
        const std::string& what = k.Word(i);
        if (what == "unknown" || what == "invalid" || what == "not-wagon") continue;
        const bool counted = what == "seats" || what == "slots" || what == "load-frames";
        if (!counted && what != "extras" && what != "extras-on") {
            k.Error("unknown model property '" + what +
                    "' (seats N, slots N, extras LIST, extras-on LIST, load-frames N, unknown, invalid, not-wagon)");
            continue;
        }
        // A property in last place has no value word, and reading one would throw, so the walk
        // ends here.
        if (i == k.Args()) {
            k.Error("model property '" + what + "' needs a value");
            break;
        }
        ++i;
        if (what == "seats") seats = static_cast<int>(k.Int(i, 1, 16));
        if (what == "slots") k.Int(i, 0, 8);
        if (what == "load-frames") k.Int(i, 0, 10000);
        if (!counted) k.Bits(i, 0, 31);
    }
    // A second `model` line for the same hash replaces the seat count, and later `seat` lines are
    // checked against the new one.
    k.book().modelSeats[hash] = seats;
}

void RunModel(Run& r) {
    ModelInfo& m = r.world().Model(r.Model(1));
    for (size_t i = 2; i <= r.Args(); ++i) {
        // `what` stays bound to the property word while ++i below moves on to its value, so the
        // remaining comparisons of this round still see the property and not the value.
        const std::string& what = r.Word(i);
        if (what == "unknown") m.known = false;
        if (what == "invalid") m.valid = false;
        if (what == "not-wagon") m.classA = true;
        if (what == "seats") m.seats = static_cast<int>(r.Int(++i));
        if (what == "slots") m.draftSlots = static_cast<int>(r.Int(++i));
        if (what == "load-frames") m.loadFrames = static_cast<int>(r.Int(++i));
        if (what == "extras") m.extrasExist = r.Bits(++i);
        if (what == "extras-on") m.extrasOn = r.Bits(++i);
    }
}

// Checks the seat number against the seats of the vehicle's declared model where the book knows
// them.
void CheckSeat(Check& k) {
    const Book::Entity* v = CheckVehicle(k, 1);
    if (k.Args() < 2) return;
    auto seats = v ? k.book().modelSeats.find(v->model) : k.book().modelSeats.end();
    if (seats == k.book().modelSeats.end()) {
        // The model is not in the book when the vehicle's name is bad or when it came from `name`,
        // which declares model 0. The widest range is used then; 15 is one less than the most
        // seats CheckModel accepts.
        k.Int(2, -1, 15);
    } else {
        k.Int(2, -1, seats->second - 1);  // -1 is the driver's seat
    }
}

void CheckSet(Check& k) {
    CheckVehicle(k, 1);
    const std::string& what = k.Word(2);
    // These two are dealt with first because they stand alone; the properties below need a third
    // word, which is read only once the count is known to be 3.
    if (what == "damaged" || what == "wrecked") {
        if (k.Args() != 2) k.Error("'set NAME " + what + "' takes no value");
        return;
    }
    k.OneOf(2, {"tint", "livery", "extras-on", "damaged", "wrecked"});
    if (k.Args() != 3) {
        k.Error("'set NAME " + what + "' takes one value");
        return;
    }
    if (what == "tint" || what == "livery") k.Int(3, 0, 255);
    if (what == "extras-on") k.Bits(3, 0, 31);
}

void RunSet(Run& r) {
    Ent* e = r.Entity(1);
    // Entity() has already recorded the failure when the game removed the vehicle, so there is
    // nothing more to report.
    if (!e) return;
    const std::string& what = r.Word(2);
    if (what == "damaged") e->needsRepair = true;
    // A wreck is marked both destroyed and dead, while `damaged` sets needsRepair alone.
    if (what == "wrecked") e->destroyed = e->dead = true;
    if (what == "tint") e->tint = static_cast<int32_t>(r.Int(3));
    if (what == "livery") e->livery = static_cast<int32_t>(r.Int(3));
    if (what == "extras-on") e->extrasOn = r.Bits(3);
}

// Moves the book's clock the way RunWait will move the game's. For `startup` it counts the fixed
// 241 frames, 4820 ms at 20 ms a frame, although the run may need more; the book's clock can
// therefore be behind the game's afterwards.
void CheckWait(Check& k) {
    k.book().started = true;
    if (k.Word(1) == "startup") {
        k.Advance(kStartupFrames * k.book().frameMs);
        return;
    }
    k.Advance(k.Int(1, 1, kLongestWaitMs));
}

// The plug-in's start-up is over once its main loop touches the controls:
// after its 240 frames, the files read, the stored wagons re-created.
void RunWait(Run& r) {
    if (r.Word(1) == "startup") {
        // These frames pass in one go, even if the controls are read sooner, so the wait lasts at
        // least as long as CheckWait reckoned.
        r.FramesCount(kStartupFrames);
        int frames = 0;
        // Goes on one frame at a time, so that the scenario's next line runs right after the frame
        // in which the plug-in first read a control.
        for (; r.world().controlsFirstRead < 0 && frames < kLongestStartupFrames; ++frames) r.FramesCount(1);
        // Running out of frames gives a note and not a failure; the scenario carries on with its
        // next line.
        if (r.world().controlsFirstRead < 0) {
            r.Print(r.Where() + "note: the plug-in had not finished starting up " + std::to_string(kStartupFrames + frames) +
                    " frames after it was loaded");
        }
    } else {
        r.Frames(r.Int(1));
    }
}

// Puts the book back to the values its fields start with, apart from `started`. The clock and
// frame time repeat the initializers in Book and must change with them. Clearing the names and
// models means that lines after a restart have to declare their own.
void CheckRestart(Check& k) {
    Book& b = k.book();
    b.names.clear();
    b.modelSeats.clear();
    b.clockMs = 100000;
    b.frameMs = 20;
    b.started = true;
}

void RunRestart(Run& r) {
    r.Print("--- restart: a new game in the same directory ---");
    // The names go before the new game begins, since their handles belong to the old one.
    r.ForgetGame();
    r.game().Restart();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The messages shown since the previous expectation, for a failed one: each
// text once, in the order of its last showing, with how often it was shown;
// of more than 20 different texts only the last 20.
std::string MessagesSince(Run& r, size_t from) { return ListMessagesSince(r.world().messages, from); }

}  // namespace

// Walks back from the newest message, so a text takes its place by its last showing, then prints
// the collected texts in reverse. For A, B, A the walk collects A, B and the result reads "B", "A"
// (2 times).
std::string ListMessagesSince(const std::vector<Message>& messages, size_t from) {
    constexpr size_t kMostListed = 20;
    std::vector<std::string> order;  // newest first
    std::map<std::string, size_t> times;
    // The test comes before the decrement, so nothing is visited when `from` equals the number of
    // messages, and i does not wrap below zero when `from` is 0.
    for (size_t i = messages.size(); i-- > from;) {
        if (times[messages[i].text]++ == 0) order.push_back(messages[i].text);
    }
    if (order.empty()) return "no message since";
    std::string list;
    const size_t listed = std::min(order.size(), kMostListed);
    // `order` begins with the newest, so its first `listed` entries are the ones to keep. With 25
    // different texts, entries 19 down to 0 are printed and the five oldest are left out.
    for (size_t i = listed; i-- > 0;) {
        const size_t n = times[order[i]];
        list += (list.empty() ? "" : ", ") + Quoted(order[i]) + (n > 1 ? " (" + std::to_string(n) + " times)" : "");
    }
    if (order.size() > listed) {
        return "shown since: " + std::to_string(order.size()) + " different messages, the last " +
               std::to_string(listed) + ": " + list;
    }
    return "shown since: " + list;
}

namespace {

// Searches from the mark for the first exact match and moves the mark just past it. Expecting the
// same text twice therefore needs two showings, and messages must be expected in the order shown:
// after A, B, expecting B puts the mark at 2 and a following A is not found. A failure leaves the
// mark alone, so the next expectation looks at the same messages again.
void RunExpectMessage(Run& r) {
    size_t& mark = r.MessageMark();
    const std::vector<Message>& messages = r.world().messages;
    for (size_t i = mark; i < messages.size(); ++i) {
        if (messages[i].text == r.Word(1)) {
            mark = i + 1;
            r.Expect(true, "");
            return;
        }
    }
    r.Expect(false, "expected the message " + Quoted(r.Word(1)) + "; " + MessagesSince(r, mark));
}

void RunExpectNoMessage(Run& r) {
    size_t& mark = r.MessageMark();
    const std::vector<Message>& messages = r.world().messages;
    bool shown = false;
    for (size_t i = mark; i < messages.size(); ++i) shown = shown || messages[i].text == r.Word(1);
    r.Expect(!shown, "the message " + Quoted(r.Word(1)) + " was shown");
    // The mark goes to the end whether or not the text was shown. A later `expect-message` sees
    // just what is shown after this line, so it has to stand before this one to match an earlier
    // message.
    mark = messages.size();
}

std::string Printable(const std::string& text) {
    std::string shown;
    // Read as unsigned so that a byte above 0x7F is not sign-extended: 0xC3 prints as \xC3. A tab
    // prints as \x09, and a line feed as \n.
    for (unsigned char c : text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        shown += c == '\n' ? std::string("\\n") : c < 0x20 || c >= 0x7F ? std::string(hex) : std::string(1, c);
    }
    return shown;
}

void RunExpectFile(Run& r) {
    const std::string& name = r.Word(1);
    // Tested apart from the text, so that a missing file gets its own message and is not compared
    // with the expected lines.
    if (!r.game().FileExists(name)) {
        r.Expect(false, "expected the file " + name + ", which is not there");
        return;
    }
    const std::string text = r.game().ReadFile(name, (4u << 20) + 1);  // no more than the plug-in reads, and a byte
    // A file whose last line has no line end matches as well.
    const std::string& body = r.line().body;
    // The allowance goes one way: a body "a\n" matches a file holding "a\n" or "a", but not one
    // holding "a\n\n".
    r.Expect(text == body || text + "\n" == body,
             "the file " + name + " holds \"" + Printable(text) + "\", not \"" + Printable(r.line().body) + "\"");
}

void RunExpectNoFile(Run& r) {
    r.Expect(!r.game().FileExists(r.Word(1)), "the file " + r.Word(1) + " is there");
}

std::string Position(const Ent& e) {
    char text[128];
    std::snprintf(text, sizeof text, "at (%.2f, %.2f, %.2f) heading %.1f", e.pos.x, e.pos.y, e.pos.z, e.heading);
    std::string where = text;
    // Pitch and roll are printed together as soon as one of them is not zero, so an entity
    // standing level gets the shorter line.
    if (e.pitch != 0.0f || e.roll != 0.0f) {
        std::snprintf(text, sizeof text, " pitch %.1f roll %.1f", e.pitch, e.roll);
        where += text;
    }
    return where;
}

void ShowVehicles(Run& r) {
    for (const auto& [h, e] : r.world().ents) {
        if (e.kind != Kind::Vehicle) continue;
        char text[240];
        std::snprintf(text, sizeof text, "model %s %s, tint %d, livery %d, extras on 0x%X%s%s%s%s", r.ModelName(e.model).c_str(),
                      Position(e).c_str(), e.tint, e.livery, e.extrasOn, e.needsRepair ? ", damaged" : "",
                      e.destroyed ? ", wrecked" : "", e.wheelsOff ? ", wheels off" : "", e.invincible ? ", invincible" : "");
        r.Print("vehicle " + r.Label(h) + ": " + text + (e.repairs ? ", repaired " + std::to_string(e.repairs) + "x" : ""));
    }
}

// Weapon names by hash, as the scenario gave them.
std::map<uint32_t, std::string>& WeaponNames() {
    // Built on first use and not deleted, so the names last as long as the process, across
    // restarts and across scenarios run one after another. The `weapon` command adds to it.
    static auto* names = new std::map<uint32_t, std::string>{{Joaat("WEAPON_UNARMED"), "WEAPON_UNARMED"}};
    return *names;
}

// Falls back to the hash for a weapon that no `weapon` command named, such as one the plug-in put
// in the player's hand.
std::string WeaponName(uint32_t hash) {
    auto it = WeaponNames().find(hash);
    char text[24];
    std::snprintf(text, sizeof text, "0x%08X", hash);
    return it == WeaponNames().end() ? std::string(text) : it->second;
}

void ShowPlayer(Run& r) {
    World& w = r.world();
    const Ent& p = w.PlayerPed();
    std::string where = "on foot";
    if (w.Exists(p.vehicle)) where = "in " + r.NameOf(p.vehicle) + " seat " + std::to_string(p.seat);
    // Tested after the vehicle, so riding is what gets printed if both handles are live.
    if (w.Exists(p.mount)) where = "riding " + r.NameOf(p.mount);
    char cash[48];
    // Money is kept in whole cents and turned into dollars for printing alone: 1500 prints as
    // $15.00.
    std::snprintf(cash, sizeof cash, ", cash $%.2f", w.cashCents * 0.01);
    r.Print("player " + Position(p) + ", " + where + cash + (p.weapon ? ", holding " + WeaponName(p.weapon) : "") +
            (w.Exists(w.saddleHorse) ? ", saddle horse " + r.NameOf(w.saddleHorse) : "") +
            (w.playerInvincible ? ", invincible" : ""));
}

void ShowControls(Run& r) {
    std::string list;
    for (uint32_t hash : r.world().disabledControls) {
        std::string name = KnownControlName(hash);
        // An empty name means the control is not in the simulator's list; its hash is shown so
        // that the block is not lost from the output.
        if (name.empty()) {
            char text[24];
            std::snprintf(text, sizeof text, "0x%08X", hash);
            name = text;
        }
        list += (list.empty() ? "" : ", ") + name;
    }
    r.Print("controls blocked this frame: " + (list.empty() ? std::string("none") : list));
}

void ShowBlips(Run& r) {
    bool any = false;
    for (const Ent* b : r.world().Blips()) {
        char text[160];
        std::snprintf(text, sizeof text, "sprite 0x%08X, style 0x%08X, scale %.2f, name \"%s\", %zu modifiers", b->sprite,
                      b->style, b->scale, b->name.c_str(), b->modifiers.size());
        r.Print("blip on " + r.Label(b->blipEntity) + ": " + text);
        any = true;
    }
    if (!any) r.Print("no blips");
}

void ShowEntities(Run& r) {
    for (const auto& [h, e] : r.world().ents) {
        // Blips are kept among the entities too; `show blips` prints them with their own fields.
        if (e.kind == Kind::Blip) continue;
        const World& w = r.world();
        const char* kind = e.kind == Kind::Ped ? "ped" : e.kind == Kind::Vehicle ? "vehicle" : "object";
        std::string where;
        if (w.Exists(e.vehicle)) where = ", in " + r.NameOf(e.vehicle) + " seat " + std::to_string(e.seat);
        // A place in a harness replaces the seat text, whereas an attachment is added to whatever
        // was found before it. A negative slot means the entity is in no harness.
        if (w.SlotOf(e) >= 0) where = ", in the harness of " + r.NameOf(e.draftOf) + " slot " + std::to_string(w.SlotOf(e));
        if (w.Exists(e.attachedTo)) where += ", attached to " + r.NameOf(e.attachedTo);
        r.Print(std::string(kind) + " " + r.Label(h) + ": model " + r.ModelName(e.model) + " " + Position(e) +
                (e.visible ? "" : ", hidden") + where);
    }
}

void ShowRoads(Run& r) {
    const World& w = r.world();
    for (const World::Road& road : w.roads) {
        // The length takes in the height as well: a road from (0, 0, 0) to (3, 4, 0) is 5.0 m, and
        // a climb makes it longer.
        const double dx = road.b.x - road.a.x, dy = road.b.y - road.a.y, dz = road.b.z - road.a.z;
        char text[160];
        std::snprintf(text, sizeof text, "road from (%.2f, %.2f, %.2f) to (%.2f, %.2f, %.2f), %.1f m", road.a.x, road.a.y,
                      road.a.z, road.b.x, road.b.y, road.b.z, std::sqrt(dx * dx + dy * dy + dz * dz));
        r.Print(text);
    }
    for (const RoadNode& node : w.roadNodes) {
        char text[120];
        std::snprintf(text, sizeof text, "road node at (%.2f, %.2f, %.2f) heading %.1f", node.pos.x, node.pos.y, node.pos.z,
                      node.heading);
        r.Print(text);
    }
    if (w.roads.empty() && w.roadNodes.empty()) r.Print("no roads");
}

void ShowWorld(Run& r) {
    const World& w = r.world();
    char text[320];
    char ground[32] = "no ground";
    if (w.groundExists) std::snprintf(ground, sizeof ground, "ground at %.2f", w.groundZ);
    char clock[64] = "standing still";
    // With zero or less the in-game clock does not advance, and the text set above stays.
    if (w.clockMsPerHour > 0) std::snprintf(clock, sizeof clock, "an hour every %d ms", w.clockMsPerHour);
    // Picks the singular for exactly one, so 0 gives "0 roads" and 1 gives "1 road".
    const auto count = [](size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
    const std::string things = count(w.roads.size(), "road", "roads") + ", " +
                               count(w.roadNodes.size(), "road node", "road nodes") + ", " +
                               count(w.water.size(), "water area", "water areas");
    std::snprintf(text, sizeof text, "world: game time %d ms, %d ms a frame, in-game clock %d (%s), %s, cash $%.2f, %s%s",
                  w.timeMs, w.frameMs, w.ClockHour(), clock, ground, w.cashCents * 0.01, things.c_str(),
                  w.waypoint ? ", a waypoint" : "");
    r.Print(text);
}

// Exactly one branch fits, as the row's check accepts only these words. A new part needs its word
// in that check, a branch here and a mention in the usage text; without the branch the command
// would print nothing.
void RunShow(Run& r) {
    const std::string& what = r.Word(1);
    if (what == "world") ShowWorld(r);
    if (what == "roads") ShowRoads(r);
    if (what == "vehicles") ShowVehicles(r);
    if (what == "player") ShowPlayer(r);
    if (what == "cash") {
        char cash[48];
        std::snprintf(cash, sizeof cash, "cash $%.2f", r.world().cashCents * 0.01);
        r.Print(cash);
    }
    if (what == "blips") ShowBlips(r);
    if (what == "entities") ShowEntities(r);
    if (what == "controls") ShowControls(r);
}

void RunName(Run& r) {
    World& w = r.world();
    Handle found = 0;
    if (r.Word(2) == "seated") {
        // The player may still hold the handle of a vehicle that is gone, so it is checked before
        // it gets a name.
        found = w.Exists(w.PlayerPed().vehicle) ? w.PlayerPed().vehicle : 0;
    } else {
        for (const auto& [h, e] : w.ents) {
            // handles grow: the last one; a vehicle riding on another (a trailer) is not meant
            if (e.kind == Kind::Vehicle && !r.Placed(h) && e.attachedTo == 0) found = h;
        }
    }
    // Check could not foresee this, because whether the plug-in made a vehicle, or the player sits
    // in one, is known only while the game runs. The failure is recorded and no name is given.
    if (!found) {
        r.Fail("no vehicle to name '" + r.Word(1) + "': " +
               (r.Word(2) == "seated" ? "the player sits in none" : "the plug-in created none"));
        return;
    }
    r.Name(r.Word(1), found);
}

void CheckHorse(Check& k, size_t i) {
    const Book::Entity* e = k.Entity(i);
    if (e && e->kind != Kind::Ped) k.Error("'" + k.Word(i) + "' is not a horse");
}

// `at` is the first of the three position words and the heading follows them: word 4 for `player`,
// word 5 for `move`. Without a heading the entity keeps the one it has.
void Place(Ent& e, Run& r, size_t at) {
    e.pos = r.Position(at);
    if (r.Args() >= at + 3) e.heading = r.Real(at + 3);
}

// The handlers read words up to a row's least count without testing for them, and optional ones
// after looking at Args(). Lowering a least count therefore means adding such a test to both
// handlers, as Word() throws past the end.
const CommandGroup kCoreCommands({
    // the clock and the world
    {"frame-ms", 1, 1, "MS", "game time per frame (1 to 1000, 20 at start)",
     [](Check& k) { k.book().frameMs = k.Int(1, 1, 1000); },
     [](Run& r) { r.world().frameMs = static_cast<int32_t>(r.Int(1)); }},
    {"time", 1, 1, "MS", "sets the game clock",
     [](Check& k) { k.book().clockMs = k.Int(1, 0, INT32_MAX); },
     [](Run& r) { r.world().timeMs = static_cast<int32_t>(r.Int(1)); }},
    {"cash", 1, 1, "CENTS", "the player's cash",
     [](Check& k) { k.Int(1, 0, INT32_MAX); },
     [](Run& r) { r.world().cashCents = static_cast<int32_t>(r.Int(1)); }},
    {"ground", 1, 1, "Z", "ground height everywhere",
     [](Check& k) { k.Real(1); },
     [](Run& r) {
         // Setting a height also brings the ground back after an earlier `no-ground`.
         r.world().groundExists = true;
         r.world().groundZ = r.Real(1);
     }},
    {"no-ground", 0, 0, "", "ground probes find nothing",
     CheckPlain,
     [](Run& r) { r.world().groundExists = false; }},
    {"model", 1, 20, "M [seats N] [slots N] [extras 1,2] [extras-on 1] [load-frames N] [unknown] [invalid] [not-wagon]",
     "declares a model (a name vek-sim --models lists, or a 0x hash); slots: the game's count of harness slots, of "
     "which a vehicle has six at most",
     CheckModel, RunModel},
    {"vehicle", 5, 6, "NAME M X Y Z [HEADING]", "a vehicle of a declared model, with a horse in each harness slot",
     [](Check& k) {
         // The model is looked up first because Declare stores it with the name, which is how
         // CheckSeat later finds the number of seats.
         const uint32_t model = k.Model(2);
         k.Position(3);
         CheckHeading(k, 6);
         k.Declare(1, Kind::Vehicle, model);
     },
     [](Run& r) {
         const float heading = r.Args() >= 6 ? r.Real(6) : 0.0f;
         r.Name(r.Word(1), r.world().SpawnVehicle(r.Model(2), r.Position(3), heading));
     }},
    {"road-node", 3, 4, "X Y Z [HEADING]", "a road node for the road search",
     [](Check& k) {
         k.Position(1);
         CheckHeading(k, 4);
     },
     [](Run& r) { r.world().roadNodes.push_back({r.Position(1), r.Args() >= 4 ? r.Real(4) : 0.0f}); }},
    {"player", 3, 4, "X Y Z [HEADING]", "the player stands there, on foot",
     [](Check& k) {
         k.Position(1);
         CheckHeading(k, 4);
     },
     [](Run& r) {
         r.world().UnseatPlayer();
         r.world().PlayerPed().mount = 0;
         // Placed last, so the position given on the line stands whatever leaving the vehicle did
         // to the player.
         Place(r.world().PlayerPed(), r, 1);
     }},
    {"move", 4, 5, "NAME X Y Z [HEADING]", "puts an entity somewhere else",
     [](Check& k) {
         k.Entity(1);
         k.Position(2);
         CheckHeading(k, 5);
     },
     [](Run& r) {
         if (Ent* e = r.Entity(1)) Place(*e, r, 2);
     }},
    {"set", 2, 3, "NAME tint N | NAME livery N | NAME extras-on 1,2 | NAME damaged | NAME wrecked", "changes a vehicle", CheckSet,
     RunSet},
    {"delete", 1, 1, "NAME", "the game removes an entity",
     [](Check& k) {
         // Taking the name out of the book makes later lines that use it errors before the run,
         // and lets the name be declared again.
         if (k.Entity(1)) k.book().names.erase(k.Word(1));
     },
     [](Run& r) {
         if (Ent* e = r.Entity(1)) r.world().Remove(e->handle);
     }},
    {"name", 2, 2, "NAME created | NAME seated", "names the vehicle the plug-in created last, or the player's",
     [](Check& k) {
         k.OneOf(2, {"created", "seated"});
         // The model cannot be known before the run, so 0 is stored; the name passes as a vehicle
         // everywhere else.
         k.Declare(1, Kind::Vehicle, 0);
     },
     RunName},

    // horses and weapons
    {"horse", 4, 5, "NAME X Y Z [HEADING]", "a horse standing there",
     [](Check& k) {
         k.Position(2);
         CheckHeading(k, 5);
         k.Declare(1, Kind::Ped, kHorseModel);
     },
     [](Run& r) {
         const float heading = r.Args() >= 5 ? r.Real(5) : 0.0f;
         r.Name(r.Word(1), r.world().AddPed(kHorseModel, r.Position(2), heading));
     }},
    {"saddle-horse", 1, 1, "NAME", "the horse becomes the player's saddle horse",
     [](Check& k) { CheckHorse(k, 1); },
     [](Run& r) {
         if (Ent* h = r.Entity(1)) r.world().saddleHorse = h->handle;
     }},
    {"mount", 1, 1, "NAME", "the player gets out of any vehicle and rides the horse",
     [](Check& k) { CheckHorse(k, 1); },
     [](Run& r) {
         Ent* h = r.Entity(1);
         // Leaves before anything is changed, so the player keeps his seat or place when the horse
         // is gone.
         if (!h) return;
         r.world().UnseatPlayer();
         r.world().Mount(h->handle);  // also the horse last ridden
         r.world().PlayerPed().pos = h->pos;
     }},
    {"dismount", 0, 0, "", "the player gets off the horse and stands 2 m beside it",
     CheckPlain,
     [](Run& r) {
         World& w = r.world();
         Ent& p = w.PlayerPed();
         // The horse has to be found before the mount handle is cleared below. One at x 10 puts
         // the player at x 12; if none is found he stays where he is.
         if (Ent* h = w.Find(p.mount)) p.pos = {h->pos.x + 2.0f, h->pos.y, h->pos.z};
         p.mount = 0;
     }},
    {"weapon", 1, 1, "WEAPON_NAME", "the player takes that weapon in hand",
     [](Check& k) {
         // rfind from position 0 tests for the prefix, and a size of 7 is the bare prefix with
         // nothing after it. Only the form is checked, so a misspelt weapon name passes.
         if (k.Word(1).rfind("WEAPON_", 0) != 0 || k.Word(1).size() == 7) {
             k.Error("'" + k.Word(1) + "' is not a weapon name (such as WEAPON_REVOLVER_CATTLEMAN)");
         }
     },
     [](Run& r) {
         // Remembers the spelling, since the ped holds just the hash and `show player` wants the
         // name.
         WeaponNames()[Joaat(r.Word(1))] = r.Word(1);
         r.world().PlayerPed().weapon = Joaat(r.Word(1));
     }},

    // the player
    {"seat", 1, 2, "NAME [SEAT]", "the player sits in a vehicle (-1, the driver's seat, unless given)", CheckSeat,
     [](Run& r) {
         Ent* v = r.Entity(1);
         if (!v) return;
         // Cleared first, because a mount left in place would make `show player` report him as
         // riding.
         r.world().PlayerPed().mount = 0;
         r.world().SeatPlayer(v->handle, r.Args() >= 2 ? static_cast<int32_t>(r.Int(2)) : -1);
     }},
    {"unseat", 0, 0, "", "the player gets out and stands 2 m beside the vehicle",
     CheckPlain,
     [](Run& r) {
         World& w = r.world();
         Ent& p = w.PlayerPed();
         // The spot is worked out before UnseatPlayer, while p.vehicle still tells which vehicle
         // he is leaving.
         if (Ent* v = w.Find(p.vehicle)) p.pos = {v->pos.x + 2.0f, v->pos.y, v->pos.z};
         w.UnseatPlayer();
     }},
    {"hold", 1, 1, "CONTROL", "the player holds a control down (an INPUT_ name)",
     [](Check& k) { k.Control(1); },
     [](Run& r) {
         NoteEarlyInput(r);
         r.world().Hold(r.Word(1));
     }},
    {"release", 1, 1, "CONTROL", "the player lets go of a control",
     [](Check& k) { k.Control(1); },
     [](Run& r) { r.world().Release(r.Word(1)); }},
    {"tap", 1, 1, "CONTROL", "holds a control for one frame",
     [](Check& k) {
         k.Control(1);
         k.book().started = true;
         // One frame at the book's frame time, to match the single frame the run handler lets
         // pass.
         k.Advance(k.book().frameMs);
     },
     [](Run& r) {
         NoteEarlyInput(r);
         r.world().Hold(r.Word(1));
         // The frame must pass between Hold and Release, or the plug-in would get no chance to see
         // the control down.
         r.Frames(r.world().frameMs);
         r.world().Release(r.Word(1));
     }},

    // game time
    {"wait", 1, 1, "MS | startup", "lets game time pass (up to an hour); startup: until the plug-in has started up",
     CheckWait, RunWait},
    {"start", 0, 0, "", "loads the plug-in now (the first wait does it otherwise)",
     [](Check& k) { k.book().started = true; },
     [](Run& r) { r.Start(); }},
    {"restart", 0, 0, "", "quits and starts a new game in the same folder: set the world up again", CheckRestart,
     RunRestart},

    // the game folder
    {"file", 1, 1, "NAME", "writes the lines up to 'end' into a file in the game folder (such as VEK.ini)",
     [](Check& k) { CheckFileName(k, 1); },
     [](Run& r) { r.WroteFile(r.Word(1), r.line().body); }, true},

    // expectations and notes
    {"expect-message", 1, 1, "\"TEXT\"", "the message was shown since the previous expectation",
     [](Check&) {}, RunExpectMessage},
    {"expect-no-message", 1, 1, "\"TEXT\"", "the message was not shown since the previous expectation",
     [](Check&) {}, RunExpectNoMessage},
    {"expect-file", 1, 1, "NAME", "the file in the game folder holds exactly the lines up to 'end' (the last line end may be missing)",
     [](Check& k) { CheckFileName(k, 1); }, RunExpectFile, true},
    {"expect-no-file", 1, 1, "NAME", "there is no such file in the game folder",
     [](Check& k) { CheckFileName(k, 1); }, RunExpectNoFile},
    {"show", 1, 1, "vehicles | player | cash | blips | entities | controls | roads | world", "prints that part of the world",
     [](Check& k) { k.OneOf(1, {"vehicles", "player", "cash", "blips", "entities", "controls", "roads", "world"}); }, RunShow},
    {"say", 1, 1, "\"TEXT\"", "prints a note",
     [](Check&) {},
     [](Run& r) { r.Print("# " + r.Word(1)); }},
});

}  // namespace
}  // namespace sim::scenario
