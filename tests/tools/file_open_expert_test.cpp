// The file-open expert: the dialog it asks for and the host operations that follow it.
#include "host/library_state.h"
#include "platform/application.h"
#include "platform/dos_file.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "support/test_host.h"
#include "tools/file_open_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace oriel::test {
namespace {

// Runs RunFileOpenExpert with both of its partners scripted: the tests queue the dialog's answers
// in ui_.fileAnswers, run the expert once, then read the dialog request, the refusals and the host
// calls it left behind. An answer of std::nullopt cancels the dialog. The expert finds its host
// through the global ToolServices, so SetUp points it at the fixture's host and TearDown clears it
// before that host is destroyed.
class FileOpenExpertTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(work_.Path().empty());
        // The file has to be on disk, because the dialog checks a chosen name against the file
        // system and refuses a missing one.
        ReplaceFileAtomically(work_.File("DEMO.DPR"), "program Demo;\r\nbegin\r\nend.\r\n");
        ToolServices = &host_;
    }
    void TearDown() override { ToolServices = nullptr; }

    TempDirectory work_;
    RecordingDriver ui_;
    TestHost host_;
};

// The Help button opens the library's own help file, whichever module's driver shows it.
TEST_F(FileOpenExpertTest, CancelLeavesTheHostUntouched) {
    // The help file is set before the run, since the request recorded during it must carry this
    // same path.
    Application().HelpFile = "C:\\ORIEL\\ORIEL.HLP";
    ui_.fileAnswers.push_back(std::nullopt);
    RunFileOpenExpert();
    ASSERT_EQ(ui_.fileRequests.size(), 1u);
    const FileDialogRequest& dialog = ui_.fileRequests[0];
    EXPECT_EQ(dialog.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(dialog.title, "FileOpen Expert");
    EXPECT_EQ(dialog.filter, "All Files (*.*)|*.*");
    EXPECT_TRUE(dialog.pathMustExist);
    EXPECT_TRUE(dialog.fileMustExist);
    EXPECT_TRUE(dialog.showHelp);
    EXPECT_EQ(dialog.helpFile, "C:\\ORIEL\\ORIEL.HLP");
    EXPECT_EQ(dialog.helpContext, 11);
    // The dialog is asked for without a proposed directory or name.
    EXPECT_TRUE(dialog.initialDir.Empty());
    EXPECT_TRUE(dialog.fileName.Empty());
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(ui_.messages.empty());
}

// The project is stored and shut, then the file opened, whatever the first two answer.
TEST_F(FileOpenExpertTest, AChosenFileBecomesTheProjectWhateverStoringAndClosingAnswer) {
    const std::string chosen = work_.File("DEMO.DPR");
    // Both answers vary independently, giving four passes. The trace prints them as digits, so
    // "10" means stored but not shut.
    for (const bool stored : {true, false})
        for (const bool shut : {true, false}) {
            SCOPED_TRACE(std::to_string(stored) + std::to_string(shut));
            // The host's record grows from run to run. Without this, the second pass would find
            // six call names instead of three.
            host_.calls.clear();
            host_.storeProjectResult = stored;
            host_.shutProjectResult = shut;
            ui_.fileAnswers.push_back(chosen);
            RunFileOpenExpert();
            EXPECT_EQ(host_.CallNames(),
                      (std::vector<std::string>{"StoreProject", "ShutProject", "LoadProjectFrom"}));
            // Stops the test here if a call is missing, as the next line indexes the third one.
            ASSERT_EQ(host_.calls.size(), 3u);
            EXPECT_EQ(host_.calls[2].arguments, std::vector<std::string>{chosen});
        }
}

// The dialog refuses a name that is no file it can open, says why and stays open for the next
// answer: a missing file or directory as such, anything else there by what it is.
TEST_F(FileOpenExpertTest, TheDialogRefusesWhatIsNoFileAndSaysWhy) {
    std::filesystem::create_directory(work_.File("FOLDER"));
    // The pipe has no writer, so an ordinary blocking open for reading would hang the test; the
    // refusal has to come from the file's type.
    ASSERT_EQ(::mkfifo(work_.File("PIPE").c_str(), 0600), 0);
    // Ending shared by the refusals that name a file. The missing directory has its own ending,
    // and its message names the directory with its trailing slash, not the file asked for.
    const std::string verify = "\nPlease verify the correct file name was given.";
    const struct {
        const char* what;
        std::string name;
        std::string refusal;
    } cases[] = {
        {"a missing file", work_.File("MISSING.DPR"),
         work_.File("MISSING.DPR") + "\nFile not found." + verify},
        {"a missing directory", work_.File("NOWHERE/DEMO.DPR"),
         work_.File("NOWHERE/") +
             "\nPath does not exist.\nPlease verify the correct path was given."},
        {"a pipe", work_.File("PIPE"),
         work_.File("PIPE") + "\nThis is a pipe, not a regular file." + verify},
        {"a device", "/dev/null", "/dev/null\nThis is a device, not a regular file." + verify},
        {"a directory", work_.File("FOLDER"),
         work_.File("FOLDER") + "\nThis is a directory, not a regular file." + verify},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.what);
        ui_.fileRefusals.clear();
        host_.calls.clear();
        // A refusal keeps the dialog open, so a second answer is needed to end it. Cancelling
        // there leaves the host without calls.
        ui_.fileAnswers = {sample.name, std::nullopt};
        RunFileOpenExpert();
        EXPECT_EQ(ui_.fileRefusals, std::vector<std::string>{sample.refusal});
        EXPECT_TRUE(host_.calls.empty());
    }

    ui_.fileRefusals.clear();
    // The refused pipe and the good file are answers to one run: one refusal is recorded, then the
    // usual three host calls follow.
    ui_.fileAnswers = {work_.File("PIPE"), work_.File("DEMO.DPR")};
    RunFileOpenExpert();
    EXPECT_EQ(ui_.fileRefusals.size(), 1u);
    EXPECT_EQ(host_.CallNames(),
              (std::vector<std::string>{"StoreProject", "ShutProject", "LoadProjectFrom"}));
}

TEST_F(FileOpenExpertTest, WithoutServicesTheExpertSaysSo) {
    ToolServices = nullptr;
    RunFileOpenExpert();
    // No request was recorded, so the services are checked before the dialog is shown.
    EXPECT_TRUE(ui_.fileRequests.empty());
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "ToolServices not available!");
    EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);
}

} // namespace
} // namespace oriel::test
