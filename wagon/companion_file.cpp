/*
 * Decides whether another script's data file already records a wagon at a given position, by
 * sliding a three-number window over the numbers in its text. FindCompanionTransport reads the
 * file and logs the outcome, while FindCompanionTransportIn runs the same scan on text the caller
 * supplies. Both rest on ScanCompanionText, which keeps no state between calls and stops at the
 * first match.
 */
#include "wagon/companion_file.h"

#include <cmath>
#include <string>

#include "host/debug_log.h"
#include "settings/save_text.h"

namespace {

const char kCompanionFile[] = "TOLVTransport.dat";

bool Near(float a, float b) { return std::fabs(a - b) <= 3.0f; }

// The search, with what it saw for VEK.log.
struct CompanionScan {
    bool found = false;
    int numbers = 0;          // numbers read, up to the match
    float match[3] = {};      // the matching position
};

CompanionScan ScanCompanionText(std::string_view text, float x, float y, float z) {
    SaveReader reader{text};
    CompanionScan scan;

    // The numbers of the file, one after the other; only the last three are
    // needed to test each candidate as it completes.
    float window[3] = {0.0f, 0.0f, 0.0f};
    bool isNumber = false;
    float number = 0.0f;
    while (!scan.found && ReadTokenLeadingFloat(&reader, &isNumber, &number)) {
        // Words between numbers are skipped without resetting the window, so "10 x 20 30" still
        // counts as 10, 20, 30 in a row.
        if (!isNumber) continue;
        window[0] = window[1];
        window[1] = window[2];
        window[2] = number;
        // The cap keeps the counter from overflowing.
        if (scan.numbers < 1000000000) ++scan.numbers;
        // The count test keeps the window's initial zeros from matching a wagon near the origin
        // before three numbers are read.
        scan.found = scan.numbers >= 3 && Near(window[0], x) && Near(window[1], y) && Near(window[2], z);
    }
    for (int i = 0; i < 3; ++i) scan.match[i] = window[i];
    return scan;
}

double D(float v) { return static_cast<double>(v); }

}  // namespace

bool FindCompanionTransport(float x, float y, float z) {
    std::string text;
    bool missing = false;
    if (!ReadWholeFile(kCompanionFile, kSaveFieldBreaks, &text, &missing)) {
        DebugLog("TOLVTransport.dat %s: no wagon of TOLV's to take over", missing ? "not found" : "cannot be read");
        return false;
    }
    const CompanionScan scan = ScanCompanionText(text, x, y, z);
    if (scan.found) {
        // The count stops at the match, so a match completed by the 7th number is logged as
        // numbers 5 to 7.
        DebugLog("TOLVTransport.dat read (%d bytes): numbers %d to %d, %g %g %g, lie within 3 m of the saved wagon "
                 "at %g %g %g: TOLV has it, and it is taken over when you sit in it",
                 static_cast<int>(text.size()), scan.numbers - 2, scan.numbers, D(scan.match[0]), D(scan.match[1]),
                 D(scan.match[2]), D(x), D(y), D(z));
    } else {
        DebugLog("TOLVTransport.dat read (%d bytes, %d numbers): no three in a row lie within 3 m of the saved wagon "
                 "at %g %g %g: the wagon is restored as saved",
                 static_cast<int>(text.size()), scan.numbers, D(x), D(y), D(z));
    }
    return scan.found;
}

bool FindCompanionTransportIn(std::string_view text, float x, float y, float z) {
    return ScanCompanionText(text, x, y, z).found;
}
