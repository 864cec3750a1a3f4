// The passes read lines and write text through these two small interfaces, so that they
// stream a file of any size and tests can feed and collect text in memory.
#pragma once

#include "platform/dos_file.h"
#include "platform/short_string.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace oriel {

// Lines read in order; each at most 255 characters.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual bool Eof() = 0;
    // The next line; false at the end or when a read fails.
    bool ReadLine(ShortString& line) {
        if (!ReadNextLine(line))
            return false;
        ++linesRead_;
        return true;
    }
    // The lines read so far: the number (from 1) of the last one.
    int LinesRead() const { return linesRead_; }

protected:
    virtual bool ReadNextLine(ShortString& line) = 0;

private:
    int linesRead_ = 0;
};

// Text appended to the current line, and line ends (CR LF). A sink may offer room for text
// copied straight into it; what does not fit goes to Put.
class TextSink {
public:
    virtual ~TextSink() = default;

    void Write(std::string_view text) {
        if (text.empty()) // an empty view may have no bytes at all
            return;
        if (text.size() < static_cast<std::size_t>(end_ - at_)) {
            std::memcpy(at_, text.data(), text.size());
            at_ += text.size();
        } else {
            Put(text);
        }
    }
    void Write(const ShortString& text) { Write(text.View()); }
    void Write(const char* text) { Write(std::string_view(text)); }
    void Write(const std::string& text) { Write(std::string_view(text)); }
    void EndLine() { Write(std::string_view("\r\n")); }
    void WriteLine(std::string_view text) {
        Write(text);
        EndLine();
    }
    void WriteLine(const ShortString& text) { WriteLine(text.View()); }
    void WriteLine(const char* text) { WriteLine(std::string_view(text)); }
    void WriteBlanks(int count);

protected:
    // Takes text that does not fit in the room left.
    virtual void Put(std::string_view bytes) = 0;

    // The room: text goes to at_ and on, up to (not including) end_.
    char* at_ = nullptr;
    char* end_ = nullptr;
};

class FileLineSource : public LineSource {
public:
    // cutLines, when given, receives the number (from 1) of each line that was longer than
    // 255 characters and was cut.
    explicit FileLineSource(TextReader& reader, std::vector<int>* cutLines = nullptr)
        : reader_(reader), cutLines_(cutLines) {}
    bool Eof() override { return reader_.Eof(); }

protected:
    bool ReadNextLine(ShortString& line) override {
        if (!reader_.ReadLine(line))
            return false;
        if (cutLines_ && reader_.LastLineCut())
            cutLines_->push_back(LinesRead() + 1);
        return true;
    }

private:
    TextReader& reader_;
    std::vector<int>* cutLines_;
};

// Text collected in memory.
class StringTextSink : public TextSink {
public:
    StringTextSink() { at_ = end_ = buffer_.data(); }
    StringTextSink(const StringTextSink&) = delete;
    StringTextSink& operator=(const StringTextSink&) = delete;

    std::string_view Text() const { return {buffer_.data(), Used()}; }
    void Clear() { at_ = buffer_.data(); }

protected:
    void Put(std::string_view bytes) override;

private:
    std::size_t Used() const { return static_cast<std::size_t>(at_ - buffer_.data()); }

    std::string buffer_;
};

class TextPipe;

// Text for a file, handed to it in large pieces: Flush before the file is closed. With a pipe
// each piece is also sent down the pipe once it is written.
class FileTextSink : public TextSink {
public:
    explicit FileTextSink(TextWriter& writer, TextPipe* copies = nullptr);
    // Text whose pieces are only sent down the pipe, for a thread that writes them.
    explicit FileTextSink(TextPipe& pipe);

    // Hands the buffered text to the file; raises EInOutError when it cannot be written.
    void Flush();

protected:
    void Put(std::string_view bytes) override;

private:
    void NewBuffer();

    static constexpr std::size_t Capacity = 1 << 16;
    std::function<void(std::string_view)> write_;
    TextPipe* copies_ = nullptr;
    std::unique_ptr<char[]> buffer_;
};

} // namespace oriel
