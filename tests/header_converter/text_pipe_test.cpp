// Text sent down a pipe by one thread reads as the same text from a file in the other, however
// it was cut into pieces; a failure of the writing side reaches the reader after the text
// sent before it, and a reader that stops sets the writer free.
#include "conversion_fixture.h"
#include "header_converter/text_pipe.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace oriel {
namespace {

std::vector<std::string> LinesOf(TextReader& reader) {
    std::vector<std::string> lines;
    ShortString line;
    while (!reader.Eof() && reader.ReadLine(line))
        lines.push_back(line.Str());
    return lines;
}

class TextPipeTest : public test::ConversionTest {
protected:
    std::vector<std::string> FileLines(const std::string& text) {
        Write("text.txt", text);
        TextReader reader(Src("text.txt").string());
        return LinesOf(reader);
    }
};

// Line ends and long lines split across pieces, a piece that is empty, and more pieces than
// may wait at once.
TEST_F(TextPipeTest, ReadsAsTheSameTextFromAFile) {
    const std::string longLine = std::string(300, 'x');
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"a\r", "\nb\r\n", "", "c\rd"},
        {"one\r\ntw", "o\r\nthr", "ee"},
        {longLine.substr(0, 200), longLine.substr(200) + "\r\nnext\r\n"},
        std::vector<std::string>(50, "line\r\n"),
    };
    for (const auto& pieces : cases) {
        std::string whole;
        for (const std::string& piece : pieces)
            whole += piece;
        TextPipe pipe(2);
        std::thread writer([&] {
            for (const std::string& piece : pieces)
                pipe.Send(TextPiece::Of(piece));
            pipe.Finish();
        });
        PipeTextReader reader(pipe);
        EXPECT_EQ(LinesOf(reader), FileLines(whole)) << whole;
        writer.join();
    }
}

TEST(TextPipe, TheWritersFailureFollowsTheTextSentBeforeIt) {
    TextPipe pipe;
    std::thread writer([&] {
        pipe.Send(TextPiece::Of("first\r\nsecond\r\n"));
        pipe.Finish(std::make_exception_ptr(EInOutError("Cannot write HEADER.$$$", 101)));
    });
    PipeTextReader reader(pipe);
    ShortString line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "second");
    EXPECT_THROW(reader.ReadLine(line), EInOutError);
    writer.join();
}

TEST(TextPipe, AReaderThatStopsSetsAWaitingWriterFree) {
    TextPipe pipe(1);
    bool stopped = false;
    std::thread writer([&] {
        try {
            for (;;)
                pipe.Send(TextPiece::Of("more\r\n"));
        } catch (const PipeStopped&) {
            stopped = true;
        }
    });
    TextPiece piece;
    ASSERT_TRUE(pipe.Receive(piece));
    pipe.StopReading();
    writer.join();
    EXPECT_TRUE(stopped);
}

} // namespace
} // namespace oriel
