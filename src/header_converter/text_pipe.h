// Text handed from one thread to another in large pieces, so that two passes run side by
// side: the writing thread sends pieces, the reading one reads them as lines, as it would read
// the same text from a file.
#pragma once

#include "platform/dos_file.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>

namespace oriel {

// Raised on the writing side once the reading side has stopped.
class PipeStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the reading side stopped"; }
};

class TextPipe {
public:
    // At most piecesWaiting pieces wait to be read; Send blocks while that many do.
    explicit TextPipe(std::size_t piecesWaiting = 8) : piecesWaiting_(piecesWaiting) {}

    // Writing side. Raises PipeStopped once the reading side has stopped.
    void Send(std::string piece);
    // No more pieces; a failure, when given, is raised on the reading side after the last.
    void Finish(std::exception_ptr failure = nullptr);

    // Reading side. The next piece; false after the last one, or the writer's failure raised.
    bool Receive(std::string& piece);
    // The reader wants no more: a waiting or later Send raises PipeStopped.
    void StopReading();

private:
    const std::size_t piecesWaiting_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> pieces_;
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
    std::string piece_;
    std::size_t taken_ = 0;
};

} // namespace oriel
