// The later IDEs' forms: their containers told by content, their values and record headers
// read from binary and from text, printed as they print them, and refused with a clear
// message where a 16-bit form file cannot hold them.
#include "form_file/form_binary_reader.h"
#include "form_file/form_container.h"
#include "form_file/form_conversion.h"
#include "form_file/form_errors.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_resource32.h"
#include "form_file/form_text_reader.h"
#include "form_file/form_text_writer.h"
#include "form_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace oriel {
namespace {

using form_test::Bytes;

// A bare stream of one record TA "A" whose one property P has the value bytes given.
std::string StreamWithValue(const std::string& valueBytes) {
    // The value's tag lies at offset 11: four bytes of signature, three of class name, two of
    // object name, then the property name's length and P. The fault offsets in the tests below
    // count from there. The two closing zeros end the property list and the child list. The
    // literal is split before A because A is a hex digit and would otherwise be taken into the
    // escape \x01.
    return "TPF0\x02TA\x01"
           "A\x01P" +
           valueBytes + Bytes({0, 0});
}

// Copies the number as it lies in memory, so the bytes are little-endian only on a little-endian
// host. The argument's type sets the field's width, which is why callers spell out std::int32_t or
// std::int64_t.
template <typename T> std::string Little(T value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// The length goes into a single byte, so the text must be at most 255 characters; a longer one
// would get a wrong length without any error.
std::string Short(const std::string& text) {
    return static_cast<char>(text.size()) + text;
}

// The reference points into the form passed in. With a temporary form it holds only until the end
// of the full expression, so use it inside one EXPECT_EQ and do not keep it. A form without
// properties makes at() throw.
const FormValue& ValueOf(const FormComponent& form) {
    return form.properties.at(0).value;
}

// The text of the one property of the one record: "  P = ...\r\n".
std::string PropertyLine(const std::string& text) {
    // Searching backwards for "end" finds the record's own closing line, so the inner "end" lines
    // of a collection's items stay in the result. If the property is absent, start is npos and
    // substr throws instead of returning a wrong piece.
    const std::size_t start = text.find("  P = ");
    return text.substr(start, text.rfind("end") - start);
}

TEST(LaterForms, ContainersAreToldByTheirContent) {
    // The spacing, the letter case and the CRLF line ends must be just what the text writer
    // prints, since the converted binary is compared with this text character for character.
    const std::string text = "object Form1: TForm1\r\n  Tag = 1\r\nend\r\n";
    const struct {
        FormContainer container;
        // For the 32-bit file these are the first 16 bytes of the empty entry: data size 0, header
        // size 0x20, then type and name, each as 0xFFFF followed by 0.
        std::string start;
    } cases[] = {
        {FormContainer::Resource16, Bytes({0xFF, 0x0A, 0x00})},
        {FormContainer::Resource32,
         Bytes({0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0})},
        {FormContainer::Stream, "TPF0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatName(c.container));
        const std::string binary = ConvertForm(text, c.container);
        EXPECT_TRUE(binary.starts_with(c.start));
        EXPECT_EQ(FormContainerOf(binary), c.container);
        EXPECT_EQ(FormFormatOf(binary), FormFormat::Binary);
        // Without a container argument ConvertForm goes from binary to text and has to find the
        // container from the bytes alone.
        EXPECT_EQ(ConvertForm(binary), text);
        EXPECT_TRUE(ConvertsBackTo(text, binary, c.container));
        EXPECT_EQ(FormContainerNamed(FormatName(c.container)), c.container);
    }
    EXPECT_EQ(FormContainerOf(text), std::nullopt);
    // Fifteen zero bytes are shorter than the start of an empty resource entry and match no other
    // signature, so no container may be claimed.
    EXPECT_EQ(FormContainerOf(std::string(15, '\0')), std::nullopt);
    EXPECT_EQ(FormContainerNamed("64"), std::nullopt);
}

// The 32-bit resource form file: the empty entry, one RCDATA entry named after the class in
// upper case, its memory flags 0x1030, the stream padded to four bytes.
TEST(LaterForms, TheResourceFormFileHoldsOneRcDataResourceNamedAfterTheClass) {
    // The class TAb and the object AB differ beyond letter case, so the expected name TAB can only
    // have come from the class.
    const std::string file = ConvertForm("object AB: TAb\r\nend\r\n", FormContainer::Resource32);
    const std::string stream = "TPF0" + Short("TAb") + Short("AB") + Bytes({0, 0});
    // The size field holds the unpadded length: 4 + 4 + 3 + 2 = 13 bytes. The header counts
    // itself: 8 for the two sizes, 4 for the type, 8 for the name with its terminator, then 4 + 4
    // + 8, which makes 36.
    const std::string header = Little(std::uint32_t(stream.size())) + Little(std::uint32_t(36)) +
                               Bytes({0xFF, 0xFF, 10, 0, 'T', 0, 'A', 0, 'B', 0, 0, 0}) +
                               std::string(4, '\0') + Bytes({0x30, 0x10, 0, 0}) +
                               std::string(8, '\0');
    // The first 32 bytes are the empty entry. Three zeros pad the 13 bytes of the stream to 16.
    EXPECT_EQ(file.substr(32), header + stream + std::string(3, '\0'));
    const FormResource32Stream found = FindFormResource32(file);
    // 32 bytes of empty entry plus 36 of header put the stream at 68.
    EXPECT_EQ(found.offset, 68u);
    EXPECT_EQ(found.length, stream.size());
    EXPECT_EQ(ReadFormFile(file.substr(0, file.size() - 3)), ReadFormFile(file)); // no padding
}

TEST(LaterForms, AFaultOfTheResourceFileNamesItsOffset) {
    // This file has 80 bytes: the empty entry up to 32, the header up to 68, a stream of 11 bytes
    // up to 79 and one byte of padding. The offsets in the table rest on this layout, so another
    // class or object name would shift them.
    const std::string good = ConvertForm("object A: TA\r\nend\r\n", FormContainer::Resource32);
    // Overwrites bytes in place and keeps the file's length, so each case damages one field while
    // the others stay where they were.
    const auto with = [&](std::size_t at, const std::string& bytes) {
        std::string file = good;
        file.replace(at, bytes.size(), bytes);
        return file;
    };
    const struct {
        std::string file;
        // The offset is where the faulty field starts, not always the changed byte: the type's
        // number is altered at 42, but the type begins with its 0xFFFF mark at 40. For a file cut
        // short it is the cut itself.
        std::int64_t offset;
        const char* problem;
    } cases[] = {
        {good.substr(0, 20), 20, "ends inside the empty entry"},
        {with(20, Bytes({1})), 20, "does not start with the empty entry"},
        {good.substr(0, 32), 32, "holds no resource"},
        {good.substr(0, 50), 50, "ends inside the resource header"},
        {with(42, Bytes({2})), 40, "the resource type is 2, not 10 (RCDATA)"},
        {with(40, Bytes({'F', 0, 0, 0})), 40, "the resource type is a name"},
        {with(36, Bytes({44})), 36, "the header size is 44, but the header takes 36 bytes"},
        {with(32, Bytes({200})), 32, "a stream of 200 bytes, but only"},
        {good + good.substr(32), static_cast<std::int64_t>(good.size() - 1),
         "more follows the form's resource"},
        {with(good.size() - 1, Bytes({7})), static_cast<std::int64_t>(good.size() - 1),
         "padding after the form's resource is not zero"},
    };
    for (const auto& c : cases) {
        try {
            ReadFormFile(c.file);
            // Reached only when the reader accepts the damaged file. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "no fault found; expected " << c.problem;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.Offset(), c.offset) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

// Every value tag of the later IDEs, as read and as printed; each text reads back, for the
// later generation, as the value that the text stands for.
TEST(LaterForms, EveryLaterValueIsReadAndPrinted) {
    const struct {
        // The tag comes first, then the payload. Lengths count different units: tag 0x12 gives 2
        // for two UTF-16 units in four bytes, while 0x14 gives 3 for the three UTF-8 bytes D0 9F
        // 7A, which are two characters, printed as #1055'z'.
        std::string bytes;
        FormValue value;
        // Currency is stored in ten-thousandths, so 22500 prints as 2.25c. In the collection, the
        // bytes 2, 5 before an item's list tag are its order value and print as "item [5]"; an
        // item without one prints as plain "item".
        std::string text;
    } cases[] = {
        {"\x0C" + Little(std::int32_t(3)) + "a\xE9z", FormValue::String("a\xE9z"), "'a\xE9z'"},
        {"\x0D", FormValue::Nil(), "nil"},
        {"\x0F" + Little(1.5f), FormValue::Single(std::bit_cast<std::uint32_t>(1.5f)), "1.5s"},
        {"\x10" + Little(std::int64_t{22500}), FormValue::Currency(22500), "2.25c"},
        {"\x10" + Little(std::int64_t{-10000}), FormValue::Currency(-10000), "-1.0c"},
        {"\x11" + Little(2.5), FormValue::Date(std::bit_cast<std::uint64_t>(2.5)), "2.5d"},
        {"\x12" + Little(std::int32_t(2)) + Bytes({'a', 0, 0xD2, 0x04}),
         FormValue::WideString(u"a\u04D2"), "'a'#1234"},
        {"\x13" + Little(std::int64_t{1} << 40), FormValue::Int64(std::int64_t{1} << 40),
         "1099511627776"},
        {"\x14" + Little(std::int32_t(3)) + "\xD0\x9Fz", FormValue::Utf8String("\xD0\x9Fz"),
         "#1055'z'"},
        {"\x15" + Little(std::int32_t(1)) + Bytes({0xE9, 0}), FormValue::WideString(u"\u00E9"),
         "#233"},
        {"\x16" + Little(~std::uint64_t{0}), FormValue::QWord(~std::uint64_t{0}),
         "18446744073709551615"},
        {"\x07" + Short("Panel1.OKButton"), FormValue::Identifier("Panel1.OKButton"),
         "Panel1.OKButton"},
        {"\x0E\x01" + Short("X") + Bytes({2, 1, 0, 2, 5, 1, 0, 0}),
         FormValue::Collection({{std::nullopt, {{"X", FormValue::Integer(1)}}}, {5, {}}}),
         "<\r\n    item\r\n      X = 1\r\n    end\r\n    item [5]\r\n    end>"},
        {Bytes({0x0E, 0}), FormValue::Collection({}), "<>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string stream = StreamWithValue(c.bytes);
        // Stops the test at the first stream that cannot be read, naming the case through the
        // trace, before the lines below read the same stream again.
        ASSERT_NO_THROW(ReadFormFile(stream));
        EXPECT_EQ(ValueOf(ReadFormFile(stream)), c.value);
        const std::string text = ConvertForm(stream);
        EXPECT_EQ(PropertyLine(text), "  P = " + c.text + "\r\n");
        // Only readability is checked, because the text does not keep every tag: 1.5s reads back
        // as an extended float, and 18446744073709551615 as the integer -1.
        EXPECT_NO_THROW(ReadFormText(text, FormGeneration::Later)) << text;
    }
}

TEST(LaterForms, RecordHeadersCarryTheFilerFlags) {
    const std::string child = "\x02TB\x01"
                              "B" +
                              Bytes({0, 0});
    const struct {
        // The low bits of the flags byte add up: 1 is inherited, 2 says that a child position
        // follows, 4 is inline. The position is an ordinary tagged integer, so F3 03 2C 01 means
        // inherited at 0x012C = 300, and the byte FF after tag 2 is -1.
        std::string flags;
        FormRecordFlags expected;
        const char* header;
    } cases[] = {
        {Bytes({0xF1}), {true, false, std::nullopt}, "inherited B: TB"},
        {Bytes({0xF4}), {false, true, std::nullopt}, "inline B: TB"},
        {Bytes({0xF2, 0x02, 0x03}), {false, false, 3}, "object B: TB [3]"},
        {Bytes({0xF3, 0x03, 0x2C, 0x01}), {true, false, 300}, "inherited B: TB [300]"},
        {Bytes({0xF6, 0x02, 0xFF}), {false, true, -1}, "inline B: TB [-1]"},
        {Bytes({0xF0}), {false, false, std::nullopt}, "object B: TB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        // The parent TA has an empty name and no properties, hence the two zeros before the
        // child's flags. The last zero ends the parent's list of children.
        const std::string stream = "TPF0\x02TA" + Bytes({0, 0}) + c.flags + child + Bytes({0});
        const FormComponent form = ReadFormFile(stream);
        EXPECT_EQ(form.children.at(0).flags, c.expected);
        const std::string text = ConvertForm(stream);
        // The line break and indent before the header and the line break after it make the match
        // cover the whole line, so a position printed where none was stored would fail.
        EXPECT_NE(text.find("\r\n  " + std::string(c.header) + "\r\n"), std::string::npos) << text;
        EXPECT_EQ(ReadFormText(text, FormGeneration::Later), form);
    }
}

// A 16-bit form file holds the original format only: a later tag or a filer flags byte in one
// is named for what it is, not misread.
TEST(LaterForms, ALaterValueOrHeaderInA16BitFormFileIsNamed) {
    // The header takes 12 bytes: 3 for the type, 3 for the name TA with its terminator, 2 for the
    // flags and 4 for the size. A value tag at 11 in the stream is therefore at 23 in the file.
    const auto file16 = [](const std::string& stream) {
        return Bytes({0xFF, 0x0A, 0x00}) + "TA" + Bytes({0x00, 0x30, 0x10}) +
               Little(std::uint32_t(stream.size())) + stream;
    };
    const struct {
        std::string file;
        // Counted from the start of the whole file. In a bare stream the tag is at 11 and what
        // follows it at 12: a wide string's length fills 12 to 15, so missing characters are
        // reported at 16.
        std::int64_t offset;
        const char* problem;
    } cases[] = {
        {file16(StreamWithValue("\x0E\x00")), 23,
         "unknown value tag 14: a collection of a later IDE, which a 16-bit form file does not "
         "hold"},
        {file16("TPF0\xF1\x02TA\x01"
                "A" +
                Bytes({0, 0})),
         16,
         "the byte 0xF1 is no class name's length but a later IDE's filer flags (inherited, "
         "inline or child position), which a 16-bit form file does not hold"},
        {StreamWithValue("\x17"), 11, "unknown value tag 23"},
        {"TPF0\xF8\x02TA" + Bytes({0, 0, 0}), 4, "the filer flags 0xF8 hold flags no IDE writes"},
        {"TPF0\xF2\x06" + Short("x") + "\x02TA" + Bytes({0, 0, 0}), 5,
         "the child position is not an integer"},
        {StreamWithValue("\x0E\x06"), 12, "neither an order value nor the list tag 1"},
        {StreamWithValue("\x0E\x02\x01\x02"), 14, "does not start with the list tag 1"},
        {StreamWithValue("\x14" + Little(std::int32_t(1)) + "\xC3"), 11, "not valid UTF-8"},
        {StreamWithValue("\x12" + Little(std::int32_t(-1))), 11, "negative length"},
        {StreamWithValue("\x12" + Little(std::int32_t(2)) + "a"), 16, "ends inside a wide"},
        {StreamWithValue("\x07" + Short("nil")), 12, "the identifier \"nil\""},
        {StreamWithValue("\x07" + Short("FALSE")), 12, "the identifier \"FALSE\""},
    };
    for (const auto& c : cases) {
        try {
            ReadFormFile(c.file);
            ADD_FAILURE() << "no fault found; expected " << c.problem;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.Offset(), c.offset) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    // A class name of 241 characters is still one.
    const std::string longClass = "T" + std::string(240, 'a');
    const FormComponent named(longClass, "");
    // The length byte of this name is 0xF1, the same byte that was refused above as filer flags,
    // so the reader cannot decide by that byte alone.
    EXPECT_EQ(ReadFormFile(FormFileImage(named)), named);
}

// Text values as the later generation reads them, as Free Pascal's ObjectTextToBinary does,
// and what the original one makes of each: the same value, or a fault at its line and column
// naming the formats that hold it.
TEST(LaterForms, TextIsReadForTheGenerationOfTheTarget) {
    const struct {
        std::string value;
        FormValue later;
        const char* original; // the fault, or null when the original generation reads later
    } cases[] = {
        {"4294967296", FormValue::Int64(4294967296), "out of range of a 16-bit form file's"},
        {"$FFFFFFFF", FormValue::Int64(4294967295), nullptr},
        {"18446744073709551615", FormValue::Integer(-1), "out of range of a 16-bit"},
        {"-9223372036854775808", FormValue::Int64(std::int64_t(1) << 63), "out of range of"},
        {"nil", FormValue::Nil(), nullptr},
        {"TRUE", FormValue::Boolean(true), nullptr},
        {"1.5s", FormValue::Float(Extended80::FromDouble(1.5)), nullptr},
        {"15C", FormValue::Float(Extended80::FromDouble(15)), nullptr},
        {"2E2d", FormValue::Float(Extended80::FromDouble(200)), nullptr},
        {"Panel1.OKButton", FormValue::Identifier("Panel1.OKButton"), nullptr},
        {"'caf\xC3\xA9'", FormValue::String("caf\xC3\xA9"), nullptr},
        {"#233", FormValue::WideString(u"\u00E9"), nullptr},
        {"#1000 + 'a\xE9'", FormValue::WideString(u"\u03E8a\u00E9"), "greater than 255 (#1000)"},
        {"'" + std::string(300, 'x') + "'", FormValue::String(std::string(300, 'x')),
         "A string is longer than 255 characters (300)"},
        {"<\r\n    item [2]\r\n      Tag = 1\r\n    end>",
         FormValue::Collection({{2, {{"Tag", FormValue::Integer(1)}}}}), "A collection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = "object A: TA\r\n  P = " + c.value + "\r\nend\r\n";
        EXPECT_EQ(ValueOf(ReadFormText(text, FormGeneration::Later)), c.later);
        // A null fault promises only that the text is read, not that the value is the same:
        // $FFFFFFFF is 4294967295 for the later generation and -1 for the original one, as checked
        // after the loop.
        if (!c.original) {
            EXPECT_NO_THROW(ReadFormText(text));
            continue;
        }
        try {
            ReadFormText(text);
            ADD_FAILURE() << "read for a 16-bit form file";
        } catch (const EFormSyntaxError& e) {
            EXPECT_EQ(e.Line(), 2);
            // The value starts after the six characters "  P = ". The fault points there even when
            // its cause lies further in, as with a collection or an overlong string.
            EXPECT_EQ(e.Column(), 7);
            EXPECT_NE(std::string(e.what()).find(c.original), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("--format 32"), std::string::npos) << e.what();
        }
    }
    // For the original generation, as ever: nil and true are identifiers, $FFFFFFFF is -1.
    const FormComponent original = ReadFormText("object A: TA\r\n  P = $FFFFFFFF\r\n"
                                                "  Q = nil\r\n  R = true\r\nend\r\n");
    // The eight hex digits fill 32 bits, which the original generation takes as a signed number.
    EXPECT_EQ(original.properties[0].value, FormValue::Integer(-1));
    EXPECT_EQ(original.properties[1].value, FormValue::Identifier("nil"));
    EXPECT_EQ(original.properties[2].value, FormValue::Identifier("true"));
}

TEST(LaterForms, FaultsOfLaterTextNameTheirLineAndColumn) {
    const struct {
        std::string text;
        int line;
        // Columns count from 1. In "  P = <item [x] end>" the bracket is at 13 and x at 14. A
        // missing "]" is reported at the opening bracket, column 16, but an order or position that
        // is wrong in itself at its own first character.
        int column;
        const char* problem;
    } cases[] = {
        {"object A: TA\n  P = <\n    Tag = 1\n  >\nend", 3, 5, "Expected \"item\" or \">\""},
        {"object A: TA\n  P = <\n    item\n      Tag = 1\n", 5, 1,
         "Expected a property or \"end\" but found the end of the text"},
        {"object A: TA\n  P = <item [x] end>\nend", 2, 14, "Expected an order value"},
        {"object A: TA\n  object B: TB [1\n  end\nend", 2, 16,
         "Expected \"]\" after a child position"},
        {"object A: TA\n  object B: TB [4294967296]\n  end\nend", 2, 17,
         "a child position 4294967296 is out of range"},
        {"object A: TA\n  P = A.5\nend", 2, 9, "Expected an identifier after \".\""},
        {"object A: TA\n  P = #70000\nend", 2, 7, "greater than 65535 (#70000)"},
        {"object A: TA\n  P = $10000000000000000\nend", 2, 7, "is out of range"},
    };
    // These texts end their lines with a bare line feed, so the line numbers also show that the
    // reader counts lines without a carriage return.
    for (const auto& c : cases) {
        try {
            ReadFormText(c.text, FormGeneration::Later);
            ADD_FAILURE() << "no fault found in: " << c.text;
        } catch (const EFormSyntaxError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Column(), c.column) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    // The original generation names what it cannot hold, where it starts.
    const struct {
        std::string text;
        int line;
        int column;
        const char* problem;
    } original[] = {
        {"object A: TA\n  object B: TB [2]\n  end\nend", 2, 16, "A child position"},
        {"inline A: TA\nend", 1, 1, "An \"inline\" object header"},
    };
    // ReadFormText without a generation reads for the original one. Both texts are well formed for
    // the later generation, so the message has to name the construct and point to the format that
    // can hold it.
    for (const auto& c : original) {
        try {
            ReadFormText(c.text);
            ADD_FAILURE() << "no fault found in: " << c.text;
        } catch (const EFormSyntaxError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Column(), c.column) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("--format 32"), std::string::npos) << e.what();
        }
    }
}

// A dotted identifier value reads and converts in every container, and reads back.
TEST(LaterForms, ADottedIdentifierValueConvertsInEveryContainer) {
    const std::string text = "object Form1: TForm1\r\n  ActiveControl = Panel1.OKButton\r\nend\r\n";
    for (const FormContainer container :
         {FormContainer::Resource16, FormContainer::Resource32, FormContainer::Stream}) {
        SCOPED_TRACE(FormatName(container));
        // The dotted name is a plain identifier value under tag 7, not a tag of its own, so the
        // 16-bit file can hold it too.
        const std::string binary = ConvertForm(text, container);
        EXPECT_EQ(ConvertForm(binary), text);
    }
}

// A description holding a later value cannot go into a 16-bit form file, whoever built it.
TEST(LaterForms, TheOriginalStreamWriterRefusesLaterValuesAndHeaders) {
    FormComponent form("TForm1", "Form1");
    // Even an empty collection is refused: the kind of the value decides, not its content.
    form.Add("Items", FormValue::Collection({}));
    try {
        FormFileImage(form);
        ADD_FAILURE() << "written";
    } catch (const EFormError& e) {
        EXPECT_NE(std::string(e.what()).find("Property Items of Form1 holds a collection"),
                  std::string::npos)
            << e.what();
    }
    FormComponent inherited("TForm1", "Form1");
    // The form has no properties, so the flag alone must cause the refusal. The last line writes
    // the same form for the later generation to show that the description itself is sound.
    inherited.flags.inherited = true;
    EXPECT_THROW(FormFileImage(inherited), EFormError);
    EXPECT_NO_THROW(FormStream(inherited, FormGeneration::Later));
}

} // namespace
} // namespace oriel
