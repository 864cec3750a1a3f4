/*
 * Checks ReadFormFile against form files assembled byte by byte and against what FormFileImage and
 * FormStream write. The helpers build a small input: StreamWithValue puts value bytes into a
 * record with one property, and FileAround sets a 12-byte header before it. The expected fault
 * offsets are counted from those fixed sizes, so a change to either helper moves them. Faulty
 * input must raise EFormFileError, and valid input must read without it.
 */
#include "form_file/form_binary_reader.h"
#include "form_file/form_errors.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_stream.h"
#include "form_file/form_text_reader.h"
#include "form_test_support.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

using form_test::Bytes;

// A form file around the stream, with the given stream length in its header.
std::string FileAround(const std::string& stream, std::uint32_t length) {
    // The type number is at offset 1, the name at 3, its ending zero at 5 and two fixed bytes at
    // 6. The length is at 8, low byte first, and the stream starts at 12.
    std::string file = Bytes({0xFF, 0x0A, 0x00}) + "TA" + Bytes({0x00, 0x30, 0x10});
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>(length >> (8 * i));
    return file + stream;
}
// Here the length agrees with the stream; the other overload lets a test state a wrong one.
std::string FileAround(const std::string& stream) {
    return FileAround(stream, static_cast<std::uint32_t>(stream.size()));
}

// The stream of a record "TA" named "A" whose one property P has the value bytes given.
std::string StreamWithValue(const std::string& valueBytes) {
    // The literal is split because a hex escape takes in every hex digit that follows it, and "A"
    // is one. The value starts 11 bytes into the stream, at offset 23 of a file. The two zeros
    // after it end the properties and the children.
    return "TPF0\x02TA\x01"
           "A\x01P" +
           valueBytes + Bytes({0, 0});
}

TEST(FormBinaryReader, ReadsBackWhatTheWriterWrote) {
    const FormComponent form = ReadFormText(form_test::ReadFixture("canonical.txt"));
    EXPECT_EQ(ReadFormFile(FormFileImage(form)), form);
    EXPECT_EQ(ReadFormFile(FormStream(form)), form); // a bare stream
    const FormComponent splash = ReadFormText(form_test::ReadFixture("splash.txt"));
    EXPECT_EQ(ReadFormFile(FormFileImage(splash)), splash);
}

// The header may name its entry by number: 0xFF and 16 bits, whose zero low byte does not end
// the name as the zero after a string name does.
TEST(FormBinaryReader, ReadsAHeaderWithAnOrdinalName) {
    std::string file = FileAround(StreamWithValue(Bytes({2, 1})));
    // Three bytes replace three, so the length field stays at offset 8.
    file.replace(3, 3, Bytes({0xFF, 0x00, 0x01})); // "TA" and its zero become the ordinal 256
    const FormComponent read = ReadFormFile(file);
    EXPECT_EQ(read.className, "TA");
    ASSERT_EQ(read.properties.size(), 1u);
    EXPECT_EQ(read.properties[0].value, FormValue::Integer(1));
}

TEST(FormBinaryReader, IntegersOfEveryWidthAndTheTwoBooleanTags) {
    // Tags 2, 3 and 4 hold signed integers of one, two and four bytes, so all ones is -1 at each
    // width. The width is not part of the value: 5 in four bytes equals Integer(5).
    const std::pair<std::string, FormValue> cases[] = {
        {Bytes({2, 0xFF}), FormValue::Integer(-1)},
        {Bytes({3, 0xFF, 0xFF}), FormValue::Integer(-1)},
        {Bytes({4, 0xFF, 0xFF, 0xFF, 0xFF}), FormValue::Integer(-1)},
        {Bytes({4, 0x05, 0, 0, 0}), FormValue::Integer(5)}, // wider than it needs
        {Bytes({9}), FormValue::Boolean(true)},
        {Bytes({8}), FormValue::Boolean(false)},
    };
    for (const auto& [bytes, value] : cases) {
        const FormComponent read = ReadFormFile(FileAround(StreamWithValue(bytes)));
        ASSERT_EQ(read.properties.size(), 1u);
        EXPECT_EQ(read.properties[0].value, value);
    }
}

TEST(FormBinaryReader, FaultsNameTheirOffset) {
    const std::string valid = FileAround(StreamWithValue(Bytes({2, 1})));
    std::string wrongType = valid;
    wrongType[1] = 5;
    // Ten stream bytes come before the first list tag, which puts it at file offset 22. The fault
    // is expected at 521 = 22 + 499, the 500th of the 600 tags.
    const std::string nested600 = "TPF0\x02TA" + Bytes({0, 1, 'P'}) + std::string(600, '\x01');
    struct Case {
        std::string file;
        std::int64_t offset;
        const char* problem;
    };
    // With the value bytes 2, 1 the stream has 15 bytes and the file 27. Offset 8 is the length
    // field, 23 the value's tag, 25 a string's text after tag and length byte, and 28 binary data
    // after a tag and four length bytes. The extra zero is counted in the stream length and so
    // follows the root inside the stream, while "xy" is not counted and follows the stream itself;
    // both are at 27.
    const Case cases[] = {
        {"", 0, "ends inside the resource header"},
        {"MZ\x90", 0, "not a form file"},
        {wrongType, 1, "the resource type is 5"},
        {FileAround(StreamWithValue(Bytes({2, 1})), 100), 8, "a stream of 100 bytes, but only 15"},
        {valid + "xy", 27, "2 bytes follow the form stream"},
        {FileAround("TPF1" + StreamWithValue(Bytes({2, 1})).substr(4)), 12,
         "does not start with \"TPF0\""},
        {FileAround(StreamWithValue(Bytes({12}))), 23, "unknown value tag 12"},
        {FileAround(StreamWithValue(Bytes({0}))), 23, "a value is missing"},
        {FileAround(StreamWithValue(Bytes({6, 9, 'a', 'b'}))), 25, "ends inside a string"},
        {FileAround(StreamWithValue(Bytes({10, 0xE8, 0x03, 0, 0, 1}))), 28,
         "ends inside binary data"},
        {FileAround(StreamWithValue(Bytes({10, 0, 0, 0, 0x80}))), 23, "negative length"},
        {FileAround("TPF0" + Bytes({0, 0, 0, 0})), 16, "empty class name"},
        {FileAround(StreamWithValue(Bytes({2, 1})) + Bytes({0})), 27, "data follows the root"},
        {FileAround(nested600), 521, "nested more than 500 deep"},
    };
    for (const Case& c : cases) {
        try {
            ReadFormFile(c.file);
            ADD_FAILURE() << "no fault found; expected " << c.problem;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.Offset(), c.offset) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_TRUE(std::string(e.what()).starts_with("Offset ")) << e.what();
        }
    }
}

// One length byte and then the text, which holds for at most 255 characters.
std::string Short(const std::string& text) {
    return static_cast<char>(text.size()) + text;
}

// A name that form text cannot carry (it would read back as other names or values) is a
// fault at the name's offset; dotted property names and names of every part are fine.
TEST(FormBinaryReader, NamesMustBeWhatFormTextCanCarry) {
    // These are bare streams, so offsets count from "TPF0": the class name is at 4, the component
    // name at 7, the property name at 9 and an identifier, after its tag, at 12. A name's offset
    // is that of its length byte. In the set, "fsBold" takes bytes 12 to 18, so the bad member is
    // at 19.
    const struct {
        std::string stream;
        std::int64_t offset; // -1: read
        const char* problem;
    } cases[] = {
        {"TPF0" + Short("T A") + Bytes({0, 0, 0}), 4, "the class name \"T A\""},
        {"TPF0\x02TA" + Short("A.B") + Bytes({0, 0}), 7, "the component name \"A.B\""},
        {"TPF0\x02TA\x01"
         "A" +
             Short("Left = 1\r\n  Top") + Bytes({2, 1, 0, 0}),
         9, "the property name \"Left = 1#13#10  Top\""},
        {"TPF0\x02TA\x01"
         "A" +
             Short("End") + Bytes({2, 1, 0, 0}),
         9, "\"End\""},
        {"TPF0\x02TA\x01"
         "A" +
             Short("Font..Color") + Bytes({2, 1, 0, 0}),
         9, "\"Font..Color\""},
        {"TPF0\x02TA\x01"
         "A" +
             Short("Font.") + Bytes({2, 1, 0, 0}),
         9, "\"Font.\""},
        {StreamWithValue(Bytes({7}) + Short("True")), 12, "the identifier \"True\""},
        {StreamWithValue(Bytes({7}) + Short("")), 12, "the identifier \"\""},
        {StreamWithValue(Bytes({7}) + Short("clRed;")), 12, "the identifier \"clRed;\""},
        {StreamWithValue(Bytes({11}) + Short("fsBold") + Short("fs Italic") + Bytes({0})), 19,
         "the set member \"fs Italic\""},
        {"TPF0\x02TA" + Bytes({0}) + Short("Font.Color") + Bytes({7}) + Short("clRed") +
             Bytes({0, 0}),
         -1, ""},
        {StreamWithValue(Bytes({7}) + Short("true_")), -1, ""},
    };
    for (const auto& c : cases) {
        try {
            ReadFormFile(c.stream);
            // Reached only when the stream was read, which is right just for the cases marked -1.
            EXPECT_EQ(c.offset, -1) << "read, but expected " << c.problem;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.Offset(), c.offset) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(FormBinaryReader, EveryTruncatedFileIsAFault) {
    const std::string file = FormFileImage(ReadFormText(form_test::ReadFixture("canonical.txt")));
    // Each cut, from the empty file to one byte short, leaves an incomplete header or fewer stream
    // bytes than the header's length states.
    for (std::size_t size = 0; size < file.size(); ++size)
        EXPECT_THROW(ReadFormFile(file.substr(0, size)), EFormFileError) << size;
}

TEST(FormBinaryReader, DeeplyNestedRecordsAreAFaultNotACrash) {
    std::string stream = "TPF0";
    // Each record has an empty name and no properties, so the next is read as its first child,
    // 5000 levels down. Recursion without a limit could exhaust the stack here.
    for (int i = 0; i < 5000; ++i)
        stream += "\x02TA" + Bytes({0, 0});
    EXPECT_THROW(ReadFormFile(stream), EFormFileError);
}

} // namespace
} // namespace oriel
