/*
 * Turns one frame's HUD into the text of an SVG image. HudSvg writes the backdrop, then the
 * rectangles, then the texts, and since later SVG elements cover earlier ones the texts end up on
 * top. Positions and sizes arrive as fractions of the screen and are scaled to pixels. Each string
 * passes through XmlText, which settles on one encoding for the whole string before it converts
 * and escapes it.
 */
#include "sim/hud_picture.h"

#include <cstdio>

namespace sim {
namespace {

// Text scale 1.0 stands about this tall on the screen, in screen heights.
constexpr float kTextHeightPerScale = 0.074f;

// The Unicode code points of Windows-1252's bytes 0x80..0x9F (0 = unused).
constexpr unsigned kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The lead byte tells how many bytes of the form 10xxxxxx must follow. One byte out of place makes
// the whole string count as Windows-1252; an empty or plain ASCII string passes.
bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        if (c >= 0x80) {
            if ((c >> 5) == 0x6) {
                extra = 1;
            } else if ((c >> 4) == 0xE) {
                extra = 2;
            } else if ((c >> 3) == 0x1E) {
                extra = 3;
            } else {
                return false;
            }
        }
        // Catches a sequence cut off by the end of the text and keeps the reads below in bounds.
        // "café" in Windows-1252 ends in 0xE9, which asks for two more bytes, so it fails here.
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        }
        i += extra + 1;
    }
    return true;
}

// Writes at most three bytes, enough for codes up to 0xFFFF; the callers' largest is 0xFFFD. The
// euro sign, 0x20AC, becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The text as UTF-8 with the XML specials escaped.
std::string XmlText(const std::string& text) {
    const bool utf8 = IsUtf8(text);
    std::string out;
    for (unsigned char c : text) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c < 0x20) {
            // XML 1.0 forbids most control characters, so all of them, line breaks included,
            // become spaces.
            out += ' ';
        } else if (c < 0x80 || utf8) {
            // UTF-8 bytes are copied one by one. Bytes of a longer sequence are all 0x80 or above,
            // so the escapes above cannot hit one.
            out += static_cast<char>(c);
        } else if (c < 0xA0) {
            // An unused byte such as 0x81 becomes U+FFFD, the replacement character. From 0xA0 up,
            // Windows-1252 and Unicode agree, so the branch below needs no table.
            AppendUtf8(out, kCp1252High[c - 0x80] != 0 ? kCp1252High[c - 0x80] : 0xFFFD);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

std::string Colour(int32_t r, int32_t g, int32_t b, int32_t a) {
    char text[96];
    // Alpha goes from 0..255 to 0..1: 128 gives 0.502.
    std::snprintf(text, sizeof text, "fill=\"rgb(%d,%d,%d)\" fill-opacity=\"%.3f\"", r, g, b,
                  static_cast<double>(a) / 255.0);
    return text;
}

}  // namespace

std::string HudSvg(const HudFrame& frame) {
    const float w = static_cast<float>(kHudWidth);
    const float h = static_cast<float>(kHudHeight);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1280\" height=\"720\" viewBox=\"0 0 1280 720\">\n";
    svg += "<!-- the HUD of frame " + std::to_string(frame.frame) + " -->\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"1280\" height=\"720\" fill=\"rgb(92,104,86)\"/>\n";
    for (const HudRect& r : frame.rects) {
        // A HUD rectangle is placed by its centre, an SVG one by its top left corner. With x 0.5
        // and width 0.25 the left edge is at 480 and the width is 320.
        svg += "<rect x=\"" + Number((r.x - r.width / 2.0f) * w) + "\" y=\"" + Number((r.y - r.height / 2.0f) * h) +
               "\" width=\"" + Number(r.width * w) + "\" height=\"" + Number(r.height * h) + "\" " +
               Colour(r.r, r.g, r.b, r.a) + "/>\n";
    }
    for (const HudText& t : frame.texts) {
        const float size = t.scale * kTextHeightPerScale * h;
        // t.y is the top of the text but SVG places the baseline, hence the shift down by 0.85 of
        // the size. A scale of 0.5 gives a size of 26.6 and a shift of 22.6 pixels.
        svg += "<text x=\"" + Number(t.x * w) + "\" y=\"" + Number(t.y * h + size * 0.85f) + "\" font-size=\"" +
               Number(size) + "\" font-family=\"sans-serif\"" + (t.centred ? " text-anchor=\"middle\" " : " ") +
               Colour(t.r, t.g, t.b, t.a) + ">" + XmlText(t.text) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace sim
