// A whole-or-nothing file written by a thread of its own from the pieces sent down its pipe.
// A failed write stops the pipe (the sender's next Send raises PipeStopped) and is raised by
// Finish.
#pragma once

#include "header_converter/text_pipe.h"

#include <exception>
#include <thread>

namespace oriel {

class PendingFile;

class BackgroundFileWriter {
public:
    explicit BackgroundFileWriter(PendingFile& file);
    // Stops writing (what was sent and not written yet is dropped) and joins the thread.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    TextPipe& Pipe() { return pipe_; }
    // Waits until every piece sent is written; raises the failure of a write.
    void Finish();

private:
    void Run();

    PendingFile& file_;
    TextPipe pipe_;
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace oriel
