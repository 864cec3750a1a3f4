/*
 * Checks FormText, which writes a description as form text, mostly by reading the result back with
 * ReadFormText. Text in the standard layout must survive the round trip byte for byte, and loose
 * text must come out in that layout. Values and names that text cannot carry must raise EFormError
 * with a message that says where the trouble is.
 */
#include "form_file/form_binary_reader.h"
#include "form_file/form_errors.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_text_reader.h"
#include "form_file/form_text_writer.h"
#include "form_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace oriel {
namespace {

// Form text in the writer's own layout reads and writes back to the same bytes, also by
// way of the binary form file.
TEST(FormTextWriter, TextInItsOwnLayoutRoundTripsUnchanged) {
    for (const char* fixture : {"canonical.txt", "splash.txt"}) {
        const std::string text = form_test::ReadFixture(fixture);
        const FormComponent form = ReadFormText(text);
        EXPECT_EQ(FormText(form), text) << fixture;
        // The detour through the file image shows that the binary form keeps everything the text
        // holds, including the order of properties and children.
        EXPECT_EQ(FormText(ReadFormFile(FormFileImage(form))), text) << fixture;
    }
}

TEST(FormTextWriter, LooseTextIsWrittenInTheStandardLayout) {
    // Each level is indented by two spaces and each line ends in CR LF. An empty list stays on one
    // line, while a filled list or binary data puts its contents one level deeper, with the
    // closing sign back at the level of the opening line. Child objects follow the properties.
    const std::string expected = "object Form1: TForm1\r\n"
                                 "  Left = 127\r\n"
                                 "  Top = 128\r\n"
                                 "  Width = -129\r\n"
                                 "  Height = 40000\r\n"
                                 "  Caption = 'Oriel''s form'\r\n"
                                 "  Lines = 'first'#13#10'second'#9'tabbed'#233\r\n"
                                 "  Visible = True\r\n"
                                 "  Font.Style = [fsBold, fsItalic]\r\n"
                                 "  Items.Strings = (\r\n"
                                 "    'one'\r\n"
                                 "    2\r\n"
                                 "    (\r\n"
                                 "      3.5\r\n"
                                 "      four\r\n"
                                 "    )\r\n"
                                 "    ()\r\n"
                                 "    {\r\n"
                                 "      00FF\r\n"
                                 "    }\r\n"
                                 "  )\r\n"
                                 "  Glyph.Data = {\r\n"
                                 "    00010203\r\n"
                                 "  }\r\n"
                                 "  Ratio = 1\r\n"
                                 "  Scale = -2.5\r\n"
                                 "  object Panel1: TPanel\r\n"
                                 "  end\r\n"
                                 "end\r\n";
    EXPECT_EQ(FormText(ReadFormText(form_test::ReadFixture("loose.txt"))), expected);
}

TEST(FormTextWriter, StringsQuoteOnlyPrintableCharacters) {
    // Characters from the space to "~" go between quotes and the rest become decimal codes, so
    // "\x7F~ " is #127'~ '. A quote is doubled: a string of two quotes takes four, and six with
    // the enclosing pair.
    const std::pair<std::string, std::string> cases[] = {
        {"", "''"},
        {"it's", "'it''s'"},
        {"''", "''''''"},
        {"\r\n", "#13#10"},
        {std::string("a\0b", 3), "'a'#0'b'"},
        {"\x7F~ ", "#127'~ '"},
        {"\xE9t\xE9", "#233't'#233"},
    };
    for (const auto& [value, shown] : cases) {
        FormComponent form("TA", "");
        form.Add("S", FormValue::String(value));
        EXPECT_EQ(FormText(form), "object TA\r\n  S = " + shown + "\r\nend\r\n") << shown;
        EXPECT_EQ(ReadFormText(FormText(form)), form) << shown;
    }
}

TEST(FormTextWriter, FloatingPointValueWithoutATextFormIsAFault) {
    FormComponent form("TForm1", "Form1");
    // The value sits in a child so that the message has to name the component that holds it,
    // Gauge1, and not the form around it.
    FormComponent& child = form.AddChild({"TGauge", "Gauge1"});
    child.Add("Ratio",
              FormValue::Float(Extended80::FromDouble(std::numeric_limits<double>::quiet_NaN())));
    try {
        FormText(form);
        ADD_FAILURE() << "a NaN was written as text";
    } catch (const EFormError& e) {
        EXPECT_NE(std::string(e.what()).find("Ratio of Gauge1"), std::string::npos) << e.what();
    }
}

// Names that form text would read back as something else are refused, whoever built the
// description; strings with control characters are #nn codes and read back as they were.
TEST(FormTextWriter, OnlyNamesThatReadBackAreWritten) {
    const auto form = [](const char* className, const char* name, const char* property,
                         FormValue value) {
        FormComponent component(className, name);
        component.Add(property, std::move(value));
        return component;
    };
    // Each entry would read back differently or not at all. The line break in the third would turn
    // one property into two, "object" would start a child, the identifier False would come back as
    // a Boolean, and a set member cannot start with a digit. The message shows the line break as
    // #13#10, so it stays on one line itself.
    const struct {
        FormComponent form;
        const char* problem;
    } refused[] = {
        {form("TForm 1", "", "Left", FormValue::Integer(1)), "the class name 'TForm 1' of "},
        {form("TForm1", "Form1:", "Left", FormValue::Integer(1)), "the component name 'Form1:'"},
        {form("TForm1", "", "Left = 1\r\n  Top", FormValue::Integer(1)),
         "the property name 'Left = 1'#13#10'  Top' of TForm1"},
        {form("TForm1", "", "object", FormValue::Integer(1)), "the property name 'object'"},
        {form("TForm1", "", "Visible", FormValue::Identifier("False")), "the identifier 'False'"},
        {form("TForm1", "", "Style", FormValue::Set({"fsBold", "1st"})), "the set member '1st'"},
    };
    for (const auto& c : refused) {
        try {
            FormText(c.form);
            ADD_FAILURE() << "written; expected " << c.problem;
        } catch (const EFormError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    // The quotes in the value touch the codes around them, so 'b' comes out as '''b''': an opening
    // quote, a doubled quote, the letter, a doubled quote and the closing one.
    const FormComponent controls =
        form("TForm1", "Form1", "Font.Name", FormValue::String("a\r\n'b'\x01\x7F\xFF"));
    EXPECT_EQ(FormText(controls), "object Form1: TForm1\r\n"
                                  "  Font.Name = 'a'#13#10'''b'''#1#127#255\r\n"
                                  "end\r\n");
    EXPECT_EQ(ReadFormText(FormText(controls)), controls);
}

} // namespace
} // namespace oriel
