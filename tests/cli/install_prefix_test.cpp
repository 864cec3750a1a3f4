// cmake --install --strip into a fresh prefix: every file lands where the layout says, without
// debug information, no installed program or library loads anything from the build tree, and the
// installed programs run from there, the IDE with the installed library named in its DELPHI.INI
// or, when it names none, with the one installed beside it.
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

// The bytes come back as they are, line ends included. A file that cannot be opened gives an empty
// string and no error, so a missing desktop entry shows up as a failed search in it.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One installation serves all the tests of the suite, so they must only read the prefix; what a
// test has to write, such as a DELPHI.INI, goes into a temporary directory of its own.
class InstallPrefix : public ::testing::Test {
protected:
    // googletest calls this once, before the first test of the suite. The outcome is kept rather
    // than checked here, and SetUp checks it for each test.
    static void SetUpTestSuite() {
        prefix_ = new TempDirectory("oriel-prefix");
        install_ = new ProgramRun(RunProgram(ORIEL_CMAKE, {"--install", ORIEL_BUILD, "--prefix",
                                                           prefix_->Path().string(), "--strip"}));
    }
    static void TearDownTestSuite() {
        delete install_;
        delete prefix_;
    }
    // A fatal failure in SetUp keeps the test's body from running, so a failed installation is
    // reported with cmake's own output and not as a row of missing files.
    void SetUp() override { ASSERT_EQ(install_->status, 0) << install_->out << install_->err; }

    // The argument must be relative: joined to an absolute path, operator/ drops the prefix and
    // gives the absolute path alone.
    static fs::path Installed(const std::string& relative) { return prefix_->Path() / relative; }

    // Run from a directory of its own, with no library path and no build directory on PATH.
    static ProgramRun RunInstalled(const std::string& relative,
                                   const std::vector<std::string>& arguments,
                                   const TempDirectory& windows) {
        // The windows directory is also WINDIR, where the IDE looks for DELPHI.INI, so each test
        // decides by that directory's contents which library is loaded. The offscreen platform
        // lets Qt start without a display.
        return RunProgram(Installed(relative).string(), arguments, windows.Path().string(),
                          {{"WINDIR", windows.Path().string()},
                           {"XDG_RUNTIME_DIR", windows.Path().string()},
                           {"LD_LIBRARY_PATH", ""},
                           {"PATH", "/usr/bin:/bin"},
                           {"QT_QPA_PLATFORM", "offscreen"}});
    }

    // Static because googletest makes a new fixture object for each test, while the prefix and the
    // install outcome must outlast them all.
    static TempDirectory* prefix_;
    static ProgramRun* install_;
};

TempDirectory* InstallPrefix::prefix_ = nullptr;
ProgramRun* InstallPrefix::install_ = nullptr;

// Both directories are relative to the prefix. They have to stand before Binaries, which is built
// from them: globals of one source file are initialized in the order of their definitions.
const std::string LibraryDir = ORIEL_INSTALL_LIBRARY_DIR;
const std::string InstallerDir = ORIEL_INSTALL_INSTALLER_DIR;

// The ELF files of the installation, ORIEL.DLL among them in spite of its name. The checks for
// build paths and for stripping go through this list, so a new program or library is covered by
// them once it is added here.
const std::vector<std::string> Binaries = {"bin/tessel",
                                           "bin/resconv",
                                           "bin/formconv",
                                           "bin/ide",
                                           LibraryDir + "/ORIEL.DLL",
                                           InstallerDir + "/install"};

TEST_F(InstallPrefix, EveryFileInItsPlace) {
    std::vector<std::string> files = Binaries;
    files.push_back(LibraryDir + "/ORIEL.HLP");
    files.push_back("share/applications/oriel-ide.desktop");
    // bash-completion finds a command's completions by the file's name, so that is the bare
    // program name, without an extension.
    for (const char* program : {"tessel", "resconv", "formconv", "ide"}) {
        files.push_back(std::string("share/bash-completion/completions/") + program);
        files.push_back(std::string("share/man/man1/") + program + ".1");
    }
    // The installer's page is docs/man/install.1 in the source tree but gets another name here,
    // since install.1 is already the page of the system's install command.
    files.push_back("share/man/man1/oriel-install.1");
    files.push_back("share/icons/hicolor/scalable/apps/oriel-ide.svg");
    for (const std::string& file : files)
        EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file;
    // A program called install in bin would hide the system's install command from anyone with the
    // prefix's bin early on PATH.
    for (const char* program : {"install", "ORIEL.DLL"})
        EXPECT_FALSE(fs::exists(Installed(std::string("bin/") + program))) << program;
    EXPECT_EQ(ReadText(Installed(LibraryDir + "/ORIEL.HLP")),
              ReadText(std::string(ORIEL_BIN) + "/ORIEL.HLP"));

    const std::string desktop = ReadText(Installed("share/applications/oriel-ide.desktop"));
    // The prefix is a new temporary directory, so its path can only get into the entry at
    // installation. The line breaks around the text make it match a whole line; %f stands for the
    // one file the desktop passes.
    EXPECT_NE(desktop.find("\nExec=" + Installed("bin/ide").string() + " %f\n"), std::string::npos)
        << desktop;
    // The icon is given by name, without directory or extension, and must stay the same as the
    // base name of the SVG file checked above.
    EXPECT_NE(desktop.find("\nIcon=oriel-ide\n"), std::string::npos) << desktop;
    if (HaveProgram("desktop-file-validate")) {
        const ProgramRun valid = RunProgram(
            "desktop-file-validate", {Installed("share/applications/oriel-ide.desktop").string()});
        EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
    }
}

TEST_F(InstallPrefix, NothingLoadsFromTheBuildTree) {
    for (const std::string& file : Binaries) {
        SCOPED_TRACE(file);
        const ProgramRun dynamic = RunProgram("readelf", {"-d", Installed(file).string()});
        ASSERT_EQ(dynamic.status, 0) << dynamic.err;
        // Both searches are needed: the linker may record a library path under either tag, and the
        // text RUNPATH does not contain RPATH.
        EXPECT_EQ(dynamic.out.find("RPATH"), std::string::npos) << dynamic.out;
        EXPECT_EQ(dynamic.out.find("RUNPATH"), std::string::npos) << dynamic.out;
        // ldd prints the full path of each library it resolves, indirect ones too, so one taken
        // from the build tree shows that directory's name.
        const ProgramRun ldd = RunProgram("ldd", {Installed(file).string()});
        ASSERT_EQ(ldd.status, 0) << ldd.err;
        EXPECT_EQ(ldd.out.find(ORIEL_BUILD), std::string::npos) << ldd.out;
    }
}

// --strip takes the debug information out of every program and library, the installer's copy
// included.
TEST_F(InstallPrefix, TheBinariesAreStripped) {
    for (const std::string& file : Binaries) {
        SCOPED_TRACE(file);
        // -W keeps readelf from shortening section names. Stripping leaves .dynsym, which the
        // dynamic loader needs, so only .symtab and the debug sections are searched for.
        const ProgramRun sections = RunProgram("readelf", {"-S", "-W", Installed(file).string()});
        ASSERT_EQ(sections.status, 0) << sections.err;
        EXPECT_EQ(sections.out.find(".debug_"), std::string::npos) << sections.out;
        EXPECT_EQ(sections.out.find(".symtab"), std::string::npos) << sections.out;
    }
}

// With no DELPHI.INI the installed IDE loads the library installed beside it, and says so once.
TEST_F(InstallPrefix, TheInstalledIdeOffersTheInstalledLibrary) {
    TempDirectory windows;
    const ProgramRun list = RunInstalled("bin/ide", {"--list"}, windows);
    EXPECT_EQ(list.status, 0) << list.err;
    // The whole of standard error is compared, so a second notice or any other warning fails the
    // test. Falling back to the installed library is no error: the status stays 0.
    EXPECT_EQ(list.err, "ide: no expert library: " + windows.File("DELPHI.INI") +
                            " does not exist; loaded the one installed with the IDE, " +
                            Installed(LibraryDir + "/ORIEL.DLL").string() + "\n");
    EXPECT_NE(list.out.find("Oriel's C DLL &Header Converter (1.03)...\n"), std::string::npos)
        << list.out;
}

TEST_F(InstallPrefix, TheInstalledProgramsRun) {
    TempDirectory windows;
    const ProgramRun version = RunInstalled("bin/tessel", {"--version"}, windows);
    EXPECT_EQ(version.status, 0) << version.err;
    // ORIEL_VERSION must be a string literal, as the compiler joins it to its neighbours.
    EXPECT_EQ(version.out, "tessel (Oriel) " ORIEL_VERSION "\n");

    const std::string library = Installed(LibraryDir + "/ORIEL.DLL").string();
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the IDE starts.
    std::ofstream(windows.File("DELPHI.INI"), std::ios::binary)
        << "[Experts]\r\nOriel=" << library << "\r\n\r\n[Oriel]\r\nSplash=no\r\n";
    const ProgramRun list = RunInstalled("bin/ide", {"--list"}, windows);
    EXPECT_EQ(list.status, 0) << list.err;
    // With a library named in DELPHI.INI the fallback notice must be gone.
    EXPECT_EQ(list.err, "");
    EXPECT_NE(list.out.find("Oriel's C DLL &Header Converter (1.03)...\n"), std::string::npos)
        << list.out;
}

} // namespace
} // namespace oriel::test
