/*
 * Implements the slow paths of the text sinks, reached when a write does not fit between at_ and
 * end_. The memory sink enlarges its string; the file sink empties its buffer to the writer, the
 * pipe or both, and each must leave the two pointers on valid room.
 */
#include "header_converter/text_streams.h"

#include "header_converter/text_pipe.h"

#include <algorithm>

namespace oriel {

void TextSink::WriteBlanks(int count) {
    static constexpr std::string_view Blanks = "                                                  ";
    while (count > 0) {
        const int n =
            count < static_cast<int>(Blanks.size()) ? count : static_cast<int>(Blanks.size());
        Write(Blanks.substr(0, static_cast<std::size_t>(n)));
        count -= n;
    }
}

void StringTextSink::Put(std::string_view bytes) {
    const std::size_t used = Used();
    // Doubling keeps repeated growth cheap. A first write of 10 bytes gives 0 + 10 + 256 = 266.
    // Resizing may move the bytes, so both pointers are set anew.
    buffer_.resize(std::max(2 * buffer_.size(), used + bytes.size() + 256));
    std::memcpy(buffer_.data() + used, bytes.data(), bytes.size());
    at_ = buffer_.data() + used + bytes.size();
    end_ = buffer_.data() + buffer_.size();
}

FileTextSink::FileTextSink(TextWriter& writer, TextPipe* copies)
    : write_([&writer](std::string_view bytes) { writer.Write(bytes); }), copies_(copies) {
    NewBuffer();
}

FileTextSink::FileTextSink(TextPipe& pipe) : copies_(&pipe) {
    NewBuffer();
}

void FileTextSink::NewBuffer() {
    buffer_ = std::make_unique_for_overwrite<char[]>(Capacity);
    at_ = buffer_.get();
    end_ = buffer_.get() + Capacity;
}

void FileTextSink::Flush() {
    const std::size_t size = static_cast<std::size_t>(at_ - buffer_.get());
    if (size == 0)
        return;
    if (write_)
        write_(std::string_view(buffer_.get(), size));
    if (copies_) {
        // The pipe takes the buffer itself, so a new one is needed.
        copies_->Send(TextPiece{std::move(buffer_), size});
        NewBuffer();
    } else {
        at_ = buffer_.get();
    }
}

void FileTextSink::Put(std::string_view bytes) {
    // Earlier text must go out first to keep the order.
    Flush();
    if (bytes.size() < Capacity) {
        std::memcpy(at_, bytes.data(), bytes.size());
        at_ += bytes.size();
        return;
    }
    if (write_)
        write_(bytes);
    if (copies_)
        copies_->Send(TextPiece::Of(bytes));
}

} // namespace oriel
