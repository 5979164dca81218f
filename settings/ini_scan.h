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

// A set of characters to trim, one bit for each byte value: the trims test
// both ends of every line of every reading, and a test is one look-up.
struct TrimSet {
    uint64_t bits[4] = {};
    constexpr TrimSet(const char* chars) {  // NOLINT: a literal reads as its set
        for (; *chars != '\0'; ++chars) {
            const auto c = static_cast<unsigned char>(*chars);
            bits[c >> 6] |= uint64_t{1} << (c & 63u);
        }
    }
    bool Has(char c) const {
        const auto u = static_cast<unsigned char>(c);
        return ((bits[u >> 6] >> (u & 63u)) & 1u) != 0;
    }
    constexpr bool operator==(const TrimSet&) const = default;
};

// Trim sets.
inline constexpr TrimSet kSpaceTab = " \t";
inline constexpr TrimSet kSpaceTabCrLf = " \t\r\n";

// How a reader trims: the ends of a whole line, and the ends of the key and
// the value of a key line. A header is a trimmed line of at least
// minHeaderLength characters that begins with '[' and ends with ']'.
struct IniStyle {
    TrimSet lineStart;
    TrimSet lineEnd;
    TrimSet fieldStart;
    TrimSet fieldEnd;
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

std::string_view TrimStart(std::string_view text, const TrimSet& set);
std::string_view TrimEnd(std::string_view text, const TrimSet& set);
std::string_view Trim(std::string_view text, const TrimSet& set);

// True when both texts have the same length and agree without regard to
// ASCII case.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Classifies one line as read from the file (without its '\n'). The views
// point into raw.
IniLine ClassifyIniLine(std::string_view raw, const IniStyle& style);

// The text between the brackets of a header line, untrimmed.
std::string_view HeaderName(std::string_view header);

// The UTF-8 byte-order mark some editors write at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The whole settings file, when it is a regular file: false when it cannot
// be opened (a directory or a device counts as such). A file beyond the
// reading limit ends at its last whole line.
bool ReadSettingsFile(std::string& text);

// The lines of a settings text, one after the other.
struct IniLines {
    std::string_view rest;
};

// The lines of a settings text as every reading takes them, from the file
// or from text alike: a leading byte-order mark is no part of the first line.
IniLines SettingsTextLines(std::string_view text);

// The next line without its '\n'; false at the end of the text.
bool NextIniLine(IniLines& lines, std::string_view& line);

// A settings text cut into its lines once, each line also classified in the
// tolerant style, for the readings that each go over the whole text: a
// reading of the tolerant style takes the classified line, one of another
// style classifies the raw line itself. The views point into the text.
struct IniTextLine {
    std::string_view raw;  // without its '\n'
    IniLine tolerant;
    // No CR in the line up to the end of its trimmed text: trimming by space
    // and tab alone then cuts it as trimming by space, tab, CR and LF does.
    bool crFree = false;
    // The first line from this one on that is a header in the tolerant style
    // (the count of lines when there is none). A header in any style of
    // space, tab, CR and LF is one in the tolerant style too: a reading
    // outside its sections goes on from there.
    size_t nextHeader = 0;
};
struct IniText {
    std::vector<IniTextLine> lines;
};

// A line of a cut text classified in a style: the tolerant classification
// wherever the style cuts the line the same way, else the raw line classified
// anew into own. The first tells whether the style cuts every CR-free line
// so but for short headers; a reading asks it once.
bool CutsCrFreeLinesAsTolerant(const IniStyle& style);
const IniLine& ClassifyIniTextLine(const IniTextLine& line, const IniStyle& style, bool cutsCrFreeAsTolerant,
                                   IniLine& own);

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
// Replaces the list by the models named in the text, split at commas and
// white space.
void ParseModelList(std::string_view text, std::vector<Hash>& list);

// What a key line's value came to, for VEK.log: the value used, as text,
// and why, when that is not simply the text as written (a number read only
// in part, or not at all, a value out of its range).
struct ValueNote {
    char used[64] = "";
    char why[160] = "";
};
// Both take printf formats; a null note takes nothing. NoteUsed replaces the
// value used, NoteWhy adds a reason.
void NoteUsed(ValueNote* note, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
void NoteWhy(ValueNote* note, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// The conversions above, each also telling the note (when there is one)
// the value it gives and why.
bool NotedFlag(std::string_view text, ValueNote* note);
uint32_t NotedSide(std::string_view text, ValueNote* note);
int32_t NotedIntLenient(std::string_view text, ValueNote* note);
float NotedFloatLenient(std::string_view text, ValueNote* note);
// An unreadable value keeps the previous one.
int32_t NotedIntChecked(std::string_view text, int32_t previous, ValueNote* note);
// The range rules, telling the note of a value outside the range.
int32_t NotedAtLeast(int32_t value, int32_t minimum, ValueNote* note);
int32_t NotedClamp(int32_t value, int32_t minimum, int32_t maximum, ValueNote* note);

// The range rules of integer keys.
inline int32_t AtLeast(int32_t value, int32_t minimum) { return value < minimum ? minimum : value; }
inline int32_t ClampInt(int32_t value, int32_t minimum, int32_t maximum) {
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}
