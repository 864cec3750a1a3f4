// Text handed from one thread to another in large pieces, read on the other side as lines, as
// the same text would be read from a file.
#pragma once

#include "platform/dos_file.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>

namespace oriel {

// Raised on the writing side once the reading side has stopped.
class PipeStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the reading side stopped"; }
};

// A piece of text that owns its bytes, handed on without a copy.
struct TextPiece {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;

    static TextPiece Of(std::string_view text);
    std::string_view View() const { return {bytes.get(), size}; }
};

class TextPipe {
public:
    // At most piecesWaiting pieces wait to be read; Send blocks while that many do. A side
    // that waits is woken when half of them are there to read, or room for half is free, so
    // that the threads take turns in large steps.
    explicit TextPipe(std::size_t piecesWaiting = 8)
        : piecesWaiting_(piecesWaiting), wakeLevel_(std::max<std::size_t>(1, piecesWaiting / 2)) {}

    // Writing side. Raises PipeStopped once the reading side has stopped.
    void Send(TextPiece piece);
    // No more pieces; a failure, when given, is raised on the reading side after the last.
    void Finish(std::exception_ptr failure = nullptr);

    // Reading side. The next piece; false after the last one, or the writer's failure raised.
    bool Receive(TextPiece& piece);
    // The reader wants no more: a waiting or later Send raises PipeStopped.
    void StopReading();

private:
    const std::size_t piecesWaiting_;
    const std::size_t wakeLevel_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<TextPiece> pieces_;
    bool finished_ = false;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

// The text of a pipe, read as a text file: lines cut as TextReader cuts them.
class PipeTextReader : public TextReader {
public:
    explicit PipeTextReader(TextPipe& pipe) : pipe_(pipe) {}

protected:
    std::size_t ReadBytes(char* into, std::size_t room) override;

private:
    TextPipe& pipe_;
    TextPiece piece_;
    std::size_t taken_ = 0;
};

} // namespace oriel
