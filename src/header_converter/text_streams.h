// The passes read lines and write text through these two small interfaces, so that they
// stream a file of any size and tests can feed and collect text in memory.
#pragma once

#include "platform/dos_file.h"
#include "platform/short_string.h"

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

// Text appended to the current line, and line ends (CR LF).
class TextSink {
public:
    virtual ~TextSink() = default;

    void Write(std::string_view text) { Put(text); }
    void Write(const ShortString& text) { Put(text.View()); }
    void Write(const char* text) { Put(text); }
    void Write(const std::string& text) { Put(text); }
    void EndLine() { Put("\r\n"); }
    void WriteLine(std::string_view text) {
        Put(text);
        EndLine();
    }
    void WriteLine(const ShortString& text) { WriteLine(text.View()); }
    void WriteLine(const char* text) { WriteLine(std::string_view(text)); }
    void WriteBlanks(int count);

protected:
    virtual void Put(std::string_view bytes) = 0;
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

// Text collected in a string.
class StringTextSink : public TextSink {
public:
    std::string text;

protected:
    void Put(std::string_view bytes) override { text.append(bytes); }
};

// The same text to two sinks.
class TwoTextSinks : public TextSink {
public:
    TwoTextSinks(TextSink& first, TextSink& second) : first_(first), second_(second) {}

protected:
    void Put(std::string_view bytes) override {
        first_.Write(bytes);
        second_.Write(bytes);
    }

private:
    TextSink& first_;
    TextSink& second_;
};

// Text for a file, handed to it in large pieces: Flush before the file is closed.
class FileTextSink : public TextSink {
public:
    explicit FileTextSink(TextWriter& writer) : writer_(writer) { buffer_.reserve(Capacity); }

    // Hands the buffered text to the file; raises EInOutError when it cannot be written.
    void Flush() {
        writer_.Write(buffer_);
        buffer_.clear();
    }

protected:
    void Put(std::string_view bytes) override {
        buffer_.append(bytes);
        if (buffer_.size() >= Capacity)
            Flush();
    }

private:
    static constexpr std::size_t Capacity = 1 << 16;
    TextWriter& writer_;
    std::string buffer_;
};

} // namespace oriel
