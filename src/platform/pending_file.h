// A file written whole or not at all. The content goes into a new hidden file beside the
// target; Commit syncs it and renames it over the target, so until then the target stays as it
// was and a failure never leaves a cut file in its place.
//
//   PendingFile file("C:\\SRC\\MYLIB.PAS");
//   file.Write(text);        // or write to file.TemporaryPath() by name
//   file.Commit();           // without it, the temporary file goes with the object
//
// The temporary file is on the signal cleanup list while it exists, so a program that
// removes its temporary files on signals never leaves it behind.
//
// The target is found as the path layer finds files (a DOS path, names without regard to
// case); a symbolic link, or a chain of them, is followed to the file it names, which is
// replaced while the link stays. A replaced file keeps its permissions; a new one gets those
// of the umask. Only a regular file that the user may write is replaced: a read-only file
// ("Permission denied"), a directory, a device or a pipe in the target's place is an error.
// Each EInOutError raised carries the system's error number (SystemError) when there is one:
// every failure but a device or pipe in the target's place and a drive that does not exist.
#pragma once

#include "platform/signal_cleanup.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace oriel {

class PendingFile {
public:
    // Creates the temporary file beside the file at path; raises EInOutError when the place
    // cannot take a file.
    explicit PendingFile(std::string_view path);
    // Removes the temporary file unless it was committed.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // The native path of the file that Commit replaces (a link's final target).
    const std::string& Target() const { return target_; }
    // The native path of the temporary file, for writers that open a file by name; use either
    // this or Write, not both.
    const std::string& TemporaryPath() const { return temporary_; }

    // Appends bytes to the temporary file; raises EInOutError when they cannot be written.
    void Write(std::string_view bytes);
    // Writes bytes over those already written from offset on (a length field filled in once
    // the content after it is known); raises EInOutError when they cannot be written.
    void WriteAt(std::uint64_t offset, std::string_view bytes);
    // Syncs the temporary file, gives it the replaced file's permissions, renames it over the
    // target and syncs the directory; raises EInOutError when any step fails.
    void Commit();

private:
    static constexpr std::uint64_t WritebackStep = 4 << 20;
    void StartWritingBack();

    std::string target_;
    std::string temporary_;
    int descriptor_ = -1;
    // Bytes appended by Write, and how many of them the disk was asked to take so far.
    std::uint64_t written_ = 0;
    std::uint64_t writtenBack_ = 0;
    bool replacesFile_ = false;
    unsigned replacedMode_ = 0;
    bool committed_ = false;
    SignalCleanup cleanup_;
};

} // namespace oriel
