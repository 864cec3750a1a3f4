// 8-bit texts of a Windows code page decoded into UTF-16, as Windows decodes that code page.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace oriel {

class CodePageDecoder {
public:
    // Raises EResConv when the system knows no such code page.
    explicit CodePageDecoder(int codePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    int CodePage() const { return codePage_; }

    // Appends the UTF-16 code units of bytes to out. On a byte sequence that the code page
    // cannot decode, returns its offset in bytes and leaves out as it was.
    std::optional<std::size_t> Decode(std::span<const unsigned char> bytes, std::u16string& out);

private:
    int codePage_;
    void* converter_ = nullptr; // the system's converter, for every code page but 1252
};

// True when the system can decode the code page.
bool CodePageKnown(int codePage);

} // namespace oriel
