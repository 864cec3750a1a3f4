// What the splash form expert writes: the splash form for a picture on a display (compared
// against expected descriptions and read back by Free Pascal's own form reader), the unit
// byte for byte, and the project file without the splash form's automatic creation.
#include "form_file/form_reader_peer.h"
#include "form_file/form_test_support.h"
#include "splash_test_support.h"

#include "form_file/form_binary_reader.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_text_reader.h"
#include "generators/splash_project_edit.h"
#include "generators/splash_template.h"
#include "generators/splash_unit.h"
#include "platform/system_metrics.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace oriel::splash_test {
namespace {

using test::ProgramRun;
using test::TempDirectory;

namespace fs = std::filesystem;

// The expected description of the fixture with the picture's data added to Image1.
FormComponent Expected(const std::string& fixture, const BitmapPicture& picture) {
    // The fixture text has no picture data. It is taken from the picture under test, so comparing
    // with the result covers the bitmap's bytes too; at() throws if the fixture lacks the panel or
    // the image.
    FormComponent form = ReadFormText(ReadWholeFile(FixturePath(fixture)));
    form.children.at(0).children.at(0).Add("Picture.Data", FormValue::Binary(picture.data));
    return form;
}

TEST(SplashFormTest, APictureIsCentredInAClientAreaSevenPixelsLarger) {
    struct Case {
        int width, height, screenWidth, screenHeight;
        const char* fixture;
    };
    // For 100 by 50 the client area is 107 by 57, placed at 266, 211. For 800 by 50 it is 807
    // wide, more than the screen's 640, and the left edge becomes -83.
    for (const Case& c : {Case{100, 50, 640, 480, "splash_100x50.txt"},
                          Case{800, 50, 640, 480, "splash_800x50.txt"}}) {
        SCOPED_TRACE(c.fixture);
        const BitmapPicture picture =
            BitmapPictureFromFile(BitmapFile(c.width, c.height), "PICTURE.BMP");
        // Only the screen size is set; the resolution and the text height keep their defaults,
        // which the fixtures expect.
        SplashDisplay display;
        display.screenWidth = c.screenWidth;
        display.screenHeight = c.screenHeight;
        EXPECT_EQ(SplashFormFor(picture, display), Expected(c.fixture, picture));
    }
}

// Divisions truncate toward zero: (640 - 807) / 2 is -83, (15 - 22) / 2 is -3.
TEST(SplashFormTest, LeftAndTopGoNegativeWhenThePictureIsLargerThanTheScreen) {
    // The values are the screen's width and height, the pixels per inch and the text height. The
    // last two must reach the form unchanged.
    SplashDisplay display{15, 15, 120, 20};
    const FormComponent form =
        SplashFormFor(BitmapPictureFromFile(BitmapFile(15, 16), "P"), display);
    EXPECT_EQ(form.Find("Left")->AsInteger(), -3);
    // (15 - 23) / 2 is exactly -4. Only Left, from -7 / 2, tells truncation from rounding down,
    // which would give -4 there as well.
    EXPECT_EQ(form.Find("Top")->AsInteger(), -4);
    EXPECT_EQ(form.Find("PixelsPerInch")->AsInteger(), 120);
    EXPECT_EQ(form.Find("TextHeight")->AsInteger(), 20);
}

// BuildSplashForm reads the file and asks the display: the standard one here.
TEST(SplashFormTest, BuildingFromAFileUsesTheScreenOfGetSystemMetrics) {
    TempDirectory work;
    ReplaceFileAtomically(work.File("LOGO.BMP"), BitmapFile(100, 50));
    StandardDisplay standard;
    SystemMetricsSource* previous = SetSystemMetricsSource(&standard);
    const FormComponent built = BuildSplashForm(work.File("LOGO.BMP"));
    // The source is put back at once because standard is a local object and the global pointer
    // must not outlive it.
    SetSystemMetricsSource(previous);
    EXPECT_EQ(built, Expected("splash_100x50.txt", LoadBitmapPicture(work.File("LOGO.BMP"))));

    ReplaceFileAtomically(work.File("TEXT.BMP"), "not a picture\r\n");
    // The two failures have different types: a file that can be read but is no bitmap, and a file
    // that cannot be opened.
    EXPECT_THROW(BuildSplashForm(work.File("TEXT.BMP")), EInvalidGraphic);
    EXPECT_THROW(BuildSplashForm(work.File("MISSING.BMP")), EInOutError);
}

TEST(SplashFormTest, TheTemplateHoldsAPlaceholderOf109By139Pixels) {
    const FormComponent splash = SplashTemplate();
    EXPECT_EQ(splash.className, "TSplash");
    EXPECT_EQ(splash.Find("Left")->AsInteger(), 444);
    const FormComponent& image = splash.children.at(0).children.at(0);
    EXPECT_EQ(image.Find("Width")->AsInteger(), 104);
    const std::string& data = image.Find("Picture.Data")->AsBinary();
    // The data starts with a length byte and the 7 letters of TBitmap, then 4 more bytes; the
    // bitmap file proper begins at offset 12.
    const BitmapPicture placeholder = BitmapPictureFromFile(data.substr(12), "placeholder");
    EXPECT_EQ(placeholder.width, 109);
    EXPECT_EQ(placeholder.height, 139);
    EXPECT_EQ(data.substr(0, 8), "\x07TBitmap");
}

// The form file's resource is named TSPLASH, and our own reader gives the description back.
TEST(SplashFormTest, TheFormFileHoldsTheDescription) {
    const BitmapPicture picture = BitmapPictureFromFile(BitmapFile(100, 50), "LOGO.BMP");
    const FormComponent form = SplashFormFor(picture, SplashDisplay{});
    const std::string file = FormFileImage(form);
    // The explicit length 13 is needed because the literal contains zero bytes, which would
    // otherwise end the string early. The comparison covers the first 12 bytes, up to the first of
    // the two flag bytes.
    EXPECT_EQ(file.substr(0, 12), std::string("\xFF\x0A\x00TSPLASH\x00\x30\x10", 13).substr(0, 12));
    // The resource header takes 3 bytes for the type, 8 for the name with its closing zero, 2 for
    // the flags and 4 for the size, so the form itself starts at offset 17.
    EXPECT_EQ(file.substr(17, 4), "TPF0");
    EXPECT_EQ(ReadFormFile(file), form);
}

class SplashFormPeer : public form_test::FormReaderPeerTest {};

// A mistake shared by our own writer and reader would cancel out in a round trip; a foreign reader
// shows it.
TEST_F(SplashFormPeer, FreePascalReadsBothSplashFormFiles) {
    for (const char* fixture : {"splash_100x50.txt", "splash_800x50.txt"}) {
        SCOPED_TRACE(fixture);
        // The width is taken from the fixture's name, so a new fixture of another width needs a
        // change here.
        const int width = std::string(fixture).find("800") != std::string::npos ? 800 : 100;
        const BitmapPicture picture = BitmapPictureFromFile(BitmapFile(width, 50), "LOGO.BMP");
        const FormComponent form = SplashFormFor(picture, SplashDisplay{});
        const std::string path = PeerFile("SPLASHFM.DFM");
        WriteFormFile(path, form);
        const ProgramRun peer = ReadWithPeer(path);
        ASSERT_EQ(peer.status, 0) << peer.out;
        // The peer prints the form as text, which is parsed before the comparison, so differences
        // in layout do not matter.
        EXPECT_EQ(ReadFormText(peer.out), Expected(fixture, picture)) << peer.out;
    }
}

TEST(SplashUnitTest, TheUnitIsTheFixed29Lines) {
    const std::string unit = SplashUnitText();
    EXPECT_EQ(unit, ReadWholeFile(FixturePath("SPLASHFM.PAS.expected")));
    EXPECT_EQ(unit.size(), 494u);
    EXPECT_EQ(std::count(unit.begin(), unit.end(), '\n'), 29);
    // The search finds the line end before var, two bytes ahead of the word itself, which stands
    // at offset 243.
    EXPECT_EQ(unit.find("\r\nvar\r\n"), 243u - 2);
}

TEST(SplashProjectEditTest, EveryExactCreateFormLineGoesAndEveryOtherLineStaysWhole) {
    // Longer than the 255 characters of a classic Pascal string, so a line cut at that limit would
    // show.
    const std::string longLine(300, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::string edited;
    };
    // Only the exact line with two leading spaces goes; a third space, a tab, a small letter, a
    // lost blank or a trailing one keeps it. Each remaining line ends in CR LF whatever ended it
    // before: "a\nb\rc\r\n\n" is the four lines a, b, c and an empty one. Empty text has no lines
    // and gains no line end.
    const std::vector<Case> cases = {
        {"two auto-create lines",
         "begin\r\n  Application.CreateForm(TSplash, Splash);\r\n  "
         "Application.CreateForm(TMainForm, "
         "MainForm);\r\n  Application.CreateForm(TSplash, Splash);\r\n  "
         "Application.Run;\r\nend.\r\n",
         "begin\r\n  Application.CreateForm(TMainForm, MainForm);\r\n  "
         "Application.Run;\r\nend.\r\n"},
        {"other spacing and case stay",
         "   Application.CreateForm(TSplash, Splash);\r\n  application.CreateForm(TSplash, "
         "Splash);\r\n  Application.CreateForm(TSplash,Splash);\r\n  "
         "Application.CreateForm(TSplash, "
         "Splash); \r\n\tApplication.CreateForm(TSplash, Splash);\r\n",
         "   Application.CreateForm(TSplash, Splash);\r\n  application.CreateForm(TSplash, "
         "Splash);\r\n  Application.CreateForm(TSplash,Splash);\r\n  "
         "Application.CreateForm(TSplash, "
         "Splash); \r\n\tApplication.CreateForm(TSplash, Splash);\r\n"},
        {"a last line without its end", "begin\r\nend.", "begin\r\nend.\r\n"},
        {"LF and lone CR line ends", "a\nb\rc\r\n\n", "a\r\nb\r\nc\r\n\r\n"},
        {"a 300-character line", "{" + longLine + "}\r\nend.\r\n",
         "{" + longLine + "}\r\nend.\r\n"},
        {"only the auto-create line, without its end", "  Application.CreateForm(TSplash, Splash);",
         ""},
        {"an empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProjectTextWithoutSplashCreation(c.text), c.edited);
    }
}

TEST(SplashProjectEditTest, TheProjectFileIsRewrittenWithItsPermissions) {
    TempDirectory work;
    const std::string project = work.File("DEMO.DPR");
    ReplaceFileAtomically(project, "begin\n  Application.CreateForm(TSplash, Splash);\nend.");
    // A mode that a newly created file would not normally get, so a rewrite that does not carry
    // the permissions over is noticed.
    fs::permissions(project, fs::perms(0640));
    RemoveSplashCreation(project);
    EXPECT_EQ(ReadWholeFile(project), "begin\r\nend.\r\n");
    EXPECT_EQ(fs::status(project).permissions(), fs::perms(0640));
    // A missing project is an error; it is not created empty.
    EXPECT_THROW(RemoveSplashCreation(work.File("MISSING.DPR")), EInOutError);
}

// A write that fails (here: past the process's file size limit, which holds for root too)
// leaves the old project byte for byte and nothing beside it.
TEST(SplashProjectEditTest, AFailedWriteKeepsTheOldProject) {
    TempDirectory work;
    const std::string project = work.File("DEMO.DPR");
    std::string text = "program Demo;\r\nbegin\r\n  Application.CreateForm(TSplash, Splash);\r\n";
    // Each line has 56 bytes, about 112,000 in all, so the edited text is far beyond the limit of
    // 4096 set below.
    for (int i = 0; i < 2000; ++i)
        text += "  { a comment line that makes the project file large }\r\n";
    text += "end.\r\n";
    ReplaceFileAtomically(project, text);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. When it is ignored, the write past the limit fails
    // with an error that the code under test can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without privileges.
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(RemoveSplashCreation(project), EInOutError);
    // Restored before the checks, because the limit holds for every file the test process writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ReadWholeFile(project), text);
    // The project is the directory's single entry, so no half-written temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(work.Path()), fs::directory_iterator()), 1);
}

// Whether RemoveSplashCreation refuses a read-only project with the reason, the file kept as it
// was and nothing left beside it: 0 when it does.
int RefusalOfAReadOnlyProject(const std::string& project, const std::string& text) {
    // The result becomes the child's exit code, so each failure has its own number: 1 for no
    // refusal, 2 for another message, 3 for a changed file, 4 for a wrong number of directory
    // entries.
    try {
        RemoveSplashCreation(project);
        return 1;
    } catch (const EInOutError& error) {
        if (error.Message() != "Cannot write " + project + ": Permission denied")
            return 2;
    }
    if (ReadWholeFile(project) != text)
        return 3;
    return std::distance(fs::directory_iterator(fs::path(project).parent_path()),
                         fs::directory_iterator()) == 1
               ? 0
               : 4;
}

// Root may write any file: the edit runs as the unprivileged user nobody in a child.
TEST(SplashProjectEditTest, AReadOnlyProjectIsRefusedWithItsReasonAndKept) {
    TempDirectory work;
    const std::string project = work.File("DEMO.DPR");
    const std::string text = "begin\r\n  Application.CreateForm(TSplash, Splash);\r\nend.\r\n";
    ReplaceFileAtomically(project, text);
    fs::permissions(project, fs::perms(0444));
    // The directory is open to everyone, so replacing the file by a rename would succeed there.
    // The refusal must therefore come from the permissions of the project file itself.
    fs::permissions(work.Path(), fs::perms(0777));
    // The statement runs in a child process, so the test itself keeps its user. The group changes
    // first, since after setuid the process may no longer change it. Exit code 10 means that the
    // switch failed and lies outside the codes of RefusalOfAReadOnlyProject. _Exit runs no
    // destructors, so the child does not remove the directory that the parent still reads.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(10);
            std::_Exit(RefusalOfAReadOnlyProject(project, text));
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadWholeFile(project), text);
}

} // namespace
} // namespace oriel::splash_test
