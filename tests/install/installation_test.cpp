/*
 * Runs InstallLibrary on the fixture's temporary machine and compares its outcome, its message
 * box, its notes and the bytes left on the drives with what is expected. The cases follow an
 * installation's course: the target directory is made, ORIEL.DL_ is found and expanded, the result
 * is checked against ORIEL.SUM and as an ELF library, DELPHI.INI is written, the library takes its
 * place, and the help file is installed beside it. A failure before the end must leave the earlier
 * library and profile as they were, while trouble with the help file costs no more than a note.
 * Messages and notes pile up in ui, so the loops that check them clear them before each run.
 */
#include "install/installation.h"
#include "install_fixture.h"

#include "platform/ini_file.h"
#include "support/current_directory.h"
#include "support/peer.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include <sys/resource.h>
#include <sys/stat.h>

namespace oriel::test {
namespace {

// Adds a library of realistic size and the checks of the message boxes, which compare text,
// caption, type and buttons in one call.
class InstallationTest : public InstallFixture {
protected:
    void SetUp() override {
        InstallFixture::SetUp();
        // The fixed seed gives the same bytes in every run. The size matters to
        // AFullDiskFailsTheCopyWithTheSystemsReason, whose two limits, 65536 and 200000, lie on
        // either side of 120000.
        library_ = LibraryBytes(120000, 7);
    }

    // The one message box shown so far.
    RecordingDriver::Message OnlyMessage() const {
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value; the next line therefore has to cope with an empty list itself.
        EXPECT_EQ(ui.messages.size(), 1u);
        return ui.messages.empty() ? RecordingDriver::Message{} : ui.messages.front();
    }

    // Goes through OnlyMessage, so it also fails when no box or more than one was shown since
    // ui.messages was last cleared.
    void ExpectMessage(const std::string& text, const std::string& caption,
                       TMsgDlgType type) const {
        const RecordingDriver::Message message = OnlyMessage();
        EXPECT_EQ(message.text, text);
        EXPECT_EQ(message.caption, caption);
        EXPECT_EQ(message.type, type);
        EXPECT_EQ(message.buttons, TMsgDlgButtons::Ok);
    }

    // The success box: a short caption, the library's path in the text and, for a DOS path, the
    // file it is on this system on a second line.
    void ExpectInstalled(const std::string& library, const std::string& native = "") const {
        ExpectMessage("Install complete: " + library + (native.empty() ? "" : "\n" + native),
                      "Install", TMsgDlgType::Information);
    }

    // The copy error: the library's path, then the system's reason when there is one.
    void ExpectCopyError(const std::string& library, const std::string& reason = "") const {
        ExpectMessage(reason.empty() ? library : library + "\n" + reason, "Error during LZCopy",
                      TMsgDlgType::Error);
    }

    // Installs into C:\ORIEL in a child whose files may not grow beyond limit bytes, a full
    // disk (SIGXFSZ ignored, as the installer has it, so the write fails with EFBIG); the child
    // ends with 0 when the outcome, the one message and the notes are those expected, and says
    // what it saw otherwise.
    void ExpectWithFileSizeLimit(rlim_t limit, InstallOutcome outcome, const std::string& text,
                                 const std::string& caption,
                                 const std::vector<std::string>& notes) {
        // Runs in the forked child of the death test, so the signal setting and the limit never
        // reach the test process. The child's ui is a copy whose records are lost with it, which
        // is why the comparison is made here and only an exit code goes back. The files it writes
        // lie below the shared root, where the caller can check them afterwards.
        const auto installWithinTheLimit = [&] {
            const rlimit size{limit, limit};
            // 10 means that the limit could not be set up, as against 1 for an installation that
            // went otherwise than expected.
            if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &size) != 0)
                return 10;
            // The size is compared before messages[0] is read, so an installation without a
            // message gives false and not an access beyond the end.
            const bool asExpected = InstallLibrary("C:\\ORIEL", Disk()) == outcome &&
                                    ui.messages.size() == 1 && ui.messages[0].text == text &&
                                    ui.messages[0].caption == caption && ui.notes == notes;
            // The death test captures stderr and shows it when it fails; its empty pattern accepts
            // whatever is printed here.
            for (const RecordingDriver::Message& message : ui.messages)
                std::cerr << "message: " << message.caption << " | " << message.text << "\n";
            for (const std::string& note : ui.notes)
                std::cerr << "note: " << note << "\n";
            return asExpected ? 0 : 1;
        };
        // _Exit runs no exit handlers and no static destructors, so the child leaves the temporary
        // root and the parent's state alone.
        EXPECT_EXIT(std::_Exit(installWithinTheLimit()), ::testing::ExitedWithCode(0), "");
    }

    // The directory error: its text, then the system's reason.
    void ExpectDirectoryError(const std::string& directory, const std::string& reason) const {
        ExpectMessage("Error: Could not create directory!\n" + reason, directory,
                      TMsgDlgType::Error);
    }

    // The expanded bytes that a successful installation must leave as ORIEL.DLL.
    std::string library_;
};

TEST_F(InstallationTest, OneTrailingBackslashIsRemoved) {
    const struct {
        const char* text;
        const char* directory;
    } cases[] = {
        {"C:\\TOOLS\\ORIEL\\", "C:\\TOOLS\\ORIEL"},
        {"C:\\TOOLS\\ORIEL", "C:\\TOOLS\\ORIEL"},
        {"C:\\TOOLS\\\\", "C:\\TOOLS\\"},
        {"C:\\", "C:"},
        {"/srv/oriel/", "/srv/oriel"},
        {"", ""},
    };
    for (const auto& sample : cases)
        EXPECT_EQ(TargetDirectoryOf(sample.text), sample.directory) << sample.text;
}

// Neither DELPHI nor ORIEL exists on C: at the start, and there is no DELPHI.INI either.
TEST_F(InstallationTest, InstallsIntoTheDefaultDirectoryCreatingEveryLevel) {
    PutPlainSource(library_);
    EXPECT_EQ(InstallLibrary("C:\\DELPHI\\ORIEL", Disk()), InstallOutcome::Installed);
    EXPECT_EQ(ReadWholeFile(Native("c/DELPHI/ORIEL/ORIEL.DLL")), library_);
    // The profile is created with its section and the entry, lines ending in CR LF, and names the
    // library by its DOS path, not by the native one.
    EXPECT_EQ(Profile(), "[Experts]\r\nOriel=C:\\DELPHI\\ORIEL\\ORIEL.DLL\r\n");
    ExpectInstalled("C:\\DELPHI\\ORIEL\\ORIEL.DLL", Native("c/DELPHI/ORIEL/ORIEL.DLL"));
    EXPECT_TRUE(ui.beeps.empty());
}

// The directory loses its backslash before the file name is joined to it, so the profile and the
// message show a single one between ORIEL and ORIEL.DLL.
TEST_F(InstallationTest, ATrailingBackslashNamesTheSameDirectory) {
    PutPlainSource(library_);
    std::filesystem::create_directory(Native("c/TOOLS"));
    EXPECT_EQ(InstallLibrary("C:\\TOOLS\\ORIEL\\", Disk()), InstallOutcome::Installed);
    EXPECT_EQ(ReadWholeFile(Native("c/TOOLS/ORIEL/ORIEL.DLL")), library_);
    // The bare file name is looked up in the Windows directory, which the fixture has pointed into
    // its own root through WINDIR.
    EXPECT_EQ(TIniFile("DELPHI.INI").ReadString("Experts", "Oriel", ""),
              "C:\\TOOLS\\ORIEL\\ORIEL.DLL");
    ExpectInstalled("C:\\TOOLS\\ORIEL\\ORIEL.DLL", Native("c/TOOLS/ORIEL/ORIEL.DLL"));
}

// A target typed with slashes gets ORIEL.DLL joined with a slash too. Its path is already the one
// on this system, so the success box has no second line.
TEST_F(InstallationTest, ANativeDirectoryKeepsItsSeparator) {
    PutPlainSource(library_);
    const std::string directory = Native("opt");
    EXPECT_EQ(InstallLibrary(directory + "/", Disk()), InstallOutcome::Installed);
    EXPECT_EQ(ReadWholeFile(directory + "/ORIEL.DLL"), library_);
    EXPECT_EQ(TIniFile("DELPHI.INI").ReadString("Experts", "Oriel", "").Str(),
              directory + "/ORIEL.DLL");
    ExpectInstalled(directory + "/ORIEL.DLL");
}

// A relative text is turned into an absolute native path before it goes into the profile: an entry
// such as relopt/ORIEL.DLL would mean another file to a program started elsewhere.
TEST_F(InstallationTest, ARelativeDirectoryIsTakenFromTheCurrentDirectory) {
    PutPlainSource(library_);
    std::filesystem::create_directories(Native("work/tools"));
    const CurrentDirectory current(Native("work"));
    // Asked of the system and not taken from Native("work"), since the temporary root may be
    // reached through a symbolic link, and the current directory's path has its links resolved.
    const std::string work = std::filesystem::current_path().string();
    // Backslashes and slashes both separate levels here, and the resulting path has slashes alone:
    // tools\oriel becomes tools/oriel below the existing tools.
    const struct {
        const char* text;
        std::string library;
    } cases[] = {
        {"relopt", work + "/relopt/ORIEL.DLL"},
        {"trailing\\", work + "/trailing/ORIEL.DLL"},
        {"tools\\oriel", work + "/tools/oriel/ORIEL.DLL"},
        {"tools/native/", work + "/tools/native/ORIEL.DLL"},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.text);
        ui.messages.clear();
        EXPECT_EQ(InstallLibrary(sample.text, Disk()), InstallOutcome::Installed);
        EXPECT_EQ(ReadWholeFile(sample.library), library_);
        EXPECT_EQ(TIniFile("DELPHI.INI").ReadString("Experts", "Oriel", "").Str(), sample.library);
        ExpectInstalled(sample.library);
    }
    // Unlike tools above, the first level, new, does not exist yet, so both levels have to be
    // made.
    ui.messages.clear();
    EXPECT_EQ(InstallLibrary("new\\sub", Disk()), InstallOutcome::Installed);
    ExpectInstalled(work + "/new/sub/ORIEL.DLL");
}

// A directory already there is no error, and files in it that are not the installer's stay.
TEST_F(InstallationTest, AnExistingDirectoryIsTakenAsItIs) {
    PutPlainSource(library_);
    Write("d/ORIEL/README.TXT", "kept");
    EXPECT_EQ(InstallLibrary("D:\\ORIEL", Disk()), InstallOutcome::Installed);
    EXPECT_EQ(Entries("d/ORIEL"), (std::vector<std::string>{"ORIEL.DLL", "README.TXT"}));
    ExpectInstalled("D:\\ORIEL\\ORIEL.DLL", Native("d/ORIEL/ORIEL.DLL"));
}

TEST_F(InstallationTest, ADirectoryThatCannotBeMadeKeepsTheDialogOpen) {
    PutPlainSource(library_);
    Write("c/FILE", "in the way");
    // The name of 243 letters alone would be valid on the usual Linux file systems, which allow
    // 255 bytes; it is the library's whole path that is one character too long.
    const std::string tooLong = "C:\\" + std::string(243, 'L'); // 246 + "\\ORIEL.DLL" = 256
    const struct {
        const char* what;
        std::string text;
        std::string caption;
        const char* reason;
    } cases[] = {
        {"a file in place of a level", "C:\\FILE\\SUB", "C:\\FILE\\SUB", "Not a directory"},
        {"a file in place of the directory", "C:\\FILE\\", "C:\\FILE", "Not a directory"},
        {"unknown drive", "Q:\\ORIEL", "Q:\\ORIEL", "No such device"},
        {"nothing typed", "", "", "No such file or directory"},
        {"library path longer than a text", tooLong, tooLong, "File name too long"},
        {"longer than a text", "C:\\" + std::string(300, 'L'), "C:\\" + std::string(252, 'L'),
         "File name too long"},
    };
    for (const auto& sample : cases) {
        // Names the case in every failure below, those reported from inside ExpectDirectoryError
        // included.
        SCOPED_TRACE(sample.what);
        ui.messages.clear();
        ui.beeps.clear();
        EXPECT_EQ(InstallLibrary(sample.text, Disk()), InstallOutcome::DirectoryFailed);
        // The beeps are compared as a whole list, so a second beep for the same error would fail
        // too.
        EXPECT_EQ(ui.beeps, std::vector<int>{0});
        ExpectDirectoryError(sample.caption, sample.reason);
    }
    // Not one of the refused texts left a directory behind, not even one with a shortened name.
    EXPECT_EQ(Entries("c"), std::vector<std::string>{"FILE"});
    EXPECT_EQ(ReadWholeFile(Native("c/FILE")), "in the way");
    EXPECT_FALSE(std::filesystem::exists(Native("windows/DELPHI.INI")));
}

// The other side of the limit in the test above: one letter fewer is accepted, and the path
// reaches the profile uncut.
TEST_F(InstallationTest, ALibraryPathOfAWholeTextIsFine) {
    PutPlainSource(library_);
    const std::string directory = "C:\\" + std::string(242, 'L'); // 245 + "\\ORIEL.DLL" = 255
    EXPECT_EQ(InstallLibrary(directory, Disk()), InstallOutcome::Installed);
    EXPECT_EQ(TIniFile("DELPHI.INI").ReadString("Experts", "Oriel", "").Str(),
              directory + "\\ORIEL.DLL");
}

TEST_F(InstallationTest, AnExpandedSourceIsByteIdentical) {
    ORIEL_REQUIRE_PEER("mscompress", "mscompress");
    ASSERT_TRUE(PutCompressedSource(library_));
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed);
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), library_);
    // The library stands alone: no temporary file of the expansion is left, and without an
    // ORIEL.HL_ on the disk there is no help file.
    EXPECT_EQ(Entries("c/ORIEL"), std::vector<std::string>{"ORIEL.DLL"});
}

// A source that cannot be expanded must change nothing: the old library keeps its bytes and its
// lower-case name, and the profile keeps its comment line and old entry.
TEST_F(InstallationTest, AFailedCopyKeepsTheInstalledLibraryAndTheProfile) {
    ORIEL_REQUIRE_PEER("mscompress", "mscompress");
    ASSERT_TRUE(PutCompressedSource(library_));
    // Kept in memory, because each round overwrites ORIEL.DL_ with a damaged copy made from these
    // bytes.
    const std::string compressed = ReadWholeFile(Native("disk/ORIEL.DL_"));
    const std::string profile = "; mine\r\n[Experts]\r\nOriel=C:\\OLD\\ORIEL.DLL\r\n";
    Write("windows/DELPHI.INI", profile);
    Write("c/ORIEL/oriel.dll", "the library installed before");
    // The first 14 bytes are the header, and byte 10 is the lowest of its length field. The length
    // 120000 is 0x1D4C0, so that byte changes from 0xC0 to 0x01 and the header promises another
    // length than the body yields.
    const struct {
        const char* what;
        std::string source;
    } cases[] = {
        {"truncated", compressed.substr(0, compressed.size() - 100)},
        {"header only", compressed.substr(0, 14)},
        {"header's length wrong", std::string(compressed).replace(10, 1, 1, '\x01')},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.what);
        ui.messages.clear();
        ui.notes.clear();
        // This also writes a checksum of the damaged bytes into ORIEL.SUM. The single note
        // expected below is about expanding, so the failure must be found before that checksum
        // matters.
        PutPlainSource(sample.source);
        EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::CopyFailed);
        // The system reported no error here, so the box gives the path alone and the cause goes
        // into a note.
        ExpectCopyError("C:\\ORIEL\\ORIEL.DLL");
        EXPECT_EQ(ui.notes, std::vector<std::string>{Native("disk/ORIEL.DL_") +
                                                     " cannot be expanded: it is damaged or cut "
                                                     "short"});
        EXPECT_EQ(Entries("c/ORIEL"), std::vector<std::string>{"oriel.dll"})
            << "no temporary file is left";
        EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/oriel.dll")), "the library installed before");
        EXPECT_EQ(Profile(), profile);
    }
}

// A good help file replaces the one installed earlier, without a note and without a word in the
// success box.
TEST_F(InstallationTest, TheHelpFileIsExpandedBesideTheLibrary) {
    ORIEL_REQUIRE_PEER("mscompress", "mscompress");
    const std::string help = "<html><body><h2 id=\"context-1\">Oriel</h2></body></html>\n";
    ASSERT_TRUE(PutCompressedSource(library_));
    ASSERT_TRUE(PutCompressedHelp(help));
    Write("c/ORIEL/ORIEL.HLP", "the help installed before");
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed);
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.HLP")), help);
    EXPECT_EQ(Entries("c/ORIEL"), (std::vector<std::string>{"ORIEL.DLL", "ORIEL.HLP"}));
    EXPECT_TRUE(ui.notes.empty());
    ExpectInstalled("C:\\ORIEL\\ORIEL.DLL", Native("c/ORIEL/ORIEL.DLL"));
}

// The library is installed all the same, and named in DELPHI.INI; only a note tells of the help.
TEST_F(InstallationTest, AMissingOrBrokenHelpFileStillInstallsTheLibrary) {
    ORIEL_REQUIRE_PEER("mscompress", "mscompress");
    ASSERT_TRUE(PutCompressedHelp("<html><body>help</body></html>\n"));
    // The intact compressed bytes are kept here, since the loop deletes ORIEL.HL_ and writes
    // shortened copies of it.
    const std::string compressed = ReadWholeFile(Native("disk/ORIEL.HL_"));
    // Two notes in this order: first what is wrong with the source, then what that means for the
    // installed help file.
    const std::vector<std::string> damaged = {
        Native("disk/ORIEL.HL_") + " cannot be expanded: it is damaged or cut short",
        "Error during LZCopy of the help file: C:\\ORIEL\\ORIEL.HLP is not installed (an "
        "earlier one stays as it was)."};
    const struct {
        const char* what;
        const char* source; // nothing: no ORIEL.HL_ on the disk
        std::string bytes;
        std::vector<std::string> notes;
    } cases[] = {
        {"missing",
         nullptr,
         "",
         {"The disk holds no ORIEL.HL_: the library is installed without its help file."}},
        {"truncated", "disk/ORIEL.HL_", compressed.substr(0, compressed.size() - 4), damaged},
        {"header only", "disk/ORIEL.HL_", compressed.substr(0, 14), damaged},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.what);
        ui.messages.clear();
        ui.notes.clear();
        // Removing a file that is not there is no error for std::filesystem::remove, so the round
        // after the missing case needs no check.
        std::filesystem::remove(Native("disk/ORIEL.HL_"));
        if (sample.source)
            Write(sample.source, sample.bytes);
        Write("c/ORIEL/ORIEL.HLP", "the help installed before");
        // The manifest is written anew with both lines, as the fixture still remembers the one for
        // ORIEL.HLP from PutCompressedHelp. The help file therefore fails because it cannot be
        // expanded, not for want of a checksum.
        PutPlainSource(library_);
        EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed);
        EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), library_);
        EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.HLP")), "the help installed before");
        EXPECT_EQ(Entries("c/ORIEL"), (std::vector<std::string>{"ORIEL.DLL", "ORIEL.HLP"}))
            << "no temporary file is left";
        EXPECT_EQ(ui.notes, sample.notes);
        ExpectInstalled("C:\\ORIEL\\ORIEL.DLL", Native("c/ORIEL/ORIEL.DLL"));
        EXPECT_EQ(Profile(), "[Experts]\r\nOriel=C:\\ORIEL\\ORIEL.DLL\r\n");
    }
}

// File names are matched as DOS does, without regard to case. The new bytes go into the existing
// oriel.dll under its old spelling; a second file ORIEL.DLL beside it would be possible on a
// case-sensitive file system and is what the list of entries rules out.
TEST_F(InstallationTest, TheLibraryReplacesAnInstalledOneWhateverItsCase) {
    PutPlainSource(library_);
    Write("c/ORIEL/oriel.dll", "old");
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed);
    EXPECT_EQ(Entries("c/ORIEL"), std::vector<std::string>{"oriel.dll"});
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/oriel.dll")), library_);
}

// The new bytes must land in the file that the link leads to. A rename onto the link itself would
// replace the link and leave c/real/ORIEL.DLL old.
TEST_F(InstallationTest, AReinstalledLibraryKeepsItsPermissionsAndItsLink) {
    PutPlainSource(library_);
    Write("c/real/ORIEL.DLL", "old");
    // A mode that a newly created file would hardly get by itself, so finding it afterwards shows
    // that it was carried over.
    std::filesystem::permissions(Native("c/real/ORIEL.DLL"), std::filesystem::perms(0750));
    std::filesystem::create_directories(Native("c/ORIEL"));
    // The link's target is relative to the directory that holds the link, so it leads from c/ORIEL
    // to c/real.
    std::filesystem::create_symlink("../real/ORIEL.DLL", Native("c/ORIEL/ORIEL.DLL"));
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed);
    EXPECT_TRUE(std::filesystem::is_symlink(Native("c/ORIEL/ORIEL.DLL")));
    EXPECT_EQ(ReadWholeFile(Native("c/real/ORIEL.DLL")), library_);
    EXPECT_EQ(std::filesystem::status(Native("c/real/ORIEL.DLL")).permissions(),
              std::filesystem::perms(0750));
    // No temporary file is left beside the real library either.
    EXPECT_EQ(Entries("c/real"), std::vector<std::string>{"ORIEL.DLL"});
}

// The file bears the directory's own name, typed without a backslash at the end. The error has to
// come from the directory step, not later as a failed copy.
TEST_F(InstallationTest, AFileInPlaceOfTheDirectoryIsADirectoryError) {
    PutPlainSource(library_);
    Write("c/ORIEL", "a file, not a directory");
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::DirectoryFailed);
    ExpectDirectoryError("C:\\ORIEL", "Not a directory");
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL")), "a file, not a directory");
}

// The entry is found whatever its case and changed in place: the key keeps its spelling oriel and
// its position, and the neighbouring lines stay byte for byte. The section [Oriel] has the same
// name as the key and must not be taken for it.
TEST_F(InstallationTest, TheProfileKeepsItsOtherLinesAndOneEntryOfOriel) {
    PutPlainSource(library_);
    Write("windows/DELPHI.INI", "; Delphi\r\n"
                                "[Library]\r\n"
                                "SearchPath=C:\\DELPHI\\LIB\r\n"
                                "\r\n"
                                "[Experts]\r\n"
                                "Cairn=C:\\CAIRN\\CAIRN.DLL\r\n"
                                "oriel=C:\\OLD\\ORIEL.DLL\r\n"
                                "[Oriel]\r\n"
                                "Splash=no\r\n");
    EXPECT_EQ(InstallLibrary("C:\\FIRST", Disk()), InstallOutcome::Installed);
    // The second installation replaces the entry of the first, so one line is left and it names
    // D:\SECOND.
    EXPECT_EQ(InstallLibrary("D:\\SECOND\\", Disk()), InstallOutcome::Installed);
    EXPECT_EQ(Profile(), "; Delphi\r\n"
                         "[Library]\r\n"
                         "SearchPath=C:\\DELPHI\\LIB\r\n"
                         "\r\n"
                         "[Experts]\r\n"
                         "Cairn=C:\\CAIRN\\CAIRN.DLL\r\n"
                         "oriel=D:\\SECOND\\ORIEL.DLL\r\n"
                         "[Oriel]\r\n"
                         "Splash=no\r\n");
    // The first library stays on C: although the profile no longer names it.
    EXPECT_EQ(ReadWholeFile(Native("c/FIRST/ORIEL.DLL")), library_);
    EXPECT_EQ(ReadWholeFile(Native("d/SECOND/ORIEL.DLL")), library_);
}

TEST_F(InstallationTest, AMissingSourceIsAskedFor) {
    // The disk folder is left empty and the source lies in another one, in lower case, so the
    // folder given as the answer has to be searched without regard to case.
    Write("floppy/oriel.dl_", library_);
    ui.folderAnswers = {Native("floppy")};
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed);
    ASSERT_EQ(ui.folderRequests.size(), 1u);
    // The prompt has to tell the user which file is sought; the rest of its wording is left open.
    EXPECT_NE(ui.folderRequests[0].prompt.find("ORIEL.DL_"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), library_);
    ExpectInstalled("C:\\ORIEL\\ORIEL.DLL", Native("c/ORIEL/ORIEL.DLL"));
}

TEST_F(InstallationTest, CancellingTheQuestionForTheSourceFailsTheCopy) {
    Write("c/ORIEL/ORIEL.DLL", "installed before");
    // An empty optional is the answer of a user who cancels the question.
    ui.folderAnswers = {std::nullopt};
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::CopyFailed);
    EXPECT_EQ(ui.folderRequests.size(), 1u);
    // The missing file is a system error, so its reason stands on the second line of the box.
    ExpectCopyError("C:\\ORIEL\\ORIEL.DLL", "No such file or directory");
    EXPECT_EQ(Entries("c/ORIEL"), std::vector<std::string>{"ORIEL.DLL"});
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), "installed before");
    // The copy failed before the profile's turn came, so DELPHI.INI was not even created.
    EXPECT_FALSE(std::filesystem::exists(Native("windows/DELPHI.INI")));
}

// The profile is written before the new library takes the old one's place. When that write fails,
// the expanded library is dropped and the old one has never been touched.
TEST_F(InstallationTest, AProfileThatCannotBeWrittenLeavesTheOldLibrary) {
    PutPlainSource(library_);
    Write("c/ORIEL/ORIEL.DLL", "installed before");
    std::filesystem::create_directory(
        Native("windows/DELPHI.INI")); // a directory: no file can replace it
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::ProfileFailed);
    // Only caption and type are compared; the text of this box is left open here.
    const RecordingDriver::Message message = OnlyMessage();
    EXPECT_EQ(message.caption, "Error: Could not write DELPHI.INI!");
    EXPECT_EQ(message.type, TMsgDlgType::Error);
    EXPECT_EQ(Entries("c/ORIEL"), std::vector<std::string>{"ORIEL.DLL"});
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), "installed before");
}

// Covers the last step, after the profile already names the new library. The order is expand and
// check, note, profile, rename; when the rename fails, the profile must get its old bytes back.
TEST_F(InstallationTest, WhenTheLibraryCannotTakeItsPlaceTheProfileIsPutBack) {
    PutPlainSource(library_);
    std::filesystem::remove(Native("disk/ORIEL.SUM")); // so that a note comes between the steps
    const std::string profile = "; mine\r\n[Experts]\r\nOriel=C:\\OLD\\ORIEL.DLL\r\n";
    Write("windows/DELPHI.INI", profile);
    std::filesystem::create_directories(Native("c/ORIEL"));
    // After the library was expanded and checked, a directory takes its place: the rename
    // fails once the profile names the new library.
    ui.OnNotify = [&](const std::string&) {
        // Should a further note arrive, create_directory finds the directory there and just
        // returns false, so the handler can run more than once.
        std::filesystem::create_directory(Native("c/ORIEL/ORIEL.DLL"));
    };
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::CopyFailed);
    ExpectCopyError("C:\\ORIEL\\ORIEL.DLL", "Is a directory");
    EXPECT_EQ(Profile(), profile);
    EXPECT_EQ(Entries("c/ORIEL"), std::vector<std::string>{"ORIEL.DLL"});
    // No temporary or backup copy of the profile is left in the Windows directory.
    EXPECT_EQ(Entries("windows"), std::vector<std::string>{"DELPHI.INI"});
}

// A write that the disk cannot take fails the copy with the system's reason on the error's
// second line; the library, its help file and the profile stay byte for byte as they were.
TEST_F(InstallationTest, AFullDiskFailsTheCopyWithTheSystemsReason) {
    // The profile has a comment line and an old entry, so that a rewritten file would differ from
    // it.
    const std::string profile = "; mine\r\n[Experts]\r\nOriel=C:\\OLD\\ORIEL.DLL\r\n";
    Write("windows/DELPHI.INI", profile);
    Write("c/ORIEL/ORIEL.DLL", "installed before");
    Write("c/ORIEL/ORIEL.HLP", "the help installed before");
    PutPlainSource(library_);
    // 300000 bytes is above both limits used below, while the library's 120000 is above the first
    // and below the second.
    PutPlainHelp(std::string(300000, 'h'));
    // 120000 bytes do not fit into 65536, so writing the library fails. The reason stands in the
    // message, and no note is expected.
    ExpectWithFileSizeLimit(65536, InstallOutcome::CopyFailed,
                            "C:\\ORIEL\\ORIEL.DLL\nFile too large", "Error during LZCopy", {});
    // The installation ran in a child, but on the same files, so its effects are checked here in
    // the test process.
    EXPECT_EQ(Entries("c/ORIEL"), (std::vector<std::string>{"ORIEL.DLL", "ORIEL.HLP"}))
        << "no temporary file is left";
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), "installed before");
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.HLP")), "the help installed before");
    EXPECT_EQ(Profile(), profile);

    // Room for the library but not for its help file: the library is installed, a note says
    // why the help file is not.
    ExpectWithFileSizeLimit(
        200000, InstallOutcome::Installed,
        "Install complete: C:\\ORIEL\\ORIEL.DLL\n" + Native("c/ORIEL/ORIEL.DLL"), "Install",
        {"Error during LZCopy of the help file: C:\\ORIEL\\ORIEL.HLP is not "
         "installed (an earlier one stays as it was).\nFile too large"});
    EXPECT_EQ(Entries("c/ORIEL"), (std::vector<std::string>{"ORIEL.DLL", "ORIEL.HLP"}));
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), library_);
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.HLP")), "the help installed before");
}

// A library path of a whole text leaves no room for the reason: the path is cut at its front.
TEST_F(InstallationTest, TheReasonOfACopyErrorIsKeptBesideALongPath) {
    // The same longest path that is accepted elsewhere; here it fills the text completely before
    // the reason is added.
    const std::string directory = "C:\\" + std::string(242, 'L'); // 245 + "\\ORIEL.DLL" = 255
    ui.folderAnswers = {std::nullopt};
    EXPECT_EQ(InstallLibrary(directory, Disk()), InstallOutcome::CopyFailed);
    const std::string reason = "\nNo such file or directory";
    const std::string tail = std::string(242, 'L') + "\\ORIEL.DLL";
    // The reason with its line break has 26 characters, so 255 - 3 - 26 = 226 characters of the
    // path are kept from its end, after three dots. That is 216 letters and the 10 characters of
    // \ORIEL.DLL, and the whole message is 255 long again.
    ExpectMessage("..." + tail.substr(tail.size() - (255 - 3 - reason.size())) + reason,
                  "Error during LZCopy", TMsgDlgType::Error);
}

// Whatever is on the disk, only an expert library of this machine is installed; nothing
// changes otherwise.
TEST_F(InstallationTest, ABrokenDiskChangesNothing) {
    const std::string profile = "; mine\r\n[Experts]\r\nOriel=C:\\OLD\\ORIEL.DLL\r\n";
    // An x86-64 machine gets an AArch64 library and any other machine an x86-64 one, so the
    // architecture is foreign wherever the test runs.
    const std::string other =
        ElfImage({.machine = OwnElfHeader().e_machine == EM_X86_64 ? EM_AARCH64 : EM_X86_64});
    // Seven bytes or a damaged signature do not count as compressed: such a source is taken as it
    // is and then fails as no ELF file. The last case cuts 20 bytes, which removes the 16 bytes of
    // names and the last 4 of the exported symbol, so the entry point can no longer be found.
    const struct {
        const char* what;
        std::string source;
        std::string note;
    } cases[] = {
        {"empty", "", "it is not an ELF file"},
        {"seven bytes", "SZDD\x88\xF0\x27", "it is not an ELF file"},
        {"a damaged signature", "SZDE\x88\xF0\x27\x33" + library_, "it is not an ELF file"},
        {"text", "the library", "it is not an ELF file"},
        {"cut inside the ELF header", ElfImage().substr(0, 20), "it is not an ELF file"},
        {"another machine", other, "it is built for another machine"},
        {"a program", ElfImage({.type = ET_EXEC}), "it is not a shared object"},
        {"no entry point", ElfImage({.entryPoint = "INITEXPERT0013"}),
         "it does not export INITEXPERT0012"},
        {"cut in the symbols", ElfImage().substr(0, ElfImage().size() - 20),
         "it does not export INITEXPERT0012"},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.what);
        // Profile and library are written afresh, so that damage done in one round cannot hide in
        // the next.
        Write("windows/DELPHI.INI", profile);
        Write("c/ORIEL/ORIEL.DLL", "installed before");
        ui.messages.clear();
        ui.notes.clear();
        // The manifest gives the checksum of these very bytes, so what refuses them is the ELF
        // check and not the checksum.
        PutPlainSource(sample.source);
        EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::CopyFailed);
        ExpectCopyError("C:\\ORIEL\\ORIEL.DLL");
        EXPECT_EQ(ui.notes, std::vector<std::string>{"ORIEL.DLL from " + Native("disk/ORIEL.DL_") +
                                                     " is not an expert library: " + sample.note});
        EXPECT_EQ(Entries("c/ORIEL"), std::vector<std::string>{"ORIEL.DLL"});
        EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), "installed before");
        EXPECT_EQ(Profile(), profile);
    }
}

// The bytes this process has read from files so far.
std::uint64_t BytesRead() {
    // Linux lists one name and value per line here. rchar counts the bytes handed over by read
    // calls, whether they came from the disk or from the cache.
    std::ifstream io("/proc/self/io");
    std::string field;
    std::uint64_t value = 0;
    while (io >> field >> value)
        if (field == "rchar:")
            return value;
    // Without the counter both readings are 0, and the test below then fails at its lower bound;
    // it cannot pass without having measured anything.
    return 0;
}

// The library is checked as it is expanded: its checksum is taken on the way to the disk and
// its ELF check reads only headers and tables, so an installation reads little more than the
// source, whatever the library's size.
TEST_F(InstallationTest, TheExpandedLibraryIsNeverReadBack) {
    // 8 MiB, far more than the allowance below, so that reading the library a second time could
    // not go unnoticed.
    const std::string library = LibraryBytes(8 << 20, 11);
    PutPlainSource(library);
    const std::uint64_t before = BytesRead();
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed);
    const std::uint64_t read = BytesRead() - before;
    // The source has to be read once in full, which also shows that the counter works.
    EXPECT_GE(read, library.size());
    // 256 KiB are allowed for headers, manifest, profile and the reading of the counter itself; a
    // second pass would add another 8 MiB.
    EXPECT_LT(read, library.size() + (256 << 10));
    // Compared after the counter was read, since this reads the whole library again.
    EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), library);
}

// The smallest expert library with one loadable segment of the given extent, its program
// header table after the rest.
std::string WithLoadableSegment(std::uint64_t offset, std::uint64_t size) {
    // Works on a copy of the header through memcpy, as the string's bytes need not be aligned for
    // an ELF structure.
    std::string image = ElfImage();
    ElfW(Ehdr) header{};
    std::memcpy(&header, image.data(), sizeof header);
    // The size before the append below, hence the very offset at which the program header will
    // lie.
    header.e_phoff = image.size();
    // The size of a table entry needs no setting: ElfImage starts from the test program's own
    // header and leaves that field alone.
    header.e_phnum = 1;
    std::memcpy(image.data(), &header, sizeof header);
    ElfW(Phdr) segment{};
    segment.p_type = PT_LOAD;
    segment.p_offset = offset;
    segment.p_filesz = size;
    return image.append(reinterpret_cast<const char*>(&segment), sizeof segment);
}

// The system loader maps every loadable segment from the file: a library whose segments lie
// beyond its end would end the IDE with SIGBUS, so it is not installed.
TEST_F(InstallationTest, ALibraryWhoseSegmentsLieBeyondItsEndIsNotInstalled) {
    // The image is equally long whatever the segment's extent, so its size can be measured first
    // and then used to place a segment's end exactly.
    const std::uint64_t size = WithLoadableSegment(0, 0).size();
    // Loses the last 10 bytes of the program header table: the table still ends at byte size, but
    // the file is 10 bytes shorter.
    const std::string cutTable = WithLoadableSegment(0, 0).substr(0, size - 10);
    // A segment may end exactly at the end of the file, and one byte more is refused. In the
    // wrapping case the offset 2^64 - 1 plus 2 gives 1, an end that looks harmless; comparing the
    // end with the file's size alone would let it pass.
    const struct {
        const char* what;
        std::string source;
        std::string note; // empty: installed
    } cases[] = {
        {"a segment within the file", WithLoadableSegment(0, size), ""},
        {"a segment one byte beyond", WithLoadableSegment(0, size + 1),
         "it is cut short: a loadable segment ends at byte " + std::to_string(size + 1) +
             ", beyond the end of the file (" + std::to_string(size) + " bytes)"},
        {"a segment wrapping around", WithLoadableSegment(~std::uint64_t{0}, 2),
         "it is cut short: a loadable segment ends at byte 1, beyond the end of the file (" +
             std::to_string(size) + " bytes)"},
        {"program headers cut", cutTable,
         "it is cut short: the table of program headers ends at byte " + std::to_string(size) +
             ", beyond the end of the file (" + std::to_string(cutTable.size()) + " bytes)"},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.what);
        Write("c/ORIEL/ORIEL.DLL", "installed before");
        ui.messages.clear();
        ui.notes.clear();
        // Writes a matching checksum as well, so a refusal comes from the segment check.
        PutPlainSource(sample.source);
        if (sample.note.empty()) {
            EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed);
            EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), sample.source);
            continue;
        }
        EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::CopyFailed);
        ExpectCopyError("C:\\ORIEL\\ORIEL.DLL");
        EXPECT_EQ(ui.notes, std::vector<std::string>{"ORIEL.DLL from " + Native("disk/ORIEL.DL_") +
                                                     " is not an expert library: " + sample.note});
        EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), "installed before");
    }
}

// The checksum is that of the expanded ORIEL.DLL, not of the ORIEL.DL_ file. Without a usable line
// for it nothing is installed, and the profile is not created.
TEST_F(InstallationTest, TheManifestVouchesForTheExpandedLibrary) {
    Write("c/ORIEL/ORIEL.DLL", "installed before");
    // Differs from the library at byte 5000 alone. The intact library is on the disk and the
    // manifest has the sum of this copy, which gives the same mismatch as a damaged disk.
    const std::string damaged = std::string(library_).replace(5000, 1, 1, '!');
    // The cut checksum has 63 hexadecimal digits where SHA-256 gives 64; such a line counts as no
    // checksum at all, not as a wrong one.
    const struct {
        const char* what;
        std::string manifest;
        std::string note;
    } cases[] = {
        {"another library's checksum", Sha256Hex(damaged) + "  ORIEL.DLL\n",
         "ORIEL.DLL from " + Native("disk/ORIEL.DL_") + " does not match its checksum in " +
             Native("disk/ORIEL.SUM") + ": the disk is damaged"},
        {"no line for the library", Sha256Hex(library_) + "  OTHER.DLL\n",
         Native("disk/ORIEL.SUM") + " gives no checksum of ORIEL.DLL"},
        {"a cut checksum", Sha256Hex(library_).substr(1) + "  ORIEL.DLL\n",
         Native("disk/ORIEL.SUM") + " gives no checksum of ORIEL.DLL"},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.what);
        ui.messages.clear();
        ui.notes.clear();
        // Written directly, because PutPlainSource would also put a matching ORIEL.SUM on the
        // disk.
        Write("disk/ORIEL.DL_", library_);
        Write("disk/ORIEL.SUM", sample.manifest);
        EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::CopyFailed);
        ExpectCopyError("C:\\ORIEL\\ORIEL.DLL");
        EXPECT_EQ(ui.notes, std::vector<std::string>{sample.note});
        EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), "installed before");
        EXPECT_FALSE(std::filesystem::exists(Native("windows/DELPHI.INI")));
    }

    // The manifest as sha256sum writes it, in either mode and with capitals, is taken.
    Write("disk/ORIEL.HL_", "the help");
    // With its own line in the manifest the help file is accepted too, so the runs below are
    // expected to give no notes.
    const std::string help = Sha256Hex("the help") + "  ORIEL.HLP\n";
    for (const std::string& line :
         {Sha256Hex(library_) + "  ORIEL.DLL\n", Sha256Hex(library_) + " *oriel.dll\r\n"}) {
        ui.messages.clear();
        ui.notes.clear();
        // The line before it, with its far too short checksum, belongs to another file and must
        // not disturb the search.
        Write("disk/ORIEL.SUM", "0123  OTHER\n" + line + help);
        EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed) << line;
        EXPECT_TRUE(ui.notes.empty());
        EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), library_);
    }
}

// Only a missing manifest is no manifest: whatever else stands in its place fails the copy.
TEST_F(InstallationTest, AManifestThatCannotBeReadFailsTheCopy) {
    Write("c/ORIEL/ORIEL.DLL", "installed before");
    const std::string manifest = Native("disk/ORIEL.SUM");
    // Opening a pipe for reading waits until someone writes to it, so the installer has to look at
    // the kind of file first; otherwise the second case would hang.
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a directory", [&] { std::filesystem::create_directory(manifest); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(manifest.c_str(), 0600), 0); }},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.what);
        ui.messages.clear();
        ui.notes.clear();
        Write("disk/ORIEL.DL_", library_);
        // Clears what the previous round left, a directory or a pipe, so that the next kind can be
        // made under the same name.
        std::filesystem::remove_all(manifest);
        sample.make();
        EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::CopyFailed);
        ExpectCopyError("C:\\ORIEL\\ORIEL.DLL");
        EXPECT_EQ(ui.notes, std::vector<std::string>{manifest + " cannot be read as a manifest: "
                                                                "not a regular file"});
        EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), "installed before");
        // The manifest is judged before the profile is written.
        EXPECT_FALSE(std::filesystem::exists(Native("windows/DELPHI.INI")));
    }
    std::filesystem::remove_all(manifest);
}

// The manifest vouches for the help file too; a help file it does not vouch for is not
// installed, and only a note tells of it.
TEST_F(InstallationTest, TheManifestVouchesForTheHelpFile) {
    const std::string manifest = Native("disk/ORIEL.SUM");
    const std::string library = Sha256Hex(library_) + "  ORIEL.DLL\n";
    const std::string notInstalled =
        "The help file C:\\ORIEL\\ORIEL.HLP is not installed (an earlier one stays as it was).";
    // In both cases the library's own line is right, so the outcome stays Installed and the notes
    // differ by the help file alone. The first note gives the cause and the second the
    // consequence.
    const struct {
        const char* what;
        std::string manifest;
        std::vector<std::string> notes;
    } cases[] = {
        {"another help file's checksum",
         library + Sha256Hex("other help") + "  ORIEL.HLP\n",
         {"ORIEL.HLP from " + Native("disk/ORIEL.HL_") + " does not match its checksum in " +
              manifest + ": the disk is damaged",
          notInstalled}},
        {"no line for the help file",
         library,
         {manifest + " gives no checksum of ORIEL.HLP", notInstalled}},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.what);
        ui.messages.clear();
        ui.notes.clear();
        Write("c/ORIEL/ORIEL.HLP", "the help installed before");
        // Library, help file and manifest are written one by one, since the fixture's Put methods
        // would give the help file a matching checksum.
        Write("disk/ORIEL.DL_", library_);
        Write("disk/ORIEL.HL_", "the help");
        Write("disk/ORIEL.SUM", sample.manifest);
        EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed);
        EXPECT_EQ(ui.notes, sample.notes);
        EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.DLL")), library_);
        EXPECT_EQ(ReadWholeFile(Native("c/ORIEL/ORIEL.HLP")), "the help installed before");
        EXPECT_EQ(Entries("c/ORIEL"), (std::vector<std::string>{"ORIEL.DLL", "ORIEL.HLP"}))
            << "no temporary file is left";
    }
}

// A missing manifest does not stop the installation, unlike one that is there but cannot be used.
// There is a single note, about the library; none is expected for the help file.
TEST_F(InstallationTest, ADiskWithoutAManifestInstallsWithANote) {
    Write("disk/ORIEL.DL_", library_);
    Write("disk/ORIEL.HL_", "the help");
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::Installed);
    EXPECT_EQ(ui.notes, std::vector<std::string>{
                            "Note: the disk has no ORIEL.SUM; ORIEL.DLL is installed without its "
                            "checksum"});
    ExpectInstalled("C:\\ORIEL\\ORIEL.DLL", Native("c/ORIEL/ORIEL.DLL"));
}

// Bytes of the compressed body changed one at a time: whatever expands is checked, so the
// old library stays unless the very library of the disk comes out.
TEST_F(InstallationTest, NoCorruptionOfTheCompressedLibraryIsInstalled) {
    ORIEL_REQUIRE_PEER("mscompress", "mscompress");
    ASSERT_TRUE(PutCompressedSource(library_));
    const std::string compressed = ReadWholeFile(Native("disk/ORIEL.DL_"));
    // Starts behind the 14 bytes of the header and moves on by a fortieth of the file, which gives
    // about 40 places spread over the body.
    for (std::size_t at = 14; at < compressed.size(); at += compressed.size() / 40) {
        Write("c/ORIEL/ORIEL.DLL", "installed before");
        std::string damaged = compressed;
        // The XOR flips two bits, so the byte is changed whatever its value was.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x24);
        // Leaves ORIEL.SUM alone: it still gives the checksum of the intact library, which the
        // damaged source has to meet once expanded.
        Write("disk/ORIEL.DL_", damaged);
        const InstallOutcome outcome = InstallLibrary("C:\\ORIEL", Disk());
        const std::string installed = ReadWholeFile(Native("c/ORIEL/ORIEL.DLL"));
        // Both outcomes are accepted as long as the file agrees with them. A changed reference
        // into earlier output can still copy equal bytes, and then the true library comes out and
        // may be installed.
        EXPECT_TRUE(outcome == InstallOutcome::Installed ? installed == library_
                                                         : installed == "installed before")
            << "byte " << at;
    }
}

TEST_F(InstallationTest, ASourceThatIsNoRegularFileIsRefused) {
    // Nobody ever writes to this pipe, so an installer that simply opened it for reading would
    // wait forever.
    ASSERT_EQ(::mkfifo(Native("disk/ORIEL.DL_").c_str(), 0600), 0);
    PutManifestOf(library_);
    // Has a cancelled answer ready in case the installer asks for another folder; whether it asks
    // is not checked.
    ui.folderAnswers = {std::nullopt};
    EXPECT_EQ(InstallLibrary("C:\\ORIEL", Disk()), InstallOutcome::CopyFailed);
    EXPECT_EQ(ui.notes,
              std::vector<std::string>{Native("disk/ORIEL.DL_") + " is not a regular file"});
    // The box names the library's path without a reason, as the note already says what is wrong
    // with the source.
    ExpectCopyError("C:\\ORIEL\\ORIEL.DLL");
}

} // namespace
} // namespace oriel::test
