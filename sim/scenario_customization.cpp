// Scenario commands of the wagon's appearance: the HUD drawn in the last
// frame, as text or as a picture, and the prop sets on a vehicle.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sim/host.h"
#include "sim/hud_picture.h"
#include "sim/scenario_commands.h"

namespace sim::scenario {
namespace {

// Lets a scenario inspect what the plug-in drew and which prop sets a vehicle carries. The command
// table at the end pairs a check, which judges the words of a command, with a run function that
// reads the world and prints the result. Both HUD commands take the last frame from the world: one
// turns it into an SVG on disk, the other into lines of text.
void CheckPictureName(Check& k) {
    const std::string& name = k.Word(1);
    const bool svg = name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0;
    // The picture must land directly in the pictures folder, so path separators and colons are
    // refused. Testing svg first also means name[0] is read only for names longer than four
    // characters.
    if (!svg || name.find_first_of("/\\:") != std::string::npos || name[0] == '.') {
        k.Error("'" + name + "' is not a plain file name ending in .svg");
    }
}

void RunPicture(Run& r) {
    const HudFrame hud = r.world().LastHud();
    const std::filesystem::path folder = std::filesystem::path(r.game().WorkDir()) / "pictures";
    std::error_code ec;
    // With an error code this call does not throw; if the folder is still absent, the stream fails
    // to open and the check below reports it.
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(folder / r.Word(1), std::ios::binary | std::ios::trunc);
    out << HudSvg(hud);
    if (!out) {
        r.Fail("cannot write pictures/" + r.Word(1));
        return;
    }
    r.Print("picture pictures/" + r.Word(1) + ": " + std::to_string(hud.rects.size()) + " rectangles, " +
            std::to_string(hud.texts.size()) + " texts");
}

void RunShowHud(Run& r) {
    const HudFrame hud = r.world().LastHud();
    if (hud.rects.empty() && hud.texts.empty()) {
        r.Print("hud: nothing drawn");
        return;
    }
    float highlight = -1.0f;
    for (const HudRect& rect : hud.rects) {
        // The last rectangle whose a is 40 wins; highlight stays at -1 when there is none, and
        // then no text is marked.
        if (rect.a == 40) highlight = rect.y;
    }
    for (const HudText& t : hud.texts) {
        // Only a narrow band matches: with highlight at 0.300, a text at y 0.282 is marked and one
        // at 0.285 is not.
        const bool selected = highlight >= 0.0f && t.y > highlight - 0.02f && t.y < highlight - 0.016f;
        char place[48];
        std::snprintf(place, sizeof place, "(%.3f, %.3f) ", static_cast<double>(t.x), static_cast<double>(t.y));
        r.Print(std::string("hud: ") + place + (selected ? "> " : "  ") + t.text);
    }
}

void RunShowPropSets(Run& r) {
    const Ent* v = r.Entity(1);
    if (!v) return;
    const auto it = r.world().propSets.find(v->handle);
    std::string text = "prop sets on " + r.Word(1) + ":";
    // A missing entry and an empty list both print as none.
    if (it == r.world().propSets.end() || it->second.empty()) text += " none";
    if (it != r.world().propSets.end()) {
        for (uint32_t set : it->second) {
            char hash[16];
            std::snprintf(hash, sizeof hash, " 0x%08X", set);
            text += hash;
        }
    }
    r.Print(text);
}

const CommandGroup kCustomizationCommands({
    {"picture", 1, 1, "NAME.svg",
     "writes what the plug-in drew in the last frame as a 1280x720 SVG, in the game folder's pictures/",
     CheckPictureName, RunPicture},
    {"show-hud", 0, 0, "", "prints each text drawn in the last frame with its place; '>' marks the selected row",
     [](Check&) {}, RunShowHud},
    {"show-prop-sets", 1, 1, "NAME", "prints the prop-set hashes on the vehicle, in the order added",
     [](Check& k) { k.Entity(1); }, RunShowPropSets},
});

}  // namespace
}  // namespace sim::scenario
