// The new library while it is expanded: a temporary file beside the target that replaces the
// target only when the whole copy succeeded, and is removed on every other path.
#pragma once

#include <string>

namespace oriel {

class PendingLibrary {
public:
    // Creates the temporary file beside the native target path; Created() tells whether it could.
    explicit PendingLibrary(std::string target);
    ~PendingLibrary();
    PendingLibrary(const PendingLibrary&) = delete;
    PendingLibrary& operator=(const PendingLibrary&) = delete;

    bool Created() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    // Renames the temporary file over the target; false when that fails.
    bool ReplaceTarget();

private:
    std::string target_;
    std::string path_;
};

} // namespace oriel
