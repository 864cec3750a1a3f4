#include "resource_converter/res_target_file.h"

#include "platform/pending_file.h"

#include <algorithm>
#include <cstring>

namespace oriel {

namespace {

// Both files reach the disk through buffers of this size, whatever the size of the source.
constexpr std::size_t FileBufferSize = 64 * 1024;

} // namespace

ResTargetFile::ResTargetFile(const ShortString& name) : name_(name) {
    try {
        file_ = std::make_unique<BinaryFile>(name.View(), BinaryFile::Mode::Create);
        file_->SetBufferSize(FileBufferSize);
    } catch (const EInOutError&) {
        throw Failure();
    }
}

ResTargetFile::ResTargetFile(const ShortString& name, PendingFile& pending)
    : name_(name), pending_(&pending),
      buffer_(std::make_unique_for_overwrite<unsigned char[]>(FileBufferSize)) {}

// The pending file gets whole buffers, so that its writes stay at multiples of the buffer size
// (which the system's page cache takes best).
void ResTargetFile::Write(const unsigned char* bytes, std::size_t count) {
    try {
        if (file_) {
            file_->Write(bytes, count);
        } else {
            for (std::size_t left = count; left > 0;) {
                const std::size_t n = std::min(left, FileBufferSize - buffered_);
                std::memcpy(buffer_.get() + buffered_, bytes + (count - left), n);
                buffered_ += n;
                left -= n;
                if (buffered_ == FileBufferSize)
                    FlushPending();
            }
        }
    } catch (const EInOutError&) {
        throw Failure();
    }
    offset_ += count;
}

void ResTargetFile::FlushPending() {
    pending_->Write({reinterpret_cast<const char*>(buffer_.get()), buffered_});
    buffered_ = 0;
}

void ResTargetFile::AlignToFour() {
    static constexpr unsigned char zeros[3] = {};
    // Offset 10 gives 2 zeros and offset 12 none; the result is at most 3, the size of the array.
    Write(zeros, (4 - offset_ % 4) % 4);
}

void ResTargetFile::Close() {
    try {
        if (file_)
            file_->Close();
        else
            FlushPending();
    } catch (const EInOutError&) {
        throw Failure();
    }
}

EResConv ResTargetFile::Failure() const {
    // Uses the target's name even when the file was created at another path.
    return EResConv("Error writing file " + name_.Str());
}

} // namespace oriel
