#include "settings/ini_scan.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "host/natives.h"
#include "settings/save_text.h"

namespace {

// White space as the C library's number conversions skip it.
bool IsNumberSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of each byte as a hexadecimal digit, -1 for none: one look-up
// for each digit of a model list.
constexpr std::array<int8_t, 256> kHexDigitValues = [] {
    std::array<int8_t, 256> values{};
    for (int c = 0; c < 256; ++c) {
        values[static_cast<size_t>(c)] = c >= '0' && c <= '9'   ? static_cast<int8_t>(c - '0')
                                         : c >= 'a' && c <= 'f' ? static_cast<int8_t>(c - 'a' + 10)
                                         : c >= 'A' && c <= 'F' ? static_cast<int8_t>(c - 'A' + 10)
                                                                : int8_t{-1};
    }
    return values;
}();

int HexDigitValue(char c) { return kHexDigitValues[static_cast<unsigned char>(c)]; }

// The leading integer of a text: white space, an optional sign, digits.
// The magnitude saturates just above the 32-bit range, so overflow is seen
// without ever overflowing.
struct LeadingInteger {
    bool found = false;  // at least one digit
    bool negative = false;
    int64_t magnitude = 0;
    size_t end = 0;      // just past the digits
};

LeadingInteger ScanInteger(std::string_view text) {
    constexpr int64_t kCap = int64_t{1} << 32;
    LeadingInteger number;
    size_t i = 0;
    while (i < text.size() && IsNumberSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        number.found = true;
        if (number.magnitude < kCap) number.magnitude = number.magnitude * 10 + (text[i] - '0');
    }
    number.end = i;
    return number;
}

// The leading decimal floating-point number of a text: white space, an
// optional sign, digits with an optional point and fraction (at least one
// digit in all), an optional exponent. Infinity, NaN and hexadecimal forms
// are not decimal numbers and are not read.
struct LeadingDecimal {
    bool found = false;
    bool negative = false;
    bool hexPrefix = false;   // the digits begin "0x" or "0X"
    std::string_view body;    // the number without its sign
    int64_t order = 0;        // decimal order of the first significant digit
    size_t end = 0;           // just past the number
};

LeadingDecimal ScanDecimal(std::string_view text) {
    constexpr int64_t kExponentCap = 1000000;
    LeadingDecimal number;
    size_t i = 0;
    while (i < text.size() && IsNumberSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    const size_t start = i;
    number.hexPrefix = i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');

    int64_t integerDigits = 0;
    int64_t firstSignificant = -1;  // index among the integer digits, or -1
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (firstSignificant < 0 && text[i] != '0') firstSignificant = integerDigits;
        if (integerDigits < kExponentCap) ++integerDigits;
    }
    bool anyDigit = integerDigits > 0;
    int64_t order = firstSignificant >= 0 ? integerDigits - 1 - firstSignificant : 0;
    if (i < text.size() && text[i] == '.') {
        size_t j = i + 1;
        int64_t fractionIndex = 0;
        for (; j < text.size() && IsDigit(text[j]); ++j) {
            if (firstSignificant < 0 && text[j] != '0') {
                firstSignificant = 0;
                order = -(fractionIndex + 1);
            }
            if (fractionIndex < kExponentCap) ++fractionIndex;
        }
        if (anyDigit || j > i + 1) {
            anyDigit = true;
            i = j;
        }
    }
    if (!anyDigit) return number;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j < text.size() && IsDigit(text[j])) {
            int64_t exponent = 0;
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                if (exponent < kExponentCap) exponent = exponent * 10 + (text[j] - '0');
            }
            order += negativeExponent ? -exponent : exponent;
            i = j;
        }
    }
    number.found = true;
    number.body = text.substr(start, i - start);
    number.order = order;
    number.end = i;
    return number;
}

}  // namespace

// The trims and the line cutting work on pointers: they run for every line of
// every reading.
std::string_view TrimStart(std::string_view text, const TrimSet& set) {
    const char* begin = text.data();
    const char* const end = begin + text.size();
    while (begin != end && set.Has(*begin)) ++begin;
    return {begin, static_cast<size_t>(end - begin)};
}

std::string_view TrimEnd(std::string_view text, const TrimSet& set) {
    const char* const begin = text.data();
    const char* end = begin + text.size();
    while (end != begin && set.Has(end[-1])) --end;
    return {begin, static_cast<size_t>(end - begin)};
}

std::string_view Trim(std::string_view text, const TrimSet& set) { return TrimEnd(TrimStart(text, set), set); }

// Two bytes agree without regard to ASCII case when they are the same, or a
// letter in its two cases, which differ in the bit 0x20 alone.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const char* x = a.data();
    const char* const end = x + a.size();
    for (const char* y = b.data(); x != end; ++x, ++y) {
        if (*x == *y) continue;
        const char lower = static_cast<char>(*x | 0x20);
        if ((*x ^ *y) != 0x20 || lower < 'a' || lower > 'z') return false;
    }
    return true;
}

IniLine ClassifyIniLine(std::string_view raw, const IniStyle& style) {
    IniLine line;
    line.text = TrimEnd(TrimStart(raw, style.lineStart), style.lineEnd);
    const char* const text = line.text.data();
    const size_t size = line.text.size();
    if (size == 0 || text[0] == ';' || text[0] == '#') return line;
    const size_t minHeader = style.minHeaderLength < 2 ? 2 : style.minHeaderLength;
    if (size >= minHeader && text[0] == '[' && text[size - 1] == ']') {
        line.kind = IniLineKind::Header;
        return line;
    }
    const char* const equals = static_cast<const char*>(std::memchr(text, '=', size));
    if (equals == nullptr) return line;
    line.kind = IniLineKind::Key;
    const size_t keySize = static_cast<size_t>(equals - text);
    line.key = TrimEnd(TrimStart({text, keySize}, style.fieldStart), style.fieldEnd);
    line.value = TrimEnd(TrimStart({equals + 1, size - keySize - 1}, style.fieldStart), style.fieldEnd);
    return line;
}

std::string_view HeaderName(std::string_view header) {
    if (header.size() < 2) return {};
    return header.substr(1, header.size() - 2);
}

bool ReadSettingsFile(std::string& text) {
    bool missing = false;
    return ReadWholeFile(kSettingsFileName, "\n", &text, &missing);
}

IniLines SettingsTextLines(std::string_view text) {
    // A file saved as UTF-8 by Notepad begins with a byte-order mark, which
    // is no part of its first line.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return IniLines{text};
}

bool NextIniLine(IniLines& lines, std::string_view& line) {
    const size_t size = lines.rest.size();
    if (size == 0) return false;
    const char* const begin = lines.rest.data();
    const char* const end = static_cast<const char*>(std::memchr(begin, '\n', size));
    if (end == nullptr) {
        line = lines.rest;
        lines.rest = {};
    } else {
        const size_t length = static_cast<size_t>(end - begin);
        line = {begin, length};
        lines.rest = {end + 1, size - length - 1};
    }
    return true;
}

void SplitIniText(std::string_view text, IniText& out) {
    out.lines.clear();
    IniLines lines = SettingsTextLines(text);
    std::string_view raw;
    while (NextIniLine(lines, raw)) {
        IniTextLine& line = out.lines.emplace_back();
        line.raw = raw;
        line.tolerant = ClassifyIniLine(raw, kTolerantStyle);
        const size_t upToTextEnd = static_cast<size_t>(line.tolerant.text.data() - raw.data()) + line.tolerant.text.size();
        line.crFree = upToTextEnd == 0 || std::memchr(raw.data(), '\r', upToTextEnd) == nullptr;
    }
    size_t next = out.lines.size();
    for (size_t i = out.lines.size(); i-- > 0;) {
        if (out.lines[i].tolerant.kind == IniLineKind::Header) next = i;
        out.lines[i].nextHeader = next;
    }
}

namespace {

bool IsSpaceTabSet(const TrimSet& set) { return set == kSpaceTab || set == kSpaceTabCrLf; }

}  // namespace

// A raw line holds no LF, and a CR-free line no CR up to the end of its
// trimmed text: its leading blanks, its text and the key and value in it then
// hold no trim character but space and tab. A style whose sets are space and
// tab, with or without CR and LF, cuts all of these as the tolerant style
// does, as long as it too trims CR and LF off the end of the line (the blanks
// after the text may hold them). Only a header shorter than the style's
// shortest one is then something else.
bool CutsCrFreeLinesAsTolerant(const IniStyle& style) {
    return style.lineEnd == kSpaceTabCrLf && IsSpaceTabSet(style.lineStart) && IsSpaceTabSet(style.fieldStart) &&
           IsSpaceTabSet(style.fieldEnd);
}

const IniLine& ClassifyIniTextLine(const IniTextLine& line, const IniStyle& style, bool cutsCrFreeAsTolerant,
                                   IniLine& own) {
    if (&style == &kTolerantStyle) return line.tolerant;
    if (cutsCrFreeAsTolerant && line.crFree &&
        !(line.tolerant.kind == IniLineKind::Header && line.tolerant.text.size() < style.minHeaderLength)) {
        return line.tolerant;
    }
    own = ClassifyIniLine(line.raw, style);
    return own;
}

const IniText* ReadSettingsText(std::string& text, IniText& lines) {
    lines.lines.clear();
    if (!ReadSettingsFile(text)) return nullptr;
    SplitIniText(text, lines);
    return &lines;
}

bool ParseFlag(std::string_view text) {
    return EqualsNoCase(text, "true") || EqualsNoCase(text, "1") || EqualsNoCase(text, "on") ||
           EqualsNoCase(text, "yes");
}

uint32_t ParseSide(std::string_view text) { return EqualsNoCase(text, "left") ? 0u : 1u; }

int32_t ToIntLenient(std::string_view text) {
    const LeadingInteger number = ScanInteger(text);
    const int64_t value = number.negative ? -number.magnitude : number.magnitude;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool ToIntChecked(std::string_view text, int32_t& out) {
    const LeadingInteger number = ScanInteger(text);
    if (!number.found) return false;
    const int64_t value = number.negative ? -number.magnitude : number.magnitude;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return false;
    out = static_cast<int32_t>(value);
    return true;
}

float ToFloatLenient(std::string_view text) {
    const LeadingDecimal number = ScanDecimal(text);
    if (!number.found) return 0.0f;
    double value = 0.0;
    const auto result = std::from_chars(number.body.data(), number.body.data() + number.body.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value = number.order > 0 ? std::numeric_limits<double>::max() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    if (number.negative) value = -value;
    // Beyond the single-precision range the number saturates at the largest
    // finite float of its sign.
    if (value > static_cast<double>(FLT_MAX)) return FLT_MAX;
    if (value < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(value);
}

bool ToFloatChecked(std::string_view text, float& out) {
    const LeadingDecimal number = ScanDecimal(text);
    if (!number.found || number.hexPrefix) return false;
    float value = 0.0f;
    const auto result = std::from_chars(number.body.data(), number.body.data() + number.body.size(), value);
    if (result.ec != std::errc()) return false;
    out = number.negative ? -value : value;
    return true;
}

Hash ModelTokenHash(std::string_view token) {
    if (token.size() >= 3 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        uint64_t value = 0;
        const char* const end = token.data() + token.size();
        for (const char* at = token.data() + 2; at != end; ++at) {
            const int digit = HexDigitValue(*at);
            if (digit < 0) break;
            value = value * 16 + static_cast<uint64_t>(digit);
            if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;  // saturates: no later digit changes it
        }
        return static_cast<Hash>(value);
    }
    // A name as long as any real model name goes through a buffer on the
    // stack; a longer one through the heap.
    char buffer[64];
    if (token.size() < sizeof(buffer)) {
        std::memcpy(buffer, token.data(), token.size());
        buffer[token.size()] = '\0';
        return NameHash(buffer);
    }
    const std::string name(token);
    return NameHash(name.c_str());
}

namespace {

// One test for each byte of a list.
bool IsTokenBreak(char c) {
    switch (c) {
        case ',': case ' ': case '\t': case '\r': case '\n': case '\v': case '\f':
            return true;
        default:
            return false;
    }
}

}  // namespace

void ParseModelList(std::string_view text, std::vector<Hash>& list) {
    list.clear();
    // The tokens between breaks hold none of the trim characters, which are
    // all breaks.
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    for (const char* at = start; at != end; ++at) {
        if (!IsTokenBreak(*at)) continue;
        if (at != start) list.push_back(ModelTokenHash({start, static_cast<size_t>(at - start)}));
        start = at + 1;
    }
    if (end != start) list.push_back(ModelTokenHash({start, static_cast<size_t>(end - start)}));
}

// ---- the conversions as VEK.log tells them ----

namespace {

#if defined(__GNUC__)
__attribute__((format(printf, 3, 0)))
#endif
void AppendTo(char* out, size_t size, const char* format, std::va_list args) {
    const size_t used = std::strlen(out);
    if (used + 1 >= size) return;
    std::vsnprintf(out + used, size - used, format, args);
}

constexpr const char* kDigitsOnly = "read up to the first character that is not a digit";
constexpr const char* kNumberOnly = "read up to the first character that is no part of a number";

}  // namespace

void NoteUsed(ValueNote* note, const char* format, ...) {
    if (note == nullptr) return;
    note->used[0] = '\0';
    std::va_list args;
    va_start(args, format);
    AppendTo(note->used, sizeof note->used, format, args);
    va_end(args);
}

void NoteWhy(ValueNote* note, const char* format, ...) {
    if (note == nullptr) return;
    const size_t used = std::strlen(note->why);
    if (used != 0 && used + 2 < sizeof note->why) std::memcpy(note->why + used, "; ", 3);
    std::va_list args;
    va_start(args, format);
    AppendTo(note->why, sizeof note->why, format, args);
    va_end(args);
}

bool NotedFlag(std::string_view text, ValueNote* note) {
    const bool on = ParseFlag(text);
    if (note == nullptr) return on;
    NoteUsed(note, on ? "on" : "off");
    if (!on && !EqualsNoCase(text, "false") && !EqualsNoCase(text, "0") && !EqualsNoCase(text, "off") &&
        !EqualsNoCase(text, "no")) {
        NoteWhy(note, "not a switch word: counts as off");
    }
    return on;
}

uint32_t NotedSide(std::string_view text, ValueNote* note) {
    const uint32_t side = ParseSide(text);
    if (note == nullptr) return side;
    NoteUsed(note, side == 0 ? "left" : "right");
    if (side != 0 && !EqualsNoCase(text, "right")) NoteWhy(note, "neither left nor right: counts as right");
    return side;
}

int32_t NotedIntLenient(std::string_view text, ValueNote* note) {
    const int32_t value = ToIntLenient(text);
    if (note == nullptr) return value;
    NoteUsed(note, "%d", static_cast<int>(value));
    const LeadingInteger number = ScanInteger(text);
    if (!number.found) {
        NoteWhy(note, "no whole number: counts as 0");
        return value;
    }
    if (number.end < text.size()) NoteWhy(note, "%s", kDigitsOnly);
    if (number.magnitude > (number.negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1)) {
        NoteWhy(note, "beyond the whole-number range: counts as %d", static_cast<int>(value));
    }
    return value;
}

float NotedFloatLenient(std::string_view text, ValueNote* note) {
    const float value = ToFloatLenient(text);
    if (note == nullptr) return value;
    NoteUsed(note, "%g", static_cast<double>(value));
    const LeadingDecimal number = ScanDecimal(text);
    if (!number.found) {
        NoteWhy(note, "no number: counts as 0");
        return value;
    }
    if (number.end < text.size()) NoteWhy(note, "%s", kNumberOnly);
    if (value == FLT_MAX || value == -FLT_MAX) NoteWhy(note, "beyond the number range: counts as %g", static_cast<double>(value));
    return value;
}

int32_t NotedIntChecked(std::string_view text, int32_t previous, ValueNote* note) {
    int32_t value = previous;
    const bool read = ToIntChecked(text, value);
    if (note == nullptr) return value;
    NoteUsed(note, "%d", static_cast<int>(value));
    const LeadingInteger number = ScanInteger(text);
    if (!read) {
        NoteWhy(note, number.found ? "beyond the whole-number range: keeps %d" : "no whole number: keeps %d",
                static_cast<int>(previous));
    } else if (number.end < text.size()) {
        NoteWhy(note, "%s", kDigitsOnly);
    }
    return value;
}

int32_t NotedAtLeast(int32_t value, int32_t minimum, ValueNote* note) {
    if (value >= minimum) return value;
    NoteUsed(note, "%d", static_cast<int>(minimum));
    NoteWhy(note, "%d is below %d: counts as %d", static_cast<int>(value), static_cast<int>(minimum),
            static_cast<int>(minimum));
    return minimum;
}

int32_t NotedClamp(int32_t value, int32_t minimum, int32_t maximum, ValueNote* note) {
    if (value > maximum) {
        NoteUsed(note, "%d", static_cast<int>(maximum));
        NoteWhy(note, "%d is above %d: counts as %d", static_cast<int>(value), static_cast<int>(maximum),
                static_cast<int>(maximum));
        return maximum;
    }
    return NotedAtLeast(value, minimum, note);
}
