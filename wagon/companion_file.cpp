#include "wagon/companion_file.h"

#include <cmath>
#include <string>

#include "settings/save_text.h"

static const char kCompanionFile[] = "TOLVTransport.dat";

static bool Near(float a, float b) { return std::fabs(a - b) <= 3.0f; }

bool FindCompanionTransport(float x, float y, float z) {
    std::string text;
    bool missing = false;
    if (!ReadWholeFile(kCompanionFile, kSaveFieldBreaks, &text, &missing)) return false;
    return FindCompanionTransportIn(text, x, y, z);
}

bool FindCompanionTransportIn(std::string_view text, float x, float y, float z) {
    SaveReader reader{text};

    // The numbers of the file, one after the other; only the last three are
    // needed to test each candidate as it completes.
    float window[3] = {0.0f, 0.0f, 0.0f};
    int seen = 0;
    bool isNumber = false;
    float number = 0.0f;
    bool found = false;
    while (!found && ReadTokenLeadingFloat(&reader, &isNumber, &number)) {
        if (!isNumber) continue;
        window[0] = window[1];
        window[1] = window[2];
        window[2] = number;
        if (seen < 3) ++seen;
        found = seen == 3 && Near(window[0], x) && Near(window[1], y) && Near(window[2], z);
    }
    return found;
}
