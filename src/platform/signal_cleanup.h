// Temporary files that go when a signal ends the program. A front end calls
// RemoveTemporaryFilesOnSignals once at its start; from then on SIGINT, SIGTERM, SIGHUP,
// SIGXFSZ (unless the front end lets a write beyond the file-size limit fail instead) and
// SIGBUS (a mapped input cut short) remove every file on the list and end the program with
// exit status 128 + the signal's number. A signal the program was started with ignored stays
// ignored.
//
// The list is a fixed table that the handler reads without allocating or locking; writers
// (PendingFile, the header converter's temporary files) put their files on it while they
// exist.
#pragma once

#include <string>
#include <string_view>

namespace oriel {

// What SIGXFSZ, raised by a write beyond the file-size limit, does.
enum class FileSizeLimit {
    EndsTheProgram, // the temporary files removed, exit 128 + SIGXFSZ
    FailsTheWrite,  // ignored: the write fails with EFBIG ("File too large") for the caller
};

void RemoveTemporaryFilesOnSignals(FileSizeLimit limit = FileSizeLimit::EndsTheProgram);

// The line written to standard error when SIGBUS ends the program, in place of any line set
// before ("" for none); a newline is added. A line longer than 4 KiB is cut.
void SetBusErrorLine(std::string_view line);

// One file on the list, for as long as the object lives or until Release.
class SignalCleanup {
public:
    SignalCleanup() = default;
    ~SignalCleanup() { Release(); }
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;

    // Puts the native path on the list (in place of any path this object held). A path the
    // table has no room for is not removed on a signal.
    void Watch(const std::string& nativePath);
    // Takes the path off the list: the file is gone, or is no longer temporary.
    void Release();

private:
    int slot_ = -1;
};

} // namespace oriel
