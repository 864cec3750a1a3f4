// The LZ expansion library: files opened by DOS or native path; LZCopy expands a file made by
// the Microsoft compression utility (SZDD format, read by libmspack) and copies any other file
// unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace oriel {

using HFILE = int;

// Open styles. Share bits (0x0010 to 0x0070) are accepted and have no effect.
constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
constexpr int OF_SHARE_DENY_NONE = 0x0040;
// Creates the file, or empties one that exists.
constexpr int OF_CREATE = 0x1000;
// When the file to read is missing, asks the user (through the driver) for the folder that
// holds a file of that name, again and again until it is found or the user cancels.
constexpr int OF_PROMPT = 0x2000;

// Results below zero of LZOpenFile and LZCopy.
constexpr int LZERROR_BADINHANDLE = -1;  // source not opened, or not an open source handle
constexpr int LZERROR_BADOUTHANDLE = -2; // target not created, or not an open target handle
constexpr int LZERROR_READ = -3;         // source unreadable, truncated or corrupt
constexpr int LZERROR_WRITE = -4;        // target could not be written
constexpr int LZERROR_GLOBALLOC = -5;    // out of memory
constexpr int LZERROR_BADVALUE = -7;     // a style this library does not offer
constexpr int LZERROR_UNKNOWNALG = -8;   // compressed with an algorithm other than LZ

// What LZOpenFile found out about the file.
struct OFSTRUCT {
    std::string pathName; // the native path opened (or tried last)
    int errorCode =
        0; // DOS error code when the open failed: 2 not found, 3 path, 5 access, 15 drive
};

// Opens fileName with OF_READ (plus OF_PROMPT and share bits) or OF_CREATE (plus OF_WRITE or
// OF_READWRITE). Returns a handle, or LZERROR_BADINHANDLE / LZERROR_BADOUTHANDLE when the file
// cannot be opened or created, LZERROR_BADVALUE for any other style.
HFILE LZOpenFile(std::string_view fileName, OFSTRUCT& reOpenBuff, int style);

// Copies source to destination from their beginnings, expanding a compressed source. Returns
// the number of bytes written, or an LZERROR_ value. A compressed source counts as corrupt
// when it does not expand to exactly the length its header gives. The target's data is on
// disk when the copy succeeded.
std::int64_t LZCopy(HFILE source, HFILE destination);

// Takes each block of the bytes a copy gives, in order, as it comes.
using LzBlockSink = std::function<void(std::string_view block)>;

// Copies source as LZCopy does, but hands the bytes to sink in blocks of up to 64 KB instead
// of writing a file (a writer that takes a checksum on the way). Returns the number of bytes
// given, or an LZERROR_ value; an exception the sink raises stops the copy and reaches the
// caller.
std::int64_t LZCopyTo(HFILE source, const LzBlockSink& sink);

// The system's error number (errno) behind the failure of this thread's last LZOpenFile,
// LZCopy or LZCopyTo: a file that could not be opened, read, written or synced. 0 when that
// call succeeded or failed for another reason (a corrupt source, a bad handle or style, a
// source that is not a regular file, a sink that raised).
int LZSystemError();

// Closes a handle of LZOpenFile; any other value is ignored.
void LZClose(HFILE file);
// Closes every handle still open, as a fresh process has none.
void LZCloseAll();

} // namespace oriel
