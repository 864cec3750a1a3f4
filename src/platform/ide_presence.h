// Whether the IDE runs. While it runs, the IDE holds an exclusive lock (flock) on the file
// "DELPHI.LCK" in the Windows directory, the directory whose DELPHI.INI it reads. The lock
// ends with the process however it ends, so a crashed IDE never looks as if it still ran;
// the file itself stays and means nothing on its own.
#pragma once

#include <string>

namespace oriel {

// The native path of the lock file.
std::string IdeLockPath();

// Held by the IDE for as long as it runs.
class IdePresence {
public:
    // Takes the lock; Held() is false when another IDE holds it or the file cannot be made.
    IdePresence();
    ~IdePresence();
    IdePresence(const IdePresence&) = delete;
    IdePresence& operator=(const IdePresence&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// True while some process holds the IDE's lock.
bool IsIdeRunning();

} // namespace oriel
