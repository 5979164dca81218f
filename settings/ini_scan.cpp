#include "settings/ini_scan.h"

#include <cfloat>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "host/natives.h"
#include "settings/save_text.h"

namespace {

bool InSet(char c, std::string_view set) {
    for (const char member : set) {
        if (c == member) return true;
    }
    return false;
}

// White space as the C library's number conversions skip it.
bool IsNumberSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The leading integer of a text: white space, an optional sign, digits.
// The magnitude saturates just above the 32-bit range, so overflow is seen
// without ever overflowing.
struct LeadingInteger {
    bool found = false;  // at least one digit
    bool negative = false;
    int64_t magnitude = 0;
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
    return number;
}

}  // namespace

// The trims and the line cutting work on pointers: they run for every line of
// every reading.
std::string_view TrimStart(std::string_view text, std::string_view set) {
    const char* begin = text.data();
    const char* const end = begin + text.size();
    while (begin != end && InSet(*begin, set)) ++begin;
    return {begin, static_cast<size_t>(end - begin)};
}

std::string_view TrimEnd(std::string_view text, std::string_view set) {
    const char* const begin = text.data();
    const char* end = begin + text.size();
    while (end != begin && InSet(end[-1], set)) --end;
    return {begin, static_cast<size_t>(end - begin)};
}

std::string_view Trim(std::string_view text, std::string_view set) { return TrimEnd(TrimStart(text, set), set); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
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
    IniLines lines{text};
    std::string_view raw;
    while (NextIniLine(lines, raw)) out.lines.push_back({raw, ClassifyIniLine(raw, kTolerantStyle)});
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
        for (size_t i = 2; i < token.size(); ++i) {
            const int digit = HexDigitValue(token[i]);
            if (digit < 0) break;
            value = value * 16 + static_cast<uint64_t>(digit);
            if (value > 0xFFFFFFFFu) value = 0x100000000u;  // saturates below
        }
        return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<Hash>(value);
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
