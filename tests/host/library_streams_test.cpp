// The streams handed to the host: reads and writes stay inside their bounds, odd counts and
// seeks do no harm, and a file stream opens only files.
#include "host/library_streams.h"

#include "platform/exceptions.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <type_traits>

namespace oriel::test {
namespace {

// Each stream owns its memory or its file: a copy would release it twice. (Streams live on
// the heap, so a copy would be made with new.)
template <class Stream> constexpr bool CopyableWithNew = requires(const Stream& s) {
    // Only whether this expression would compile is asked, so nothing is allocated.
    // std::is_copy_constructible would also need a reachable destructor and could say no for that
    // reason alone.
    new Stream(s);
};
static_assert(!CopyableWithNew<TIMemoryStream> && !std::is_copy_assignable_v<TIMemoryStream>);
static_assert(!CopyableWithNew<TIFileStream> && !std::is_copy_assignable_v<TIFileStream>);

// unique_ptr would use delete by default; here the stream is given up through Dispose, also when a
// failed ASSERT leaves the test early.
struct Disposer {
    void operator()(TIStream* stream) const { stream->Dispose(); }
};
template <class Stream> using Owned = std::unique_ptr<Stream, Disposer>;

// A negative count goes to Read unchanged, with an empty buffer behind it. The result is cut to
// the count Read returns, so a '?' left in it would mean a byte reported but not filled.
std::string ReadAt(TIStream& stream, std::int32_t position, std::int32_t count) {
    stream.Seek(position, soFromBeginning);
    std::string bytes(static_cast<std::size_t>(count > 0 ? count : 0), '?');
    bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), count)));
    return bytes;
}

TEST(TIMemoryStream, ReadsStayInsideTheData) {
    Owned<TIMemoryStream> stream(new TIMemoryStream("unit Unit2;", 11));
    EXPECT_EQ(stream->Size(), 11);
    EXPECT_EQ(ReadAt(*stream, 0, 100), "unit Unit2;");
    EXPECT_EQ(ReadAt(*stream, 5, 5), "Unit2");
    EXPECT_EQ(ReadAt(*stream, 11, 4), "");
    EXPECT_EQ(ReadAt(*stream, 40, 4), "");
    EXPECT_EQ(ReadAt(*stream, 3, -1), "");
    EXPECT_EQ(stream->Seek(0, soFromCurrent), 3); // a refused read does not move
    EXPECT_EQ(ReadAt(*stream, 3, 0), "");
}

TEST(TIMemoryStream, SeeksFromEachOriginStopAtTheEndsOfTheRange) {
    Owned<TIMemoryStream> stream(new TIMemoryStream("0123456789", 10));
    // The rows run on one stream, so a soFromCurrent row starts where the row before it ended: 4 +
    // 2 = 6, then 6 - 3 = 3. From the end, 10 + 5 = 15 may lie past the data, and 15 - 20 stops at
    // 0. INT32_MAX + 1 must stay at INT32_MAX instead of wrapping to a negative position.
    const struct {
        std::int32_t offset;
        std::uint16_t origin;
        std::int32_t position;
    } seeks[] = {
        {4, soFromBeginning, 4},
        {2, soFromCurrent, 6},
        {-3, soFromCurrent, 3},
        {-2, soFromEnd, 8},
        {5, soFromEnd, 15},
        {-20, soFromCurrent, 0},
        {-1, soFromBeginning, 0},
        {INT32_MAX, soFromBeginning, INT32_MAX},
        {1, soFromCurrent, INT32_MAX},
        {INT32_MAX, soFromEnd, INT32_MAX},
        {INT32_MIN, soFromCurrent, 0},
    };
    for (const auto& seek : seeks)
        EXPECT_EQ(stream->Seek(seek.offset, seek.origin), seek.position)
            << seek.offset << " from " << seek.origin;
    EXPECT_EQ(stream->Size(), 10);
}

TEST(TIMemoryStream, WritesOverwriteGrowAndFillGapsWithZeros) {
    Owned<TIMemoryStream> stream(new TIMemoryStream());
    EXPECT_EQ(stream->Write("object", 6), 6);
    stream->Seek(0, soFromBeginning);
    EXPECT_EQ(stream->Write("OB", 2), 2);
    // From size 6 this goes to 8, so writing three bytes gives size 11 and leaves bytes 6 and 7 as
    // the gap.
    stream->Seek(2, soFromEnd);
    EXPECT_EQ(stream->Write("end", 3), 3);
    EXPECT_EQ(stream->Size(), 11);
    EXPECT_EQ(std::string(stream->Memory(), 11), std::string("OBject\0\0end", 11));
    EXPECT_EQ(stream->Write("x", -5), 0);
    EXPECT_EQ(stream->Write("x", 0), 0);
    EXPECT_EQ(stream->Size(), 11);
}

TEST(TIMemoryStream, AWriteBeyondTheLargestSizeWritesNothing) {
    Owned<TIMemoryStream> stream(new TIMemoryStream("abc", 3));
    // Three bytes from 2147483646 would end past INT32_MAX; the write is refused whole, not cut to
    // what fits.
    stream->Seek(INT32_MAX - 1, soFromBeginning);
    EXPECT_EQ(stream->Write("xyz", 3), 0);
    EXPECT_EQ(stream->Size(), 3);
    EXPECT_EQ(ReadAt(*stream, 0, 3), "abc");
}

class TIFileStreamTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    ShortString PathOf(const char* name) const { return dir_.filePath(name).toStdString(); }

    QTemporaryDir dir_;
};

TEST_F(TIFileStreamTest, WritesReadsAndSeeksInTheFile) {
    {
        Owned<TIFileStream> stream(
            new TIFileStream(PathOf("UNIT2.PAS"), TIFileStream::Mode::Create));
        EXPECT_EQ(stream->Write("unit Unit2;\r\n", 13), 13);
        EXPECT_EQ(stream->Write("x", -1), 0);
        EXPECT_EQ(stream->Seek(-2, soFromEnd), 11);
        // The count must be refused before the buffer is touched, since the buffer is null.
        EXPECT_EQ(stream->Read(nullptr, -4), 0);
        EXPECT_EQ(ReadAt(*stream, 5, 5), "Unit2");
        stream->SetModifyTime(1000000000);
        EXPECT_EQ(stream->GetModifyTime(), 1000000000);
    }
    // The file was created as UNIT2.PAS, so this open depends on the name being found whatever its
    // case. The block above has already disposed of the writing stream.
    Owned<TIFileStream> stream(new TIFileStream(PathOf("unit2.pas"), TIFileStream::Mode::Read));
    EXPECT_EQ(ReadAt(*stream, 0, 100), "unit Unit2;\r\n");
    // Unlike the memory stream, which stops at 0, a file stream answers a seek before the start
    // with -1.
    EXPECT_EQ(stream->Seek(-1, soFromBeginning), -1);
    EXPECT_EQ(stream->Write("y", 1), 0); // opened for reading only
    EXPECT_EQ(ReadAt(*stream, 0, 4), "unit");
}

TEST_F(TIFileStreamTest, OnlyAFileOpens) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("SUBDIR"));
    const struct {
        const char* name;
        TIFileStream::Mode mode;
    } refused[] = {
        {"MISSING.PAS", TIFileStream::Mode::Read},
        {"SUBDIR", TIFileStream::Mode::Read},
        {"SUBDIR", TIFileStream::Mode::Create},
        {"NOWHERE/UNIT.PAS", TIFileStream::Mode::Read},
        {"NOWHERE/UNIT.PAS", TIFileStream::Mode::Create},
    };
    for (const auto& [name, mode] : refused) {
        SCOPED_TRACE(name);
        // The constructor throws before the unique_ptr exists, so there is no stream to dispose
        // of. Create is refused too where the directory is missing or the name is a directory.
        EXPECT_THROW(Owned<TIFileStream>(new TIFileStream(PathOf(name), mode)), EInOutError);
    }
    EXPECT_THROW(Owned<TIFileStream>(new TIFileStream("Q:\\UNIT2.PAS", TIFileStream::Mode::Read)),
                 EInOutError);
}

} // namespace
} // namespace oriel::test
