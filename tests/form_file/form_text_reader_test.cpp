/*
 * Checks ReadFormText, which turns form text into a FormComponent. The first tests compare what it
 * builds with descriptions made by hand, covering names, numbers, strings and binary data in many
 * layouts. The others give it faulty text and expect an EFormSyntaxError, with the line, column
 * and message checked case by case.
 */
#include "form_file/form_decimal.h"
#include "form_file/form_errors.h"
#include "form_file/form_text_reader.h"
#include "form_test_support.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

using form_test::Bytes;

TEST(FormTextReader, ReadsEveryKindOfValueInAnyLayout) {
    // The whole description is compared, so the properties must stand in the order of the fixture.
    // The writer's test formats the same loose.txt, so a change to that file has to be made in
    // both tests.
    FormComponent expected("TForm1", "Form1");
    expected.Add("Left", FormValue::Integer(127))
        .Add("Top", FormValue::Integer(128))
        .Add("Width", FormValue::Integer(-129))
        .Add("Height", FormValue::Integer(40000))
        .Add("Caption", FormValue::String("Oriel's form"))
        .Add("Lines", FormValue::String("first\r\nsecond\ttabbed\xE9"))
        .Add("Visible", FormValue::Boolean(true))
        .Add("Font.Style", FormValue::Set({"fsBold", "fsItalic"}))
        .Add("Items.Strings",
             FormValue::List({FormValue::String("one"), FormValue::Integer(2),
                              FormValue::List({FormValue::Float(ParseExtended("3.5").value),
                                               FormValue::Identifier("four")}),
                              FormValue::List({}), FormValue::Binary(Bytes({0x00, 0xFF}))}))
        .Add("Glyph.Data", FormValue::Binary(Bytes({0, 1, 2, 3})))
        .Add("Ratio", FormValue::Integer(1))
        .Add("Scale", FormValue::Float(ParseExtended("-2.5").value));
    expected.AddChild({"TPanel", "Panel1"});
    EXPECT_EQ(ReadFormText(form_test::ReadFixture("loose.txt")), expected);
}

TEST(FormTextReader, NamesAndWordsAsTheyAreWritten) {
    // A value word counts as Boolean only when spelled True, so "true" stays an identifier,
    // whereas the closing END is accepted in capitals. The header has no colon, which makes TBevel
    // the class and leaves the name empty.
    const FormComponent form = ReadFormText("object TBevel\n"
                                            "  A = true\n"
                                            "  B = True\n"
                                            "  C = 'True'\n"
                                            "  D = $10\n"
                                            "  Font.Name.Size = #$41'b'#99\n"
                                            "  E = -2147483648\n"
                                            "  F = $FFFFFFFF\n"
                                            "END");
    EXPECT_EQ(form.className, ShortString("TBevel"));
    EXPECT_TRUE(form.name.Empty());
    ASSERT_EQ(form.properties.size(), 7u);
    EXPECT_EQ(form.properties[0].value, FormValue::Identifier("true"));
    EXPECT_EQ(form.properties[1].value, FormValue::Boolean(true));
    EXPECT_EQ(form.properties[2].value, FormValue::String("True"));
    EXPECT_EQ(form.properties[3].value, FormValue::Integer(16));
    EXPECT_EQ(form.properties[4].name, ShortString("Font.Name.Size"));
    // Codes and quoted parts that touch form one string without a "+": hex 41 is A, then the
    // quoted b, then 99 is c.
    EXPECT_EQ(form.properties[4].value, FormValue::String("Abc"));
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int either.
    EXPECT_EQ(form.properties[5].value, FormValue::Integer(-2147483647 - 1));
    // Eight hex digits are taken as a 32-bit pattern, so $FFFFFFFF is -1 and not out of range.
    EXPECT_EQ(form.properties[6].value, FormValue::Integer(-1));
}

TEST(FormTextReader, LongestStringJoinedFromParts) {
    // 128 and 127 characters join to exactly 255, the longest string allowed. The fault table
    // below joins 200 and 56, one too many.
    const std::string part(128, 'x');
    const FormComponent form =
        ReadFormText("object A: TA\n  S = '" + part + "' +\n    '" + part.substr(1) + "'\nend\n");
    EXPECT_EQ(form.properties[0].value.AsString(), ShortString(std::string(255, 'x')));
}

// Every byte value in upper and lower case hex, as form text writes 32 bytes a line.
std::string EveryByteInHex(bool lowerCase) {
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    for (int b = 0; b < 256; ++b) {
        // The break comes before each group of 32, so the text also opens with one, right after
        // the brace.
        text += (b % 32 == 0 ? "\r\n      " : "");
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

TEST(FormTextReader, BinaryDataInEveryLayout) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    struct Case {
        std::string data; // between the braces
        std::string bytes;
    };
    // Digits pair up across white space, so "012 3" is 01 and 23. The long case has a split pair
    // at both ends of an unbroken run: its 18 digits give 9 bytes.
    const Case cases[] = {
        {"", ""},
        {"0aFf", Bytes({0x0A, 0xFF})},
        {EveryByteInHex(false) + "\r\n    ", everyByte},
        {EveryByteInHex(true), everyByte},
        {"0 1", Bytes({0x01})},                               // a pair split by white space
        {"0\r\n1\n2\r3\t\f\v4 5", Bytes({0x01, 0x23, 0x45})}, // and by every kind of line break
        {"0 123456789ABCDEF0 1", Bytes({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01})},
        {"012 3", Bytes({0x01, 0x23})},
    };
    for (const Case& c : cases) {
        const FormComponent form =
            ReadFormText("object A: TA\r\n  Data = {" + c.data + "}\r\n  Left = 1\r\nend\r\n");
        // This must stop the test, since the next lines index both properties. Left, which follows
        // the brace, shows that reading goes on in the right place after the data.
        ASSERT_EQ(form.properties.size(), 2u) << c.data;
        EXPECT_EQ(form.properties[0].value, FormValue::Binary(c.bytes)) << c.data;
        EXPECT_EQ(form.properties[1].value, FormValue::Integer(1)) << c.data;
    }
}

TEST(FormTextReader, FaultsNameTheirLineAndColumn) {
    struct Case {
        std::string text;
        int line;
        int column;
        const char* problem;
    };
    const Case cases[] = {
        {"", 1, 1, "Expected \"object\" but found the end of the text"},
        {"inherited Form1: TForm1\nend", 1, 1,
         "An \"inherited\" object header cannot be written into a 16-bit form file"},
        {"object A: TA\n  inline F: TFrame1\n  end\nend", 2, 3,
         "An \"inline\" object header cannot be written"},
        {"object A: TA\n  Items = <\n    item\n      Width = 5\n    end>\nend", 2, 11,
         "A collection (<item ... end>) cannot be written into a 16-bit form file"},
        {"object", 1, 7, "Expected a component name or a class name"},
        {"object A: \n", 2, 1, "Expected a class name but found the end of the text"},
        {"object A: TA\n  Left 1\nend", 2, 8, "Expected \"=\" but found 1"},
        {"object A: TA\n  Left = )\nend", 2, 10, "Expected a value but found \")\""},
        {"object A: TA\n  Font. = 1\nend", 2, 9, "Expected a property name after \".\""},
        {"object A: TA\n  Caption = 'abc\nend", 2, 13, "Unterminated string"},
        {"object A: TA\n  Caption = 'a' + 5\nend", 2, 19, "Expected a string after \"+\""},
        {"object A: TA\n  C = 'a'#300\nend", 2, 10, "character code is greater than 255 (#300)"},
        {"object A: TA\n  S = '" + std::string(200, 'y') + "' + '" + std::string(56, 'y') +
             "'\nend",
         2, 7, "A string is longer than 255 characters"},
        {"object A: TA\n  Left = 99999999999\nend", 2, 10,
         "The number 99999999999 is out of range"},
        {"object A: TA\n  Left = -2147483649\nend", 2, 10, "out of range"},
        {"object A: TA\n  Ratio = 1E5000\nend", 2, 11, "The number 1E5000 is out of range"},
        {"object A: TA\n  Data = {0A0\n  }\nend", 3, 3, "odd number of hex digits"},
        {"object A: TA\n  Data = {0A\n", 2, 10, "Binary data is not closed by \"}\""},
        {"object A: TA\n  Data = {0G}\nend", 2, 12,
         "Expected a hex digit or \"}\" but found \"G\""},
        {"object A: TA\n  Data = {00112233445566778g}\nend", 2, 28,
         "Expected a hex digit or \"}\" but found \"g\""},
        {"object A: TA\n  Data = {0011223344556677 8}\nend", 2, 29, "odd number of hex digits"},
        {"object A: TA\n  Data = {001", 2, 10, "Binary data is not closed by \"}\""},
        {"object A: TA\r\n  Data = {0011\r\n    2233\r    44\n  }\r\n  Left = )\r\nend", 6, 10,
         "Expected a value but found \")\""},
        {"object A: TA\n  S = [a, ]\nend", 2, 11, "Expected a set member but found \"]\""},
        {"object A: TA\n  S = [a b]\nend", 2, 10, "Expected \"]\" but found \"b\""},
        {"object A: TA\n  L = (1 2\nend", 3, 4, "Expected a value or \")\" but found the end"},
        {"object A: TA\n\tLeft = @\nend", 2, 9, "Unexpected character \"@\""},
        {"object A: TA\r  Left = \x01\rend", 2, 10, "Unexpected character #1"},
        {"object A: TA\r\n  object B: TB\r\n  end\r\n  Left = 1\r\nend", 4, 3,
         "Expected \"object\" or \"end\" but found \"Left\""},
        {"object A: TA\n  Left = 1 ]\nend", 2, 12, "Expected a property, \"object\" or \"end\""},
        {"object A: TA\nend\nend", 3, 1, "Expected the end of the text"},
        {"object A: T" + std::string(255, 'x') + "\nend", 1, 11, "A name is longer than 255"},
    };
    for (const Case& c : cases) {
        try {
            ReadFormText(c.text);
            // Reached only if the text was accepted. Without this line such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no fault found in: " << c.text;
        } catch (const EFormSyntaxError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Column(), c.column) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_TRUE(std::string(e.what()).starts_with(
                "Line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": "))
                << e.what();
        }
    }
}

TEST(FormTextReader, DeepNestingIsAFaultNotACrash) {
    // Neither text closes what it opens, so a fault is due in any case. What matters is that 5000
    // levels end in an exception and not in an exhausted stack, which would take the whole test
    // program down.
    std::string objects;
    for (int i = 0; i < 5000; ++i)
        objects += "object A: TA\n";
    EXPECT_THROW(ReadFormText(objects), EFormSyntaxError);
    EXPECT_THROW(ReadFormText("object A: TA\n L = " + std::string(5000, '(')), EFormSyntaxError);
}

} // namespace
} // namespace oriel
