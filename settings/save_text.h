// Number text for the save files, and the reading and writing of those files.
// Numbers are written and read with the C locale's rules whatever locale the
// game runs in; reading follows the rules of stream extraction, field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// ---- writing --------------------------------------------------------------

// A whole file's text, built up field by field into a fixed buffer.
struct SaveText {
    char text[512] = {};
    size_t length = 0;
    bool overflow = false;  // something did not fit: the text must not be written
};

// Each number is one field: a single space goes before it unless it begins
// the text or a line.
void AppendText(SaveText* out, const char* literal);
void AppendI32(SaveText* out, int32_t value);   // "-1"
void AppendU32(SaveText* out, uint32_t value);  // "3889770730"
// General format with six significant digits, as printf "%g": "1564.17", "0",
// "1e+06". A value that is not finite is written as "0", so that the file
// stays readable.
void AppendF32(SaveText* out, float value);

// Replaces the file with the given bytes in one step: the text goes to a
// new temporary file beside it, flushed to the disk, which is then renamed
// over the old one. A path that is a symbolic link is followed, so the file it
// points at is replaced and the link stays. The temporary is created afresh
// and never through a link; one left behind by an earlier run is removed
// first. On any failure the old file is left as it was and the temporary is
// removed. A file that exists but may not be written is left alone.
bool ReplaceFileAtomically(const char* path, const char* data, size_t length);

// ---- reading --------------------------------------------------------------

// Far above any real file of the program's: no reader takes in more.
inline constexpr size_t kMaxReadBytes = size_t{4} << 20;

// Reads a whole regular file (a link to one counts), at most kMaxReadBytes of
// it. A file that goes on beyond that is cut back to the last byte in
// breakSet, so that nothing cut in the middle is read and the rest counts as
// damaged. False when there is no regular file of that name; *missing tells
// that nothing at all has that name. Devices, pipes and directories are never
// opened for reading, so that nothing can block or run on for ever.
bool ReadWholeFile(const char* path, const char* breakSet, std::string* text, bool* missing);

// White space of the C locale, where a field of a save file may end.
inline constexpr const char* kSaveFieldBreaks = " \t\n\v\f\r";

// A save file's text read field by field. Once an extraction fails, every
// later one fails too, as on a stream.
struct SaveReader {
    explicit SaveReader(std::string_view text) : at(text.data()), end(text.data() + text.size()) {}
    const char* at;   // the next byte to read
    const char* end;  // just past the text
    bool failed = false;  // an extraction failed
};

// Stream extraction: skips white space, then reads the longest number text
// that fits the field. On success the value is stored; on failure the value is
// left as it was and the reader stays failed. Out-of-range numbers fail; a
// sign in an unsigned field fails; a floating number too small for a float
// reads as zero.
bool ReadI32(SaveReader* reader, int32_t* value);
bool ReadU32(SaveReader* reader, uint32_t* value);
bool ReadF32(SaveReader* reader, float* value);
// A boolean written as a number: the integer 0 or 1, nothing else.
bool ReadFlag(SaveReader* reader, bool* value);

// Reads the next white-space separated token. False at the end of the text.
// *isNumber tells whether the token begins with a decimal floating-point
// number within the float range, whose value is then stored in *value; the
// rest of the token is skipped.
bool ReadTokenLeadingFloat(SaveReader* reader, bool* isNumber, float* value);
