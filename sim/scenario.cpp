#include "sim/scenario.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "sim/host.h"
#include "sim/platform.h"

namespace fs = std::filesystem;

namespace sim {
namespace {

struct Command {
    int line = 0;
    std::vector<std::string> words;
    std::string text;  // body of a "file" block
};

struct ParseError {
    int line;
    std::string problem;
};

// Splits a line into words; "double quotes" keep spaces.
std::vector<std::string> Words(const std::string& line, int number, std::vector<ParseError>& errors) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                errors.push_back({number, "unterminated quote"});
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

struct Runner {
    std::ostream& out;
    std::string file;
    Game& game;
    std::map<std::string, Handle> names;
    std::map<std::string, std::string> seenFiles;
    size_t shownMessages = 0;
    size_t expectedFrom = 0;
    int failures = 0;

    void Fail(int line, const std::string& problem) {
        out << file << ":" << line << ": " << problem << "\n";
        ++failures;
    }

    void Report() {
        World& w = game.world;
        for (; shownMessages < w.messages.size(); ++shownMessages) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "[%9d ms] ", w.messages[shownMessages].timeMs);
            out << stamp << "message: " << w.messages[shownMessages].text << "\n";
        }
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(game.WorkDir(), ec)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().filename().string();
            const std::string text = game.ReadFile(name);
            auto it = seenFiles.find(name);
            if (it != seenFiles.end() && it->second == text) continue;
            seenFiles[name] = text;
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "[%9d ms] ", w.timeMs);
            out << stamp << "file " << name << " (" << text.size() << " bytes): " << Printable(text) << "\n";
        }
    }

    static std::string Printable(const std::string& text) {
        std::string shown;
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

    void EnsureStarted() {
        if (!game.Running()) game.Start();
    }

    void Run(int32_t ms) {
        EnsureStarted();
        const int32_t until = game.world.timeMs + ms;
        while (game.world.timeMs - until < 0) {
            game.RunFrames(1);
            Report();
        }
    }
};

bool ToFloat(const std::string& s, float& value) {
    char* end = nullptr;
    value = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

bool ToInt(const std::string& s, long& value) {
    char* end = nullptr;
    value = std::strtol(s.c_str(), &end, 0);
    return !s.empty() && end && *end == '\0';
}

uint32_t ModelHash(const std::string& s) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        return static_cast<uint32_t>(std::strtoul(s.c_str(), nullptr, 16));
    }
    return Joaat(s);
}

uint32_t BitList(const std::string& s) {
    uint32_t mask = 0;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) {
        long n = 0;
        if (ToInt(item, n) && n >= 0 && n < 32) mask |= 1u << n;
    }
    return mask;
}

// The number of words each command takes (minimum, maximum).
const std::map<std::string, std::pair<size_t, size_t>> kArity = {
    {"frame-ms", {1, 1}}, {"time", {1, 1}},      {"cash", {1, 1}},       {"ground", {1, 1}},
    {"no-ground", {0, 0}}, {"model", {1, 20}},   {"vehicle", {5, 6}},    {"road-node", {3, 4}},
    {"player", {3, 4}},   {"seat", {1, 2}},      {"unseat", {0, 0}},     {"hold", {1, 1}},
    {"release", {1, 1}},  {"tap", {1, 1}},       {"wait", {1, 1}},       {"delete", {1, 1}},
    {"set", {2, 4}},      {"file", {1, 1}},      {"start", {0, 0}},      {"restart", {0, 0}},
    {"expect-message", {1, 1}}, {"show", {1, 1}}, {"say", {1, 1}},
    {"drive", {4, 5}},    {"pick", {4, 4}},
};

}  // namespace

int RunScenario(const std::string& path, const ScenarioOptions& options, std::ostream& out) {
    std::ifstream in(path);
    if (!in) {
        out << path << ": cannot open the scenario\n";
        return 2;
    }

    // Parse the whole file first, so that no error is found half-way.
    std::vector<Command> commands;
    std::vector<ParseError> errors;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words = Words(line, number, errors);
        if (words.empty()) continue;
        Command command{number, words, ""};
        auto arity = kArity.find(words[0]);
        if (arity == kArity.end()) {
            errors.push_back({number, "unknown command '" + words[0] + "'"});
            continue;
        }
        const size_t args = words.size() - 1;
        if (args < arity->second.first || args > arity->second.second) {
            const auto [least, most] = arity->second;
            const std::string range =
                std::to_string(least) + (least == most ? "" : " to " + std::to_string(most));
            errors.push_back({number, "'" + words[0] + "' takes " + range + (most == 1 ? " argument" : " arguments") +
                                          ", not " + std::to_string(args)});
            continue;
        }
        if (words[0] == "file") {
            const int start = number;
            bool closed = false;
            while (std::getline(in, line)) {
                ++number;
                if (line == "end" || line == "end\r") {
                    closed = true;
                    break;
                }
                command.text += line + "\n";
            }
            if (!closed) errors.push_back({start, "'file' block without its closing 'end'"});
        }
        commands.push_back(command);
    }
    if (!errors.empty()) {
        for (const ParseError& e : errors) out << path << ":" << e.line << ": " << e.problem << "\n";
        return 2;
    }

    std::string dir = options.workDir;
    if (dir.empty()) {
        dir = platform::MakeTempDir("vek-scenario");
        if (dir.empty()) {
            out << "cannot make a working directory\n";
            return 2;
        }
    }
    Game game(dir);
    Runner run{out, path, game, {}, {}, 0, 0, 0};
    out << "working directory: " << game.WorkDir() << "\n";

    for (const Command& c : commands) {
        World& w = game.world;
        const std::vector<std::string>& a = c.words;
        const std::string& verb = a[0];
        auto entity = [&](const std::string& name) -> Handle {
            auto it = run.names.find(name);
            if (it == run.names.end()) {
                run.Fail(c.line, "no entity named '" + name + "'");
                return 0;
            }
            return it->second;
        };
        auto number3 = [&](size_t from, Vec3& v) {
            if (!ToFloat(a[from], v.x) || !ToFloat(a[from + 1], v.y) || !ToFloat(a[from + 2], v.z)) {
                run.Fail(c.line, "expected three numbers");
                return false;
            }
            return true;
        };
        long n = 0;
        float f = 0.0f;
        if (verb == "frame-ms" || verb == "time" || verb == "cash" || verb == "wait") {
            if (verb == "wait" && a[1] == "startup") {
                run.EnsureStarted();
                for (int i = 0; i < 241; ++i) {
                    game.RunFrames(1);
                    run.Report();
                }
                continue;
            }
            if (!ToInt(a[1], n)) {
                run.Fail(c.line, "expected a number, not '" + a[1] + "'");
                break;
            }
            if (verb == "frame-ms") w.frameMs = static_cast<int32_t>(n);
            if (verb == "time") w.timeMs = static_cast<int32_t>(n);
            if (verb == "cash") w.cashCents = static_cast<int32_t>(n);
            if (verb == "wait") run.Run(static_cast<int32_t>(n));
        } else if (verb == "ground") {
            if (!ToFloat(a[1], f)) {
                run.Fail(c.line, "expected a height");
                break;
            }
            w.groundExists = true;
            w.groundZ = f;
        } else if (verb == "no-ground") {
            w.groundExists = false;
        } else if (verb == "model") {
            ModelInfo& m = w.Model(ModelHash(a[1]));
            for (size_t i = 2; i < a.size(); ++i) {
                const bool hasValue = i + 1 < a.size();
                if (a[i] == "unknown") {
                    m.known = false;
                } else if (a[i] == "invalid") {
                    m.valid = false;
                } else if (a[i] == "not-wagon") {
                    m.classA = true;
                } else if (hasValue && a[i] == "seats" && ToInt(a[i + 1], n)) {
                    m.seats = static_cast<int>(n), ++i;
                } else if (hasValue && a[i] == "slots" && ToInt(a[i + 1], n)) {
                    m.draftSlots = static_cast<int>(n), ++i;
                } else if (hasValue && a[i] == "load-frames" && ToInt(a[i + 1], n)) {
                    m.loadFrames = static_cast<int>(n), ++i;
                } else if (hasValue && a[i] == "extras") {
                    m.extrasExist = BitList(a[++i]);
                } else if (hasValue && a[i] == "extras-on") {
                    m.extrasOn = BitList(a[++i]);
                } else {
                    run.Fail(c.line, "unknown model property '" + a[i] + "'");
                }
            }
        } else if (verb == "vehicle") {
            Vec3 p;
            if (!number3(3, p)) break;
            float heading = 0.0f;
            if (a.size() > 6 && !ToFloat(a[6], heading)) run.Fail(c.line, "expected a heading");
            run.names[a[1]] = w.SpawnVehicle(ModelHash(a[2]), p, heading);
        } else if (verb == "road-node") {
            RoadNode node;
            if (!number3(1, node.pos)) break;
            if (a.size() > 4 && !ToFloat(a[4], node.heading)) run.Fail(c.line, "expected a heading");
            w.roadNodes.push_back(node);
        } else if (verb == "player") {
            Vec3 p;
            if (!number3(1, p)) break;
            w.UnseatPlayer();
            w.PlayerPed().pos = p;
            if (a.size() > 4 && ToFloat(a[4], f)) w.PlayerPed().heading = f;
        } else if (verb == "seat") {
            const Handle v = entity(a[1]);
            n = -1;
            if (a.size() > 2 && !ToInt(a[2], n)) run.Fail(c.line, "expected a seat number");
            if (v) w.SeatPlayer(v, static_cast<int32_t>(n));
        } else if (verb == "unseat") {
            Ent& p = w.PlayerPed();
            if (Ent* v = w.Find(p.vehicle)) p.pos = {v->pos.x + 2.0f, v->pos.y, v->pos.z};
            w.UnseatPlayer();
        } else if (verb == "hold") {
            w.Hold(a[1]);
        } else if (verb == "release") {
            w.Release(a[1]);
        } else if (verb == "tap") {
            w.Hold(a[1]);
            run.Run(w.frameMs);
            game.world.Release(a[1]);
        } else if (verb == "delete") {
            if (const Handle h = entity(a[1])) w.Remove(h);
        } else if (verb == "set") {
            const Handle h = entity(a[1]);
            Ent* e = w.Find(h);
            if (!e) {
                run.Fail(c.line, "'" + a[1] + "' does not exist any more");
                continue;
            }
            const std::string& what = a[2];
            if (what == "damaged") {
                e->needsRepair = true;
            } else if ((what == "tint" || what == "livery") && a.size() == 4 && ToInt(a[3], n)) {
                (what == "tint" ? e->tint : e->livery) = static_cast<int32_t>(n);
            } else if (what == "extras-on" && a.size() == 4) {
                e->extrasOn = BitList(a[3]);
            } else {
                run.Fail(c.line, "cannot set '" + what + "'");
            }
        } else if (verb == "file") {
            game.WriteFile(a[1], c.text);
            run.seenFiles[a[1]] = c.text;
        } else if (verb == "start") {
            run.EnsureStarted();
        } else if (verb == "restart") {
            out << "--- restart: a new game in the same directory ---\n";
            run.names.clear();
            run.shownMessages = 0;
            run.expectedFrom = 0;
            game.Restart();
        } else if (verb == "expect-message") {
            bool found = false;
            for (size_t i = run.expectedFrom; i < w.messages.size(); ++i) {
                if (w.messages[i].text == a[1]) {
                    found = true;
                    run.expectedFrom = i + 1;
                    break;
                }
            }
            if (!found) run.Fail(c.line, "expected the message \"" + a[1] + "\"");
        } else if (verb == "show") {
            if (a[1] != "vehicles") {
                run.Fail(c.line, "can only show 'vehicles'");
                continue;
            }
            for (const auto& [h, e] : w.ents) {
                if (e.kind != Kind::Vehicle) continue;
                char text[160];
                std::snprintf(text, sizeof text,
                              "vehicle %u: model 0x%08X at (%.2f, %.2f, %.2f) heading %.1f, tint %d, livery %d, "
                              "extras on 0x%X",
                              h, e.model, e.pos.x, e.pos.y, e.pos.z, e.heading, e.tint, e.livery, e.extrasOn);
                out << text << "\n";
            }
        } else if (verb == "drive") {
            // drive NAME X Y Z [MS]: the vehicle, with whoever sits in it, goes
            // there in a straight line over MS of game time.
            Vec3 to;
            if (!number3(2, to)) break;
            n = 0;
            if (a.size() > 5 && (!ToInt(a[5], n) || n < 0)) run.Fail(c.line, "expected a time in ms");
            const Handle v = entity(a[1]);
            const Ent* e = w.Find(v);
            if (!e) {
                if (v) run.Fail(c.line, "'" + a[1] + "' does not exist any more");
                continue;
            }
            run.EnsureStarted();
            const Vec3 from = e->pos;
            const int32_t start = w.timeMs;
            while (n > 0 && w.timeMs - start < n && w.Exists(v)) {
                const float t = static_cast<float>(w.timeMs - start) / static_cast<float>(n);
                w.Drive(v, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t});
                game.RunFrames(1);
                run.Report();
            }
            w.Drive(v, to);
        } else if (verb == "pick") {
            // pick NAME X Y Z: names the vehicle nearest to the point, such as
            // one the plug-in created.
            Vec3 at;
            if (!number3(2, at)) break;
            Handle best = 0;
            float bestDistance = 0.0f;
            for (const auto& [h, e] : w.ents) {
                if (e.kind != Kind::Vehicle) continue;
                const float dx = e.pos.x - at.x, dy = e.pos.y - at.y, dz = e.pos.z - at.z;
                const float distance = dx * dx + dy * dy + dz * dz;
                if (best == 0 || distance < bestDistance) {
                    best = h;
                    bestDistance = distance;
                }
            }
            if (best == 0) run.Fail(c.line, "no vehicle to pick");
            else run.names[a[1]] = best;
        } else if (verb == "say") {
            out << "# " << a[1] << "\n";
        }
    }
    for (const std::string& e : game.world.errors) {
        out << path << ": protocol fault: " << e << "\n";
        ++run.failures;
    }
    return run.failures == 0 ? 0 : 1;
}

}  // namespace sim
