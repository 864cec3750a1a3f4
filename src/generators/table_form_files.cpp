/*
 * Replaces a file with new bytes as a whole, or copies a file into a memory stream whose ownership
 * passes to the caller.
 */
#include "generators/table_form_files.h"

#include "platform/dos_file.h"

#include <memory>

namespace oriel {

void WriteWholeFile(const ShortString& path, std::string_view bytes) {
    ReplaceFileAtomically(path.View(), bytes);
}

TIMemoryStream* ReadIntoMemoryStream(const ShortString& path) {
    BinaryFile file(path.View(), BinaryFile::Mode::Read);
    struct Disposer {
        void operator()(TIMemoryStream* stream) const { stream->Dispose(); }
    };
    // Until release() hands it over, the holder disposes of the stream when a read or write
    // throws.
    std::unique_ptr<TIMemoryStream, Disposer> stream(new TIMemoryStream);
    char block[4096];
    while (const std::size_t copied = file.Read(block, sizeof block))
        stream->Write(block, static_cast<std::int32_t>(copied));
    stream->Seek(0, soFromBeginning);
    return stream.release();
}

} // namespace oriel
