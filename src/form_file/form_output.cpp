#include "form_file/form_output.h"

#include "platform/pending_file.h"

#include <algorithm>

namespace oriel {

void FormOutput::WritePiece() {
    file_->Write(buffer_);
    written_ += buffer_.size();
    buffer_.clear();
}

void FormOutput::Flush() {
    if (file_ && !buffer_.empty())
        WritePiece();
}

void FormOutput::Overwrite(std::uint64_t offset, std::string_view bytes) {
    if (offset >= written_) {
        buffer_.replace(static_cast<std::size_t>(offset - written_), bytes.size(), bytes);
        return;
    }
    const std::size_t inFile =
        static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), written_ - offset));
    file_->WriteAt(offset, bytes.substr(0, inFile));
    buffer_.replace(0, bytes.size() - inFile, bytes.substr(inFile));
}

} // namespace oriel
