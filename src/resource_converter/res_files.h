// The checks and the opening of the source that every conversion makes before it writes.
#pragma once

#include "platform/dos_file.h"
#include "platform/short_string.h"

#include <cstdint>
#include <memory>

namespace oriel {

// The source opened for reading through a large buffer; EResConv when it cannot be.
std::unique_ptr<BinaryFile> OpenResSource(const ShortString& source);
// The source's size in bytes.
std::int64_t ResSourceSize(const BinaryFile& file, const ShortString& source);
// Refuses an existing target unless overwrite is set, and a target that is the source.
void CheckResTarget(const ShortString& source, const ShortString& target, bool overwrite);

} // namespace oriel
