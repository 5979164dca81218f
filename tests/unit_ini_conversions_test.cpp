// The value conversions and line classification shared by the readers.
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <optional>

#include "tests/settings_test_support.h"

using namespace std::string_literals;

namespace {

// The whole text has to match one of the accepted words, in any letter case. A leading space, a
// trailing note or an extra letter makes it false, so a caller has to trim and cut the value
// first. Unknown words are not an error; they read as false.
TEST(IniConversions, Flags) {
    for (const char* text : {"true", "TRUE", "True", "1", "on", "ON", "yes", "Yes"}) EXPECT_TRUE(ParseFlag(text)) << text;
    for (const char* text : {"", "false", "0", "off", "no", "2", "truee", " true", "true ; note", "y", "enabled"})
        EXPECT_FALSE(ParseFlag(text)) << text;
}

// Only the exact word "left", in any letter case, gives 0. All other text, even "left " with a
// trailing space or an empty value, falls back to 1.
TEST(IniConversions, Sides) {
    EXPECT_EQ(ParseSide("left"), 0u);
    EXPECT_EQ(ParseSide("LeFt"), 0u);
    for (const char* text : {"", "right", "l", "left ", "lefty", "0"}) EXPECT_EQ(ParseSide(text), 1u) << text;
}

// Reading skips leading white space, takes one optional sign and then decimal digits, and stops at
// the first other character. "- 5" gives 0 because the sign must touch a digit, and "0x1F" gives
// the 0 before the x. Values out of range are clamped to INT_MAX or INT_MIN, even at 5000 digits.
TEST(IniConversions, LenientIntegers) {
    const std::pair<std::string, int32_t> cases[] = {
        {"", 0},           {"abc", 0},       {"42", 42},       {"  \t\n\v\f\r-17x", -17},
        {"+8", 8},         {"- 5", 0},       {"2.9", 2},       {"0x1F", 0},
        {"007", 7},        {"2147483647", INT_MAX},            {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},            {"-2147483649", INT_MIN},
        {std::string(5000, '9'), INT_MAX},   {"-" + std::string(5000, '9'), INT_MIN},
        {"12\0" "34"s, 12},
    };
    // The text is a std::string with its own length, so the case with a NUL inside really holds
    // "34" after it; the NUL ends the number like any other character.
    for (const auto& [text, want] : cases) EXPECT_EQ(ToIntLenient(text), want) << text;
}

// The same prefix reading as the lenient form, so "12abc" is still 12, but no digits or a value
// out of range is a failure instead of 0 or a clamp. The value decides, not the length: 5000 zeros
// and a 3 read as 3.
TEST(IniConversions, CheckedIntegers) {
    const std::pair<std::string, std::optional<int32_t>> cases[] = {
        {"", std::nullopt},        {"abc", std::nullopt},    {"-", std::nullopt},   {" + 1", std::nullopt},
        {"42", 42},                {" \t-17x", -17},         {"+8", 8},             {"12abc", 12},
        {"2147483647", INT_MAX},   {"-2147483648", INT_MIN}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},                       {std::string(5000, '9'), std::nullopt},
        {std::string(5000, '0') + "3", 3},
    };
    for (const auto& [text, want] : cases) {
        // None of the cases expects 123 as a result, so a write on a failed conversion would show.
        int32_t value = 123;
        const bool ok = ToIntChecked(text, value);
        EXPECT_EQ(ok, want.has_value()) << text;
        EXPECT_EQ(value, want.value_or(123)) << text;  // untouched on failure
    }
}

// An exponent without digits is dropped, so "1e+" is 1. Too large a value is clamped to FLT_MAX
// with its sign, and too small a one becomes 0. Words such as "inf" and "nan" hold no digits and
// give 0.
TEST(IniConversions, LenientFloats) {
    // Digits and exponent must be combined before the range is judged. In "0.", 400 zeros and
    // "1e401" the 1 stands for 1e-401, and the exponent brings it back to 1. 400 ones are about
    // 1.1e399, and with e-700 about 1.1e-301, too small for a float.
    const std::pair<std::string, float> cases[] = {
        {"", 0.0f},          {"abc", 0.0f},        {"4.0", 4.0f},        {"3.5m", 3.5f},
        {" \t-2.5e1x", -25}, {"+.5", 0.5f},        {"5.", 5.0f},         {".", 0.0f},
        {"1e", 1.0f},        {"1e+", 1.0f},        {"2E-1", 0.2f},       {"1,5", 1.0f},
        {"inf", 0.0f},       {"-infinity", 0.0f},  {"nan", 0.0f},        {"0x10", 0.0f},
        {"1e39", FLT_MAX},   {"-1e39", -FLT_MAX},  {"1e400", FLT_MAX},   {"-1e99999999999", -FLT_MAX},
        {"1e-400", 0.0f},    {"0e99999", 0.0f},    {"3.4028235e38", FLT_MAX},
        {"0.1", 0.1f},       {std::string(400, '0') + "1", 1.0f},
        {"0." + std::string(400, '0') + "1e401", 1.0f},
        {std::string(400, '1') + "e-700", 0.0f},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(ToFloatLenient(text), want) << text;
    // Negative zero compares equal to 0.0f, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(ToFloatLenient("-0")));
}

// Stricter than the lenient form at both ends of the range: "1e-50" fails instead of becoming 0. A
// hexadecimal prefix fails as a whole, even "0xyz", where the lenient form would take the leading
// 0.
TEST(IniConversions, CheckedFloats) {
    const std::pair<std::string, std::optional<float>> cases[] = {
        {"", std::nullopt},      {"abc", std::nullopt},   {".", std::nullopt},     {"-", std::nullopt},
        {"1564.169", 1564.169f}, {" \t-2", -2.0f},        {"+3", 3.0f},            {"7 8", 7.0f},
        {".5", 0.5f},            {"1e", 1.0f},            {"3.4028234e38", FLT_MAX},
        {"1e39", std::nullopt},  {"-1e39", std::nullopt}, {"1e-50", std::nullopt}, {"1e400", std::nullopt},
        {"inf", std::nullopt},   {"nan", std::nullopt},   {"0x10", std::nullopt},  {"-0X1p3", std::nullopt},
        {"0", 0.0f},             {"0xyz", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        float value = 123.0f;
        const bool ok = ToFloatChecked(text, value);
        EXPECT_EQ(ok, want.has_value()) << text;
        EXPECT_EQ(value, want.value_or(123.0f)) << text;
    }
}

TEST(IniConversions, NumbersIgnoreTheLocale) {
    // A locale with a decimal comma must not change how "2.5" reads.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
        // A failed setlocale leaves the locale as it was, so nothing has to be restored before
        // skipping.
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    // A reader that followed the locale would stop at the point and give 2.
    EXPECT_EQ(ToFloatLenient("2.5"), 2.5f);
    float value = 0.0f;
    EXPECT_TRUE(ToFloatChecked("2.5", value));
    EXPECT_EQ(value, 2.5f);
    // The locale belongs to the whole process, so it is set back for the tests that run later. The
    // checks above are EXPECTs, so this line is reached even when they fail.
    std::setlocale(LC_ALL, "C");
}

// A token counts as hexadecimal when something follows the 0x prefix, and digits are read up to
// the first other character: "0x12zz" is 0x12 and "0xg" is 0. A bare "0x", or a prefix not at the
// start, is hashed as a name.
TEST(IniConversions, ModelTokens) {
    sim::World world;
    sim::SetCurrentWorld(&world);
    EXPECT_EQ(ModelTokenHash("0x68F6F8F3"), 0x68F6F8F3u);
    EXPECT_EQ(ModelTokenHash("0Xabcdef12"), 0xABCDEF12u);
    EXPECT_EQ(ModelTokenHash("0xg"), 0u);
    EXPECT_EQ(ModelTokenHash("0x12zz"), 0x12u);
    EXPECT_EQ(ModelTokenHash("0x" + std::string(50, 'F')), 0xFFFFFFFFu);
    EXPECT_EQ(ModelTokenHash("0x"), sim::Joaat("0x"));
    EXPECT_EQ(ModelTokenHash("x0x1"), sim::Joaat("x0x1"));
    EXPECT_EQ(ModelTokenHash("COACH2"), 0x68F6F8F3u);
    // The world is a local of this test, so the global pointer to it is cleared before it is
    // destroyed.
    sim::SetCurrentWorld(nullptr);
}

// The line is trimmed first, and the trimmed text is kept even for skipped lines. A leading ; or #
// wins over an = further on. A header needs both brackets, at the two ends, so "[a]=b" is a key
// named "[a]". A key line is split at its first =, which leaves "a = b" as the value of "key = a =
// b". A lone = is still a key line, with an empty key.
TEST(IniLines, Classification) {
    struct Case {
        std::string raw;
        IniLineKind kind;
        std::string text, key, value;
    };
    const Case cases[] = {
        {"", IniLineKind::Skip, "", "", ""},
        {" \t\r", IniLineKind::Skip, "", "", ""},
        {"  ; a=b", IniLineKind::Skip, "; a=b", "", ""},
        {"#a=b", IniLineKind::Skip, "#a=b", "", ""},
        {"[abc", IniLineKind::Skip, "[abc", "", ""},
        {"abc]", IniLineKind::Skip, "abc]", "", ""},
        {"[", IniLineKind::Skip, "[", "", ""},
        {"[]", IniLineKind::Header, "[]", "", ""},
        {" [ a b ] \r", IniLineKind::Header, "[ a b ]", "", ""},
        {"[a]=b", IniLineKind::Key, "[a]=b", "[a]", "b"},
        {" key = a = b \r", IniLineKind::Key, "key = a = b", "key", "a = b"},
        {"=", IniLineKind::Key, "=", "", ""},
        {"plain text", IniLineKind::Skip, "plain text", "", ""},
    };
    for (const Case& c : cases) {
        const IniLine line = ClassifyIniLine(c.raw, kTolerantStyle);
        EXPECT_EQ(line.kind, c.kind) << c.raw;
        EXPECT_EQ(line.text, c.text) << c.raw;
        EXPECT_EQ(line.key, c.key) << c.raw;
        EXPECT_EQ(line.value, c.value) << c.raw;
    }
    // Only the brackets are taken off; spaces inside them stay part of the name.
    EXPECT_EQ(HeaderName("[ a ]"), " a ");
    EXPECT_EQ(HeaderName("[]"), "");
}

}  // namespace
