#include "header_converter/pending_unit.h"

#include "platform/dos_path.h"
#include "platform/exceptions.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oriel {

namespace fs = std::filesystem;

namespace {

// The file the unit's path names: a symbolic link is followed, so the unit replaces the file
// it points to and the link stays.
fs::path UnitTarget(const ShortString& unitPath) {
    const std::string native = NativePath(unitPath.View());
    if (native.empty())
        throw EInOutError("Invalid drive in " + unitPath.Str(), 15);
    std::error_code ec;
    if (fs::is_symlink(native, ec)) {
        const fs::path followed = fs::canonical(native, ec);
        if (!ec)
            return followed;
    }
    return native;
}

// Creates an unused hidden file beside target, with the default permissions; its path.
std::string CreateBeside(const fs::path& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = "." + target.filename().string() + "." +
                                 std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const std::string path = (target.parent_path() / name).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    throw EInOutError("Cannot create a file beside " + target.string(), 5);
}

} // namespace

PendingUnit::PendingUnit(const ShortString& unitPath) {
    const fs::path target = UnitTarget(unitPath);
    std::error_code ec;
    if (fs::is_directory(target, ec))
        throw EInOutError("Cannot write " + target.string() + ": a directory", 5);
    target_ = target.string();
    temporary_ = CreateBeside(target);
    // A replaced unit keeps its permissions.
    const fs::file_status existing = fs::status(target, ec);
    if (!ec && fs::exists(existing))
        fs::permissions(temporary_, existing.permissions(), ec);
}

PendingUnit::~PendingUnit() {
    if (!committed_)
        ::unlink(temporary_.c_str());
}

void PendingUnit::Commit() {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw EInOutError("Cannot replace " + target_, 5);
    committed_ = true;
}

} // namespace oriel
