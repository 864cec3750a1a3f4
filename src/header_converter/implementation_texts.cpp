/*
 * Passes routine texts from a writing side to a reading side through a temporary file. Add gathers
 * entries in memory, Publish writes them out and raises published_, the count of bytes the reader
 * may touch, and Take reads them back by line number. The mutex guards that count and the two
 * flags, while file work goes on outside it. Entries must be added and asked for in rising line
 * order, since reading does not go back.
 */
#include "header_converter/implementation_texts.h"

#include "header_converter/text_pipe.h"
#include "platform/dos_path.h"

#include <cstring>

namespace oriel {

namespace {

constexpr std::size_t PieceSize = 1 << 18;

template <typename Field> void AppendField(std::string& bytes, Field field) {
    char stored[sizeof field];
    std::memcpy(stored, &field, sizeof field);
    bytes.append(stored, sizeof field);
}

// Moves bytes past the field, so the calls must follow the order in which Add stored the fields.
template <typename Field> Field FieldAt(const char*& bytes) {
    Field field;
    std::memcpy(&field, bytes, sizeof field);
    bytes += sizeof field;
    return field;
}

} // namespace

ImplementationTexts::ImplementationTexts(const ShortString& path)
    : path_(path), writer_(std::make_unique<BinaryFile>(path.View(), BinaryFile::Mode::Create)) {
    unpublished_.reserve(2 * PieceSize);
}

void ImplementationTexts::Add(int line, int linesRead, const ShortString& name,
                              std::string_view text) {
    AppendField<std::int32_t>(unpublished_, line);
    AppendField<std::int32_t>(unpublished_, linesRead);
    AppendField<std::int32_t>(unpublished_, name.Length());
    AppendField<std::uint64_t>(unpublished_, text.size());
    unpublished_.append(name.View());
    unpublished_.append(text);
    if (unpublished_.size() >= PieceSize)
        Publish();
}

void ImplementationTexts::Publish() {
    writer_->Write(unpublished_.data(), unpublished_.size());
    // The flush comes before published_ grows: the reader has a stream of its own and would
    // otherwise be promised bytes still held in the writer's buffer.
    writer_->Flush();
    const std::lock_guard lock(mutex_);
    published_ += unpublished_.size();
    unpublished_.clear();
    written_.notify_all();
}

void ImplementationTexts::FinishWriting() {
    Publish();
    // The close comes before finished_ is set, because Discard removes the file once it sees that
    // flag.
    writer_->Close();
    const std::lock_guard lock(mutex_);
    finished_ = true;
    written_.notify_all();
}

void ImplementationTexts::Discard() {
    {
        std::unique_lock lock(mutex_);
        written_.wait(lock, [&] { return abandoned_ || finished_; });
        if (abandoned_)
            throw PipeStopped();
    }
    reader_.reset();
    DeleteFile(path_.View());
}

void ImplementationTexts::Abandon() {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    written_.notify_all();
}

// Only bytes already written are read, so the reader never meets the end of the file while the
// writer goes on (the end of a file stays met once a stream has met it).
bool ImplementationTexts::ReadWritten(void* into, std::size_t size) {
    {
        std::unique_lock lock(mutex_);
        written_.wait(lock, [&] { return abandoned_ || finished_ || published_ >= read_ + size; });
        // Giving up outranks the rest: bytes already written are not handed out either.
        if (abandoned_)
            throw PipeStopped();
        if (published_ < read_ + size)
            return false;
    }
    if (!reader_) {
        reader_ = std::make_unique<BinaryFile>(path_.View(), BinaryFile::Mode::Read);
        reader_->SetBufferSize(PieceSize);
    }
    if (reader_->Read(into, size) != size)
        throw EInOutError("Cannot read " + reader_->NativeName(), 100);
    read_ += size;
    return true;
}

bool ImplementationTexts::ReadHead() {
    char stored[EntryHeadSize];
    headRead_ = ReadWritten(stored, sizeof stored);
    if (headRead_) {
        const char* at = stored;
        head_.line = FieldAt<std::int32_t>(at);
        head_.linesRead = FieldAt<std::int32_t>(at);
        head_.nameLength = FieldAt<std::int32_t>(at);
        head_.length = FieldAt<std::uint64_t>(at);
    }
    return headRead_;
}

bool ImplementationTexts::Take(int line, int& linesRead, ShortString& name, std::string& text) {
    // Texts of prototypes the implementation pass did not meet are passed over.
    while ((headRead_ || ReadHead()) && head_.line < line) {
        // text is only scratch room here, filled to move the reader on to the next head.
        text.resize(static_cast<std::size_t>(head_.nameLength) + head_.length);
        if (!ReadWritten(text.data(), text.size()))
            return false;
        headRead_ = false;
    }
    if (!headRead_ || head_.line != line)
        return false;

    // This line's routine.
    name.SetLength(head_.nameLength);
    text.resize(head_.length);
    if (!ReadWritten(name.Data(), static_cast<std::size_t>(head_.nameLength)) ||
        !ReadWritten(text.data(), head_.length))
        throw EInOutError("Cannot read " + path_.Str(), 100);
    linesRead = head_.linesRead;
    headRead_ = false;
    return true;
}

} // namespace oriel
