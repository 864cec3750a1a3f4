// How the table form expert writes and reads back its files.
#pragma once

#include "host/library_streams.h"
#include "platform/short_string.h"

#include <string_view>

namespace oriel {

// Writes the file whole or not at all: on any failure an existing file of that name stays as
// it was and no cut file is left. Raises EInOutError.
void WriteWholeFile(const ShortString& path, std::string_view bytes);

// The file read back whole, in blocks of 4096 bytes, into a memory stream positioned at its
// start; the caller disposes of it. Raises EInOutError.
TIMemoryStream* ReadIntoMemoryStream(const ShortString& path);

} // namespace oriel
