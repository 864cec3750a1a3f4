#include "resource_converter/res_target_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace oriel {

namespace {

// The target reaches the disk in blocks of this size, whatever the size of the source.
constexpr std::size_t BufferSize = 64 * 1024;

// Why the file could not be written, as the system says it. The writer refuses two things the
// system gives no number for: a drive that does not exist, and a device or a pipe in the
// target's place.
std::string Reason(const EInOutError& error) {
    if (error.SystemError() != 0)
        return std::strerror(error.SystemError());
    if (error.Code() == EInOutError::InvalidDrive)
        return "no such drive";
    return "not a regular file";
}

} // namespace

ResTargetFile::ResTargetFile(const ShortString& name)
    : name_(name), buffer_(std::make_unique<unsigned char[]>(BufferSize)) {
    try {
        file_ = std::make_unique<PendingFile>(name.View());
    } catch (const EInOutError& error) {
        Fail(error);
    }
}

void ResTargetFile::Write(const unsigned char* bytes, std::size_t count) {
    offset_ += count;
    while (count > 0) {
        const std::size_t n = std::min(count, BufferSize - buffered_);
        std::memcpy(buffer_.get() + buffered_, bytes, n);
        buffered_ += n;
        bytes += n;
        count -= n;
        if (buffered_ == BufferSize)
            Flush();
    }
}

void ResTargetFile::AlignToFour() {
    static constexpr unsigned char zeros[3] = {};
    Write(zeros, (4 - offset_ % 4) % 4);
}

void ResTargetFile::Commit() {
    Flush();
    try {
        file_->Commit();
    } catch (const EInOutError& error) {
        Fail(error);
    }
}

void ResTargetFile::Flush() {
    try {
        file_->Write(std::string_view(reinterpret_cast<const char*>(buffer_.get()), buffered_));
    } catch (const EInOutError& error) {
        Fail(error);
    }
    buffered_ = 0;
}

void ResTargetFile::Fail(const EInOutError& error) {
    failed_ = true;
    throw EResConv("Error writing file " + name_.Str() + ": " + Reason(error));
}

} // namespace oriel
