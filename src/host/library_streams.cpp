/*
 * Two streams behind the host's TIStream interface, one in a growing heap block and one on a POSIX
 * file descriptor. A file that cannot be opened throws from the constructor; afterwards file reads
 * and writes report failure as a count of 0. The memory stream's position may lie past its end,
 * and the next write fills the gap.
 */
#include "host/library_streams.h"

#include "platform/dos_path.h"
#include "platform/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace oriel {

TIMemoryStream::TIMemoryStream(const void* data, std::int32_t size) {
    Write(data, size);
    // Back to the start, so that the first Read returns the data just stored.
    position_ = 0;
}

TIMemoryStream::~TIMemoryStream() {
    std::free(data_);
}

void TIMemoryStream::Reserve(std::int32_t capacity) {
    if (capacity <= capacity_)
        return;
    // Doubling spares a reallocation per small write: from 100, a need of 150 gives 200 and a need
    // of 500 gives 500. It stops at large sizes, where it could overflow 32 bits.
    const std::int32_t grown = std::max(capacity, capacity_ < (1 << 29) ? capacity_ * 2 : capacity);
    // A failed realloc keeps the old block, so data_ must not be overwritten before the check.
    char* memory = static_cast<char*>(std::realloc(data_, static_cast<std::size_t>(grown)));
    if (!memory)
        throw std::bad_alloc();
    data_ = memory;
    capacity_ = grown;
}

std::int32_t TIMemoryStream::Read(void* buffer, std::int32_t count) {
    // With 10 bytes, position 7 and count 8 this gives 3; past the end the difference is negative
    // and becomes 0.
    const std::int32_t n = std::clamp(size_ - position_, 0, std::max(count, 0));
    if (n > 0)
        std::memcpy(buffer, data_ + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

// A stream holds less than 2 GB; a write that would pass that writes nothing.
std::int32_t TIMemoryStream::Write(const void* buffer, std::int32_t count) {
    // Subtracting avoids the overflow that position_ + count could cause.
    if (count <= 0 || count > INT32_MAX - position_)
        return 0;
    Reserve(position_ + count);
    // With size 4 and position 10, bytes 4 to 9 are zeroed, as realloc leaves them undefined.
    if (position_ > size_)
        std::memset(data_ + size_, 0, static_cast<std::size_t>(position_ - size_));
    std::memcpy(data_ + position_, buffer, static_cast<std::size_t>(count));
    position_ += count;
    size_ = std::max(size_, position_);
    return count;
}

std::int32_t TIMemoryStream::Seek(std::int32_t offset, std::uint16_t origin) {
    // The sum is taken in 64 bits and then clamped, so a seek before the start stops at 0.
    const std::int64_t base = origin == soFromCurrent ? position_ : origin == soFromEnd ? size_ : 0;
    position_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(base + offset, 0, INT32_MAX));
    return position_;
}

TIFileStream::TIFileStream(const ShortString& fileName, Mode mode) {
    const std::string native = NativePath(fileName.View());
    if (native.empty())
        throw EInOutError("Cannot open " + fileName.Str(), 3);
    fd_ = mode == Mode::Read ? ::open(native.c_str(), O_RDONLY | O_CLOEXEC)
                             : ::open(native.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw EInOutError("Cannot open " + fileName.Str() + ": " + std::strerror(errno), 2);
    // A directory opens for reading on Linux, though it is no file to read.
    struct stat info {};
    // The destructor does not run when a constructor throws, so the descriptor is closed here.
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd_);
        throw EInOutError("Cannot open " + fileName.Str() + ": it is a directory", 5);
    }
}

TIFileStream::~TIFileStream() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::int32_t TIFileStream::Read(void* buffer, std::int32_t count) {
    if (count <= 0)
        return 0;
    // May return fewer bytes than asked for; an error and the end of the file both give 0.
    const ssize_t n = ::read(fd_, buffer, static_cast<std::size_t>(count));
    return n < 0 ? 0 : static_cast<std::int32_t>(n);
}

std::int32_t TIFileStream::Write(const void* buffer, std::int32_t count) {
    if (count <= 0)
        return 0;
    const ssize_t n = ::write(fd_, buffer, static_cast<std::size_t>(count));
    return n < 0 ? 0 : static_cast<std::int32_t>(n);
}

std::int32_t TIFileStream::Seek(std::int32_t offset, std::uint16_t origin) {
    const int whence = origin == soFromCurrent ? SEEK_CUR
                       : origin == soFromEnd   ? SEEK_END
                                               : SEEK_SET;
    // Unlike in the memory stream, a seek before the start fails with -1 and leaves the position
    // alone.
    const off_t at = ::lseek(fd_, offset, whence);
    return at < 0 ? -1 : static_cast<std::int32_t>(at);
}

std::int32_t TIFileStream::GetModifyTime() {
    struct stat info {};
    return ::fstat(fd_, &info) == 0 ? static_cast<std::int32_t>(info.st_mtime) : 0;
}

void TIFileStream::SetModifyTime(std::int32_t time) {
    // The first entry is the access time, the second the modification time; both are set.
    const struct timeval times[2] = {{time, 0}, {time, 0}};
    ::futimes(fd_, times);
}

} // namespace oriel
