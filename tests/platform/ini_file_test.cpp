/*
 * Exercises TIniFile against real files in a temporary directory that WINDIR names. The fixture
 * writes SampleIni there before each test; the test then builds a TIniFile from a bare name, a DOS
 * path or a full path, reads or writes through it, and often compares the raw bytes on disk, so
 * that line ends and untouched lines count too. WINDIR has to be set before a TIniFile is built
 * from a bare name. The drive table outlives a single test, so the test that changes it also
 * resets it.
 */
#include "platform/ini_file.h"

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "support/environment_override.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace oriel {
namespace {

// Delay stands in two sections with different values, so a lookup that ignored the section would
// show. The last section ends its lines with a bare \n, which lets the write tests prove that
// mixed line ends survive.
const char* const SampleIni = "; Delphi settings\r\n"
                              "[Experts]\r\n"
                              "Oriel=C:\\ORIEL\\ORIEL.DLL\r\n"
                              "\r\n"
                              "[oriel]\r\n"
                              "  Splash = no  \r\n"
                              "DELAY=0x3E8\r\n"
                              "; a comment=with an equals sign\r\n"
                              "Empty=\r\n"
                              "\r\n"
                              "[Other]\n"
                              "Delay=7\n";

// A Windows directory of its own with DELPHI.INI holding SampleIni.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        windir_ = dir_.path().toStdString();
        environment_.Set("WINDIR", windir_);
        ReplaceFileAtomically(windir_ + "/DELPHI.INI", SampleIni);
    }
    // Reads the bytes without going through TIniFile, so a fault in its parsing cannot hide one in
    // its writing.
    std::string Content() const { return ReadWholeFile(windir_ + "/DELPHI.INI"); }

    QTemporaryDir dir_;
    std::string windir_;
    test::EnvironmentOverride environment_;
};

TEST_F(IniFileTest, ANameWithoutDirectoryLiesInTheWindowsDirectory) {
    const TIniFile ini("delphi.ini");
    // An existing file is found without regard to case and reported as spelled on disk; NEW.INI
    // below does not exist and keeps the spelling given.
    EXPECT_EQ(ini.FileName(), windir_ + "/DELPHI.INI");
    EXPECT_EQ(ini.ReadString("Experts", "Oriel", ""), "C:\\ORIEL\\ORIEL.DLL");
    EXPECT_EQ(TIniFile("NEW.INI").FileName(), windir_ + "/NEW.INI");
}

TEST_F(IniFileTest, ANameWithDirectoryGoesThroughTheDriveTable) {
    DriveTable::Set('W', windir_);
    EXPECT_EQ(TIniFile("w:\\Delphi.Ini").ReadString("ORIEL", "splash", ""), "no");
    // With the drive gone the same kind of name already fails in the constructor, before anything
    // is read.
    DriveTable::Remove('W');
    EXPECT_THROW(TIniFile("W:\\DELPHI.INI"), EInOutError);
    DriveTable::Reset();
}

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutCaseAndValuesAreTrimmed) {
    const TIniFile ini("DELPHI.INI");
    EXPECT_EQ(ini.ReadString("ORIEL", "splash", "x"), "no");
    EXPECT_EQ(ini.ReadString("Oriel", "Delay", "x"), "0x3E8");
    // A key that is present but empty gives the empty string, not the default; only a missing key
    // or section gives "x".
    EXPECT_EQ(ini.ReadString("Oriel", "Empty", "x"), "");
    EXPECT_EQ(ini.ReadString("Oriel", "Missing", "x"), "x");
    // The comment line holds an equals sign, so a parser that did not skip comments would offer ";
    // a comment" as a key.
    EXPECT_EQ(ini.ReadString("Oriel", "; a comment", "x"), "x");
    EXPECT_EQ(ini.ReadString("Nowhere", "Delay", "x"), "x");
    EXPECT_EQ(ini.ReadInteger("other", "delay", 0), 7);
}

TEST_F(IniFileTest, AMissingFileReadsAsDefaults) {
    const TIniFile ini("ABSENT.INI");
    EXPECT_EQ(ini.ReadString("Oriel", "Splash", "yes"), "yes");
    EXPECT_EQ(ini.ReadInteger("Oriel", "Delay", 500), 500);
    EXPECT_FALSE(fs::exists(windir_ + "/ABSENT.INI"));
}

TEST_F(IniFileTest, IntegersAreDecimalOrHexAfter0xElseTheDefault) {
    // The default 500 is no case's valid value, so it marks a refused text. Hex may fill all 32
    // bits and is taken as a bit pattern, so 0xFFFFFFFF gives -1, while 0x100000000 needs a 33rd
    // bit and is refused. Decimal must fit the signed range: 2147483647 passes, 2147483648 does
    // not. Trailing characters refuse the whole text rather than cutting it, as with "12abc".
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"0x3E8", 1000},
        {"0X3e8", 1000},
        {"40000", 40000},
        {"-5", -5},
        {"+5", 5},
        {"  42  ", 42},
        {"fast", 500},
        {"", 500},
        {"12abc", 500},
        {"0x", 500},
        {"0xG1", 500},
        {"0xFFFFFFFF", -1},
        {"0x100000000", 500},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 500},
        {"$3E8", 500},
        {"1 000", 500},
    };
    TIniFile ini("TEST.INI");
    for (const auto& c : cases) {
        ini.WriteString("Oriel", "Delay", c.text);
        EXPECT_EQ(ini.ReadInteger("Oriel", "Delay", 500), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(IniFileTest, ReplacingAValueKeepsEveryOtherLineByteForByte) {
    TIniFile ini("DELPHI.INI");
    ini.WriteString("ORIEL", "SPLASH", "yes");
    std::string expected = SampleIni;
    // The 15 characters are the whole old line without its line end, outer blanks included. The
    // new line keeps the file's spelling "Splash", not the caller's "SPLASH", and drops the
    // blanks.
    expected.replace(expected.find("  Splash = no  "), 15, "Splash=yes");
    EXPECT_EQ(Content(), expected);
}

TEST_F(IniFileTest, ANewKeyFollowsTheSectionsLastEntry) {
    TIniFile ini("DELPHI.INI");
    ini.WriteInteger("Oriel", "ResMon.Top", -12);
    std::string expected = SampleIni;
    // The match starts at the blank line's own \r\n, so the new key is expected right after
    // "Empty=" and the blank line still separates the sections.
    expected.insert(expected.find("\r\n[Other]"), "ResMon.Top=-12\r\n");
    EXPECT_EQ(Content(), expected);
    EXPECT_EQ(ini.ReadInteger("Oriel", "ResMon.Top", 0), -12);
}

TEST_F(IniFileTest, ANewSectionGoesAtTheEndAfterABlankLine) {
    TIniFile ini("DELPHI.INI");
    ini.WriteString("New", "Key", "Value");
    // The separating blank line comes only where there is text before it; the new file below
    // starts directly with its section.
    EXPECT_EQ(Content(), std::string(SampleIni) + "\r\n[New]\r\nKey=Value\r\n");

    TIniFile fresh("FRESH.INI");
    fresh.WriteString("Experts", "Oriel", "D:\\TOOLS\\ORIEL.DLL");
    EXPECT_EQ(ReadWholeFile(windir_ + "/FRESH.INI"), "[Experts]\r\nOriel=D:\\TOOLS\\ORIEL.DLL\r\n");
}

TEST_F(IniFileTest, ALastLineWithoutLineEndGetsOneBeforeNewLines) {
    ReplaceFileAtomically(windir_ + "/DELPHI.INI", "[Oriel]\nSplash=no");
    TIniFile ini("DELPHI.INI");
    ini.WriteString("Oriel", "Delay", "0");
    EXPECT_EQ(Content(), "[Oriel]\nSplash=no\r\nDelay=0\r\n");
}

TEST_F(IniFileTest, TextsThatWouldBreakTheFileAreRefused) {
    TIniFile ini("DELPHI.INI");
    // Unrefused, this value would add a section of its own to the file. The next names would
    // likewise read back differently: a key split at its equals sign, a section name ended early
    // by its bracket.
    EXPECT_THROW(ini.WriteString("Oriel", "Splash", "no\r\n[Evil]"), Exception);
    EXPECT_THROW(ini.WriteString("Oriel", "Spl=ash", "no"), Exception);
    EXPECT_THROW(ini.WriteString("Ori]el", "Splash", "no"), Exception);
    EXPECT_THROW(ini.WriteString("Oriel", " ", "no"), Exception);
    EXPECT_EQ(Content(), SampleIni);
}

TEST_F(IniFileTest, AFailedWriteRaisesAndLeavesTheOldFileWhole) {
    TIniFile ini("DELPHI.INI");
    // Writing more than the file size limit allows fails half-way through the new file.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error that can
    // be raised as an exception.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so an unprivileged process can raise it again afterwards.
    // The 200-character value alone exceeds 64 bytes.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(ini.WriteString("Oriel", "Splash", std::string(200, 'x')), EInOutError);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(Content(), SampleIni);
    for (const auto& entry : fs::directory_iterator(windir_))
        EXPECT_EQ(entry.path().filename(), "DELPHI.INI") << "left behind: " << entry.path();
}

TEST_F(IniFileTest, AProfileThatIsALinkStaysOneAndKeepsItsPermissions) {
    fs::create_directory(windir_ + "/shared");
    fs::rename(windir_ + "/DELPHI.INI", windir_ + "/shared/DELPHI.INI");
    fs::permissions(windir_ + "/shared/DELPHI.INI", fs::perms(0640));
    // The link's target is relative to the link's own directory. Replacing the file by renaming
    // over this name would turn the link into a plain file, so the write has to reach the target.
    fs::create_symlink("shared/DELPHI.INI", windir_ + "/DELPHI.INI");
    TIniFile("DELPHI.INI").WriteString("Oriel", "Delay", "0");
    EXPECT_TRUE(fs::is_symlink(windir_ + "/DELPHI.INI"));
    EXPECT_NE(ReadWholeFile(windir_ + "/shared/DELPHI.INI").find("DELAY=0\r\n"), std::string::npos);
    EXPECT_EQ(fs::status(windir_ + "/shared/DELPHI.INI").permissions(), fs::perms(0640));
}

TEST_F(IniFileTest, AWriteIntoAMissingDirectoryRaises) {
    // Building the object for a missing directory does not throw; the error comes with the first
    // write, which must not create the directory either.
    TIniFile ini(windir_ + "/missing/DELPHI.INI");
    EXPECT_THROW(ini.WriteString("Oriel", "Splash", "no"), EInOutError);
    EXPECT_FALSE(fs::exists(windir_ + "/missing"));
}

} // namespace
} // namespace oriel
