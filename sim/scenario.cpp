// The scenario runner: reads a scenario file in full, checks every line
// against the command table, and only then runs it against the plug-in,
// printing what the game shows and the files the plug-in writes.
#include "sim/scenario.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "sim/host.h"
#include "sim/model_table.h"
#include "sim/natives.h"
#include "sim/platform.h"
#include "sim/scenario_commands.h"

namespace fs = std::filesystem;

namespace sim {
namespace scenario {

// ---- the table ----

namespace {

// Made on first use and not destroyed, so a CommandGroup can add its rows while other globals are
// still being constructed, whatever their order.
std::map<std::string, CommandRow>& Table() {
    static auto* table = new std::map<std::string, CommandRow>();
    return *table;
}

}  // namespace

CommandGroup::CommandGroup(const std::vector<CommandRow>& rows) {
    for (const CommandRow& row : rows) {
        // emplace leaves the first row in place when the verb is taken. Two rows for one verb are
        // a programming mistake, so the program stops rather than pick one.
        if (!Table().emplace(row.verb, row).second) {
            std::fprintf(stderr, "vek-sim: two scenario commands named '%s'\n", row.verb);
            std::abort();
        }
    }
}

const CommandRow* FindCommand(const std::string& verb) {
    auto it = Table().find(verb);
    // A map does not move its entries when others are added, so the pointer stays good.
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<const CommandRow*> AllCommands() {
    std::vector<const CommandRow*> rows;
    // The map is sorted by verb, and so is the list that PrintCommands shows.
    for (const auto& [verb, row] : Table()) rows.push_back(&row);
    return rows;
}

// ---- words ----

bool ParseDecimal(const std::string& text, int64_t& value) {
    // A lone "-" is not taken as a sign, since nothing follows it; it then fails the digit test
    // below.
    size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    const size_t digits = text.size() - i;
    // The largest number of 18 digits is below the int64_t limit of about 9.2e18, so the sum below
    // cannot overflow.
    if (digits == 0 || digits > 18) return false;
    if (text[i] == '0' && digits > 1) return false;  // no octal look-alikes
    int64_t n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        n = n * 10 + (text[i] - '0');
    }
    // Written only on success: a caller that set a default keeps it when the word is refused.
    value = text[0] == '-' ? -n : n;
    return true;
}

bool ParseReal(const std::string& text, float& value) {
    // The shape is checked by hand because strtof takes more than a scenario may write: leading
    // spaces, hexadecimal, "inf" and "nan". "-2.5e3", ".5" and "5." pass here; ".", "1e" and "+1"
    // do not.
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    size_t whole = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++whole;
    size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fraction;
    }
    if (whole + fraction == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        size_t exponent = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent;
        if (exponent == 0) return false;
    }
    if (i != text.size()) return false;
    // strtof sets errno on a range error but does not clear it, so a value left by an earlier call
    // would be taken for its own. "1e99" has the right shape and is refused here as too large for
    // a float.
    errno = 0;
    value = std::strtof(text.c_str(), nullptr);
    return errno != ERANGE && std::isfinite(value);
}

namespace {

uint32_t ModelWord(const std::string& word) {
    // A word in 0x form is the hash itself; any other is a name to be hashed. This does not
    // validate the digits: Check::Model refuses a malformed 0x word first.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        return static_cast<uint32_t>(std::strtoul(word.c_str() + 2, nullptr, 16));
    }
    return Joaat(word);
}

bool HexModel(const std::string& word) {
    // 3 to 10 characters are "0x" and one to eight digits, which is what fits in 32 bits.
    if (word.size() < 3 || word.size() > 10 || word[0] != '0' || (word[1] != 'x' && word[1] != 'X')) return false;
    for (size_t i = 2; i < word.size(); ++i) {
        // isxdigit is undefined for negative values, which a plain char above 0x7F can be.
        if (!std::isxdigit(static_cast<unsigned char>(word[i]))) return false;
    }
    return true;
}

}  // namespace

// ---- the check of a line ----

void Check::Error(const std::string& problem) { errors_.push_back(std::to_string(line_.number) + ": " + problem); }

int64_t Check::Int(size_t i, int64_t least, int64_t most) {
    int64_t value = 0;
    if (!ParseDecimal(Word(i), value)) {
        Error("'" + Word(i) + "' is not a whole number in decimal");
        // After an error the check goes on with a value inside the range, so the code that uses it
        // needs no case of its own.
        return least;
    }
    if (value < least || value > most) {
        Error(Word(i) + " is out of range (" + std::to_string(least) + " to " + std::to_string(most) + ")");
        return least;
    }
    return value;
}

float Check::Real(size_t i) {
    float value = 0.0f;
    if (!ParseReal(Word(i), value)) {
        Error("'" + Word(i) + "' is not a finite decimal number");
        return 0.0f;
    }
    return value;
}

// A braced list is evaluated from left to right, so errors come in the order of the words. Three
// words must be there from i on.
Vec3 Check::Position(size_t i) { return {Real(i), Real(i + 1), Real(i + 2)}; }

// Turns a list into a mask with bit n set for each number n: "1,3" gives 2 | 8 = 10. The bounds
// have to lie within 0 to 31, or the shift would be undefined.
uint32_t Check::Bits(size_t i, int least, int most) {
    uint32_t mask = 0;
    std::stringstream in(Word(i));
    std::string item;
    bool any = false;
    while (std::getline(in, item, ',')) {
        int64_t n = 0;
        if (!ParseDecimal(item, n) || n < least || n > most) {
            Error("'" + Word(i) + "' is not a list of numbers " + std::to_string(least) + " to " +
                  std::to_string(most) + " (such as 1,2)");
            return 0;
        }
        mask |= 1u << n;
        any = true;
    }
    // getline yields no last item after a closing comma, so "1,2," passes the loop and is caught
    // here. An empty word leaves `any` false, which also keeps back() from being called on it.
    if (!any || Word(i).back() == ',') Error("'" + Word(i) + "' is not a list of numbers (such as 1,2)");
    return mask;
}

uint32_t Check::Model(size_t i) {
    const std::string& word = Word(i);
    // Without this test a mistyped hash such as "0x12G4" would be hashed as if it were a name.
    if (word.size() > 1 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X') && !HexModel(word)) {
        Error("'" + word + "' is not a model hash (0x and up to eight hex digits)");
        return 0;
    }
    const uint32_t hash = ModelWord(word);
    // Lines are checked in file order against one shared book, so a model has to be in it by the
    // time a line uses it.
    if (!book_.modelSeats.count(hash)) Error("model '" + word + "' is not declared (add a 'model " + word + "' line)");
    return hash;
}

void Check::Control(size_t i) {
    if (!KnownControl(Word(i))) Error("unknown control '" + Word(i) + "' (controls are the game's INPUT_ names)");
}

// Null once the error is noted, so callers must test the result. The pointer leads into the book,
// not to an entity in a world: no game is running yet.
const Book::Entity* Check::Entity(size_t i) {
    auto it = book_.names.find(Word(i));
    if (it == book_.names.end()) {
        Error("no entity named '" + Word(i) + "'");
        return nullptr;
    }
    return &it->second;
}

void Check::Declare(size_t i, Kind kind, uint32_t model) {
    // When the name is taken, the earlier declaration stays and later lines are checked against
    // that one.
    if (!book_.names.emplace(Word(i), Book::Entity{kind, model}).second) {
        Error("the name '" + Word(i) + "' is taken already");
    }
}

void Check::OneOf(size_t i, const std::vector<const char*>& words) {
    std::string list;
    for (const char* w : words) {
        if (Word(i) == w) return;
        list += (list.empty() ? "" : ", ") + std::string(w);
    }
    Error("'" + Word(i) + "' is not one of " + list);
}

// Follows the game clock without a game, so that an overflow is found before the run. Time passes
// in whole frames, rounded up: with frames of 16 ms, 100 ms is (100 + 15) / 16 = 7 frames, or 112
// ms. Zero or less counts as one frame, as it does in Run::Frames.
void Check::Advance(int64_t ms) {
    const int64_t frames = ms <= 0 ? 1 : (ms + book_.frameMs - 1) / book_.frameMs;
    book_.clockMs += frames * book_.frameMs;
    if (book_.clockMs > INT32_MAX) Error("the game clock would pass 2147483647 ms (set an earlier 'time')");
}

// ---- the run ----

struct Session {
    // The stream, the game and the watch are borrowed and must outlive the session.
    Session(std::ostream& o, std::string scenario, Game& g, platform::FolderWatch* w)
        : out(o), file(std::move(scenario)), game(g), watch(w) {}

    std::ostream& out;
    std::string file;
    Game& game;
    // What the scenario calls each entity. The handle may outlive the entity, so Run::Entity looks
    // it up in the world each time.
    std::map<std::string, Handle> names;
    std::set<Handle> placed;  // entities the scenario put in the world
    // The text of each file as last shown or known; Report compares against it to tell what is
    // new.
    std::map<std::string, std::string> seenFiles;
    std::map<uint32_t, std::string> modelNames;  // models the scenario declared by a name
    platform::FolderWatch* watch = nullptr;  // the game folder, read again only after a change
    // Index of the first message not yet passed to ShowMessage.
    size_t shownMessages = 0;
    size_t mark = 0;  // messages before it were looked at by an expectation
    int met = 0;
    // Failed expectations are counted here and all other failures in `faults`; either one makes
    // the run return 1.
    int failed = 0;
    int faults = 0;

    static std::string Stamp(int32_t ms) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%9d ms] ", ms);
        return stamp;
    }

    // A message shown again and again with nothing else printed between is
    // held and printed once, with how often and until when it was shown.
    struct Repeat {
        std::string text;
        int32_t firstMs = 0;
        int32_t lastMs = 0;
        int64_t count = 0;
    } repeat;

    // A held message is older than the text, so it goes out first; otherwise the output would be
    // out of order.
    void Print(const std::string& text) {
        FlushRepeat();
        out << text << "\n" << std::flush;
    }

    void FlushRepeat() {
        if (repeat.count == 0) return;
        // Stamped with the time it was first shown. Three times at 1000, 1016 and 1032 ms become
        // one line at 1000 with "(3 times, up to 1032 ms)".
        std::string line = Stamp(repeat.firstMs) + "message: " + repeat.text;
        if (repeat.count > 1) {
            line += " (" + std::to_string(repeat.count) + " times" +
                    (repeat.lastMs == repeat.firstMs ? " in the same frame)" : ", up to " + std::to_string(repeat.lastMs) + " ms)");
        }
        repeat.count = 0;
        // Written straight to the stream, because Print would call this method again.
        out << line << "\n" << std::flush;
    }

    // Even a message shown once is held: it is printed when a different one arrives or when Print
    // is called. The summary at the end of the run goes through Print, so the last message is not
    // left behind.
    void ShowMessage(const Message& m) {
        if (repeat.count > 0 && repeat.text == m.text) {
            ++repeat.count;
            repeat.lastMs = m.timeMs;
            return;
        }
        FlushRepeat();
        repeat = {m.text, m.timeMs, m.timeMs, 1};
    }

    static std::string Printable(const std::string& text) {
        std::string shown;
        // Read as unsigned, since a negative char would print as FFFFFFC3 instead of C3. Bytes
        // outside plain ASCII are escaped singly, so a two-byte UTF-8 letter shows as two escapes;
        // a backslash in the text stays as it is.
        for (unsigned char c : text) {
            if (c == '\n') {
                shown += "\\n";
            } else if (c < 0x20 || c >= 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                shown += hex;
            } else {
                shown += static_cast<char>(c);
            }
        }
        return shown;
    }

    // The plain files of the game folder by name (a link followed to its
    // file), each read as the plug-in reads it, at most its first 4 MiB. Anything else,
    // a link that leads nowhere or round in a loop, a folder, a pipe, is
    // passed over; the folder a linked file lives in is watched as well.
    std::set<std::string> watchedFolders;
    struct Listed {
        std::string name;
        // The size the file system reports, which can be larger than `text`, as that stops at the
        // limit.
        uintmax_t size = 0;
        std::string text;
    };
    std::vector<Listed> ListFiles() {
        static constexpr size_t kMostBytes = 4u << 20;
        std::vector<Listed> files;
        std::error_code ec;
        fs::directory_iterator it(game.WorkDir(), ec), end;
        // Errors go to codes instead of exceptions, because the plug-in may rename or remove a
        // file while the folder is being read. An error of the listing itself ends the loop; one
        // about a single entry only skips that entry.
        for (; !ec && it != end; it.increment(ec)) {
            std::error_code odd;
            if (!it->is_regular_file(odd) || odd) continue;
            Listed listed{it->path().filename().string(), it->file_size(odd), ""};
            if (odd) continue;
            if (it->is_symlink(odd)) {
                const fs::path target = fs::canonical(it->path(), odd);
                // The set lets each folder be watched once. The watch begins before the file is
                // read below, so a write that comes after the reading is still noticed.
                if (!odd && watchedFolders.insert(target.parent_path().string()).second) {
                    platform::WatchAlso(watch, target.parent_path().string());
                }
            }
            listed.text = game.ReadFile(listed.name, kMostBytes);
            files.push_back(std::move(listed));
        }
        // By name, not in the order the file system keeps: the same on every system.
        std::sort(files.begin(), files.end(), [](const Listed& a, const Listed& b) { return a.name < b.name; });
        return files;
    }

    // The files in the game folder before the run: known, not written.
    void NoteFilesAlreadyThere() {
        for (Listed& listed : ListFiles()) {
            Print("already in the game folder: " + listed.name + " (" + std::to_string(listed.size) + " bytes)");
            // Stored as seen, so Report shows such a file only if its content changes. The text is
            // moved out last, after the line above has used the entry.
            seenFiles[listed.name] = std::move(listed.text);
        }
    }

    // A listed the plug-in wrote. A log is shown line by line: only the lines
    // added since it was last shown, or all of them when it started again.
    void ShowFile(const Listed& listed, const std::string* before) {
        const std::string head = Stamp(game.world.timeMs) + "file " + listed.name + " (" + std::to_string(listed.size) + " bytes)";
        // A name of exactly ".log" does not count as a log.
        const bool log = listed.name.size() > 4 && listed.name.compare(listed.name.size() - 4, 4, ".log") == 0;
        if (!log) {
            static constexpr size_t kMostShown = 2000;
            // A text of 2500 bytes shows 2000 and "500 bytes more". The count is of what was read,
            // so it does not go past the reading limit.
            const size_t more = listed.text.size() > kMostShown ? listed.text.size() - kMostShown : 0;
            Print(head + ": " + Printable(listed.text.substr(0, kMostShown)) +
                  (more ? "... (" + std::to_string(more) + " bytes more)" : ""));
            return;
        }
        // The log has grown if its old text is still the beginning of the new one. From "a\n" to
        // "a\nb\n" only "b" is shown, as 1 new line; a log that became shorter or begins
        // differently is shown whole, as started again.
        const bool appended = before && listed.text.compare(0, before->size(), *before) == 0;
        const std::string added = appended ? listed.text.substr(before->size()) : listed.text;
        std::vector<std::string> lines;
        std::istringstream in(added);
        // A last line without a newline counts too. If the rest of it is written later, that rest
        // appears as a line of its own.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        Print(head + (appended || !before ? ", " : ", started again, ") + std::to_string(lines.size()) +
              (appended ? " new" : "") + (lines.size() == 1 ? " line:" : " lines:"));
        for (const std::string& line : lines) Print("    " + Printable(line));
    }

    // Name hashes the plug-in asked for, so later calls show the name.
    std::map<uint32_t, std::string> hashNames;

    // One argument of a traced call, read as its native's row declares it.
    std::string Argument(char kind, const CallRecord& c, size_t& slot) const {
        // Each kind takes one slot except 'v', which takes three. `slot` is moved past them here,
        // so the caller only walks the kinds.
        char text[96];
        const size_t i = slot++;
        switch (kind) {
            case 'e':
                if (c.U32(i) == 0) return "0";
                std::snprintf(text, sizeof text, "#%u", c.U32(i));
                return text;
            case 'h': {
                auto known = hashNames.find(c.U32(i));
                if (known != hashNames.end()) return known->second;
                std::snprintf(text, sizeof text, "0x%08X", c.U32(i));
                return text;
            }
            case 'i':
                return std::to_string(static_cast<int32_t>(c.U32(i)));
            case 'b':
                return c.U32(i) ? "true" : "false";
            case 'f':
                std::snprintf(text, sizeof text, "%.2f", static_cast<double>(c.F(i)));
                return text;
            case 'v':
                slot += 2;
                std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(c.F(i)),
                              static_cast<double>(c.F(i + 1)), static_cast<double>(c.F(i + 2)));
                return text;
            case 's': {
                // A null pointer has no text to read, so it is caught before Text is called.
                if (i >= c.args.size() || c.args[i] == 0) return "null";
                std::string shown = c.Text(i);
                if (shown.size() > 60) shown = shown.substr(0, 60) + "...";
                return "\"" + Printable(shown) + "\"";
            }
            default:
                return "&out";
        }
    }

    // A call as the plug-in made it: handles as #N, name hashes by name once
    // the plug-in has asked for them, texts quoted, out-parameters as &out.
    // A native without a row, or one pushed with the wrong slot count, shows
    // its raw slots.
    void PrintCall(const CallRecord& c) {
        std::string text = Stamp(c.timeMs) + "native " + c.name + "(";
        const NativeDef* def = FindNative(c.hash);
        // Argument reads slots by the row's kinds; the equal count is what keeps those reads
        // inside the call's arguments.
        if (def && static_cast<size_t>(ArgumentSlots(*def)) == c.args.size()) {
            size_t slot = 0;
            for (const char* kind = def->params; *kind; ++kind) {
                text += (kind == def->params ? "" : ", ") + Argument(*kind, c, slot);
            }
            // Learnt after this call's own text is built, so the name serves the calls that
            // follow. The hash is computed here rather than taken from the call's result.
            if (std::string_view(def->name) == "NameHash" && !c.args.empty() && c.args[0] != 0) {
                const std::string name = c.Text(0);
                hashNames[Joaat(name)] = name;
            }
        } else {
            for (size_t i = 0; i < c.args.size(); ++i) {
                char slot[24];
                std::snprintf(slot, sizeof slot, "%s0x%llX", i ? ", " : "", static_cast<unsigned long long>(c.args[i]));
                text += slot;
            }
        }
        Print(text + ")");
    }

    // Runs after each frame, so that what is printed carries the time of the frame it belongs to.
    // Messages come first, then files.
    void Report() {
        World& w = game.world;
        for (; shownMessages < w.messages.size(); ++shownMessages) ShowMessage(w.messages[shownMessages]);
        // Asking empties the queue of events before the files are read, so a write during the
        // reading makes the next frame look again. Without a watch the answer is yes each time,
        // and the folder is read every frame.
        if (!platform::FolderChanged(watch)) return;
        for (Listed& listed : ListFiles()) {
            auto it = seenFiles.find(listed.name);
            // An event does not prove new content: a file may have been touched or rewritten with
            // the same text.
            if (it != seenFiles.end() && it->second == listed.text) continue;
            ShowFile(listed, it == seenFiles.end() ? nullptr : &it->second);
            // Replaced only after ShowFile, which is given a pointer to the old text held here.
            seenFiles[listed.name] = std::move(listed.text);
        }
    }
};

Game& Run::game() { return session_.game; }
World& Run::world() { return session_.game.world; }
std::ostream& Run::out() { return session_.out; }

int64_t Run::Int(size_t i) const {
    // Stays 0 when the word does not parse. The run-time readers report nothing: wrong words are
    // for Check to find before the game starts.
    int64_t value = 0;
    ParseDecimal(Word(i), value);
    return value;
}

float Run::Real(size_t i) const {
    float value = 0.0f;
    ParseReal(Word(i), value);
    return value;
}

Vec3 Run::Position(size_t i) const { return {Real(i), Real(i + 1), Real(i + 2)}; }

uint32_t Run::Bits(size_t i) const {
    uint32_t mask = 0;
    std::stringstream in(Word(i));
    std::string item;
    int64_t n = 0;
    while (std::getline(in, item, ',')) {
        // Numbers outside 0 to 31 are passed over, as shifting by them would be undefined.
        if (ParseDecimal(item, n) && n >= 0 && n < 32) mask |= 1u << n;
    }
    return mask;
}

uint32_t Run::Model(size_t i) const { return ModelWord(Word(i)); }

Ent* Run::Entity(size_t i) {
    auto it = session_.names.find(Word(i));
    Ent* e = it == session_.names.end() ? nullptr : world().Find(it->second);
    // The plug-in or the game may have deleted the entity since it was named, which no check of
    // the file can foresee. It counts as a fault and the caller gets null.
    if (!e) Fail("'" + Word(i) + "' does not exist any more");
    return e;
}

void Run::Name(const std::string& name, Handle handle) {
    // A name used again moves to the new handle, while the old handle still counts as placed.
    session_.names[name] = handle;
    session_.placed.insert(handle);
}

std::string Run::NameOf(Handle handle) const {
    // The map is searched by value; if two names share a handle, the first in alphabetical order
    // wins. A handle without a name shows as "#" and its number.
    for (const auto& [name, h] : session_.names) {
        if (h == handle) return name;
    }
    return "#" + std::to_string(handle);
}

std::string Run::Label(Handle handle) const {
    const std::string role = RoleOf(session_.game.world, handle);
    return NameOf(handle) + (role.empty() ? "" : " (" + role + ")");
}

std::string Run::ModelName(uint32_t hash) const {
    // The scenario's own name comes before that of the model table; a hash that neither knows is
    // shown in hex.
    auto declared = session_.modelNames.find(hash);
    if (declared != session_.modelNames.end()) return declared->second;
    if (const KnownModel* known = FindKnownModel(hash)) return known->name;
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", hash);
    return text;
}

void Run::Start() {
    if (!game().Running()) game().Start();
}

void Run::Frames(int64_t ms) {
    Start();
    // Added up in 64 bits, since the sum could pass the end of a 32-bit clock. The loop stops at
    // the first frame that reaches the target, so with 16 ms frames a wait of 100 ms lasts 112 ms,
    // just as Check::Advance reckoned.
    const int64_t until = static_cast<int64_t>(world().timeMs) + (ms <= 0 ? 1 : ms);
    while (world().timeMs < until) {
        game().RunFrames(1);
        session_.Report();
    }
}

void Run::FramesCount(int count) {
    // The game is started even when count is 0.
    Start();
    for (int i = 0; i < count; ++i) {
        game().RunFrames(1);
        session_.Report();
    }
}

void Run::Expect(bool met, const std::string& problem) {
    if (met) {
        ++session_.met;
        return;
    }
    // A failed expectation does not stop the scenario; the lines after it still run and may report
    // more.
    ++session_.failed;
    Print(session_.file + ":" + std::to_string(line_.number) + ": " + problem);
}

void Run::Fail(const std::string& problem) {
    ++session_.faults;
    Print(session_.file + ":" + std::to_string(line_.number) + ": " + problem);
}

void Run::Print(const std::string& text) { session_.Print(text); }
std::string Run::Where() const { return session_.file + ":" + std::to_string(line_.number) + ": "; }

void Run::WroteFile(const std::string& name, const std::string& text) {
    game().WriteFile(name, text);
    // Noted as seen, so that the next Report does not show the scenario's own file as one the
    // plug-in wrote.
    session_.seenFiles[name] = text;
}

size_t& Run::MessageMark() { return session_.mark; }
bool Run::Placed(Handle handle) const { return session_.placed.count(handle) != 0; }

// Handles and message positions belong to one game and mean nothing in the next. The seen files
// and the totals stay: the folder is still the same, and the summary covers the whole scenario.
void Run::ForgetGame() {
    session_.names.clear();
    session_.placed.clear();
    session_.shownMessages = 0;
    session_.mark = 0;
}

// ---- reading a file ----

namespace {

// Reading stops at this many errors, though the list can be a little longer, because one line may
// add several.
constexpr size_t kMostErrors = 20;
constexpr size_t kRunnerCallWindow = 4096;

// Splits a line into words; "double quotes" keep spaces.
std::vector<std::string> Words(const std::string& line, int number, std::vector<std::string>& errors) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A # starts a comment only where a word would begin: "a#b" is one word, and a # inside
        // quotes is kept.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        // Quotes count only at the start of a word, and "" gives an empty word. A closing quote
        // ends the word even without a space after it, so "a"b is read as two words.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                errors.push_back(std::to_string(number) + ": unterminated quote");
                // The words before the open quote are still returned, so the rest of the line's
                // checks go on with them.
                break;
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

std::string ArgumentCounts(const CommandRow& row, size_t given) {
    // With 1 and 3 as limits and four words given this reads "takes 1 to 3 arguments, not 4";
    // equal limits print a single number.
    const std::string range = std::to_string(row.leastArgs) +
                              (row.leastArgs == row.mostArgs ? "" : " to " + std::to_string(row.mostArgs));
    return "'" + std::string(row.verb) + "' takes " + range + (row.mostArgs == 1 ? " argument" : " arguments") +
           ", not " + std::to_string(given) + (row.usage[0] ? " (" + std::string(row.verb) + " " + row.usage + ")" : "");
}

// Reads and checks the whole file. False, with the errors, when it cannot run.
bool ReadScenario(std::istream& in, std::vector<Line>& lines, std::vector<std::string>& errors) {
    // One book for the whole file: what a line declares is known to the lines after it.
    Book book;
    std::string text;
    int number = 0;
    while (errors.size() < kMostErrors && std::getline(in, text)) {
        ++number;
        if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // as Notepad saves
        Line line{number, Words(text, number, errors), ""};
        if (line.words.empty()) continue;
        const CommandRow* row = FindCommand(line.words[0]);
        if (!row) {
            errors.push_back(std::to_string(number) + ": unknown command '" + Session::Printable(line.words[0]) + "'");
            continue;
        }
        const size_t args = line.words.size() - 1;
        // Tested before the row's own check, which can then read its required words without asking
        // whether they are there.
        if (args < static_cast<size_t>(row->leastArgs) || args > static_cast<size_t>(row->mostArgs)) {
            errors.push_back(std::to_string(number) + ": " + ArgumentCounts(*row, args));
            continue;
        }
        if (row->block) {
            bool closed = false;
            // Body lines are kept as they stand, comments and quotes included. Only a line that is
            // exactly "end", without indentation, closes the block, and `number` goes on counting
            // so that later errors name the right line.
            while (std::getline(in, text)) {
                ++number;
                if (text == "end" || text == "end\r") {
                    closed = true;
                    break;
                }
                line.body += text + "\n";
            }
            if (!closed) errors.push_back(std::to_string(line.number) + ": '" + row->verb + "' block without its closing 'end'");
        }
        Check check(line, book, errors);
        // Called after the body is read, as the check may look at it, and before the line is moved
        // into the list.
        row->check(check);
        lines.push_back(std::move(line));
    }
    if (errors.size() >= kMostErrors) errors.push_back(std::to_string(number) + ": too many errors; the rest is not read");
    return errors.empty();
}

}  // namespace
}  // namespace scenario

// Returns 0 when all went well, 1 when an expectation or anything else failed during the run, and
// 2 when the run could not begin.
int RunScenario(const std::string& path, const ScenarioOptions& options, std::ostream& out) {
    using namespace scenario;
    std::error_code ec;
    // On Linux a directory can be opened as a stream and then reads as empty, so it would pass for
    // a scenario without lines.
    if (fs::is_directory(path, ec)) {
        out << path << ": is a directory, not a scenario\n";
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out << path << ": cannot open the scenario\n";
        return 2;
    }
    std::vector<Line> lines;
    std::vector<std::string> errors;
    // No game exists yet at this point: a single bad line anywhere in the file keeps all of it
    // from running.
    if (!ReadScenario(in, lines, errors)) {
        for (const std::string& e : errors) out << path << ":" << e << "\n";
        return 2;
    }
    if (!options.workDir.empty() && !fs::is_directory(options.workDir, ec)) {
        out << options.workDir << ": no such directory (make it first, or leave out --dir)\n";
        return 2;
    }

    Game game(options.workDir);
    // Watching begins before the first listing, so no change falls between the two. The watch may
    // be null. Locals are destroyed in reverse order: the session goes before the watch it
    // borrows, and the watch before the game.
    const std::unique_ptr<platform::FolderWatch, decltype(&platform::StopWatching)> watch(
        platform::WatchFolder(game.WorkDir()), &platform::StopWatching);
    Session session(out, path, game, watch.get());
    for (const Line& line : lines) {
        // Models given as a hash are left out, so that ModelName can still find their names in the
        // model table.
        if (line.words[0] == "model" && !HexModel(line.words[1])) session.modelNames[ModelWord(line.words[1])] = line.words[1];
    }
    // The runner looks at no call after it was made: a short window keeps
    // memory flat however long the scenario runs.
    game.world.calls.SetWindow(kRunnerCallWindow);
    if (options.trace) {
        // The scenario's models are shown by the names it gave them.
        for (const Line& line : lines) {
            if (line.words[0] == "model") session.hashNames[ModelWord(line.words[1])] = line.words[1];
        }
        game.world.onCall = [&session](const CallRecord& c) { session.PrintCall(c); };
    }
    session.Print("working directory: " + game.WorkDir() + (options.workDir.empty() ? " (removed after the run)" : ""));
    session.NoteFilesAlreadyThere();

    for (const Line& line : lines) {
        Run run(line, session);
        // FindCommand cannot give null here, since ReadScenario let only known verbs through.
        FindCommand(line.words[0])->run(run);
        game.world.Follow();  // what rides on a vehicle the line moved goes with it
    }
    if (options.worldAtEnd) {
        session.Print("--- the world at the end ---");
        for (const char* what : {"entities", "vehicles", "player", "blips"}) {
            // The lists are printed by the ordinary "show" command on a line made up here; its
            // number 0 belongs to no line of the file.
            const Line show{0, {"show", what}, ""};
            Run run(show, session);
            FindCommand("show")->run(run);
        }
    }
    // Each fault the world recorded counts as a failure, so a run can return 1 with all its
    // expectations met.
    for (const std::string& e : game.world.errors) {
        session.Print(path + ": protocol fault: " + e);
        ++session.faults;
    }
    char summary[128];
    // RunScenarios searches for "expectations: " and " met" in this line, so a change of wording
    // has to be made in both places.
    std::snprintf(summary, sizeof summary, "expectations: %d met, %d failed%s", session.met, session.failed,
                  session.faults ? "; the run had other failures" : "");
    session.Print(summary);
    return session.failed == 0 && session.faults == 0 ? 0 : 1;
}

int RunScenarios(const std::vector<std::string>& paths, const ScenarioOptions& options, std::ostream& out) {
    int worst = 0;
    std::vector<std::string> failed;
    for (const std::string& path : paths) {
        // The output is held back until the result is known: a scenario that passes is reduced to
        // one line, one that fails is printed in full.
        std::ostringstream run;
        // Stays 1 if the scenario throws; the others still run.
        int code = 1;
        try {
            code = RunScenario(path, options, run);
        } catch (const std::exception& e) {
            run << path << ": " << e.what() << "\n";
        }
        // The highest code wins, so a scenario that could not begin (2) outranks one that failed
        // (1).
        worst = std::max(worst, code);
        const std::string text = run.str();
        // Searched from the end, as a message or file shown earlier may contain the same words.
        const size_t summary = text.rfind("expectations: ");
        // 14 is the length of "expectations: ". From "expectations: 3 met, 0 failed" this leaves
        // "3 met, 0 failed", and a pass then shows the 3. A run that stopped before its summary
        // leaves it empty, and the brackets are omitted.
        const std::string counts = summary == std::string::npos ? "" : text.substr(summary + 14, text.find('\n', summary) - summary - 14);
        if (code == 0) {
            const std::string met = counts.substr(0, counts.find(" met"));
            out << path << ": passed, " << met << (met == "1" ? " expectation" : " expectations") << " met\n" << std::flush;
            continue;
        }
        failed.push_back(path);
        out << text << path << ": FAILED" << (counts.empty() ? "" : " (" + counts + ")") << "\n" << std::flush;
    }
    out << paths.size() << (paths.size() == 1 ? " scenario, " : " scenarios, ");
    if (failed.empty()) {
        out << (paths.size() == 1 ? "passed\n" : "all passed\n");
    } else {
        out << failed.size() << " failed:";
        for (const std::string& path : failed) out << " " << path;
        out << "\n";
    }
    out << std::flush;
    return worst;
}

void PrintCommands(std::ostream& out) {
    for (const scenario::CommandRow* row : scenario::AllCommands()) {
        std::string usage = std::string(row->verb) + (row->usage[0] ? " " : "") + row->usage;
        if (row->block) usage += " ... end";
        char text[256];
        // The meanings line up in a column after 44 characters; a longer usage pushes its own to
        // the right, and a line too long for the buffer is cut.
        std::snprintf(text, sizeof text, "%-44s %s", usage.c_str(), row->meaning);
        out << text << "\n";
    }
}

}  // namespace sim
