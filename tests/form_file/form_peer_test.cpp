// Free Pascal's own form reader (ObjectBinaryToText of unit Classes) reads the form files we
// write; its text, read back by our text reader, is the description we wrote.
#include "form_file/form_binary_reader.h"
#include "form_file/form_decimal.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_text_reader.h"
#include "form_file/form_text_writer.h"
#include "form_reader_peer.h"
#include "form_test_support.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

using test::ProgramRun;

// Each test runs the peer on a form file and reads the peer's text with our own text reader, so a
// mismatch may come from the binary writer or from the text reader.
class FormPeer : public form_test::FormReaderPeerTest {
protected:
    // Writes the form file, lets the peer read it and compares what it read.
    void ExpectPeerReads(const FormComponent& form) {
        const std::string path = PeerFile("FORM.DFM");
        WriteFormFile(path, form);
        const ProgramRun peer = ReadWithPeer(path);
        // A fatal failure leaves only this helper; a test that calls it in a loop goes on with its
        // next fixture.
        ASSERT_EQ(peer.status, 0) << peer.out;
        const FormComponent read = ReadFormText(peer.out);
        EXPECT_EQ(read, form) << "the peer read:\n" << peer.out;
        // Our own binary reader must agree with the peer about the same file, down to the printed
        // text.
        EXPECT_EQ(FormText(read), FormText(ReadFormFile(ReadWholeFile(path))));
    }
};

TEST_F(FormPeer, ReadsTheFixtureForms) {
    for (const char* fixture : {"canonical.txt", "loose.txt", "splash.txt"}) {
        SCOPED_TRACE(fixture);
        ExpectPeerReads(ReadFormText(form_test::ReadFixture(fixture)));
    }
}

TEST_F(FormPeer, ReadsTheSplashFormFile) {
    // This file comes from the fixtures and not from our writer, so the expected description is
    // read from the text beside it.
    const std::string path = form_test::FixturePath("splash.dfm");
    const ProgramRun peer = ReadWithPeer(path);
    ASSERT_EQ(peer.status, 0) << peer.out;
    EXPECT_EQ(ReadFormText(peer.out), ReadFormText(form_test::ReadFixture("splash.txt")));
}

TEST_F(FormPeer, ReadsIntegerBoundariesFloatsAndEmptyRecords) {
    FormComponent form("TForm1", "Form1");
    // The values lie on both sides of the one-byte and two-byte limits. The lowest is written as a
    // subtraction because 2147483648 does not fit an int.
    for (const std::int32_t value : {0, 127, 128, -128, -129, 32767, 32768, -32768, -32769, 40000,
                                     -2147483647 - 1, 2147483647})
        form.Add("I" + std::to_string(form.properties.size()), FormValue::Integer(value));
    // 1.5E4000 and 3.6E-4951 are beyond a double's range and need the full extended format.
    for (const char* value :
         {"0.0", "-0.0", "1.0", "-2.5", "1E-300", "0.1", "1.5E4000", "3.6E-4951"})
        form.Add("F" + std::to_string(form.properties.size()),
                 FormValue::Float(ParseExtended(value).value));
    form.Add("Empty", FormValue::Set({})).Add("NoText", FormValue::String(""));
    form.Add("Longest", FormValue::String(std::string(255, 'z')));
    form.AddChild({"TBevel", ""});
    form.AddChild({"TTimer", "Timer1"});
    ExpectPeerReads(form);
}

TEST_F(FormPeer, ReadsAClassNameLongerThanTheResourceName) {
    // The class name has 64 characters and ends in Z, so losing even its last character would make
    // the forms differ.
    FormComponent form("T" + std::string(62, 'a') + "Z", "Form1");
    form.Add("Tag", FormValue::Integer(1));
    ExpectPeerReads(form);
}

} // namespace
} // namespace oriel
