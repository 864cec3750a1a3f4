// Files opened by DOS or native path, closed on every path (RAII). Failures raise EInOutError
// naming the file.
#pragma once

#include "platform/exceptions.h"
#include "platform/short_string.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace oriel {

// A binary file read or written in order.
class BinaryFile {
public:
    enum class Mode { Read, Create };
    BinaryFile(std::string_view path, Mode mode);
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // Reads and writes through a buffer of that many bytes instead of the default one, so that
    // small reads and writes reach the file in large blocks. Call before the first read or write.
    void SetBufferSize(std::size_t size);
    // Reads up to size bytes; returns how many were read (0 at the end of the file).
    std::size_t Read(void* buffer, std::size_t size);
    void Write(const void* buffer, std::size_t size);
    // Writes count bytes of value at the current position.
    void Fill(unsigned char value, std::size_t count);
    std::int64_t Position();
    // The size of the file as it is now, in bytes.
    std::uint64_t Size() const;
    void Seek(std::int64_t position);
    // Hands buffered data to the system; raises when it cannot be written.
    void Flush();
    // Flushes and closes; raises when buffered data cannot be written.
    void Close();
    const std::string& NativeName() const { return native_; }
    // The open file's descriptor, for calls that take one (mapping the file).
    int Descriptor() const { return ::fileno(file_); }

private:
    std::string native_;
    std::unique_ptr<char[]> buffer_;
    std::FILE* file_ = nullptr;
};

// A text file read line by line as the run-time library's Readln does: a line ends at LF,
// CR LF or a lone CR; a line longer than 255 characters keeps its first 255.
class TextReader {
public:
    explicit TextReader(std::string_view path);
    virtual ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    bool Eof();
    // The next line; false at the end of the file.
    bool ReadLine(ShortString& line);
    // True when the line ReadLine gave last was longer than 255 characters and was cut.
    bool LastLineCut() const { return lastLineCut_; }
    const std::string& NativeName() const { return native_; }

protected:
    // A reader of text that comes from elsewhere than a file.
    TextReader() = default;
    // Up to room bytes of the text into into; 0 at its end.
    virtual std::size_t ReadBytes(char* into, std::size_t room);

private:
    // Makes a character available; false at the end of the file or on a read error.
    bool Fill() { return at_ < end_ || Refill(); }
    bool Refill();

    std::string native_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool lastLineCut_ = false;
};

// A text file written line by line; every line, the last included, ends with CR LF.
class TextWriter {
public:
    explicit TextWriter(std::string_view path);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void Write(std::string_view text);
    void WriteLine(std::string_view line = {});
    void WriteLine(const ShortString& line) { WriteLine(line.View()); }
    // Flushes and closes; raises when buffered data cannot be written.
    void Close();
    const std::string& NativeName() const { return native_; }

private:
    std::string native_;
    std::FILE* file_ = nullptr;
};

// Replaces the file at path with content through a PendingFile: whole or not at all, a link's
// target replaced, the permissions kept. Raises EInOutError.
void ReplaceFileAtomically(std::string_view path, std::string_view content);

// The whole file as bytes; raises EInOutError when it cannot be read.
std::string ReadWholeFile(std::string_view path);

} // namespace oriel
