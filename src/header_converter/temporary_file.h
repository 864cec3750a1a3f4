// A file that this conversion made and must not leave behind: deleted when the guard goes,
// on every path.
#pragma once

#include "platform/dos_path.h"
#include "platform/short_string.h"

namespace oriel {

class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile() {
        if (!path_.Empty())
            DeleteFile(path_.View());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // From now on the file at path is deleted with the guard.
    void Own(const ShortString& path) { path_ = path; }

private:
    ShortString path_;
};

} // namespace oriel
