/*
 * Writes the target through a buffered file and counts the bytes in offset_, from which the
 * padding is worked out.
 */
#include "resource_converter/res_target_file.h"

namespace oriel {

namespace {

// Both files reach the disk through buffers of this size, whatever the size of the source.
constexpr std::size_t FileBufferSize = 64 * 1024;

} // namespace

ResTargetFile::ResTargetFile(const ShortString& name) : ResTargetFile(name, name.View()) {}

ResTargetFile::ResTargetFile(const ShortString& name, std::string_view path) : name_(name) {
    try {
        file_ = std::make_unique<BinaryFile>(path, BinaryFile::Mode::Create);
        file_->SetBufferSize(FileBufferSize);
    } catch (const EInOutError&) {
        throw Failure();
    }
}

void ResTargetFile::Write(const unsigned char* bytes, std::size_t count) {
    try {
        file_->Write(bytes, count);
    } catch (const EInOutError&) {
        throw Failure();
    }
    // Reached only when the write succeeded, so failed bytes are not counted.
    offset_ += count;
}

void ResTargetFile::AlignToFour() {
    static constexpr unsigned char zeros[3] = {};
    // Offset 10 gives 2 zeros and offset 12 none; the result is at most 3, the size of the array.
    Write(zeros, (4 - offset_ % 4) % 4);
}

void ResTargetFile::Close() {
    try {
        file_->Close();
    } catch (const EInOutError&) {
        throw Failure();
    }
}

EResConv ResTargetFile::Failure() const {
    // Uses the target's name even when the file was created at another path.
    return EResConv("Error writing file " + name_.Str());
}

} // namespace oriel
