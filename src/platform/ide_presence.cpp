/*
 * Uses a non-blocking flock as the sign of a running IDE: one side keeps the descriptor open for
 * the object's lifetime, the other probes the same file and lets go at once.
 */
#include "platform/ide_presence.h"

#include "platform/dos_path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace oriel {

std::string IdeLockPath() {
    return WindowsDirectory() + "/DELPHI.LCK";
}

IdePresence::IdePresence() {
    // Without O_CLOEXEC a program started by the IDE would inherit the descriptor and keep the
    // lock alive.
    const int fd = ::open(IdeLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

IdePresence::~IdePresence() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool IsIdeRunning() {
    const int fd = ::open(IdeLockPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A shared probe conflicts with the IDE's exclusive lock but not with another probe. Other
    // flock errors count as not running.
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

} // namespace oriel
