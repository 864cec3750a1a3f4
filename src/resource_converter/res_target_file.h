// The target of a conversion, with the offset of its next byte. It is written into a temporary
// file beside the target (a PendingFile, so a signal that ends the program removes it) and put
// in the target's place by Commit: until then an existing target stays as it was. Every
// failure is an EResConv that names the target and says why ("Error writing file OUT.R32: No
// space left on device").
#pragma once

#include "platform/pending_file.h"
#include "platform/short_string.h"
#include "resource_converter/res_conv_error.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace oriel {

class ResTargetFile {
public:
    // Creates the temporary file for the target of that name, the name the messages give.
    explicit ResTargetFile(const ShortString& name);

    void Write(const unsigned char* bytes, std::size_t count);
    // Zero bytes up to the next multiple of four of the offset.
    void AlignToFour();
    // Writes what is buffered and puts the file in the target's place.
    void Commit();
    // True once a write has failed: the file no longer holds all that was written to it.
    bool Failed() const { return failed_; }

private:
    void Flush();
    [[noreturn]] void Fail(const EInOutError& error);

    ShortString name_;
    std::unique_ptr<PendingFile> file_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t buffered_ = 0;
    std::uint64_t offset_ = 0;
    bool failed_ = false;
};

} // namespace oriel
