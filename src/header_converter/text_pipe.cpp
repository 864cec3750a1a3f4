/*
 * Passes text pieces between two threads through one queue under a mutex. Both sides wait on the
 * same condition variable, so wakes go to all. Finish lets the reader drain the queue before it
 * sees the end or the failure, while StopReading drops what waits and makes Send throw.
 */
#include "header_converter/text_pipe.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace oriel {

TextPiece TextPiece::Of(std::string_view text) {
    TextPiece piece{std::make_unique_for_overwrite<char[]>(text.size()), text.size()};
    if (!text.empty())
        std::memcpy(piece.bytes.get(), text.data(), text.size());
    return piece;
}

void TextPipe::Send(TextPiece piece) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || pieces_.size() < piecesWaiting_; });
    if (stopped_)
        throw PipeStopped();
    pieces_.push_back(std::move(piece));
    // With 8 pieces allowed, a waiting reader wakes at the fourth; fewer are released by Finish.
    if (pieces_.size() == wakeLevel_)
        changed_.notify_all();
}

void TextPipe::Finish(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    finished_ = true;
    failure_ = std::move(failure);
    changed_.notify_all();
}

bool TextPipe::Receive(TextPiece& piece) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return finished_ || !pieces_.empty(); });
    if (pieces_.empty()) {
        // Taking the failure out raises it once; a later call returns false.
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
        return false;
    }
    piece = std::move(pieces_.front());
    pieces_.pop_front();
    if (pieces_.size() + wakeLevel_ == piecesWaiting_)
        changed_.notify_all();
    return true;
}

void TextPipe::StopReading() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    pieces_.clear();
    changed_.notify_all();
}

std::size_t PipeTextReader::ReadBytes(char* into, std::size_t room) {
    // Loops past empty pieces, since returning 0 means the end.
    while (taken_ == piece_.size) {
        if (!pipe_.Receive(piece_))
            return 0;
        taken_ = 0;
    }
    const std::size_t n = std::min(room, piece_.size - taken_);
    std::memcpy(into, piece_.bytes.get() + taken_, n);
    taken_ += n;
    return n;
}

} // namespace oriel
