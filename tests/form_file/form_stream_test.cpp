/*
 * Pins down, byte by byte, the object stream that FormStream writes for a form description. A
 * value is a tag byte followed by its contents, and a zero byte closes the properties and another
 * the children. Most tests put one value into the same small record and compare StreamWithProperty
 * with Expected, so that only the value's bytes differ between cases. The last two tests cover
 * nested records and the description's own Set and Find.
 */
#include "form_file/form_decimal.h"
#include "form_file/form_stream.h"
#include "form_test_support.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

using form_test::Bytes;

// The stream of a record "TA" without a name that has the one property P.
std::string StreamWithProperty(const FormValue& value) {
    FormComponent record("TA", "");
    record.Add("P", value);
    return FormStream(record);
}

// What that stream holds: the record's head, the property's name, the value bytes, the
// end of the properties and the end of the children.
std::string Expected(const std::string& valueBytes) {
    // The length 10 is given because the empty record name is a zero byte, at which a plain C
    // string would end: 4 for TPF0, 3 for the class name, 1 for the empty name and 2 for the
    // property name.
    return std::string("TPF0\x02TA\x00\x01P", 10) + valueBytes + Bytes({0, 0});
}

Extended80 Number(const char* text) {
    return ParseExtended(text).value;
}

TEST(FormStream, IntegersTakeTheSmallestTagThatHoldsThem) {
    // The cases sit on both sides of each limit. Tags 2, 3 and 4 hold signed values of one, two
    // and four bytes, lowest byte first. 40000 is 9C40 in hex and would fit 16 bits unsigned, but
    // it is above 32767 and so takes four bytes.
    const std::pair<std::int32_t, std::string> cases[] = {
        {0, Bytes({2, 0x00})},
        {127, Bytes({2, 0x7F})},
        {-128, Bytes({2, 0x80})},
        {128, Bytes({3, 0x80, 0x00})},
        {-129, Bytes({3, 0x7F, 0xFF})},
        {32767, Bytes({3, 0xFF, 0x7F})},
        {-32768, Bytes({3, 0x00, 0x80})},
        {32768, Bytes({4, 0x00, 0x80, 0x00, 0x00})},
        {-32769, Bytes({4, 0xFF, 0x7F, 0xFF, 0xFF})},
        {40000, Bytes({4, 0x40, 0x9C, 0x00, 0x00})},
        {-2147483647 - 1, Bytes({4, 0x00, 0x00, 0x00, 0x80})},
        {2147483647, Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F})},
    };
    for (const auto& [value, bytes] : cases)
        EXPECT_EQ(StreamWithProperty(FormValue::Integer(value)), Expected(bytes)) << value;
}

TEST(FormStream, FloatsAreTenBytesOfExtendedPrecision) {
    // After the tag come eight bytes of mantissa with its leading 1 stored, then two bytes of sign
    // and exponent, all lowest byte first. -2.5 is -1.25 * 2^1: the mantissa starts with A0, and
    // the exponent 16383 + 1 = 4000 hex with the sign bit is C000, stored as 00 C0. Negative zero
    // differs from zero in the sign bit alone.
    const std::pair<const char*, std::string> cases[] = {
        {"0.0", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00})},
        {"-0.0", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80})},
        {"1.0", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {"-2.5", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0})},
        {"1E-300", Bytes({5, 0xCA, 0xC6, 0x9A, 0xC7, 0x17, 0xFE, 0x70, 0xAB, 0x1A, 0x3C})},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(StreamWithProperty(FormValue::Float(Number(text))), Expected(bytes)) << text;
}

TEST(FormStream, StringsAndIdentifiersAreShortStrings) {
    EXPECT_EQ(StreamWithProperty(FormValue::String("")), Expected(Bytes({6, 0})));
    EXPECT_EQ(StreamWithProperty(FormValue::String("System")), Expected("\x06\x06System"));
    // 255 is the most that the single length byte can count.
    const std::string longest(255, 'x');
    EXPECT_EQ(StreamWithProperty(FormValue::String(longest)), Expected("\x06\xFF" + longest));
    // The explicit lengths keep the zero byte inside the strings. The expected literal is split
    // after \x04 because the letter a is a hex digit and would be taken into the escape; the same
    // goes for the b of bsNone below.
    EXPECT_EQ(StreamWithProperty(FormValue::String(std::string("a\0\xE9'", 4))),
              Expected(std::string("\x06\x04"
                                   "a\0\xE9'",
                                   6)));
    EXPECT_EQ(StreamWithProperty(FormValue::Identifier("bsNone")), Expected("\x07\x06"
                                                                            "bsNone"));
}

TEST(FormStream, TrueAndFalseHaveTagsOfTheirOwn) {
    // The tag is the whole value here: no bytes follow it.
    EXPECT_EQ(StreamWithProperty(FormValue::Boolean(true)), Expected(Bytes({9})));
    EXPECT_EQ(StreamWithProperty(FormValue::Boolean(false)), Expected(Bytes({8})));
    EXPECT_EQ(StreamWithProperty(FormValue::Identifier("True")), Expected(Bytes({9})));
    EXPECT_EQ(StreamWithProperty(FormValue::Identifier("False")), Expected(Bytes({8})));
    // only the exact words; a string "True" stays a string
    EXPECT_EQ(StreamWithProperty(FormValue::Identifier("true")), Expected("\x07\x04true"));
    EXPECT_EQ(StreamWithProperty(FormValue::String("True")), Expected("\x06\x04True"));
}

TEST(FormStream, SetsBinaryDataAndLists) {
    EXPECT_EQ(StreamWithProperty(FormValue::Set({})), Expected(Bytes({11, 0})));
    // A set is a row of short strings closed by an empty one, the zero at the end. The first 0B is
    // the tag of a set, the second the length of fsUnderline, which has 11 letters.
    EXPECT_EQ(StreamWithProperty(FormValue::Set({"fsBold", "fsUnderline"})),
              Expected("\x0B\x06"
                       "fsBold\x0B"
                       "fsUnderline" +
                       Bytes({0})));
    EXPECT_EQ(StreamWithProperty(FormValue::Binary("")), Expected(Bytes({10, 0, 0, 0, 0})));
    EXPECT_EQ(StreamWithProperty(FormValue::Binary(std::string("\x00\xFF\x10", 3))),
              Expected(Bytes({10, 3, 0, 0, 0, 0x00, 0xFF, 0x10})));
    // 70000 is 11170 in hex, too large for 16 bits, so this case needs the third byte of the
    // four-byte length.
    const std::string large(70000, '\x5A');
    EXPECT_EQ(StreamWithProperty(FormValue::Binary(large)),
              Expected(Bytes({10, 0x70, 0x11, 0x01, 0x00}) + large));
    EXPECT_EQ(StreamWithProperty(FormValue::List({})), Expected(Bytes({1, 0})));
    const FormValue nested = FormValue::List(
        {FormValue::String("a"), FormValue::List({FormValue::Integer(1), FormValue::List({})}),
         FormValue::Boolean(true)});
    // Reading the bytes: 1 opens the list, 6 1 'a' is the string, 1 opens the inner list, 2 1 is
    // the integer, 1 0 the empty list, 0 closes the inner list, 9 is True and the last 0 closes
    // the outer list.
    EXPECT_EQ(StreamWithProperty(nested), Expected(Bytes({1, 6, 1, 'a', 1, 2, 1, 1, 0, 0, 9, 0})));
}

TEST(FormStream, RecordsHoldTheirPropertiesThenTheirChildrenInOrder) {
    // The three zeros are the empty name, the end of the properties and the end of the children.
    EXPECT_EQ(FormStream(FormComponent("TBevel", "")),
              std::string("TPF0\x06TBevel\x00\x00\x00", 14));

    FormComponent form("TForm1", "Form1");
    form.Add("Left", FormValue::Integer(96)).Add("Font.Color", FormValue::Identifier("clRed"));
    // The reference is not used again once the form gets its next child, so the test does not
    // depend on references outliving a growing list of children.
    FormComponent& panel = form.AddChild({"TPanel", "Panel1"});
    panel.AddChild({"TLabel", "Label1"}).Add("Caption", FormValue::String("Hi"));
    form.AddChild({"TTable", "Table1"});
    // The zero is added as a std::string because a C string literal would end at it.
    const std::string end = Bytes({0});
    EXPECT_EQ(FormStream(form), "TPF0"
                                "\x06TForm1\x05"
                                "Form1"
                                "\x04Left\x02\x60"
                                "\x0A"
                                "Font.Color\x07\x05"
                                "clRed" +
                                    end +                          // end of Form1's properties
                                    "\x06TPanel\x06Panel1" + end + // no properties
                                    "\x06TLabel\x06Label1"
                                    "\x07"
                                    "Caption\x06\x02Hi" +
                                    end + end +                          // Label1 ends
                                    end +                                // Panel1's children end
                                    "\x06TTable\x06Table1" + end + end + // Table1
                                    end);                                // Form1's children end
}

TEST(FormDescription, SetReplacesAValueInPlaceAndFindFindsIt) {
    FormComponent image("TImage", "Image1");
    image.Add("Left", FormValue::Integer(6)).Add("Width", FormValue::Integer(104));
    // Left exists and keeps its place at index 0. Height does not, so Set appends it as the third
    // property, after Width.
    image.Set("Left", FormValue::Integer(8)).Set("Height", FormValue::Integer(134));
    ASSERT_EQ(image.properties.size(), 3u);
    EXPECT_EQ(image.properties[0].name, ShortString("Left"));
    EXPECT_EQ(image.properties[0].value, FormValue::Integer(8));
    EXPECT_EQ(image.properties[2].name, ShortString("Height"));
    ASSERT_NE(image.Find("Width"), nullptr);
    EXPECT_EQ(image.Find("Width")->AsInteger(), 104);
    EXPECT_EQ(image.Find("Top"), nullptr);
}

} // namespace
} // namespace oriel
