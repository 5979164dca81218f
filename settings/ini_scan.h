// The pieces every reader of VEK.ini is built from: the trim sets, the line
// classification of both reading styles, name comparison and the value
// conversions. Each reader keeps its own scan loop over these pieces, so
// the small differences between readers stay visible where they are used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/types.h"

// The settings file, opened by its bare name in the current directory.
inline constexpr const char* kSettingsFileName = "VEK.ini";

// Trim sets.
inline constexpr std::string_view kSpaceTab = " \t";
inline constexpr std::string_view kSpaceTabCrLf = " \t\r\n";

// How a reader trims: the ends of a whole line, and the ends of the key and
// the value of a key line. A header is a trimmed line of at least
// minHeaderLength characters that begins with '[' and ends with ']'.
struct IniStyle {
    std::string_view lineStart;
    std::string_view lineEnd;
    std::string_view fieldStart;
    std::string_view fieldEnd;
    size_t minHeaderLength;
};

// The tolerant style: space, tab, CR and LF off both ends of everything.
inline constexpr IniStyle kTolerantStyle = {kSpaceTabCrLf, kSpaceTabCrLf, kSpaceTabCrLf, kSpaceTabCrLf, 2};

enum class IniLineKind {
    Skip,    // empty, a comment, or a line without '=' that is no header
    Header,  // text is the whole trimmed line, brackets included
    Key,     // key and value, trimmed by the style
};

struct IniLine {
    IniLineKind kind = IniLineKind::Skip;
    std::string_view text;   // the trimmed line
    std::string_view key;
    std::string_view value;
};

std::string_view TrimStart(std::string_view text, std::string_view set);
std::string_view TrimEnd(std::string_view text, std::string_view set);
std::string_view Trim(std::string_view text, std::string_view set);

// True when both texts have the same length and agree without regard to
// ASCII case.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Classifies one line as read from the file (without its '\n'). The views
// point into raw.
IniLine ClassifyIniLine(std::string_view raw, const IniStyle& style);

// The text between the brackets of a header line, untrimmed.
std::string_view HeaderName(std::string_view header);

// The whole settings file, when it is a regular file: false when it cannot
// be opened (a directory or a device counts as such). A file beyond the
// reading limit ends at its last whole line.
bool ReadSettingsFile(std::string& text);

// The lines of a settings text, one after the other.
struct IniLines {
    std::string_view rest;
};

// The next line without its '\n'; false at the end of the text.
bool NextIniLine(IniLines& lines, std::string_view& line);

// A settings text cut into its lines once, each line also classified in the
// tolerant style, for the readings that each go over the whole text: a
// reading of the tolerant style takes the classified line, one of another
// style classifies the raw line itself. The views point into the text.
struct IniTextLine {
    std::string_view raw;  // without its '\n'
    IniLine tolerant;
};
struct IniText {
    std::vector<IniTextLine> lines;
};

// Cuts a text into out, which keeps its storage from an earlier text.
void SplitIniText(std::string_view text, IniText& out);

// The settings file read into text and cut into lines: the lines, or null
// when the file cannot be opened.
const IniText* ReadSettingsText(std::string& text, IniText& lines);

// Value conversions.
bool ParseFlag(std::string_view text);        // "true", "1", "on", "yes" in any case
uint32_t ParseSide(std::string_view text);    // 0 for "left" in any case, else 1
int32_t ToIntLenient(std::string_view text);  // leading integer, 0 if none, saturated
float ToFloatLenient(std::string_view text);  // leading decimal number, 0 if none, saturated
bool ToIntChecked(std::string_view text, int32_t& out);
bool ToFloatChecked(std::string_view text, float& out);
Hash ModelTokenHash(std::string_view token);  // "0x..." read as hex, else NameHash

// The range rules of integer keys.
inline int32_t AtLeast(int32_t value, int32_t minimum) { return value < minimum ? minimum : value; }
inline int32_t ClampInt(int32_t value, int32_t minimum, int32_t maximum) {
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}
