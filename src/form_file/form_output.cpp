#include "form_file/form_output.h"

#include "platform/pending_file.h"

#include <algorithm>

namespace oriel {

namespace {

class PendingFileSink final : public FormOutputSink {
public:
    explicit PendingFileSink(PendingFile& file) : file_(file) {}
    void Write(std::string_view bytes) override { file_.Write(bytes); }
    void WriteAt(std::uint64_t offset, std::string_view bytes) override {
        file_.WriteAt(offset, bytes);
    }

private:
    PendingFile& file_;
};

} // namespace

FormOutput::FormOutput(PendingFile& file)
    : file_(std::make_unique<PendingFileSink>(file)), sink_(file_.get()) {}

FormOutput::~FormOutput() = default;

void FormOutput::WritePiece() {
    sink_->Write(buffer_);
    written_ += buffer_.size();
    buffer_.clear();
}

void FormOutput::Flush() {
    if (sink_ && !buffer_.empty())
        WritePiece();
}

void FormOutput::Overwrite(std::uint64_t offset, std::string_view bytes) {
    if (offset >= written_) {
        buffer_.replace(static_cast<std::size_t>(offset - written_), bytes.size(), bytes);
        return;
    }
    const std::size_t passed =
        static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), written_ - offset));
    sink_->WriteAt(offset, bytes.substr(0, passed));
    buffer_.replace(0, bytes.size() - passed, bytes.substr(passed));
}

} // namespace oriel
