/*
 * Runs the ide program as a child process and checks its exit status, standard output and standard
 * error, mostly for `--list`. Each test gets a scratch Windows directory of its own, usually
 * writes a DELPHI.INI naming the libraries to load, and hands the directory to RunIde. The
 * expected text is put together from ListingOfTheCollection for the real collection and from
 * TestMenu for the small test libraries. Environment variables passed to RunIde make a test
 * library keep a log, refuse to start or report while it ends.
 */
#include "collection_listing.h"
#include "ide_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace oriel::ide::test {
namespace {

// The Help menu lines of one test library, top down. The tag is the library's letter: "B" gives
// "Test &Window B..." first and "Test Expert &B..." last. The text ends with a line end, so the
// blocks of several libraries can be joined as they are.
std::string TestMenu(const std::string& tag) {
    return "Test &Window " + tag + "...\nTest &File " + tag + "...\nTest &Controls " + tag +
           "...\nTest Expert &" + tag + "...\n";
}

// Compares the whole output twice, without and with a project, because the menu depends on whether
// one is open.
TEST(ListMode, TheCollectionsHelpMenuAndGalleryPages) {
    if (OrielLibrary().empty())
        GTEST_SKIP() << "ORIEL.DLL is not built";
    TempDirectory windows, work;
    WriteDelphiIni(windows, {{"Oriel", OrielLibrary()}});

    const IdeRun bare = RunIde({"--list"}, windows);
    EXPECT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_EQ(bare.err, "");
    const OrielListing collection = ListingOfTheCollection();
    EXPECT_EQ(bare.out, "Help menu:\n" + collection.helpMenu + "Projects:\n" + collection.projects +
                            "Forms:\n" + collection.forms);

    const std::string project = CopySampleProject(work);
    const IdeRun withProject = RunIde({"--list", project}, windows);
    EXPECT_EQ(withProject.exitCode, 0) << withProject.err;
    const OrielListing open = ListingOfTheCollection(project);
    // Without this check the comparison below could pass even if the project made no difference to
    // the list.
    EXPECT_NE(open.helpMenu, collection.helpMenu); // the project information item follows it
    EXPECT_EQ(withProject.out, "Help menu:\n" + open.helpMenu + "Projects:\n" + open.projects +
                                   "Forms:\n" + open.forms);
}

// A library cut short is refused before the system loader maps it (which would end the IDE
// with SIGBUS), reported with the reason and skipped like any library that cannot be loaded.
TEST(ListMode, ALibraryCutShortIsReportedAndSkipped) {
    TempDirectory windows;
    const std::string cut = windows.File("CUT.DLL");
    std::filesystem::copy_file(TestLibrary("TESTA"), cut);
    std::filesystem::resize_file(cut, 4100); // inside the code, past the first page
    // The cut library stands before the good one, so the items of TESTB in the output show that
    // loading went on after the failure.
    WriteDelphiIni(windows, {{"Cut", cut}, {"First", TestLibrary("TESTB")}});

    const IdeRun run = RunIde({"--list"}, windows);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The expected text stops before the byte number, which depends on how the library was built.
    EXPECT_NE(run.err.find("ide: Cannot load the expert library " + cut + " (Cut): " + cut +
                           ": it is cut short: a loadable segment ends at byte"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "Help menu:\n" + TestMenu("B") +
                           "Projects:\nTest Project B — Made by test library B\n"
                           "Forms:\nTest Form B — Made by test library B\n");
}

// The two libraries that cannot be used stand between two good ones, so the test shows at once
// that they are skipped and that the order of the others is kept.
TEST(ListMode, LibrariesLoadInOrderBrokenOnesAreSkippedAndTerminationRunsInReverse) {
    TempDirectory windows;
    const std::string log = windows.File("experts.log");
    std::vector<std::pair<std::string, std::string>> experts;
    // The collection is optional here: the order of loading and ending can be checked with the
    // test libraries alone.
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
    // This file loads as a shared object but lacks the entry point, so its message differs from
    // that of the missing file below, which cannot be loaded at all.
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
    const OrielListing oriel = ListingOfTheCollection();
    // B is loaded last, so its items head the menu, followed by those of A and then the
    // collection's. The gallery sections run the other way: collection, A, B.
    EXPECT_EQ(
        run.out,
        "Help menu:\n" + TestMenu("B") + TestMenu("A") + oriel.helpMenu + "Projects:\n" +
            oriel.projects +
            "Test Project A — Made by test library A\nTest Project B — Made by test library B\n"
            "Forms:\n" +
            oriel.forms +
            "Test Form A — Made by test library A\nTest Form B — Made by test library B\n");

    // The experts go first, then each library's termination, last loaded first.
    const std::string expected =
        "dispose Test.B.Window\ndispose Test.B.Form\ndispose Test.B.Project\ndispose Test.B.File\n"
        "dispose Test.B.Controls\ndispose Test.B.Question\n"
        "dispose Test.A.Window\ndispose Test.A.Form\ndispose Test.A.Project\ndispose Test.A.File\n"
        "dispose Test.A.Controls\ndispose Test.A.Question\n"
        "terminate B\nterminate A\n";
    // The log is compared as a whole, so an expert disposed twice, left out or disposed after its
    // library's termination fails the test. All of B's experts and all of A's come before
    // "terminate B".
    EXPECT_EQ(ReadFile(log), expected);
}

TEST(ListMode, WithoutADisplayTheWindowModeListsInstead) {
    TempDirectory windows;
    WriteDelphiIni(windows, {{"First", TestLibrary("TESTA")}});
    // RunIde sets the offscreen platform itself, which needs no display. Empty values remove
    // variables, so these three leave the program neither that platform nor a display to connect
    // to.
    const IdeRun run =
        RunIde({}, windows, {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    // Falling back to the list is not a failure: the status stays 0 and only the note on standard
    // error tells of it.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "ide: no display available; listing the experts instead (ide --list)\n");
    EXPECT_EQ(run.out, "Help menu:\n" + TestMenu("A") +
                           "Projects:\nTest Project A — Made by test library A\n"
                           "Forms:\nTest Form A — Made by test library A\n");
}

// Both modes that run without a window are tried, since each has to bring a library's last message
// to standard error.
TEST(ListMode, WhatALibrarySaysWhileItEndsGoesToStderr) {
    TempDirectory windows, work;
    WriteDelphiIni(windows, {{"First", TestLibrary("TESTA")}});
    const std::string script = work.File("empty.script");
    // A script holding only a comment does nothing, so what appears on standard error comes from
    // loading and ending the library.
    WriteFile(script, "# nothing to do\n");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--list"}, std::vector<std::string>{"--script", script}}) {
        // No one is there to answer a message box, so it must not wait for one.
        const IdeRun run = RunIde(arguments, windows, {{"ORIEL_TEST_TERMINATE_REPORTS", "1"}});
        EXPECT_EQ(run.exitCode, 0) << arguments[0];
        EXPECT_EQ(run.err, "ide: Test library A ends\n") << arguments[0];
    }
}

// The two failures have different statuses: 2 for a command line that is not understood, 1 for a
// project that cannot be opened.
TEST(ListMode, BadCommandLinesAndProjectsFail) {
    TempDirectory windows;
    WriteDelphiIni(windows, {});
    const IdeRun unknown = RunIde({"--frobnicate"}, windows);
    EXPECT_EQ(unknown.exitCode, 2);
    // Only the start is compared, because the usage text goes on after its first line.
    EXPECT_TRUE(
        unknown.err.starts_with("ide: unknown option --frobnicate\nusage: ide [PROJECT]\n"));

    const IdeRun missing = RunIde({"--list", windows.File("NOPE.DPR")}, windows);
    EXPECT_EQ(missing.exitCode, 1);
    // A missing project prevents the list altogether, unlike a skipped library, which also gives
    // status 1 but only after the whole list.
    EXPECT_EQ(missing.out, "");
    // Only the end is compared, since other notices may come first, such as the one about a
    // profile that names no library.
    EXPECT_TRUE(missing.err.ends_with("ide: Cannot open the project " + windows.File("NOPE.DPR") +
                                      ": no such file.\n"))
        << missing.err;
}

// An empty Help menu is explained once: which file was read, and what sets it up.
TEST(ListMode, NoExpertLibraryIsSaidOnce) {
    TempDirectory windows;
    const std::string profile = windows.File("DELPHI.INI");
    const std::string advice = "; install or scripts/run sets it up\n";
    // No DELPHI.INI has been written yet, so this run meets a missing file; the second run below
    // meets one without entries.
    const IdeRun absent = RunIde({"--list"}, windows);
    EXPECT_EQ(absent.exitCode, 0);
    EXPECT_EQ(absent.out, "Help menu:\nProjects:\nForms:\n");
    // Comparing all of standard error, not searching in it, is what proves that the notice comes
    // only once.
    EXPECT_EQ(absent.err, "ide: no expert library: " + profile + " does not exist" + advice);

    // An empty list of experts gives the same status and the same bare headings, but another
    // reason in the notice.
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
    // A profile that exists but cannot be read is an error with status 1, whereas a missing one
    // gives 0. The three headings are still printed.
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.out, "Help menu:\nProjects:\nForms:\n");
    EXPECT_EQ(list.err, reason);

    WriteFile(windows.File("script.txt"), "# nothing to do\n");
    // Script mode reports the same reason with the same status, so a caller notices the unread
    // profile there too.
    const IdeRun script = RunIde({"--script", windows.File("script.txt")}, windows);
    EXPECT_EQ(script.exitCode, 1);
    EXPECT_EQ(script.err, reason);
}

// The variable makes the entry point of TESTA return false, which is a refusal by a library that
// did load, not a loading error.
TEST(ListMode, ALibraryWhoseEntryPointRefusesIsReported) {
    TempDirectory windows;
    WriteDelphiIni(windows, {{"First", TestLibrary("TESTA")}, {"Second", TestLibrary("TESTB")}});
    const IdeRun run = RunIde({"--list"}, windows, {{"ORIEL_TEST_REFUSE_A", "1"}});
    EXPECT_EQ(run.err, "ide: The expert library " + TestLibrary("TESTA") +
                           " (First) refused to start: its entry point returned false.\n");
    // The refusal must not stop the loading of the next library, so the items of B are still in
    // the menu.
    EXPECT_NE(run.out.find(TestMenu("B")), std::string::npos) << run.out;
}

} // namespace
} // namespace oriel::ide::test
