// The dynamic expert loader in this program: the loading into the table, its refusals, the
// unloading at termination and Run around the dialog, with the test host as the IDE.
#include "loader_test_support.h"

#include "host/library_state.h"
#include "host/shutdown_list.h"
#include "host/standard_handler.h"
#include "platform/dos_file.h"
#include "platform/modules.h"
#include "support/current_directory.h"
#include "support/environment_override.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "support/test_host.h"
#include "tools/expert_library_loading.h"
#include "tools/expert_loader_run.h"
#include "tools/loader_directories.h"

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

class ExpertLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(work_.Path().empty());
        environment_.Set("ORIEL_TEST_EXPERT_LOG", LogFile());
        ToolServices = &host_;
        LibraryRegisterProc = TestHost::RegisterProc();
    }
    void TearDown() override {
        Terminate();
        ToolServices = nullptr;
        LibraryRegisterProc = nullptr;
        environment_.Restore();
    }

    // As the IDE ends: it disposes of its experts (the test host in the order it accepted
    // them), then the termination procedure runs.
    void Terminate() {
        host_.DisposeExperts();
        RunShutdownList({&ExpertLibrariesStage});
    }

    std::string LogFile() const { return work_.File("experts.log"); }
    std::vector<std::string> Log() const { return LogLines(LogFile()); }

    // A copy of a test library under another name, in the work directory.
    std::string CopyOf(const std::string& library, const std::string& name) const {
        const std::string copy = work_.File(name);
        fs::copy_file(LoaderLibrary(library), copy, fs::copy_options::overwrite_existing);
        return copy;
    }

    TempDirectory work_;
    EnvironmentOverride environment_;
    RecordingDriver ui_;
    TestHost host_;
};

TEST_F(ExpertLoaderTest, ALoadedLibraryRegistersWithTheHostAndEndsAtTermination) {
    const std::string library = LoaderLibrary("LOADA");
    LoadExpertLibraryFile(library);
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.at(0).text;
    EXPECT_EQ(LoadedExpertLibraryCount, 1);
    EXPECT_NE(LoadedExpertLibraries[0].module, nullptr);
    EXPECT_NE(LoadedExpertLibraries[0].terminate, nullptr);
    EXPECT_NE(GetModuleHandle(library), nullptr);
    // The host's registration procedure and services reached the library.
    ASSERT_EQ(host_.Identities(), std::vector<std::string>{"Loader.TestA"});
    host_.experts[0]->Run();
    EXPECT_EQ(host_.errors, std::vector<std::string>{"Loaded expert A runs"});

    Terminate();
    EXPECT_EQ(Log(), (std::vector<std::string>{"enter A", "run A", "dispose A", "terminate A",
                                               "unload A"}));
    EXPECT_EQ(LoadedExpertLibraryCount, 0);
    EXPECT_EQ(GetModuleHandle(library), nullptr);
}

// Each refused file is released again and uses up no entry.
TEST_F(ExpertLoaderTest, AFileThatIsNoExpertLibraryIsReleasedAndNotCounted) {
    ReplaceFileAtomically(work_.File("TEXT.DLL"), "not a shared library\r\n");
    const std::string refused[] = {LoaderLibrary("NOINIT"), work_.File("TEXT.DLL"),
                                   work_.File("MISSING.DLL"), work_.Path().string()};
    for (const std::string& file : refused) {
        SCOPED_TRACE(file);
        ui_.messages.clear();
        LoadExpertLibraryFile(file);
        ASSERT_EQ(ui_.messages.size(), 1u);
        EXPECT_EQ(ui_.messages[0].text, "Error: " + file + " is not a proper Expert DLL!");
        EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);
        EXPECT_EQ(ui_.messages[0].buttons, TMsgDlgButtons::Ok);
        EXPECT_EQ(LoadedExpertLibraryCount, 0);
        EXPECT_EQ(GetModuleHandle(file), nullptr);
    }
    EXPECT_TRUE(host_.calls.empty());
    // The entry is free for the next library.
    LoadExpertLibraryFile(LoaderLibrary("LOADA"));
    EXPECT_EQ(LoadedExpertLibraryCount, 1);
}

// The same file under another spelling, through a symbolic or a hard link, is the library
// already loaded: nothing is loaded again, the entry point is not called a second time.
TEST_F(ExpertLoaderTest, TheSameLibraryUnderAnyNameIsRefusedAsAlreadyLoaded) {
    const std::string library = CopyOf("LOADA", "MYEXPERT.DLL");
    fs::create_symlink(library, work_.File("LINKED.DLL"));
    fs::create_hard_link(library, work_.File("HARD.DLL"));
    fs::create_directory(work_.File("SUB"));
    std::string upper = library;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string lower = library;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    LoadExpertLibraryFile(library);
    ASSERT_EQ(LoadedExpertLibraryCount, 1);

    const std::string spellings[] = {
        library,
        upper,
        lower,
        DosDirectoryOf(work_.Path().string()).Str() + "\\myexpert.dll",
        work_.File("SUB/../MYEXPERT.DLL"),
        work_.File("LINKED.DLL"),
        work_.File("HARD.DLL"),
    };
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        ui_.messages.clear();
        LoadExpertLibraryFile(spelling);
        ASSERT_EQ(ui_.messages.size(), 1u);
        EXPECT_EQ(ui_.messages[0].text, "This DLL (" + spelling + ") is already loaded!");
        EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);
    }
    EXPECT_EQ(LoadedExpertLibraryCount, 1);
    EXPECT_EQ(Log(), std::vector<std::string>{"enter A"});
}

TEST_F(ExpertLoaderTest, LibrariesAreUnloadedLastLoadedFirstEachAfterItsTermination) {
    for (const char* library : {"LOADA", "LOADB", "LOADC"})
        LoadExpertLibraryFile(LoaderLibrary(library));
    EXPECT_EQ(LoadedExpertLibraryCount, 3);
    Terminate();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"enter A", "enter B", "enter C", "dispose A", "dispose B",
                                        "dispose C", "terminate C", "unload C", "terminate B",
                                        "unload B", "terminate A", "unload A"}));
}

TEST_F(ExpertLoaderTest, AnEmptyTerminationVariableMeansTheLibraryIsOnlyReleased) {
    for (const char* library : {"LOADA", "NOTERM", "LOADC"})
        LoadExpertLibraryFile(LoaderLibrary(library));
    EXPECT_EQ(LoadedExpertLibraries[1].terminate, nullptr);
    Terminate();
    EXPECT_EQ(Log(), (std::vector<std::string>{"enter A", "enter N", "enter C", "dispose A",
                                               "dispose N", "dispose C", "terminate C", "unload C",
                                               "unload N", "terminate A", "unload A"}));
}

// The exception goes on to the standard handler around Run; the library stays loaded and
// counted, its expert registered.
TEST_F(ExpertLoaderTest, AnEntryPointThatThrowsLeavesItsLibraryLoaded) {
    EXPECT_THROW(LoadExpertLibraryFile(LoaderLibrary("THROWS")), std::runtime_error);
    EXPECT_EQ(LoadedExpertLibraryCount, 1);
    EXPECT_EQ(host_.Identities(), std::vector<std::string>{"Loader.TestT"});
    Terminate();
    EXPECT_EQ(Log(), (std::vector<std::string>{"enter T", "dispose T", "terminate T", "unload T"}));
}

// 41 libraries, a file that is none, the 42nd library: the table is full, and the next Run
// says so without showing the dialog.
TEST_F(ExpertLoaderTest, TheFortyThirdLoadIsRefusedWithoutTheDialog) {
    ReplaceFileAtomically(work_.File("TEXT.DLL"), "not a shared library\r\n");
    for (int i = 1; i <= 41; ++i)
        LoadExpertLibraryFile(CopyOf("LOADA", "L" + std::to_string(i) + ".DLL"));
    ASSERT_EQ(LoadedExpertLibraryCount, 41);
    LoadExpertLibraryFile(work_.File("TEXT.DLL"));
    EXPECT_EQ(LoadedExpertLibraryCount, 41);
    ui_.messages.clear();
    {
        const CurrentDirectory current(work_.Path());
        CopyOf("LOADB", "L42.DLL");
        ui_.OnModal = [](TForm& form) { ChooseInLoader(form, "L42.DLL"); };
        RunExpertLoader();
    }
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.at(0).text;
    EXPECT_EQ(LoadedExpertLibraryCount, MaxLoadedExpertLibraries);

    ui_.modalForms.clear();
    RunExpertLoader();
    EXPECT_TRUE(ui_.modalForms.empty());
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "You've already loaded the maximum number of 42 Experts!");
    EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);
    // Loading on its own is refused as well, and releases the file.
    const std::string another = CopyOf("LOADC", "L43.DLL");
    LoadExpertLibraryFile(another);
    EXPECT_EQ(ui_.messages.back().text, "You've already loaded the maximum number of 42 Experts!");
    EXPECT_EQ(GetModuleHandle(another), nullptr);
    EXPECT_EQ(LoadedExpertLibraryCount, MaxLoadedExpertLibraries);

    Terminate();
    EXPECT_EQ(LoadedExpertLibraryCount, 0);
    const std::vector<std::string> log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "unload A"), 41);
    EXPECT_EQ(log.back(), "unload A");
    EXPECT_EQ(std::count(log.begin(), log.end(), "terminate B"), 1);
}

TEST_F(ExpertLoaderTest, RunRefusesWithoutServicesOrRegistrationProcedure) {
    struct Case {
        bool services;
        bool registration;
        const char* message;
    };
    const Case cases[] = {
        {false, true, "ToolServices not available!"},
        {false, false, "ToolServices not available!"},
        {true, false, "LibraryExpertProcedure not available!"},
    };
    for (const Case& c : cases) {
        ToolServices = c.services ? &host_ : nullptr;
        LibraryRegisterProc = c.registration ? TestHost::RegisterProc() : nullptr;
        ui_.messages.clear();
        RunExpertLoader();
        ASSERT_EQ(ui_.messages.size(), 1u);
        EXPECT_EQ(ui_.messages[0].text, c.message);
        EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);
    }
    EXPECT_TRUE(ui_.modalForms.empty());
}

// The dialog closed by its close box loads nothing; Load loads the selected file.
TEST_F(ExpertLoaderTest, RunLoadsTheFileChosenInTheDialog) {
    const CurrentDirectory current(LOADER_TEST_LIBRARIES);
    RunExpertLoader();
    ASSERT_EQ(ui_.modalForms.size(), 1u);
    EXPECT_EQ(ui_.modalForms[0].name, "ExpertLoadForm");
    EXPECT_EQ(LoadedExpertLibraryCount, 0);
    EXPECT_TRUE(ui_.messages.empty());

    ui_.OnModal = [](TForm& form) { ChooseInLoader(form, "LOADB.DLL"); };
    RunExpertLoader();
    EXPECT_EQ(LoadedExpertLibraryCount, 1);
    EXPECT_EQ(host_.Identities(), std::vector<std::string>{"Loader.TestB"});
    EXPECT_TRUE(ui_.messages.empty());

    // The dialog is freed before Run returns.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), "ExpertLoadForm");
}

} // namespace
} // namespace oriel::test
