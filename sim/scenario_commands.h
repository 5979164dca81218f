// The scenario runner's commands: one table of rows {verb, argument counts,
// usage, meaning, check, run}, gathered from the groups that register them.
//
// A scenario is read in full and every line is checked before the first
// frame runs; only a scenario without errors is run. So each row has two
// handlers over the same words:
//   check(Check&)  reads the words (numbers, names, models, controls) and
//                  reports what is wrong with them; it never touches a game.
//                  It also keeps the scenario's own book: the names and
//                  models declared so far and the game clock.
//   run(Run&)      acts on the game; its words are known to be good, so it
//                  reads them with the same helpers without checking again.
//
// HOW A FEATURE ADDS A COMMAND: add a file sim/scenario_<feature>.cpp (the
// build takes every sim/scenario_*.cpp) holding a static CommandGroup with
// its rows, for example
//
//     const CommandGroup kDriverCommands({
//         {"hire-driver", 0, 0, "", "the player pays for a driver",
//          [](Check&) {},
//          [](Run& r) { r.world().cashCents -= 1500; }},
//         {"waypoint", 3, 3, "X Y Z", "the player marks a waypoint",
//          [](Check& k) { k.Position(1); },
//          [](Run& r) { r.world().waypoint = r.Position(1); }},
//     });
//
// Words are numbered from 1 (word 0 is the verb). A verb may exist only
// once; a second row with the same verb stops the runner at start-up. Rows
// that change the world between frames need no more; a command that lets
// game time pass calls Run::Frames, which prints what the game showed.
// Put what a scenario user must know in `usage` and `meaning`: `vek-sim
// --commands` prints them, and the README's table of commands lists them.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "sim/world.h"

namespace sim {

class Game;

namespace scenario {

// One command of a scenario file.
struct Line {
    int number = 0;
    std::vector<std::string> words;  // words[0] is the verb
    std::string body;                // the text of a block, for rows that take one
};

// The scenario's own book while it is checked, in the order of its lines.
struct Book {
    struct Entity {
        Kind kind = Kind::Vehicle;
        uint32_t model = 0;
    };
    std::map<std::string, Entity> names;    // declared names, cleared by restart
    std::map<uint32_t, int> modelSeats;     // declared models and their seats
    int64_t clockMs = 100000;               // game time at this line
    int64_t frameMs = 20;
    bool started = false;                   // the plug-in is loaded by now
};

class Check {
public:
    Check(const Line& line, Book& book, std::vector<std::string>& errors) : line_(line), book_(book), errors_(errors) {}

    const Line& line() const { return line_; }
    const std::string& Word(size_t i) const { return line_.words.at(i); }
    size_t Args() const { return line_.words.size() - 1; }
    Book& book() { return book_; }

    void Error(const std::string& problem);

    // Each reads word i, reports what is wrong with it and returns its value
    // (or a harmless stand-in after an error).
    int64_t Int(size_t i, int64_t least, int64_t most);     // decimal only
    float Real(size_t i);                                   // decimal and finite
    Vec3 Position(size_t i);                                // words i, i+1, i+2
    uint32_t Bits(size_t i, int least, int most);           // "1,2,5"
    uint32_t Model(size_t i);                               // declared by `model`
    void Control(size_t i);                                 // a known INPUT_ name
    const Book::Entity* Entity(size_t i);                   // declared, by name
    void Declare(size_t i, Kind kind, uint32_t model);      // a new name
    void OneOf(size_t i, const std::vector<const char*>& words);
    // Lets ms of game time pass on the clock (whole frames, at least one).
    void Advance(int64_t ms);

private:
    const Line& line_;
    Book& book_;
    std::vector<std::string>& errors_;
};

struct Session;

class Run {
public:
    Run(const Line& line, Session& session) : line_(line), session_(session) {}

    const Line& line() const { return line_; }
    const std::string& Word(size_t i) const { return line_.words.at(i); }
    size_t Args() const { return line_.words.size() - 1; }
    Game& game();
    World& world();
    std::ostream& out();

    // Words, already checked.
    int64_t Int(size_t i) const;
    float Real(size_t i) const;
    Vec3 Position(size_t i) const;
    uint32_t Bits(size_t i) const;
    uint32_t Model(size_t i) const;  // model words and hashes alike
    // The live entity of a name; null (and a failure of the run) when the
    // game removed it.
    Ent* Entity(size_t i);
    void Name(const std::string& name, Handle handle);
    std::string NameOf(Handle handle) const;  // the scenario's name, or "#1234"
    // The name and, in brackets, the role: "#1000 (player)", "coach".
    std::string Label(Handle handle) const;
    // The name the scenario declared the model by, else the simulator's
    // name for it, else its hash as 0x%08X.
    std::string ModelName(uint32_t hash) const;

    // Loads the plug-in when it is not running yet.
    void Start();
    // Lets at least ms of game time pass, frame by frame, printing what the
    // game shows and the files the plug-in writes.
    void Frames(int64_t ms);
    void FramesCount(int count);
    // An expectation of the scenario: counted in the summary; a failed one
    // prints its line and problem and fails the run.
    void Expect(bool met, const std::string& problem);
    // A failure that is not an expectation (the world changed under a name).
    void Fail(const std::string& problem);
    // A line of output.
    void Print(const std::string& text);
    // "FILE:LINE: ", for a note on this line.
    std::string Where() const;
    // The scenario itself wrote this file into the game folder: not reported
    // as written by the plug-in.
    void WroteFile(const std::string& name, const std::string& text);

    // Messages before the mark were looked at by an expectation already.
    size_t& MessageMark();
    bool Placed(Handle handle) const;  // put in the world by the scenario
    // After a restart: no names, and the new game's messages from the start.
    void ForgetGame();

    Session& session() { return session_; }

private:
    const Line& line_;
    Session& session_;
};

struct CommandRow {
    const char* verb;
    int leastArgs;
    int mostArgs;
    const char* usage;    // the arguments, as the README writes them
    const char* meaning;  // one line
    void (*check)(Check&);
    void (*run)(Run&);
    bool block = false;   // the lines after it, up to a line "end", are its body
};

// Registers a group of rows (one static object per file).
struct CommandGroup {
    explicit CommandGroup(const std::vector<CommandRow>& rows);
};

// The row of a verb, or null.
const CommandRow* FindCommand(const std::string& verb);
// Every row, by verb.
std::vector<const CommandRow*> AllCommands();

// The game's INPUT_ control names the simulator knows (sim/scenario_controls.cpp).
bool KnownControl(const std::string& name);
std::string KnownControlName(uint32_t hash);  // "" for one it does not know

// What a failed expect-message says was there: each text shown from `from`
// on once, oldest first, with how often; of more than 20, the last 20.
std::string ListMessagesSince(const std::vector<Message>& messages, size_t from);

// Whole-number text in decimal: an optional '-' and digits, no leading zero.
bool ParseDecimal(const std::string& text, int64_t& value);
// A finite decimal number: [-]digits[.digits][e[-]digits], or .digits.
bool ParseReal(const std::string& text, float& value);

}  // namespace scenario
}  // namespace sim
