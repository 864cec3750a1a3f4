/*
 * Collects text in a stdio temporary file and gives it back either as a mapped view or as a copy
 * to a stream. size_ counts the appended bytes and is also the length of the mapping, so all
 * writing has to come before Text. CopyTo ends the mapping, and with it every view that Text
 * returned.
 */
#include "formconv_text_spool.h"

#include "platform/exceptions.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace oriel::formconv {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw EInOutError(what + ": " + std::strerror(errno));
}

} // namespace

TextSpool::TextSpool() : file_(std::tmpfile()) {
    if (!file_)
        Fail("Cannot make a temporary file for the form text");
}

// Closing a tmpfile also deletes it. When the constructor throws, this does not run, so file_ is
// not null here.
TextSpool::~TextSpool() {
    Unmap();
    std::fclose(file_);
}

void TextSpool::Write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        Fail("Cannot hold the form text in a temporary file");
    size_ += bytes.size();
}

void TextSpool::WriteAt(std::uint64_t offset, std::string_view bytes) {
    // Overwrites bytes already written: size_ does not grow, so the range must lie within the
    // text. The seek back to the end lets the next Write append again.
    if (::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
        ::fseeko(file_, 0, SEEK_END) != 0)
        Fail("Cannot hold the form text in a temporary file");
}

std::string_view TextSpool::Text() {
    // mmap refuses a length of zero, so empty text skips it and gives an empty view.
    if (!mapped_ && size_ > 0) {
        // The mapping shows the file, not stdio's buffer, so buffered bytes must be flushed first.
        if (std::fflush(file_) != 0)
            Fail("Cannot hold the form text in a temporary file");
        void* data = ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_PRIVATE,
                            ::fileno(file_), 0);
        if (data == MAP_FAILED)
            Fail("Cannot read the form text back from its temporary file");
        mapped_ = static_cast<char*>(data);
    }
    return {mapped_, static_cast<std::size_t>(size_)};
}

void TextSpool::CopyTo(std::FILE* stream) {
    Unmap();
    if (std::fflush(file_) != 0 || ::fseeko(file_, 0, SEEK_SET) != 0)
        Fail("Cannot read the form text back from its temporary file");
    std::vector<char> piece(256 * 1024);
    for (std::size_t got; (got = std::fread(piece.data(), 1, piece.size(), file_)) > 0;)
        if (std::fwrite(piece.data(), 1, got, stream) != got)
            Fail("Cannot write the form text to the standard output");
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    if (std::ferror(file_))
        Fail("Cannot read the form text back from its temporary file");
    // The last bytes may still be buffered, so a full disk can show only at this flush.
    if (std::fflush(stream) != 0)
        Fail("Cannot write the form text to the standard output");
}

void TextSpool::Unmap() {
    if (mapped_)
        ::munmap(mapped_, static_cast<std::size_t>(size_));
    mapped_ = nullptr;
}

} // namespace oriel::formconv
