// The kept texts read back in order while they are still being written in another thread,
// earlier lines' texts passed over, and a reader that waits set free when the writer gives up.
#include "conversion_fixture.h"
#include "header_converter/implementation_texts.h"
#include "header_converter/text_pipe.h"

#include <gtest/gtest.h>

#include <thread>

namespace oriel {
namespace {

class ImplementationTextsTest : public test::ConversionTest {
protected:
    ShortString Path() const { return ShortString(Src("MYLIB.$I$").string()); }
};

// Texts long enough to fill several of the pieces the writer hands on; every third line's
// text is not asked for, every fifth line asked for has none.
TEST_F(ImplementationTextsTest, TakesTheTextsAsTheyAreWritten) {
    ImplementationTexts kept(Path());
    const auto textOf = [](int line) { return std::string(100 + line % 900, 'a' + line % 26); };
    std::thread writer([&] {
        for (int line = 1; line <= 3000; ++line)
            if (line % 5 != 0)
                kept.Add(line, line % 3, "Routine" + IntToStr(line), textOf(line));
        kept.FinishWriting();
    });
    std::string text;
    for (int line = 1; line <= 3000; ++line) {
        if (line % 3 == 0)
            continue;
        int linesRead = -1;
        ShortString name;
        const bool found = kept.Take(line, linesRead, name, text);
        ASSERT_EQ(found, line % 5 != 0) << line;
        if (found) {
            EXPECT_EQ(linesRead, line % 3) << line;
            EXPECT_EQ(name, "Routine" + IntToStr(line)) << line;
            ASSERT_EQ(text, textOf(line)) << line;
        }
    }
    int linesRead = 0;
    ShortString name;
    EXPECT_FALSE(kept.Take(3001, linesRead, name, text));
    writer.join();
}

TEST_F(ImplementationTextsTest, AReaderThatWaitsIsSetFreeWhenTheWriterGivesUp) {
    ImplementationTexts kept(Path());
    kept.Add(1, 0, "Foo", "procedure Foo");
    bool stopped = false;
    std::thread reader([&] {
        std::string text;
        ShortString name;
        int linesRead = 0;
        try {
            kept.Take(1, linesRead, name, text);
        } catch (const PipeStopped&) {
            stopped = true;
        }
    });
    kept.Abandon();
    reader.join();
    EXPECT_TRUE(stopped);
}

} // namespace
} // namespace oriel
