// Every key of VEK.ini that the program reads, in one table: its section, its
// name, the reading that takes it, its default as the shipped file writes it,
// and what its value does. The readers, the shipped file's check and the
// tests all go through this table, so a new key is one row.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "settings/ini_scan.h"

// The readings of VEK.ini. Each scans the whole file at its own time and in
// its own way; the two styles are the tolerant one (space, tab, CR and LF
// trimmed everywhere, section and key names in any case) and the strict one
// (names compared byte for byte).
enum class KeyReading {
    Compatibility,          // start-up, tolerant; the section name is taken untrimmed
    HitchingCustomization,  // start-up, tolerant
    Blip,                   // start-up, strict: exactly [Customization], exact keys
    WagonThieves,           // start-up, tolerant; [WagonTheives] is read as well
    CampGuard,              // every camp set-up, strict: exactly [WagonThieves] or [WagonTheives]
    CampTiers,              // first camp set-up, tolerant; [WagonThieves] only
    Garages,                // start-up, tolerant; the garage reader, in one scan with the [Garage.*] sections
    Debug,                  // first at start-up, tolerant: whether VEK.log is written
};

// A section of one garage is named "Garage." and the garage's name; the
// prefix is compared case-sensitively, unlike the other section names.
inline constexpr std::string_view kGarageSectionPrefix = "Garage.";
// Where the CampWagonTier1..3 keys put their model lists: the reader of the
// thief tables hands its three lists in (until then the keys are skipped).
void SetCampWagonTierLists(const std::array<std::vector<Hash>*, 3>& lists);
// The thief camp sections, read only when written exactly so.
inline constexpr std::string_view kThiefCampsHeader = "[Wagon Thieves Camps]";
inline constexpr std::string_view kThiefTownCampsHeader = "[Wagon Thieves Town Camps]";

struct SettingKey {
    const char* section;                    // as in the shipped file, without brackets
    const char* key;
    KeyReading reading;
    const char* shipped;                    // the default as the shipped file writes it
    bool shippedAsComment;                  // the shipped line is commented out: no key, no effect
    // One key line's value, trimmed; the note, when given, learns the value
    // used and why.
    void (*apply)(std::string_view value, ValueNote* note);
};

// Every row, in the order of the shipped file.
std::span<const SettingKey> SettingKeys();

// Reads VEK.ini the way reading does and applies each of its keys, line by
// line, so the last line of a key wins. False when the file cannot be opened.
bool ReadSettingKeys(KeyReading reading);
// The same over the text of a settings file, or over its lines.
void ReadSettingKeysIn(std::string_view text, KeyReading reading);
void ReadSettingKeysIn(const IniText& text, KeyReading reading);

// For VEK.log: a text of the file as the log echoes it, printed as "%.*s%s"
// with size, data and mark: at most 60 characters, and at most room; a
// longer one is cut and ends in "...".
inline constexpr size_t kLogEchoMax = 60;
struct LogEcho {
    int size;
    const char* data;
    const char* mark;
};
LogEcho EchoForLog(std::string_view text, size_t room = kLogEchoMax);

// A value as written, echoed in the room a log line of lineWithoutValue
// bytes (its length with the value left out) leaves it, so that what the line
// tells after the value (what was used, and why) always shows whole.
LogEcho EchoValueForLog(std::string_view value, int lineWithoutValue);

// For VEK.log: a key line as read, with the value used and why.
void LogSettingLine(int line, std::string_view section, std::string_view key, std::string_view value,
                    const ValueNote& note);

// For VEK.log: each line of the text that no reading takes: an unknown key
// or section, a key spelled in another case or under a header written
// otherwise where the names must be exact, a key before any section, a
// broken section header (and the keys after it, which stay in the section
// before), a line that is neither a key nor a header.
void LogUnreadSettingLines(std::string_view text);

// The row of a key in a section (as the table names it) for a reading, with
// the key compared as that reading compares names; null when there is none.
// For readers that scan the file themselves.
const SettingKey* FindSettingKey(KeyReading reading, std::string_view section, std::string_view key);
