// Where a converted form goes: bytes kept in memory, or passed to a sink (a pending file, a
// comparison) in large pieces as they come, so that a large form is never held whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace oriel {

class PendingFile;

// Takes the pieces of a form as a FormOutput passes them on.
class FormOutputSink {
public:
    virtual ~FormOutputSink() = default;
    // The bytes after those written so far.
    virtual void Write(std::string_view bytes) = 0;
    // Bytes over those from offset on, all written before.
    virtual void WriteAt(std::uint64_t offset, std::string_view bytes) = 0;
};

class FormOutput {
public:
    // Keeps every byte; Bytes gives them.
    FormOutput() = default;
    // Writes to the file whenever a piece is full; Flush writes the rest.
    explicit FormOutput(PendingFile& file);
    // Passes each full piece to the sink; Flush passes the rest.
    explicit FormOutput(FormOutputSink& sink) : sink_(&sink) {}
    ~FormOutput();
    FormOutput(const FormOutput&) = delete;
    FormOutput& operator=(const FormOutput&) = delete;

    void Append(char c) {
        buffer_ += c;
        if (buffer_.size() >= PieceSize && sink_)
            WritePiece();
    }
    void Append(std::string_view bytes) {
        buffer_ += bytes;
        if (buffer_.size() >= PieceSize && sink_)
            WritePiece();
    }
    // Writes bytes over those from offset on, which must all have been appended.
    void Overwrite(std::uint64_t offset, std::string_view bytes);
    // The number of bytes appended so far.
    std::uint64_t Size() const { return written_ + buffer_.size(); }
    // Passes what the buffer holds to the sink.
    void Flush();

    // The bytes of an output kept in memory.
    std::string& Bytes() { return buffer_; }

private:
    static constexpr std::size_t PieceSize = 256 * 1024;
    void WritePiece();

    std::unique_ptr<FormOutputSink> file_; // the sink writing to a pending file
    FormOutputSink* sink_ = nullptr;
    std::string buffer_;
    std::uint64_t written_ = 0; // bytes already passed to the sink
};

} // namespace oriel
