// Number text for the save files, and the reading and writing of those files.
// Numbers are written and read with the C locale's rules whatever locale the
// game runs in; reading follows the rules of stream extraction, field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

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
// temporary file beside it, which is then renamed over the old one. On any
// failure the old file is left as it was and the temporary is removed. A file
// that exists but may not be written is left alone.
bool ReplaceFileAtomically(const char* path, const char* data, size_t length);

// ---- reading --------------------------------------------------------------

// An open save file read byte by byte. Once an extraction fails, every later
// one fails too, as on a stream.
struct SaveReader {
    std::FILE* file = nullptr;
    unsigned char buffer[1024] = {};
    size_t position = 0;
    size_t length = 0;
    bool atEnd = false;   // end of the file or a read error
    bool failed = false;  // an extraction failed
};

// Opens the file for reading; false when it cannot be opened, with *missing
// set when it does not exist at all.
bool OpenSaveReader(SaveReader* reader, const char* path, bool* missing);
void CloseSaveReader(SaveReader* reader);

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

// Reads the next white-space separated token. False at the end of the file.
// *isNumber tells whether the token begins with a decimal floating-point
// number within the float range, whose value is then stored in *value; the
// rest of the token is skipped.
bool ReadTokenLeadingFloat(SaveReader* reader, bool* isNumber, float* value);
