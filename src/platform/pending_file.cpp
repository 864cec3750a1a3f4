#include "platform/pending_file.h"

#include "platform/directory_listings.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oriel {

namespace fs = std::filesystem;

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinks = 40;
// Room in a file name for the temporary file's dot and suffix.
constexpr std::size_t MaxKeptNameLength = 200;
constexpr int MaxAttempts = 100;

int DosCode(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return 3;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return 5;
    default:
        return 29;
    }
}

[[noreturn]] void Fail(const std::string& target, int error) {
    throw EInOutError("Cannot write " + target + ": " + std::strerror(error), DosCode(error),
                      error);
}

// The file a native path finally names: each symbolic link is followed, a relative one from
// the directory that holds it.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < MaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::error_code ec;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec)
            Fail(path, ec.value());
        path = (next.is_absolute() ? next : fs::path(path).parent_path() / next).string();
    }
    Fail(path, ELOOP);
}

// The temporary file's path for a try: a hidden name beside the target that this process
// has not used yet.
std::string TemporaryName(const std::string& target) {
    static std::atomic<unsigned> made{0};
    const fs::path path(target);
    const std::string name = path.filename().string().substr(0, MaxKeptNameLength);
    const std::string hidden =
        "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(made++);
    return path.has_parent_path() ? (path.parent_path() / hidden).string() : hidden;
}

} // namespace

PendingFile::PendingFile(std::string_view path) {
    const std::string native = NativePath(path);
    if (native.empty())
        throw EInOutError("Invalid drive in " + std::string(path), 15);
    target_ = FollowLinks(native);

    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            throw EInOutError("Cannot write " + target_ + ": it is a directory", 5, EISDIR);
        if (!S_ISREG(info.st_mode))
            throw EInOutError("Cannot write " + target_ + ": it is not a regular file", 5);
        // The rename needs no right on the file itself: a file the user may not write is
        // refused here, as writing to it in place would be.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
            Fail(target_, errno);
        replacesFile_ = true;
        replacedMode_ = info.st_mode & 07777;
    }

    // A new file gets the umask's permissions from the system; a replacement stays private
    // until Commit gives it those of the file it replaces.
    const mode_t mode = replacesFile_ ? 0600 : 0666;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const std::string name = TemporaryName(target_);
        descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor_ >= 0) {
            temporary_ = name;
            cleanup_.Watch(temporary_);
            return;
        }
        if (errno != EEXIST)
            Fail(target_, errno);
    }
    Fail(target_, EEXIST);
}

PendingFile::~PendingFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!committed_)
        ::unlink(temporary_.c_str());
    cleanup_.Release();
}

void PendingFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(descriptor_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(target_, n < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(n));
        written_ += static_cast<std::uint64_t>(n);
    }
    StartWritingBack();
}

// The disk starts on what is written while the writer goes on, so that the sync in Commit
// has little left to wait for. Only a hint: a failure here is found by that sync.
void PendingFile::StartWritingBack() {
#if defined(__linux__)
    if (written_ - writtenBack_ < WritebackStep)
        return;
    ::sync_file_range(descriptor_, static_cast<off_t>(writtenBack_),
                      static_cast<off_t>(written_ - writtenBack_), SYNC_FILE_RANGE_WRITE);
    writtenBack_ = written_;
#endif
}

void PendingFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n =
            ::pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(target_, n < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
}

void PendingFile::Commit() {
    // The data on the disk before the name changes, so the target is never an empty file.
    if (replacesFile_ && ::fchmod(descriptor_, replacedMode_) != 0)
        Fail(target_, errno);
    if (::fsync(descriptor_) != 0)
        Fail(target_, errno);
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0)
        Fail(target_, errno);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
        Fail(target_, errno);
    committed_ = true;
    cleanup_.Release();
    DirectoryListings::ForgetParentOf(target_);

    // The new name on the disk too. A file system that cannot sync a directory says EINVAL.
    const fs::path directory = fs::path(target_).parent_path();
    const std::string directoryName = directory.empty() ? "." : directory.string();
    const int fd = ::open(directoryName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Fail(target_, errno);
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (synced != 0 && synced != EINVAL)
        Fail(target_, synced);
}

} // namespace oriel
