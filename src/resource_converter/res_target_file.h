// The target of a conversion, with the offset of its next byte; every failure names the target.
#pragma once

#include "platform/dos_file.h"
#include "platform/short_string.h"
#include "resource_converter/res_conv_error.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace oriel {

class PendingFile;

class ResTargetFile {
public:
    // Creates the file under its own name; name is the target's name as the messages give it.
    explicit ResTargetFile(const ShortString& name);
    // Writes into the pending file that takes the target's place once complete, through its
    // own writes, so that the disk takes the bytes as they come.
    ResTargetFile(const ShortString& name, PendingFile& pending);

    void Write(const unsigned char* bytes, std::size_t count);
    // Zero bytes up to the next multiple of four of the offset.
    void AlignToFour();
    // Flushes and closes; a failure here means data was lost, so it is reported.
    void Close();

private:
    // Hands the buffered bytes to the pending file.
    void FlushPending();
    EResConv Failure() const;

    ShortString name_;
    std::unique_ptr<BinaryFile> file_;
    PendingFile* pending_ = nullptr;
    std::unique_ptr<unsigned char[]> buffer_; // for the pending file
    std::size_t buffered_ = 0;
    std::uint64_t offset_ = 0;
};

} // namespace oriel
