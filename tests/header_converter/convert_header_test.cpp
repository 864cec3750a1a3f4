// Whole conversions compared byte for byte with golden units, the file names, the result
// codes, the overwrite question and the temporary files.
#include "conversion_fixture.h"
#include "header_converter/convert_header.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace oriel {
namespace {

using test::Fixture;

// Runs whole header conversions in C:\src of the scratch drive and checks the unit written, the
// outcome returned and the files left behind. A test lays down a header, often with its definition
// file, calls ConvertHeader and compares the unit with a golden one. Failures are forced either by
// a directory standing where a file must be created or by a child process with a limit on file
// size. Answers to the overwrite question are queued in the driver before the conversion that asks
// it. Tests that loop over failures empty the source folder between rounds.
class ConvertHeaderTest : public test::ConversionTest {
protected:
    void WithMylib(bool definitionFile = true) {
        // Copying throws if the target exists, so this can be called only once for each fresh
        // source folder.
        CopyFixture("mylib.h", "mylib.h");
        if (definitionFile)
            CopyFixture("MYLIB.DEF", "MYLIB.DEF");
    }

    static std::string Golden(const std::string& name) { return Read(Fixture("golden/" + name)); }
};

TEST_F(ConvertHeaderTest, ImplicitUnitWithDefinitionFile) {
    WithMylib();
    const ConversionOutcome outcome =
        ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", false);
    EXPECT_EQ(outcome.code, crDone);
    // On success the outcome names no file; the field is filled when a conversion fails or is
    // declined.
    EXPECT_EQ(outcome.file, "");
    EXPECT_EQ(Read(Src("MYLIB.PAS")), Golden("mylib_implicit.pas"));
    // The whole folder is compared, so a leftover temporary file would fail the test. Capitals
    // sort before small letters, which puts mylib.h last.
    EXPECT_EQ(Files(), (std::vector<std::string>{"MYLIB.DEF", "MYLIB.PAS", "mylib.h"}));
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(ConvertHeaderTest, ImplicitUnitWithoutDefinitionFile) {
    WithMylib(false);
    // A missing definition file is no error: the result is still crDone, with a golden unit of its
    // own.
    EXPECT_EQ(ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", false).code, crDone);
    EXPECT_EQ(Read(Src("MYLIB.PAS")), Golden("mylib_nodef.pas"));
    ExpectNoTemporaryFiles();
}

TEST_F(ConvertHeaderTest, ExplicitUnitIgnoresTheDefinitionFile) {
    WithMylib();
    EXPECT_EQ(ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", true).code, crDone);
    EXPECT_EQ(Read(Src("MYLIB.PAS")), Golden("mylib_explicit.pas"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"MYLIB.DEF", "MYLIB.PAS", "mylib.h"}));
}

TEST_F(ConvertHeaderTest, EachConversionStartsAfresh) {
    // A header that ends inside a block comment, with an anonymous record, converted as an
    // explicit unit: nothing of it reaches the next conversion.
    Write("open.h", "typedef struct {\r\nint a;\r\n} A;\r\n/* never closed\r\n");
    // A comment left open at the end of the header still gives crDone, so the state it leaves is
    // that of a finished conversion, not of a failed one.
    EXPECT_EQ(ConvertHeader("c:\\src\\open.h", "open.pas", "OPEN", true).code, crDone);
    WithMylib();
    EXPECT_EQ(ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", false).code, crDone);
    EXPECT_EQ(Read(Src("MYLIB.PAS")), Golden("mylib_implicit.pas"));
}

TEST_F(ConvertHeaderTest, SecondHeaderWithLineFeedsAndTabs) {
    CopyFixture("gdikit.h", "gdikit.h");
    CopyFixture("GDIKIT.DEF", "GDIKIT.DEF");
    EXPECT_EQ(ConvertHeader("c:\\src\\gdikit.h", "gdikit.pas", "GDIKIT", false).code, crDone);
    EXPECT_EQ(Read(Src("GDIKIT.PAS")), Golden("gdikit_implicit.pas"));
    ExpectNoTemporaryFiles();
}

TEST_F(ConvertHeaderTest, LineEndsOfTheHeaderDoNotMatter) {
    std::string header = Read(Fixture("mylib.h"));
    std::string lineFeeds;
    // Dropping each carriage return leaves a header with bare line feeds. The golden unit is the
    // usual one, so the unit's line ends do not follow the header's.
    for (const char c : header)
        if (c != '\r')
            lineFeeds += c;
    Write("mylib.h", lineFeeds);
    CopyFixture("MYLIB.DEF", "MYLIB.DEF");
    EXPECT_EQ(ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", false).code, crDone);
    EXPECT_EQ(Read(Src("MYLIB.PAS")), Golden("mylib_implicit.pas"));
}

TEST_F(ConvertHeaderTest, NamesComeFromTheArgumentsWhateverTheirCase) {
    WithMylib();
    // Another spelling of the header and another extension for the unit: the header read is
    // MYLIB.H (found as mylib.h), the unit is API.PAS beside it, the banner names API.
    EXPECT_EQ(ConvertHeader("C:\\SRC\\MYLIB.HPP", "c:\\elsewhere\\api.int", "MYLIB", false).code,
              crDone);
    // The first 12 characters are "unit API;", a carriage return, a line feed and the brace that
    // opens the banner.
    const std::string unit = Read(Src("API.PAS"));
    EXPECT_EQ(unit.substr(0, 12), "unit API;\r\n{");
    // The directory keeps the spelling of the argument, while the file name is put in capitals and
    // its extension .HPP becomes .H.
    EXPECT_NE(unit.find("\r\n{=> C:\\SRC\\MYLIB.H <=}\r\n"), std::string::npos);
    // The library name stays MYLIB although the unit is now called API.
    EXPECT_NE(unit.find("external 'MYLIB' index 2;"), std::string::npos);
    // A native path works as given.
    EXPECT_EQ(ConvertHeader((Src("mylib.h")).string(), "native.pas", "MYLIB", false).code, crDone);
    // With a native path the directory keeps its case and its slashes; only the file name is
    // changed to capitals.
    EXPECT_NE(
        Read(Src("NATIVE.PAS")).find("{=> " + (root_.Path() / "src").string() + "/MYLIB.H <=}"),
        std::string::npos);
}

TEST_F(ConvertHeaderTest, EmptyUnitNameWritesDotPas) {
    WithMylib();
    EXPECT_EQ(ConvertHeader("c:\\src\\mylib.h", "", "MYLIB", false).code, crDone);
    // The name between "unit " and the semicolon is empty too. ExpectNoTemporaryFiles makes an
    // exception for this file name, as it takes other names that start with a dot for leftovers.
    EXPECT_EQ(Read(Src(".PAS")).substr(0, 7), "unit ;\r");
}

TEST_F(ConvertHeaderTest, MissingHeaderWritesNoUnit) {
    const ConversionOutcome outcome =
        ConvertHeader("c:\\src\\nothere.h", "nothere.pas", "NOTHERE", false);
    EXPECT_EQ(outcome.code, crHeaderNotOpened);
    // The outcome names the file in its DOS form with the name in capitals, and the reason is the
    // system's own error text.
    EXPECT_EQ(outcome.file, "c:\\src\\NOTHERE.H");
    EXPECT_EQ(outcome.reason, "No such file or directory");
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(ConvertResultMessage(crHeaderNotOpened, "x"), "Could not open header file...");
}

TEST_F(ConvertHeaderTest, UncreatableIntermediateFile) {
    for (const bool explicitUnit : {false, true}) {
        WithMylib();
        // A directory of that name cannot be opened for writing, whatever the permissions of the
        // user running the test.
        std::filesystem::create_directory(Src("MYLIB.$$$"));
        const ConversionOutcome outcome =
            ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", explicitUnit);
        EXPECT_EQ(outcome.code, crTempFileNotCreated);
        EXPECT_EQ(outcome.file, "c:\\src\\MYLIB.$$$");
        EXPECT_EQ(outcome.reason, "Is a directory");
        // No unit is written; the name list made by this run is gone again.
        EXPECT_EQ(Files(), (std::vector<std::string>{"MYLIB.$$$", "MYLIB.DEF", "mylib.h"}));
        // The folder is emptied because WithMylib cannot copy over the files of the first round,
        // and the obstacle would still be there.
        std::filesystem::remove_all(root_.Path() / "src");
        std::filesystem::create_directory(root_.Path() / "src");
    }
    EXPECT_EQ(ConvertResultMessage(crTempFileNotCreated, "x"), "Could not write temp-files...");
}

TEST_F(ConvertHeaderTest, UncreatableNameList) {
    WithMylib();
    std::filesystem::create_directory(Src("MYLIB.~$$"));
    const ConversionOutcome outcome = ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", true);
    EXPECT_EQ(outcome.code, crTempFileNotCreated);
    EXPECT_EQ(outcome.file, "c:\\src\\MYLIB.~$$");
    EXPECT_EQ(outcome.reason, "Is a directory");
    // The list shows only the inputs and the obstacle, so no intermediate file stays behind when
    // the name list fails.
    EXPECT_EQ(Files(), (std::vector<std::string>{"MYLIB.DEF", "MYLIB.~$$", "mylib.h"}));
}

TEST_F(ConvertHeaderTest, TemporaryFilesOfAnEarlierRunAreReplacedAndRemoved) {
    WithMylib();
    // Both leftovers hold the word Stale, which would show in the unit if old content were read or
    // added to. The second has a name in small letters, so it is found whatever its case.
    Write("MYLIB.$$$", "int Stale(int);\r\n");
    Write("mylib.~$$", "Stale\r\n");
    EXPECT_EQ(ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", true).code, crDone);
    EXPECT_EQ(Read(Src("MYLIB.PAS")), Golden("mylib_explicit.pas"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"MYLIB.DEF", "MYLIB.PAS", "mylib.h"}));
}

TEST_F(ConvertHeaderTest, ExistingUnitIsReplacedOnlyOnYes) {
    WithMylib();
    Write("mylib.pas", "unit MYLIB; { my own work }\r\n");
    // The answer must be queued before the conversion, which asks its question while it runs.
    ui->messageAnswers.push_back(mrNo);
    const ConversionOutcome declined =
        ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", false);
    EXPECT_EQ(declined.code, crOverwriteDeclined);
    EXPECT_EQ(declined.file, "c:\\src\\MYLIB.PAS");
    ASSERT_EQ(ui->messages.size(), 1u);
    // The question gives the name in capitals, although the file on disk is mylib.pas.
    EXPECT_EQ(ui->messages[0].text, "Import unit c:\\src\\MYLIB.PAS exists, overwrite?");
    EXPECT_EQ(ui->messages[0].buttons, TMsgDlgButtons::YesNo);
    EXPECT_EQ(Read(Src("mylib.pas")), "unit MYLIB; { my own work }\r\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"MYLIB.DEF", "mylib.h", "mylib.pas"}));
    // Declining is the user's own choice, so its code has no message to show.
    EXPECT_EQ(ConvertResultMessage(crOverwriteDeclined, "x"), "");

    ui->messageAnswers.push_back(mrYes);
    // These permissions are 0640. A unit put there as a new file with the common default of 0644
    // would be noticed.
    const auto permissions = std::filesystem::perms::owner_read |
                             std::filesystem::perms::owner_write |
                             std::filesystem::perms::group_read;
    std::filesystem::permissions(Src("mylib.pas"), permissions);
    EXPECT_EQ(ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", false).code, crDone);
    // The driver kept the question of the declined run, so the count of 2 means that each run
    // asked once.
    EXPECT_EQ(ui->messages.size(), 2u);
    // The existing file keeps its spelling and permissions and gets the new unit.
    EXPECT_EQ(Read(Src("mylib.pas")), Golden("mylib_implicit.pas"));
    EXPECT_EQ(std::filesystem::status(Src("mylib.pas")).permissions(), permissions);
    EXPECT_EQ(Files(), (std::vector<std::string>{"MYLIB.DEF", "mylib.h", "mylib.pas"}));
}

TEST_F(ConvertHeaderTest, AUnitThatIsALinkStaysOneAndItsFileGetsTheUnit) {
    WithMylib();
    std::filesystem::create_directory(root_.Path() / "units");
    const std::filesystem::path real = root_.Path() / "units" / "MYLIB.PAS";
    BinaryFile(real.string(), BinaryFile::Mode::Create).Close();
    // A relative link is resolved from the folder that holds it, so the target leads from src up
    // to the root and down into units.
    std::filesystem::create_symlink("../units/MYLIB.PAS", Src("MYLIB.PAS"));
    ui->messageAnswers.push_back(mrYes);
    EXPECT_EQ(ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", false).code, crDone);
    // Renaming a finished file over the link would replace it with a plain file and leave the real
    // unit empty; this check and the next one catch that.
    EXPECT_TRUE(std::filesystem::is_symlink(Src("MYLIB.PAS")));
    EXPECT_EQ(Read(real), Golden("mylib_implicit.pas"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"MYLIB.DEF", "MYLIB.PAS", "mylib.h"}));
}

TEST_F(ConvertHeaderTest, UncreatableUnit) {
    WithMylib();
    std::filesystem::create_directory(Src("MYLIB.PAS"));
    const ConversionOutcome outcome =
        ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", false);
    EXPECT_EQ(outcome.code, crUnitNotWritten);
    EXPECT_EQ(outcome.file, "c:\\src\\MYLIB.PAS");
    EXPECT_EQ(outcome.reason, "");
    // A directory in the unit's place is not a file to overwrite, so the conversion fails without
    // asking.
    EXPECT_TRUE(ui->messages.empty());
    ExpectNoTemporaryFiles();
    EXPECT_EQ(ConvertResultMessage(crUnitNotWritten, outcome.file),
              "Could not write import unit c:\\src\\MYLIB.PAS...");
}

// Runs the conversion in a child process whose files may not grow beyond limit bytes.
int ConvertWithFileSizeLimit(rlim_t limit, bool explicitUnit) {
    // A lowered hard limit cannot be raised again by an ordinary process and would also bind the
    // test's own files, so a child takes it. The child starts with copies of the drive table,
    // clock and queued answers; boxes it records do not come back.
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal kills a process that writes past the limit. Ignored, it lets the
        // write fail with an error that the conversion can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        // Leaving with _exit skips destructors and exit handlers, so the child does not delete the
        // scratch directory the parent still uses. The result code travels as the exit status.
        _exit(ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", explicitUnit).code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An exit status lies between 0 and 255, so -1 for a child that was killed cannot be mistaken
    // for a result code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ConvertHeaderTest, WriteFailuresAreNeverReportedAsSuccess) {
    WithMylib();
    for (const bool explicitUnit : {false, true}) {
        const rlim_t unitSize =
            Golden(explicitUnit ? "mylib_explicit.pas" : "mylib_implicit.pas").size();
        // Limits that stop the unit early, late, and in its last bytes (closing it flushes them).
        for (const rlim_t limit : {rlim_t(100), rlim_t(1500), unitSize - 5}) {
            // The second round begins with the complete unit of the first, which would bring up
            // the overwrite question. Removing a file that is not there is no error.
            std::filesystem::remove(Src("MYLIB.PAS"));
            EXPECT_EQ(ConvertWithFileSizeLimit(limit, explicitUnit), crUnitNotWritten)
                << "limit " << limit << " explicit " << explicitUnit;
            EXPECT_EQ(Files(), (std::vector<std::string>{"MYLIB.DEF", "mylib.h"}));
        }
        // A limit of exactly the unit's size still lets the last byte through, so the failures
        // above come from the limit and not from running in a child.
        EXPECT_EQ(ConvertWithFileSizeLimit(unitSize, explicitUnit), crDone);
        EXPECT_EQ(Read(Src("MYLIB.PAS")),
                  Golden(explicitUnit ? "mylib_explicit.pas" : "mylib_implicit.pas"));
    }
}

TEST_F(ConvertHeaderTest, FailedConversionKeepsTheExistingUnit) {
    const std::string mine = "unit MYLIB; { my own work }\r\n";
    struct Case {
        const char* what;
        const char* obstacle; // a directory in the way of a temporary file, if any
        bool explicitUnit;
        int result;
    };
    for (const Case& c :
         {Case{"missing header", nullptr, false, crHeaderNotOpened},
          Case{"intermediate file", "MYLIB.$$$", false, crTempFileNotCreated},
          Case{"name list", "MYLIB.~$$", true, crTempFileNotCreated},
          Case{"kept texts", "MYLIB.$I$", false, crTempFileNotCreated},
          Case{"implementation section", "MYLIB.$S$", false, crTempFileNotCreated},
          Case{"explicit implementation section", "MYLIB.$S$", true, crTempFileNotCreated},
          Case{"write failure", nullptr, false, crUnitNotWritten}}) {
        // For the missing header nothing is copied, so the folder holds only the existing unit.
        if (c.result != crHeaderNotOpened)
            WithMylib();
        if (c.obstacle)
            std::filesystem::create_directory(Src(c.obstacle));
        Write("mylib.pas", mine);
        // Taken after the obstacle and the old unit are in place, so the later comparison allows
        // neither a new file nor a lost one.
        std::vector<std::string> before = Files();
        // A round that fails before asking leaves its answer in the queue. This does no harm,
        // since each round queues the same yes.
        ui->messageAnswers.push_back(mrYes);
        // Only the write failure needs the child process. Its limit of 1000 bytes must stay below
        // the size of the implicit unit, or the conversion would succeed.
        const int result =
            c.result == crUnitNotWritten
                ? ConvertWithFileSizeLimit(rlim_t(1000), c.explicitUnit)
                : ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", c.explicitUnit).code;
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(Read(Src("mylib.pas")), mine) << c.what;
        EXPECT_EQ(Files(), before) << c.what;
        std::filesystem::remove_all(root_.Path() / "src");
        std::filesystem::create_directory(root_.Path() / "src");
    }
}

TEST_F(ConvertHeaderTest, TypeMapEditsTakePart) {
    WithMylib();
    // The type map is shared by the whole program. The fixture resets it before and after each
    // test, so this edit does not reach the golden comparisons.
    TypeMap().SetRow(102, "HWND", "HWnd");
    EXPECT_EQ(ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", false).code, crDone);
    const std::string unit = Read(Src("MYLIB.PAS"));
    // The parameter keeps the header's name hWnd; HWnd after the colon is the type from the edited
    // row.
    EXPECT_NE(unit.find("function Foo(hWnd: HWnd; "), std::string::npos);
}

} // namespace
} // namespace oriel
