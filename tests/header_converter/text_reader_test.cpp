// The lines the passes read: LF, CR LF or a lone CR ends a line, a line keeps its first 255
// characters, and the last line needs no line end; also where a line end falls across the
// reader's buffer.
#include "conversion_fixture.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

class TextReaderTest : public test::ConversionTest {
protected:
    std::vector<std::string> Lines(const std::string& content) {
        Write("lines.txt", content);
        TextReader reader(Src("lines.txt").string());
        std::vector<std::string> lines;
        ShortString line;
        while (!reader.Eof()) {
            EXPECT_TRUE(reader.ReadLine(line));
            lines.push_back(line.Str());
        }
        EXPECT_FALSE(reader.ReadLine(line));
        EXPECT_TRUE(line.Empty());
        return lines;
    }
};

TEST_F(TextReaderTest, LineEnds) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines(""), V{});
    EXPECT_EQ(Lines("a\nb\r\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(Lines("a\r\n"), V{"a"});
    EXPECT_EQ(Lines("\r\n\r\n"), (V{"", ""}));
    EXPECT_EQ(Lines("a\n\rb"), (V{"a", "", "b"}));
    EXPECT_EQ(Lines("a\r"), V{"a"});
    EXPECT_EQ(Lines(std::string("x\0y\n", 4)), V{std::string("x\0y", 3)});
}

TEST_F(TextReaderTest, LongLinesKeepTheirFirst255Characters) {
    const std::string longLine = std::string(254, 'a') + "bcd";
    EXPECT_EQ(Lines(longLine + "\r\nnext"),
              (std::vector<std::string>{std::string(254, 'a') + "b", "next"}));
}

TEST_F(TextReaderTest, LineEndAcrossTheBuffer) {
    for (const std::size_t before : {65534u, 65535u, 65536u, 131071u}) {
        const std::string content = std::string(before, 'a') + "\r\nb\rc";
        const std::vector<std::string> lines = Lines(content);
        ASSERT_EQ(lines.size(), 3u) << before;
        EXPECT_EQ(lines[0], std::string(255, 'a'));
        EXPECT_EQ(lines[1], "b");
        EXPECT_EQ(lines[2], "c");
    }
}

} // namespace
} // namespace oriel
