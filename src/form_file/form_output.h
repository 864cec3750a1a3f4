// Where a converted form goes: bytes kept in memory, or written to a pending file in large
// pieces as they come, so that a large form is never held whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace oriel {

class PendingFile;

class FormOutput {
public:
    // Keeps every byte; Bytes gives them.
    FormOutput() = default;
    // Writes to the file whenever a piece is full; Flush writes the rest.
    explicit FormOutput(PendingFile& file) : file_(&file) {}
    FormOutput(const FormOutput&) = delete;
    FormOutput& operator=(const FormOutput&) = delete;

    void Append(char c) {
        buffer_ += c;
        if (buffer_.size() >= PieceSize && file_)
            WritePiece();
    }
    void Append(std::string_view bytes) {
        buffer_ += bytes;
        if (buffer_.size() >= PieceSize && file_)
            WritePiece();
    }
    // Writes bytes over those from offset on, which must all have been appended.
    void Overwrite(std::uint64_t offset, std::string_view bytes);
    // The number of bytes appended so far.
    std::uint64_t Size() const { return written_ + buffer_.size(); }
    // Writes what the buffer holds to the file.
    void Flush();

    // The bytes of an output kept in memory.
    std::string& Bytes() { return buffer_; }

private:
    static constexpr std::size_t PieceSize = 256 * 1024;
    void WritePiece();

    PendingFile* file_ = nullptr;
    std::string buffer_;
    std::uint64_t written_ = 0; // bytes already in the file
};

} // namespace oriel
