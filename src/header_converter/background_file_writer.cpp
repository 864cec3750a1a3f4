/*
 * Drains the pipe into the pending file on a worker thread, holding a write failure until that
 * thread is joined.
 */
#include "header_converter/background_file_writer.h"

#include "platform/pending_file.h"

namespace oriel {

BackgroundFileWriter::BackgroundFileWriter(PendingFile& file)
    : file_(file), thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    if (!thread_.joinable())
        return;
    pipe_.StopReading();
    pipe_.Finish();
    thread_.join();
}

void BackgroundFileWriter::Finish() {
    pipe_.Finish();
    // After the join failure_ can be read without a lock; a second call would throw, the thread
    // being no longer joinable.
    thread_.join();
    if (failure_)
        std::rethrow_exception(failure_);
}

void BackgroundFileWriter::Run() {
    try {
        for (TextPiece piece; pipe_.Receive(piece);)
            file_.Write(piece.View());
    } catch (...) {
        failure_ = std::current_exception();
        pipe_.StopReading();
    }
}

} // namespace oriel
