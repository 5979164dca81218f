// The player's texts stay true. The README's controls table gives the
// default keyboard key of every input it names. In docs/in-game-check.md,
// every message quoted is a text the plug-in can show, and every VEK.log line
// quoted is one the plug-in can write: both are held against the string
// literals of the plug-in's sources (adjacent literals joined), a literal
// with printf conversions standing for every text it can format. In the
// check, "…" stands for what differs from game to game.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "wagon/owned_wagon_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(__FILE__).parent_path().parent_path();
const std::string kWild = "\xE2\x80\xA6";  // "…"

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The plug-in's folders, as the build lists them.
std::vector<std::string> PluginFolders() {
    const std::string cmake = ReadFile(kSource / "CMakeLists.txt");
    const std::string opening = "set(VEK_PLUGIN_DIRS ";
    const size_t at = cmake.find(opening);
    std::vector<std::string> folders;
    if (at == std::string::npos) return folders;
    std::istringstream names(cmake.substr(at + opening.size(), cmake.find(')', at) - at - opening.size()));
    for (std::string name; names >> name;) folders.push_back(name);
    return folders;
}

// The string literals of one source, comments and character literals aside;
// literals with only blanks between them are one.
void CollectLiterals(const std::string& code, std::vector<std::string>& out) {
    std::string current;
    bool open = false;  // a literal ended and only blanks followed since
    size_t i = 0;
    auto close = [&] {
        if (open) out.push_back(current);
        current.clear();
        open = false;
    };
    while (i < code.size()) {
        const char c = code[i];
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (c == '\'') {
            close();
            for (++i; i < code.size() && code[i] != '\''; ++i) {
                if (code[i] == '\\') ++i;
            }
            ++i;
        } else if (c == '"') {
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\' && i + 1 < code.size()) {
                    const char e = code[++i];
                    current += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    current += code[i];
                }
            }
            ++i;
            open = true;
        } else {
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') close();
            ++i;
        }
    }
    close();
}

std::vector<std::string> PluginLiterals() {
    std::vector<std::string> literals;
    for (const std::string& folder : PluginFolders()) {
        for (const auto& entry : fs::directory_iterator(kSource / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".cpp" || ext == ".h") CollectLiterals(ReadFile(entry.path()), literals);
        }
    }
    return literals;
}

// A printf format as a list of pieces: a literal byte, or a conversion that
// stands for the characters its class allows.
struct Piece {
    char literal = 0;
    const char* allowed = nullptr;  // a conversion: the characters it can print ("" for any)
};

std::vector<Piece> FormatPieces(const std::string& format) {
    std::vector<Piece> pieces;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            pieces.push_back({format[i], nullptr});
            continue;
        }
        if (format[i + 1] == '%') {
            pieces.push_back({'%', nullptr});
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0123456789.*lhzj").find(format[j]) != std::string::npos) ++j;
        if (j == format.size()) {
            pieces.push_back({format[i], nullptr});
            continue;
        }
        const char conversion = format[j];
        const char* allowed = "";
        if (conversion == 'd' || conversion == 'i') allowed = "-0123456789";
        else if (conversion == 'u') allowed = "0123456789";
        else if (conversion == 'x' || conversion == 'X') allowed = "0123456789abcdefABCDEF";
        else if (conversion == 'f' || conversion == 'g' || conversion == 'e') allowed = "-+.0123456789einfa";
        pieces.push_back({0, allowed});
        i = j;
    }
    return pieces;
}

bool Allowed(const Piece& piece, char c) { return piece.allowed[0] == '\0' || std::strchr(piece.allowed, c) != nullptr; }

// Whether the quoted text (with "…" as a stretch of anything) is one the
// format can give.
bool Matches(const std::string& quoted, const std::string& format) {
    struct Token {
        char literal;
        bool wild;
    };
    std::vector<Token> text;
    for (size_t i = 0; i < quoted.size();) {
        if (quoted.compare(i, kWild.size(), kWild) == 0) {
            text.push_back({0, true});
            i += kWild.size();
        } else {
            text.push_back({quoted[i++], false});
        }
    }
    const std::vector<Piece> pieces = FormatPieces(format);
    const size_t n = text.size(), m = pieces.size();
    std::vector<signed char> memo((n + 1) * (m + 1), -1);
    std::function<bool(size_t, size_t)> match = [&](size_t i, size_t j) -> bool {
        signed char& known = memo[i * (m + 1) + j];
        if (known >= 0) return known != 0;
        bool result = false;
        if (i == n) {
            result = j == m || (pieces[j].allowed != nullptr && pieces[j].allowed[0] == '\0' && match(i, j + 1));
        } else if (text[i].wild) {
            // "…" stands for what a conversion prints, with the blanks and
            // signs between conversions, never for the format's words.
            for (size_t k = j; k <= m && !result; ++k) {
                result = match(i + 1, k);
                if (k < m && pieces[k].allowed == nullptr && std::isalpha(static_cast<unsigned char>(pieces[k].literal))) break;
            }
        } else if (j < m && pieces[j].allowed == nullptr) {
            result = text[i].literal == pieces[j].literal && match(i + 1, j + 1);
        } else if (j < m) {
            if (pieces[j].allowed[0] == '\0') result = match(i, j + 1);  // a text may be empty
            for (size_t k = i; k < n && !text[k].wild && Allowed(pieces[j], text[k].literal) && !result; ++k) {
                result = match(k + 1, j + 1);
            }
        }
        known = result ? 1 : 0;
        return result;
    };
    return match(0, 0);
}

// A literal made of conversions only ("%s") would give any text: it is left
// out.
bool AnyLiteralGives(const std::vector<std::string>& literals, const std::string& quoted) {
    for (const std::string& literal : literals) {
        bool fixedText = false;
        for (const Piece& piece : FormatPieces(literal)) fixedText = fixedText || piece.allowed == nullptr;
        if (fixedText && Matches(quoted, literal)) return true;
    }
    return false;
}

// The texts between pairs of a mark in the check from its first step on, in
// each paragraph (its lines joined; a table is one paragraph).
std::vector<std::string> Quoted(const std::string& check, const std::string& mark) {
    std::vector<std::string> blocks;
    std::istringstream lines(check.substr(check.find("\n## 1.")));
    std::string paragraph;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            blocks.push_back(paragraph);
            paragraph.clear();
        } else {
            paragraph += (paragraph.empty() ? "" : " ") + line;
        }
    }
    blocks.push_back(paragraph);
    std::vector<std::string> texts;
    for (const std::string& block : blocks) {
        for (size_t at = block.find(mark); at != std::string::npos;) {
            const size_t end = block.find(mark, at + mark.size());
            if (end == std::string::npos) break;
            texts.push_back(block.substr(at + mark.size(), end - at - mark.size()));
            at = block.find(mark, end + mark.size());
        }
    }
    return texts;
}

TEST(InGameCheck, EveryQuotedMessageAndLogLineIsOneThePluginCanGive) {
    const std::string check = ReadFile(kSource / "docs" / "in-game-check.md");
    ASSERT_NE(check.find("\n## 1."), std::string::npos) << "docs/in-game-check.md has no step 1";
    const std::vector<std::string> literals = PluginLiterals();
    ASSERT_FALSE(literals.empty());

    const std::vector<std::string> messages = Quoted(check, "\"");
    EXPECT_FALSE(messages.empty());
    for (const std::string& message : messages) {
        EXPECT_TRUE(AnyLiteralGives(literals, message)) << "the check quotes \"" << message
                                                        << "\", which the plug-in never shows";
    }
    // In `quotes`: file names, settings, and with a blank, lines of VEK.log
    // (or of VEK.dat).
    const std::vector<std::string> logLines = Quoted(check, "`");
    EXPECT_FALSE(logLines.empty());
    for (const std::string& line : logLines) {
        if (line.find(' ') == std::string::npos) continue;
        EXPECT_TRUE(AnyLiteralGives(literals, line)) << "the check quotes the VEK.log line `" << line
                                                     << "`, which the plug-in never writes";
    }
}

// The check's lines of VEK.dat start with the layout a save writes now: a
// new layout of the file changes them too.
TEST(InGameCheck, ItsVekDatLinesHaveTheLayoutOfTheSaves) {
    std::string dir = (fs::temp_directory_path() / "vek-check-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    OwnedWagonRecord record;
    record.owned = 1;
    const bool saved = WriteOwnedWagonFile(&record);
    const std::string text = ReadFile("VEK.dat");
    fs::current_path(previous);
    fs::remove_all(dir);
    ASSERT_TRUE(saved);
    const std::string level = text.substr(0, text.find(' '));

    const std::string check = ReadFile(kSource / "docs" / "in-game-check.md");
    const std::string wild = "\xE2\x80\xA6";
    int seen = 0;
    for (const std::string& pattern : {"VEK\\.dat saved \\(" + wild + " bytes\\): ([0-9]+) ",
                                       std::string("fields of level ([0-9]+)"), std::string("\\(([0-9]+) in this version\\)")}) {
        const std::regex expression(pattern);
        for (auto it = std::sregex_iterator(check.begin(), check.end(), expression); it != std::sregex_iterator(); ++it) {
            ++seen;
            EXPECT_EQ((*it)[1].str(), level) << "the check says " << (*it)[0].str() << ", the saves write layout " << level;
        }
    }
    EXPECT_GT(seen, 0);
}

// The matching itself, on formats of the plug-in's kinds.
TEST(InGameCheck, QuotedTextsMatchTheirFormats) {
    struct Case {
        const char* quoted;
        const char* format;
        bool matches;
    };
    const Case cases[] = {
        {"Wagon Claimed", "Wagon Claimed", true},
        {"Wagon Claimed!", "Wagon Claimed", false},
        {"Driver Speed: 6/10", "Driver Speed: %d/10", true},
        {"Driver Speed: six/10", "Driver Speed: %d/10", false},
        {"Paid $0.15 for repair", "Paid $%.2f for repair", true},
        {"Stored: Cart 1", "Stored: %s", true},
        {"Stored: \xE2\x80\xA6", "Stored: %s", true},
        {"VEK.dat saved (\xE2\x80\xA6 bytes): 5 1 \xE2\x80\xA6", "%s saved (%d bytes): %s", true},
        {"VEK.dat read: owned 1, model 0x\xE2\x80\xA6 at \xE2\x80\xA6, fields of level 5",
         "VEK.dat read: owned %d, model 0x%08X at %.2f %.2f %.2f, fields of level %d", true},
        {"VEK.dat read: owned 1, model 0xZZ at \xE2\x80\xA6, fields of level 5",
         "VEK.dat read: owned %d, model 0x%08X at %.2f %.2f %.2f, fields of level %d", false},
        {"VEK.ini line \xE2\x80\xA6: [WagonThieves] Enable = true", "VEK.ini line %d: [%.*s] %.*s = %.*s%s", true},
        {"VEK.ini line 3: [Debug] Log = true", "VEK.ini line %d: [%.*s] %.*s = %.*s%s", true},
        {"VEK 0.1.0 started", "VEK %s started%s", true},
        {"VEK.dat sved (\xE2\x80\xA6 bytes): 5 0 \xE2\x80\xA6", "%s not saved: %s; the file is left as it was", false},
        {"100% sure", "100%% sure", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Matches(c.quoted, c.format), c.matches) << c.quoted << " / " << c.format;
}

// Every row of the README's controls table names in its keyboard column the
// game's default key of each input its pad column names (the game's default
// binding, from the community's table of this game's controls), and no other
// key; a row that names no input has "—".
TEST(ControlsTable, EveryRowGivesTheDefaultKeyOfTheInputsItNames) {
    const std::map<std::string, std::string> keys = {
        {"Context X", "R"},           {"Context B", "F"},           {"Frontend Up", "Up arrow"},
        {"Frontend Down", "Down arrow"}, {"Frontend RB", "E"},      {"Frontend LB", "Q"},
        {"Frontend LS", "Z"},         {"Frontend RS", "X"},         {"Frontend Accept", "Enter"},
        {"whistle", "H"},             {"accelerate", "Left Shift"}, {"brake", "Left Ctrl"},
        {"vehicle move down", "S"},   {"vehicle move up", "W"},
    };
    const std::string readme = ReadFile(kSource / "README.md");
    const std::string header = "| Where you are | Control (pad) | Keyboard | What it does |";
    const size_t table = readme.find(header);
    ASSERT_NE(table, std::string::npos) << "the README has no controls table with a keyboard column";
    std::istringstream lines(readme.substr(table));
    std::string line;
    std::getline(lines, line);  // the header
    std::getline(lines, line);  // the rule
    int rows = 0;
    while (std::getline(lines, line) && line.rfind("| ", 0) == 0) {
        ++rows;
        std::vector<std::string> cells;
        for (size_t at = 2, end; (end = line.find(" | ", at)) != std::string::npos; at = end + 3) {
            cells.push_back(line.substr(at, end - at));
        }
        ASSERT_EQ(cells.size(), 3u) << line;
        std::string pad = cells[1];
        for (size_t at; (at = pad.find("move down / up")) != std::string::npos;) {
            pad.replace(at, 14, "move down / vehicle move up");
        }
        std::set<std::string> wanted;
        for (const auto& [input, key] : keys) {
            if (pad.find(input) != std::string::npos) wanted.insert(key);
        }
        std::set<std::string> given;
        std::string cell = cells[2];
        for (const char* separator : {" / ", " or ", " and "}) {
            for (size_t at; (at = cell.find(separator)) != std::string::npos;) cell.replace(at, std::strlen(separator), "|");
        }
        std::istringstream parts(cell);
        for (std::string part; std::getline(parts, part, '|');) given.insert(part);
        if (wanted.empty()) {
            EXPECT_EQ(cells[2], "\xE2\x80\x94") << "a row that names no input: " << line;
        } else {
            EXPECT_EQ(given, wanted) << "the keyboard keys of the row: " << line;
        }
    }
    EXPECT_GT(rows, 0);
}

}  // namespace
