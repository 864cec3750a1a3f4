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

class ResTargetFile {
public:
    // Creates the file at path (by default the target's own name); name is the target's name
    // as the messages give it.
    explicit ResTargetFile(const ShortString& name);
    ResTargetFile(const ShortString& name, std::string_view path);

    void Write(const unsigned char* bytes, std::size_t count);
    // Zero bytes up to the next multiple of four of the offset.
    void AlignToFour();
    // Flushes and closes; a failure here means data was lost, so it is reported.
    void Close();

private:
    EResConv Failure() const;

    ShortString name_;
    std::unique_ptr<BinaryFile> file_;
    std::uint64_t offset_ = 0;
};

} // namespace oriel
