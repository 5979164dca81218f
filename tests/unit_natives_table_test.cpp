// The plug-in's natives table (host/natives.h) read as text and held against
// the simulator's own rows: each wrapper's hash must be a row of the same
// name and parameter kinds, and every wrapper must push exactly its
// parameters. The two sides share no header, so each checks the other. Both
// are held against the game as the community database of its natives
// knows it (tests/data/natives-db.tsv): where it has an address, a float or
// a value, so does the wrapper.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/natives.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = fs::path(__FILE__).parent_path().parent_path();

struct Wrapper {
    std::string name;
    uint64_t hash = 0;
    std::string result;               // the wrapper's result type
    std::string comment;              // the comment at the end of its line
    std::string kinds;                // one letter per parameter, as the simulator's rows spell them
    std::vector<std::string> params;  // parameter names, in order
    std::vector<std::string> types;   // parameter types, in order
    std::vector<std::string> pushed;  // what the call passes after the hash
    int line = 0;
};

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> SplitCommas(const std::string& list) {
    std::vector<std::string> parts;
    if (Trim(list).empty()) return parts;
    std::stringstream in(list);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(Trim(part));
    return parts;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The simulator's letter for a wrapper's parameter type; '?' for a type it
// has no letter for.
char KindOf(const std::string& type) {
    static const std::map<std::string, char> kinds = {
        {"Entity", 'e'}, {"Player", 'i'}, {"Hash", 'h'},     {"int32_t", 'i'},     {"bool", 'b'},
        {"float", 'f'},  {"Vector3", 'v'}, {"GameText", 's'}, {"const char*", 's'},
    };
    const std::string t = Trim(type);
    auto known = kinds.find(t);
    if (known != kinds.end()) return known->second;
    return !t.empty() && t.back() == '*' ? 'o' : '?';
}

std::vector<Wrapper> ReadWrappers() {
    static const std::regex wrapper(
        R"(^inline\s+(\S+)\s+(\w+)\(([^)]*)\)\s*\{.*Call(?:Native|Query)<[^>]+>\((0x[0-9A-Fa-f]+)\s*(?:,([^)]*))?\);\s*\}\s*(?://\s*(.*))?$)");
    std::vector<Wrapper> found;
    std::ifstream in(kSourceDir / "host" / "natives.h");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("inline", 0) != 0) continue;
        std::smatch m;
        if (!std::regex_search(line, m, wrapper)) {
            ADD_FAILURE() << "host/natives.h:" << number << ": not a one-line wrapper: " << line;
            continue;
        }
        Wrapper w;
        w.result = m[1];
        w.name = m[2];
        w.hash = std::stoull(m[4], nullptr, 16);
        w.comment = m[6];
        w.line = number;
        for (const std::string& param : SplitCommas(m[3])) {
            const size_t space = param.find_last_of(" *");
            w.params.push_back(param.substr(space + 1));
            w.types.push_back(Trim(param.substr(0, space + 1)));
            w.kinds += KindOf(param.substr(0, space + 1));
        }
        w.pushed = SplitCommas(m[5]);
        found.push_back(w);
    }
    return found;
}

TEST(NativesTable, EveryWrapperMatchesASimulatorRow) {
    const std::vector<Wrapper> wrappers = ReadWrappers();
    ASSERT_FALSE(wrappers.empty());
    std::set<uint64_t> hashes;
    for (const Wrapper& w : wrappers) {
        SCOPED_TRACE("host/natives.h:" + std::to_string(w.line) + " " + w.name);
        EXPECT_TRUE(hashes.insert(w.hash).second) << "hash declared twice";
        EXPECT_EQ(w.pushed, w.params) << "a wrapper pushes each of its parameters once, in order";
        const sim::NativeDef* row = sim::FindNative(w.hash);
        ASSERT_NE(row, nullptr) << "the simulator has no row for this hash";
        EXPECT_EQ(row->name, w.name);
        EXPECT_EQ(row->params, w.kinds) << "the simulator reads the arguments as other types";
    }
    // Nor does the simulator answer natives the plug-in never declares, but
    // for the retired forms it keeps, which the plug-in must not declare.
    for (const sim::NativeDef* row : sim::KnownNatives()) {
        EXPECT_EQ(hashes.count(row->hash), row->retired ? 0u : 1u)
            << row->name << (row->retired ? " is retired but has a wrapper" : " has a simulator row but no wrapper");
    }
}

// One native as the game's database knows it.
struct DatabaseRow {
    std::string vekName;  // the name VEK gives it, when it has one
    std::string name;     // NAMESPACE::NAME
    std::vector<std::string> params;  // parameter types; "..." for more of any kind
    std::string result;
};

// The rows of a natives-db.tsv by hash: lines of hash, VEK's name, the
// database name, "type name; ..." and the return type, separated by tabs,
// after comment lines (#) and the line of column names.
std::map<uint64_t, DatabaseRow> ReadDatabase(const fs::path& path) {
    std::map<uint64_t, DatabaseRow> rows;
    std::ifstream in(path);
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(Trim(cell));
        if (cells.size() < 5) {
            ADD_FAILURE() << path << ": a row without five cells: " << line;
            continue;
        }
        DatabaseRow row{cells[1], cells[2], {}, cells[4]};
        std::stringstream paramsIn(cells[3]);
        for (std::string param; std::getline(paramsIn, param, ';');) {
            param = Trim(param);
            if (param.empty()) continue;
            const size_t space = param.find_last_of(" *");
            row.params.push_back(param == "..." ? param : Trim(param.substr(0, space + 1)));
        }
        rows[std::stoull(cells[0], nullptr, 16)] = row;
    }
    return rows;
}

// What the game does with an argument or a result: 'a' reads an address
// (a pointer or a text), 'f' a float, 'x' a vector result, 'n' nothing,
// 'v' a value.
char DatabaseKind(const std::string& type) {
    if (type == "void") return 'n';
    if (type == "float") return 'f';
    if (type == "Vector3") return 'x';
    return !type.empty() && type.back() == '*' ? 'a' : 'v';
}

// The same for the simulator's letters of a wrapper's parameters (a
// position is three floats) and for its result type.
std::string WrapperKinds(const std::string& simKinds) {
    std::string kinds;
    for (char kind : simKinds) {
        if (kind == 'v') {
            kinds += "fff";
        } else {
            kinds += kind == 's' || kind == 'o' ? 'a' : kind == 'f' ? 'f' : 'v';
        }
    }
    return kinds;
}
char WrapperResultKind(const std::string& type) {
    if (type == "GameText") return 'a';
    return DatabaseKind(type);
}

// Whether a wrapper's parameter type gives the game the memory its pointer
// type says it writes or reads.
bool PointsAtTheRightMemory(const std::string& game, const std::string& wrapper) {
    static const std::map<std::string, std::set<std::string>> kMemory = {
        {"Vector3*", {"NativeVector*"}},
        {"float*", {"float*"}},
        {"int*", {"int32_t*"}},
        {"Entity*", {"Entity*"}},
        {"Ped*", {"Entity*"}},
        {"Object*", {"Entity*"}},
        {"Blip*", {"Entity*"}},
        {"Any*", {"NativeBuffer*", "NativeHandleList*"}},
        {"const char*", {"const char*", "GameText"}},
    };
    auto found = kMemory.find(game);
    return found != kMemory.end() && found->second.count(wrapper) != 0;
}

// Each wrapper against the game: every hash a native the database knows,
// an address exactly where the game reads one, a float where it reads a
// float, its result as the game gives it (or none taken), and the
// database's name at the head of its comment, for a modder to look it up.
TEST(NativesTable, EveryWrapperMatchesTheGamesDatabase) {
    const std::map<uint64_t, DatabaseRow> database = ReadDatabase(kSourceDir / "tests" / "data" / "natives-db.tsv");
    ASSERT_FALSE(database.empty()) << "tests/data/natives-db.tsv was not read";
    for (const Wrapper& w : ReadWrappers()) {
        SCOPED_TRACE("host/natives.h:" + std::to_string(w.line) + " " + w.name);
        auto found = database.find(w.hash);
        ASSERT_NE(found, database.end()) << "a hash the game's database does not know";
        const DatabaseRow& row = found->second;
        if (!row.vekName.empty()) {
            EXPECT_EQ(w.name, row.vekName);
        }
        std::string expected;
        for (const std::string& type : row.params) {
            if (type == "...") break;
            expected += DatabaseKind(type);
        }
        std::string kinds = WrapperKinds(w.kinds);
        const bool variadic = !row.params.empty() && row.params.back() == "...";
        if (variadic && kinds.size() > expected.size()) kinds.resize(expected.size());
        EXPECT_EQ(kinds, expected) << "the game reads the arguments as " << row.name << " takes them: a for an "
                                   << "address, f for a float, v for a value";
        // Each address points at memory the size of what the game writes
        // there: a vector's three 8-byte slots, a float, an integer or a
        // handle in 4 bytes, 24 bytes where the database names no type.
        std::vector<std::string> types;  // the wrapper's, one per database parameter
        for (const std::string& type : w.types) {
            types.insert(types.end(), type == "Vector3" ? 3 : 1, type == "Vector3" ? "float" : type);
        }
        for (size_t i = 0; i < row.params.size() && i < types.size() && row.params[i] != "..."; ++i) {
            const std::string& game = row.params[i];
            if (game.empty() || game.back() != '*') continue;
            EXPECT_TRUE(PointsAtTheRightMemory(game, types[i]))
                << "parameter " << i + 1 << " of " << row.name << " is " << game << ", the wrapper gives " << types[i];
        }
        const char result = WrapperResultKind(w.result);
        if (result != 'n') {
            EXPECT_EQ(result, DatabaseKind(row.result)) << row.name << " returns " << row.result;
        }
        const std::string bare = row.name.substr(row.name.find("::") == std::string::npos ? 0 : row.name.find("::") + 2);
        EXPECT_EQ(w.comment.rfind(bare, 0), 0u) << "the comment starts with the database's name " << bare;
    }

    // The copy is the shared database's, row for row, wherever the shared
    // folder sits beside the checkout or beside a folder that holds it (as
    // beside the folder of a git worktree).
    fs::path shared;
    for (fs::path dir = kSourceDir.parent_path(); shared.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "shared" / "natives-db.tsv")) shared = dir / "shared" / "natives-db.tsv";
        if (dir == dir.parent_path()) break;
    }
    if (!shared.empty()) {
        const std::map<uint64_t, DatabaseRow> original = ReadDatabase(shared);
        EXPECT_EQ(original.size(), database.size());
        for (const auto& [hash, row] : original) {
            auto copy = database.find(hash);
            ASSERT_NE(copy, database.end()) << std::hex << hash << " is missing from the copy";
            EXPECT_EQ(copy->second.name, row.name);
            EXPECT_EQ(copy->second.params, row.params) << row.name;
            EXPECT_EQ(copy->second.result, row.result) << row.name;
        }
    }
}

// The plug-in's sources, as the build lists its folders, by path.
std::map<std::string, std::string> PluginSources() {
    static const std::regex dirsLine(R"(set\(VEK_PLUGIN_DIRS ([^)]*)\))");
    const std::string cmake = ReadText(kSourceDir / "CMakeLists.txt");
    std::smatch dirs;
    std::map<std::string, std::string> sources;
    if (!std::regex_search(cmake, dirs, dirsLine)) return sources;
    std::istringstream dirList(dirs[1].str());
    for (std::string dir; dirList >> dir;) {
        if (!fs::is_directory(kSourceDir / dir)) continue;
        for (const fs::directory_entry& file : fs::directory_iterator(kSourceDir / dir)) {
            const std::string ext = file.path().extension().string();
            if (ext == ".cpp" || ext == ".h") sources[dir + "/" + file.path().filename().string()] = ReadText(file.path());
        }
    }
    return sources;
}

// A native waits in neither table until some code calls it.
TEST(NativesTable, EveryWrapperIsCalled) {
    std::string plugin;
    for (const auto& [path, text] : PluginSources()) {
        if (path != "host/natives.h") plugin += text;
    }
    ASSERT_NE(plugin.find("ScriptMain"), std::string::npos) << "the plug-in's sources were not found";
    for (const Wrapper& w : ReadWrappers()) {
        EXPECT_TRUE(std::regex_search(plugin, std::regex("\\b" + w.name + "\\(")))
            << w.name << " is declared but never called";
    }
}

// The player and the clock are asked once per pass and again after a yield:
// a yield past ScriptWait would leave the pass with the clock of the frame
// before.
TEST(NativesTable, EveryYieldGoesThroughScriptWait) {
    const std::map<std::string, std::string> sources = PluginSources();
    ASSERT_TRUE(sources.count("host/pass.cpp")) << "the plug-in's sources were not found";
    for (const auto& [path, text] : sources) {
        if (path == "host/pass.cpp" || path == "host/hook.h") continue;
        std::istringstream lines(text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const std::string code = line.substr(0, line.find("//"));
            const size_t at = code.find("scriptWait(");
            const bool partOfAName =
                at != std::string::npos && at > 0 &&
                (std::isalnum(static_cast<unsigned char>(code[at - 1])) != 0 || code[at - 1] == '_');
            const bool call = at != std::string::npos && !partOfAName;
            EXPECT_FALSE(call) << path << ":" << number << ": " << line;
        }
    }
}

}  // namespace
