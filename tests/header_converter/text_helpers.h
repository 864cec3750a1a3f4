// In-memory lines and text for the pass tests.
#pragma once

#include "header_converter/text_streams.h"

#include <string>
#include <string_view>

namespace oriel::test {

// Lines split as the text reader splits a file: at LF, CR LF or a lone CR, each cut at 255.
class StringLineSource : public LineSource {
public:
    explicit StringLineSource(std::string text) : text_(std::move(text)) {}
    bool Eof() override { return at_ >= text_.size(); }

protected:
    bool ReadNextLine(ShortString& line) override {
        line = ShortString();
        if (Eof())
            return false;
        const std::size_t end = text_.find_first_of("\r\n", at_);
        const std::size_t stop = end == std::string::npos ? text_.size() : end;
        line = ShortString(std::string_view(text_).substr(at_, stop - at_));
        at_ = stop == text_.size() ? stop : stop + 1;
        if (end != std::string::npos && text_[end] == '\r' && at_ < text_.size() &&
            text_[at_] == '\n')
            ++at_;
        return true;
    }

private:
    std::string text_;
    std::size_t at_ = 0;
};

// Collects what is written; line ends are CR LF.
using StringSink = StringTextSink;

// Joins lines, each ended by CR LF.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

} // namespace oriel::test
