// TOLVTransport.dat. The input gives a position and a file text. What must
// hold: the search answers as a plain model of the rule does (the leading
// decimal number of each white-space separated token, any three in a row
// within 3.0 on each axis), and searching leaves the file byte for byte as
// it was.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "wagon/companion_file.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest leading text of the form [+-] digits [. digits] [e [+-] digits]
// with at least one digit before the exponent, converted by the C library.
bool LeadingNumber(std::string_view token, float* value) {
    size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    size_t digits = 0;
    while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        size_t j = i + 1;
        if (j < token.size() && (token[j] == '+' || token[j] == '-')) ++j;
        if (j < token.size() && IsDigit(token[j])) {
            while (j < token.size() && IsDigit(token[j])) ++j;
            i = j;
        }
    }
    static std::string number;  // keeps its storage from one token to the next
    number.assign(token.data(), i);
    const float converted = std::strtof(number.c_str(), nullptr);
    if (std::isinf(converted)) return false;  // beyond the float range
    *value = converted;
    return true;
}

bool ModelSearch(std::string_view text, float x, float y, float z) {
    // The numbers so far, the last three of them: each three in a row are
    // tested as the third comes.
    float last[3] = {};
    size_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        if (i == start) break;
        float value = 0.0f;
        if (!LeadingNumber(text.substr(start, i - start), &value)) continue;
        last[0] = last[1];
        last[1] = last[2];
        last[2] = value;
        ++count;
        if (count >= 3 && std::fabs(last[0] - x) <= 3.0f && std::fabs(last[1] - y) <= 3.0f &&
            std::fabs(last[2] - z) <= 3.0f) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    const float x = in.Take<float>();
    const float y = in.Take<float>();
    const float z = in.Take<float>();
    const std::string_view text = in.Rest();

    const bool found = FindCompanionTransportIn(text, x, y, z);
    FUZZ_CHECK(found == ModelSearch(text, x, y, z));

    if (ThroughTheFile(data, size)) {
        EnterPrivateDirectory();
        WriteBytes("TOLVTransport.dat", text);
        FUZZ_CHECK(FindCompanionTransport(x, y, z) == found);
        FUZZ_CHECK(ReadBytes("TOLVTransport.dat") == text);
        FUZZ_CHECK(DirectoryNames() == "TOLVTransport.dat;");
    }
    return 0;
}
