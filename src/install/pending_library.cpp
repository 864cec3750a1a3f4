/*
 * Holds the new library in a hidden temporary file until it can take the target's place in one
 * rename. The constructor creates the file, the caller fills it through Path(), and
 * ReplaceTarget() moves it over the target. path_ carries the state: while it is not empty, the
 * object owns a file that the destructor removes. A failed creation or a successful rename leaves
 * it empty, so nothing is removed then.
 */
#include "install/pending_library.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace oriel {

namespace {

// What a newly created file gets: read and write for all, less the process's umask.
mode_t NewFileMode() {
    // The mask can be read only by setting it, so it is set to 0 and put back at once. The mask
    // belongs to the whole process.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 this gives 0644.
    return 0666 & ~mask;
}

} // namespace

// For a target "/a/ORIEL.DLL" the pattern is "/a/.ORIEL.DLL.XXXXXX", whose X's mkstemp replaces in
// name itself. Staying in the target's directory keeps the later rename within one file system,
// where it replaces the target in a single step.
PendingLibrary::PendingLibrary(std::string target) : target_(std::move(target)) {
    const std::filesystem::path targetPath(target_);
    std::string name =
        (targetPath.parent_path() / ("." + targetPath.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return;
    // mkstemp creates the file for its owner only, and the rename would carry that mode over to
    // the installed library. A file whose mode cannot be set is removed and counts as not created.
    const bool ready = ::fchmod(fd, NewFileMode()) == 0;
    ::close(fd);
    if (ready)
        path_ = name;
    else
        ::unlink(name.c_str());
}

// Covers every way out without a successful ReplaceTarget(), an exception included.
PendingLibrary::~PendingLibrary() {
    if (!path_.empty())
        ::unlink(path_.c_str());
}

bool PendingLibrary::ReplaceTarget() {
    // After a failed rename path_ is kept, so the destructor still removes the temporary file.
    if (path_.empty() || std::rename(path_.c_str(), target_.c_str()) != 0)
        return false;
    // The file now lives under the target's name; forgetting the old one keeps the destructor from
    // unlinking that path and makes Created() false.
    path_.clear();
    return true;
}

} // namespace oriel
