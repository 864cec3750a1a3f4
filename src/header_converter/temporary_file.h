// A file that this conversion made and must not leave behind: deleted when the guard goes,
// on every path.
#pragma once

#include "platform/dos_path.h"
#include "platform/short_string.h"
#include "platform/signal_cleanup.h"

namespace oriel {

class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile() {
        if (!path_.Empty())
            DeleteFile(path_.View());
        cleanup_.Release();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // From now on the file at path is deleted with the guard, or by the signal cleanup.
    void Own(const ShortString& path) {
        path_ = path;
        cleanup_.Watch(NativePath(path.View()));
    }

private:
    ShortString path_;
    SignalCleanup cleanup_;
};

} // namespace oriel
