#include "header_converter/implementation_texts.h"

namespace oriel {

namespace {
constexpr std::size_t BufferSize = 1 << 16;
}

ImplementationTexts::ImplementationTexts(const ShortString& path)
    : path_(path), file_(std::make_unique<BinaryFile>(path.View(), BinaryFile::Mode::Create)) {
    file_->SetBufferSize(BufferSize);
}

void ImplementationTexts::Add(int line, int linesRead, std::string_view text) {
    const EntryHead head{line, linesRead, text.size()};
    file_->Write(&head, sizeof head);
    file_->Write(text.data(), text.size());
}

void ImplementationTexts::StartReading() {
    file_->Close();
    file_ = std::make_unique<BinaryFile>(path_.View(), BinaryFile::Mode::Read);
    file_->SetBufferSize(BufferSize);
    headRead_ = false;
}

bool ImplementationTexts::ReadHead() {
    headRead_ = file_->Read(&head_, sizeof head_) == sizeof head_;
    return headRead_;
}

bool ImplementationTexts::Take(int line, int& linesRead, std::string& text) {
    // Texts of prototypes the implementation pass did not meet are passed over.
    while ((headRead_ || ReadHead()) && head_.line < line) {
        text.resize(head_.length);
        file_->Read(text.data(), head_.length);
        headRead_ = false;
    }
    if (!headRead_ || head_.line != line)
        return false;

    // This line's text.
    text.resize(head_.length);
    if (file_->Read(text.data(), head_.length) != head_.length)
        throw EInOutError("Cannot read " + file_->NativeName(), 100);
    linesRead = head_.linesRead;
    headRead_ = false;
    return true;
}

} // namespace oriel
