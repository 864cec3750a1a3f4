#include "ide_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace oriel::ide::test {
namespace {

const std::string OrielHelpMenu = "-\n"
                                  "&Oriel's Collection of Experts:\n"
                                  "&FileOpen Expert...\n"
                                  "&SysUtils Info Expert...\n"
                                  "&Resource Info Expert...\n"
                                  "PROJECT_INFO\n"
                                  "&DLL Source Expert...\n"
                                  "&Component Expert...\n"
                                  "&Splash Form Expert...\n"
                                  "&Table Form Expert...\n"
                                  "&Dynamic Expert Loader...\n"
                                  "&16- to 32-bit Resource Converter...\n"
                                  "Oriel's C DLL &Header Converter (1.03)...\n"
                                  "-\n";

const std::string OrielProjects =
    "Tessel Expert — Convert C Header Files into Import Units\n"
    "Component Expert — This Project Experts creates a new Delphi Component, and also\n"
    "DLL Source Expert — This Project Experts generates and opens a new DLL Source File\n";

const std::string OrielForms = "Tessel Expert — Convert C Header Files into Import Units\n"
                               "TABLE_FORM\n"
                               "Splash Form Expert — This Splash Form Experts creates a new "
                               "Delphi Form, and also\n";

std::string WithProjectInfo(std::string menu, const std::string& item) {
    return menu.replace(menu.find("PROJECT_INFO"), 12, item);
}

// The table form expert's credit is the library's own wording; only its start is fixed.
std::string WithTableForm(std::string forms, const std::string& out) {
    const std::string start = "Table Form Expert — The Table Form Expert of ";
    const std::size_t at = out.find(start);
    const std::string line =
        at == std::string::npos ? start : out.substr(at, out.find('\n', at) - at);
    return forms.replace(forms.find("TABLE_FORM"), 10, line);
}

std::string TestMenu(const std::string& tag) {
    return "Test &Window " + tag + "...\nTest &File " + tag + "...\nTest &Controls " + tag +
           "...\nTest Expert &" + tag + "...\n";
}

TEST(ListMode, TheCollectionsHelpMenuAndGalleryPages) {
    if (OrielLibrary().empty())
        GTEST_SKIP() << "ORIEL.DLL is not built";
    TempDirectory windows, work;
    WriteDelphiIni(windows, {{"Oriel", OrielLibrary()}});

    const IdeRun bare = RunIde({"--list"}, windows);
    EXPECT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_EQ(bare.err, "");
    EXPECT_EQ(bare.out,
              "Help menu:\n" +
                  WithProjectInfo(OrielHelpMenu, "No Project Information Available (disabled)") +
                  "Projects:\n" + OrielProjects + "Forms:\n" + WithTableForm(OrielForms, bare.out));

    const IdeRun withProject = RunIde({"--list", CopySampleProject(work)}, windows);
    EXPECT_EQ(withProject.exitCode, 0) << withProject.err;
    EXPECT_EQ(withProject.out,
              "Help menu:\n" + WithProjectInfo(OrielHelpMenu, "&Project Info about DEMO.DPR...") +
                  "Projects:\n" + OrielProjects + "Forms:\n" + WithTableForm(OrielForms, bare.out));
}

// A library cut short is refused before the system loader maps it (which would end the IDE
// with SIGBUS), reported with the reason and skipped like any library that cannot be loaded.
TEST(ListMode, ALibraryCutShortIsReportedAndSkipped) {
    TempDirectory windows;
    const std::string cut = windows.File("CUT.DLL");
    std::filesystem::copy_file(TestLibrary("TESTA"), cut);
    std::filesystem::resize_file(cut, 4100); // inside the code, past the first page
    WriteDelphiIni(windows, {{"Cut", cut}, {"First", TestLibrary("TESTB")}});

    const IdeRun run = RunIde({"--list"}, windows);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("ide: Cannot load the expert library " + cut + " (Cut): " + cut +
                           ": it is cut short: a loadable segment ends at byte"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "Help menu:\n" + TestMenu("B") +
                           "Projects:\nTest Project B — Made by test library B\n"
                           "Forms:\nTest Form B — Made by test library B\n");
}

TEST(ListMode, LibrariesLoadInOrderBrokenOnesAreSkippedAndTerminationRunsInReverse) {
    TempDirectory windows;
    const std::string log = windows.File("experts.log");
    std::vector<std::pair<std::string, std::string>> experts;
    if (!OrielLibrary().empty())
        experts.push_back({"Oriel", OrielLibrary()});
    experts.push_back({"First", TestLibrary("TESTA")});
    experts.push_back({"Broken", TestLibrary("NOENTRY")});
    experts.push_back({"Missing", windows.File("NOWHERE.DLL")});
    experts.push_back({"Second", TestLibrary("TESTB")});
    WriteDelphiIni(windows, experts);

    const IdeRun run = RunIde({"--list"}, windows, {{"ORIEL_TEST_EXPERT_LOG", log}});
    // Skipped libraries make the list's exit status 1, after the whole list.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("ide: " + TestLibrary("NOENTRY") +
                           " is not an expert library: it has no entry point INITEXPERT0012.\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("ide: Cannot load the expert library " + (windows.File("NOWHERE.DLL")) +
                           " (Missing)"),
              std::string::npos)
        << run.err;

    // Each library's items stand above those of the libraries loaded before it; gallery
    // pages keep the order of registration.
    const bool oriel = !OrielLibrary().empty();
    EXPECT_EQ(
        run.out,
        "Help menu:\n" + TestMenu("B") + TestMenu("A") +
            (oriel ? WithProjectInfo(OrielHelpMenu, "No Project Information Available (disabled)")
                   : "") +
            "Projects:\n" + (oriel ? OrielProjects : "") +
            "Test Project A — Made by test library A\nTest Project B — Made by test library B\n"
            "Forms:\n" +
            (oriel ? WithTableForm(OrielForms, run.out) : "") +
            "Test Form A — Made by test library A\nTest Form B — Made by test library B\n");

    // The experts go first, then each library's termination, last loaded first.
    const std::string expected =
        "dispose Test.B.Window\ndispose Test.B.Form\ndispose Test.B.Project\ndispose Test.B.File\n"
        "dispose Test.B.Controls\ndispose Test.B.Question\n"
        "dispose Test.A.Window\ndispose Test.A.Form\ndispose Test.A.Project\ndispose Test.A.File\n"
        "dispose Test.A.Controls\ndispose Test.A.Question\n"
        "terminate B\nterminate A\n";
    EXPECT_EQ(ReadFile(log), expected);
}

TEST(ListMode, WithoutADisplayTheWindowModeListsInstead) {
    TempDirectory windows;
    WriteDelphiIni(windows, {{"First", TestLibrary("TESTA")}});
    const IdeRun run =
        RunIde({}, windows, {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "ide: no display available; listing the experts instead (ide --list)\n");
    EXPECT_EQ(run.out, "Help menu:\n" + TestMenu("A") +
                           "Projects:\nTest Project A — Made by test library A\n"
                           "Forms:\nTest Form A — Made by test library A\n");
}

TEST(ListMode, WhatALibrarySaysWhileItEndsGoesToStderr) {
    TempDirectory windows, work;
    WriteDelphiIni(windows, {{"First", TestLibrary("TESTA")}});
    const std::string script = work.File("empty.script");
    WriteFile(script, "# nothing to do\n");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--list"}, std::vector<std::string>{"--script", script}}) {
        // No one is there to answer a message box, so it must not wait for one.
        const IdeRun run = RunIde(arguments, windows, {{"ORIEL_TEST_TERMINATE_REPORTS", "1"}});
        EXPECT_EQ(run.exitCode, 0) << arguments[0];
        EXPECT_EQ(run.err, "ide: Test library A ends\n") << arguments[0];
    }
}

TEST(ListMode, BadCommandLinesAndProjectsFail) {
    TempDirectory windows;
    WriteDelphiIni(windows, {});
    const IdeRun unknown = RunIde({"--frobnicate"}, windows);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(
        unknown.err.starts_with("ide: unknown option --frobnicate\nusage: ide [PROJECT]\n"));

    const IdeRun missing = RunIde({"--list", windows.File("NOPE.DPR")}, windows);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(missing.err.ends_with("ide: Cannot open the project " + windows.File("NOPE.DPR") +
                                      ": no such file.\n"))
        << missing.err;
}

// An empty Help menu is explained once: which file was read, and what sets it up.
TEST(ListMode, NoExpertLibraryIsSaidOnce) {
    TempDirectory windows;
    const std::string profile = windows.File("DELPHI.INI");
    const std::string advice = "; install or scripts/run sets it up\n";
    const IdeRun absent = RunIde({"--list"}, windows);
    EXPECT_EQ(absent.exitCode, 0);
    EXPECT_EQ(absent.out, "Help menu:\nProjects:\nForms:\n");
    EXPECT_EQ(absent.err, "ide: no expert library: " + profile + " does not exist" + advice);

    WriteDelphiIni(windows, {});
    const IdeRun empty = RunIde({"--list"}, windows);
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "Help menu:\nProjects:\nForms:\n");
    EXPECT_EQ(empty.err,
              "ide: no expert library: " + profile + " names none in section [Experts]" + advice);
}

TEST(ListMode, AnUnreadableProfileIsReportedAndNoLibraryLoads) {
    TempDirectory windows;
    // A directory in the profile's place stands for any file that cannot be read (the tests
    // run as root, for whom permissions do not count).
    std::filesystem::create_directory(windows.File("DELPHI.INI"));
    const std::string reason =
        "ide: cannot read " + windows.File("DELPHI.INI") + ": Is a directory\n";

    const IdeRun list = RunIde({"--list"}, windows);
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.out, "Help menu:\nProjects:\nForms:\n");
    EXPECT_EQ(list.err, reason);

    WriteFile(windows.File("script.txt"), "# nothing to do\n");
    const IdeRun script = RunIde({"--script", windows.File("script.txt")}, windows);
    EXPECT_EQ(script.exitCode, 1);
    EXPECT_EQ(script.err, reason);
}

TEST(ListMode, ALibraryWhoseEntryPointRefusesIsReported) {
    TempDirectory windows;
    WriteDelphiIni(windows, {{"First", TestLibrary("TESTA")}, {"Second", TestLibrary("TESTB")}});
    const IdeRun run = RunIde({"--list"}, windows, {{"ORIEL_TEST_REFUSE_A", "1"}});
    EXPECT_EQ(run.err, "ide: The expert library " + TestLibrary("TESTA") +
                           " (First) refused to start: its entry point returned false.\n");
    EXPECT_NE(run.out.find(TestMenu("B")), std::string::npos) << run.out;
}

} // namespace
} // namespace oriel::ide::test
