// Whether a form file's text converts back to its bytes: only for a file in the form the
// writer gives it, down to how each value is stored.
#include "form_file/form_conversion.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_text_reader.h"
#include "form_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace oriel {
namespace {

using form_test::Bytes;
using form_test::ReadFixture;

// A form file of one record, TA "A", with one property P whose value is stored as given.
std::string FormWithValue(const std::string& value) {
    const std::string stream =
        "TPF0" + Bytes({2}) + "TA" + Bytes({1}) + "A" + Bytes({1}) + "P" + value + Bytes({0, 0});
    std::string file = Bytes({0xFF, 0x0A, 0x00}) + "TA" + Bytes({0x00, 0x30, 0x10});
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>(stream.size() >> (8 * i));
    return file + stream;
}

TEST(FormConversion, AFormFileConvertsBackOnlyWhenEveryValueIsStoredAsTheWriterStoresIt) {
    struct Case {
        const char* value;
        std::string stored;
        bool convertsBack;
    };
    const Case cases[] = {
        {"5 in 8 bits", Bytes({2, 5}), true},
        {"5 in 16 bits", Bytes({3, 5, 0}), false},
        {"5 in 32 bits", Bytes({4, 5, 0, 0, 0}), false},
        {"300 in 16 bits", Bytes({3, 0x2C, 0x01}), true},
        {"300 in 32 bits", Bytes({4, 0x2C, 0x01, 0, 0}), false},
        {"1.0", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), true},
        // The same value with its integer bit clear and the exponent one higher.
        {"1.0 not normalized", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0x40}), false},
        // A denormal exponent with the integer bit set: the smallest normal number.
        {"a pseudo-denormal", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x00}), false},
        {"a string", Bytes({6, 2}) + "ab", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string form = FormWithValue(c.stored);
        const std::string text = ConvertForm(form);
        EXPECT_EQ(ConvertsBackTo(text, form), c.convertsBack) << text;
    }
}

TEST(FormConversion, WrittenFormFilesConvertBackAndBareStreamsDoNot) {
    for (const char* name : {"canonical.txt", "loose.txt", "splash.txt"}) {
        SCOPED_TRACE(name);
        const std::string form = FormFileImage(ReadFormText(ReadFixture(name)));
        EXPECT_TRUE(ConvertsBackTo(ConvertForm(form), form));
        const std::string stream = form.substr(form.find("TPF0"));
        EXPECT_FALSE(ConvertsBackTo(ConvertForm(stream), stream));
    }
    const std::string splash = ReadFixture("splash.dfm");
    EXPECT_TRUE(ConvertsBackTo(ConvertForm(splash), splash));
    // Text that does not convert at all gives no bytes back.
    EXPECT_FALSE(ConvertsBackTo("object A: TA\r\n  Left = )\r\nend\r\n", splash));
}

} // namespace
} // namespace oriel
