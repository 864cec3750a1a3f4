// The dynamic expert loader as the IDE reaches it: the built expert library loaded, its entry
// point run with the test host, and the loader's Run choosing libraries in its dialog.
#include "loader_test_support.h"

#include "platform/dos_file.h"
#include "support/current_directory.h"
#include "support/environment_override.h"
#include "support/expert_library.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "support/test_host.h"
#include "tools/loader_directories.h"

#include <filesystem>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

class ExpertLoaderLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(windows_.Path().empty());
        environment_.Set("WINDIR", windows_.Path());
        environment_.Set("ORIEL_TEST_EXPERT_LOG", windows_.File("experts.log"));
        ReplaceFileAtomically(windows_.File("DELPHI.INI"), "[Oriel]\r\nSplash=no\r\n");
        ASSERT_TRUE(library_.Load(ORIEL_BIN "/ORIEL.DLL")) << library_.Error();
        ASSERT_TRUE(library_.Enter());
        loader_ = library_.Expert("Oriel.ExpertLoader");
        ASSERT_NE(loader_, nullptr);
    }
    void TearDown() override {
        library_.Unload();
        environment_.Restore();
    }

    // Runs the loader with the dialog opened on the directory, choosing the file there.
    void LoadThroughTheDialog(const fs::path& directory, const std::string& fileName) {
        const CurrentDirectory current(directory);
        ui_.OnModal = [fileName](TForm& form) { ChooseInLoader(form, fileName); };
        loader_->Run();
        ui_.OnModal = nullptr;
    }

    std::vector<std::string> Log() const { return LogLines(windows_.File("experts.log")); }

    TempDirectory windows_;
    EnvironmentOverride environment_;
    RecordingDriver ui_;
    TestHost host_;
    ExpertLibrary library_{host_};
    TIExpert* loader_ = nullptr;
};

// The loaded library's expert joins the host's experts; the host ends it with the collection,
// the libraries last loaded first.
TEST_F(ExpertLoaderLibraryTest, LoadedExpertsRegisterWithTheHostAndEndWithTheCollection) {
    for (const char* name : {"LOADA.DLL", "LOADB.DLL", "LOADC.DLL"})
        LoadThroughTheDialog(LOADER_TEST_LIBRARIES, name);
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.at(0).text;
    ASSERT_NE(library_.Expert("Loader.TestB"), nullptr);
    library_.Expert("Loader.TestB")->Run();
    EXPECT_EQ(host_.errors, std::vector<std::string>{"Loaded expert B runs"});

    library_.Unload();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"enter A", "enter B", "enter C", "run B", "dispose A",
                                        "dispose B", "dispose C", "terminate C", "unload C",
                                        "terminate B", "unload B", "terminate A", "unload A"}));
}

// The collection's own file, and a library loaded already, are refused by name.
TEST_F(ExpertLoaderLibraryTest, TheCollectionItselfAndALoadedLibraryAreRefused) {
    LoadThroughTheDialog(ORIEL_BIN, "ORIEL.DLL");
    const std::string oriel = InDirectory(DosDirectoryOf(ORIEL_BIN), "ORIEL.DLL").Str();
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "This DLL (" + oriel + ") is already loaded!");
    EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);

    LoadThroughTheDialog(LOADER_TEST_LIBRARIES, "LOADA.DLL");
    LoadThroughTheDialog(LOADER_TEST_LIBRARIES, "LOADA.DLL");
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_EQ(ui_.messages[1].text,
              "This DLL (" + InDirectory(DosDirectoryOf(LOADER_TEST_LIBRARIES), "LOADA.DLL").Str() +
                  ") is already loaded!");
    EXPECT_EQ(Log(), std::vector<std::string>{"enter A"});
    EXPECT_TRUE(host_.errors.empty());
}

// The exception of the entry point reaches the host's ReportError; the library stays loaded
// until the collection ends.
TEST_F(ExpertLoaderLibraryTest, AnEntryPointThatThrowsIsReportedAndKeptLoaded) {
    LoadThroughTheDialog(LOADER_TEST_LIBRARIES, "THROWS.DLL");
    EXPECT_EQ(host_.errors, std::vector<std::string>{"Test library T fails in its entry point"});
    EXPECT_TRUE(ui_.messages.empty());
    ASSERT_NE(library_.Expert("Loader.TestT"), nullptr);
    LoadThroughTheDialog(LOADER_TEST_LIBRARIES, "NOINIT.DLL");
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text,
              "Error: " + InDirectory(DosDirectoryOf(LOADER_TEST_LIBRARIES), "NOINIT.DLL").Str() +
                  " is not a proper Expert DLL!");
    library_.Unload();
    EXPECT_EQ(Log(), (std::vector<std::string>{"enter T", "dispose T", "terminate T", "unload T"}));
}

// A library cut short would kill the IDE inside the system loader; it is refused before it is
// mapped, as any file that is not an expert library.
TEST_F(ExpertLoaderLibraryTest, ALibraryCutShortIsNotAProperExpertLibrary) {
    TempDirectory scratch;
    const std::string whole = ReadWholeFile(std::string(LOADER_TEST_LIBRARIES) + "/LOADA.DLL");
    // Inside the code, which follows the first page.
    ReplaceFileAtomically(scratch.File("CUT.DLL"), whole.substr(0, 4100));
    LoadThroughTheDialog(scratch.Path(), "CUT.DLL");
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text,
              "Error: " + InDirectory(DosDirectoryOf(scratch.Path()), "CUT.DLL").Str() +
                  " is not a proper Expert DLL!");
    EXPECT_EQ(library_.Expert("Loader.TestA"), nullptr);
}

} // namespace
} // namespace oriel::test
