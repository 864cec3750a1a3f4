/*
 * Checks the bytes of a written form file and how they reach the disk. The image is a resource
 * header, whose size depends on the class name, followed by the same bytes that FormStream gives.
 * Expected offsets are worked out from the name's length, and one fixture pins a whole file.
 * WriteFormFile must then store exactly that image or throw EInOutError.
 */
#include "form_file/form_file_writer.h"
#include "form_file/form_stream.h"
#include "form_file/form_text_reader.h"
#include "form_test_support.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace oriel {
namespace {

using test::TempDirectory;

using form_test::Bytes;

// The bytes 2C 01 00 00 give 300. The cast keeps a byte above 127 from being sign-extended over
// the others; at + 3 must lie inside the string.
std::uint32_t LittleAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

FormComponent SplashTemplate() {
    FormComponent splash("TSplash", "Splash");
    splash.Add("Left", FormValue::Integer(444))
        .Add("Top", FormValue::Integer(301))
        .Add("BorderIcons", FormValue::Set({}))
        .Add("BorderStyle", FormValue::Identifier("bsNone"))
        .Add("OnDeactivate", FormValue::Identifier("FormDeactivate"))
        .Add("TextHeight", FormValue::Integer(16));
    splash.AddChild({"TPanel", "Panel1"}).AddChild({"TImage", "Image1"});
    return splash;
}

TEST(FormFileWriter, HeaderNamesTheRootClassAndGivesTheStreamLength) {
    const FormComponent splash = SplashTemplate();
    const std::string image = FormFileImage(splash);
    const std::string header = Bytes({0xFF, 0x0A, 0x00}) + "TSPLASH" + Bytes({0x00, 0x30, 0x10});
    // The name has 7 characters, so the header is 3 + 7 + 3 + 4 = 17 bytes. Stopping here keeps
    // the reads below within the image.
    ASSERT_GT(image.size(), 17u);
    EXPECT_EQ(image.substr(0, 13), header);
    EXPECT_EQ(LittleAt(image, 13), image.size() - 17); // the file size minus the header size
    EXPECT_EQ(image.substr(17), FormStream(splash));   // the stream starts at offset 17
    EXPECT_EQ(image.substr(17, 4), "TPF0");
}

TEST(FormFileWriter, SplashFormGivesTheKnownBytes) {
    const FormComponent splash = ReadFormText(form_test::ReadFixture("splash.txt"));
    EXPECT_EQ(FormFileImage(splash), form_test::ReadFixture("splash.dfm"));
}

TEST(FormFileWriter, ResourceNameIsTheClassNameUpperCasedAndCut) {
    EXPECT_EQ(FormResourceName("TResultForm"), ShortString("TRESULTFORM"));
    // only a to z change; digits, "_" and bytes above 127 stay as they are
    EXPECT_EQ(FormResourceName("Tform_2\xE9x"), ShortString("TFORM_2\xE9X"));

    // The name is cut to 63 characters, so the final Z is missing from the header.
    const std::string longName = "T" + std::string(62, 'a') + "Z"; // 64 characters
    FormComponent root(longName, "");
    const std::string image = FormFileImage(root);
    const std::string expectedName = "T" + std::string(62, 'A');
    EXPECT_EQ(image.substr(3, 64), expectedName + Bytes({0}));
    // Three type bytes, 63 of name, its zero, two fixed bytes and the length make 73; the length
    // itself starts at 69.
    const std::size_t headerSize = 3 + 63 + 1 + 2 + 4;
    EXPECT_EQ(LittleAt(image, 3 + 64 + 2), image.size() - headerSize);
    // the stream keeps the whole name
    EXPECT_EQ(image.substr(headerSize), "TPF0" + std::string(1, 64) + longName + Bytes({0, 0, 0}));
}

TEST(FormFileWriter, WrittenFileHoldsTheImageAndReplacesAnOldFile) {
    TempDirectory directory;
    const std::string path = directory.File("SPLASHFM.DFM");
    // The old file is longer than the new image, so bytes left over from it would show in the
    // comparison.
    ReplaceFileAtomically(path, std::string(5000, 'x'));
    const FormComponent splash = SplashTemplate();
    WriteFormFile(path, splash);
    EXPECT_EQ(ReadWholeFile(path), FormFileImage(splash));

    // a DOS-style name finds the file whatever its case
    WriteFormFile(directory.File("splashfm.dfm"), FormComponent("TBevel", ""));
    // Reading through the first name shows that the existing file was replaced, not a second one
    // made beside it.
    EXPECT_EQ(ReadWholeFile(path), FormFileImage(FormComponent("TBevel", "")));
}

TEST(FormFileWriter, FileThatCannotBeCreatedIsAnInputOutputError) {
    TempDirectory directory;
    // The first path lies in a directory that does not exist, and the second is itself a
    // directory.
    EXPECT_THROW(WriteFormFile(directory.File("missing/FORM.DFM"), SplashTemplate()), EInOutError);
    EXPECT_THROW(WriteFormFile(directory.Path().string(), SplashTemplate()), EInOutError);
    // On Linux this device opens normally but refuses every write for lack of space, so the error
    // comes after the file is open.
    if (std::filesystem::exists("/dev/full")) {
        try {
            WriteFormFile("/dev/full", SplashTemplate());
            ADD_FAILURE() << "writing to a full device succeeded";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace oriel
