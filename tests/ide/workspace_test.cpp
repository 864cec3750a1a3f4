/*
 * Tests the workspace behind the services that experts call: opening and closing projects, adding
 * modules, saving, rereading and proposing names. Each test works on its own copy of the sample
 * project, calls the services and then compares the model, the open documents and the bytes on
 * disk. Workspace::SetText stands for the user's typing, as it changes a document without touching
 * its file. Questions and errors end in the recording driver, so an answer has to be set before
 * the call that asks. A project must be open before modules can be added or changes stored.
 */
#include "host/library_streams.h"
#include "ide/ide_services.h"
#include "ide/module_flags.h"
#include "ide/workspace.h"
#include "ide_fixture.h"
#include "platform/dos_path_current.h"
#include "platform/exceptions.h"
#include "support/current_directory.h"
#include "support/recording_driver.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace oriel::ide {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// A stream for AddNewModule, released by its caller as the interface says.
struct Stream {
    // The size is passed along with the pointer because form files contain zero bytes, at which a
    // plain C string would end.
    explicit Stream(const std::string& bytes)
        : stream(new TIMemoryStream(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {}
    ~Stream() { stream->Dispose(); }
    TIMemoryStream* stream;
};

// The form file the splash form expert hands over: a TSplash named Splash.
std::string SplashForm() {
    // Both names carry their length in front: 7 for TSplash and 6 for Splash. The two zeros close
    // the empty property list and the empty list of child components. A changed name needs a
    // changed length byte.
    const std::string record = std::string("TPF0") + "\x07TSplash" + "\x06Splash" + '\0' + '\0';
    std::string file = "\xff\x0a";
    // Zero bytes are appended one by one, since a string literal added as a C string would stop at
    // the first of them.
    file += '\0';
    file += "TSPLASH";
    file += '\0';
    file += "\x30\x10";
    // The record's size as four bytes, lowest first: 4 + 8 + 7 + 2 = 21 goes into the first byte
    // and three zeros follow. This holds only while the record is shorter than 256 bytes.
    file += static_cast<char>(record.size());
    file += std::string(3, '\0');
    return file + record;
}

// The unit's own header spells the name Splashfm, and this spelling is expected in the project
// although the file is called SPLASHFM.PAS.
const std::string SplashUnit = "unit Splashfm;\r\ninterface\r\nimplementation\r\nend.\r\n";

class WorkspaceTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so scratch exists by now. The directory has no slash
    // at its end, which is why the tests add "/" before a file name.
    void SetUp() override {
        project = test::CopySampleProject(scratch);
        directory = fs::path(project).parent_path().string();
    }

    test::TempDirectory scratch;
    // Opening a project changes the current directory; back before scratch goes.
    const oriel::test::CurrentDirectory current{fs::current_path()};
    std::string project;
    std::string directory;
    oriel::test::RecordingDriver ui;
    // Declared after ui and before services: services refers to the workspace, and members are
    // destroyed in reverse order, so neither loses what it uses.
    Workspace workspace;
    IdeServices services{workspace, {}};
};

TEST_F(WorkspaceTest, SampleProjectModel) {
    EXPECT_EQ(services.ProjectPath().Str(), "");
    EXPECT_EQ(services.UnitTotal(), 0);
    ASSERT_TRUE(services.LoadProjectFrom(project));
    EXPECT_EQ(services.ProjectPath().Str(), project);
    EXPECT_EQ(services.UnitTotal(), 2);
    // Index 0 is the project itself and the units count from 1, so a total of 2 makes 0 to 2
    // valid. Any index outside gives an empty path, not an error.
    EXPECT_EQ(services.UnitPath(0).Str(), project);
    EXPECT_EQ(services.UnitPath(1).Str(), directory + "/MAIN.PAS");
    EXPECT_EQ(services.UnitPath(2).Str(), directory + "/GREETING.PAS");
    EXPECT_EQ(services.UnitPath(3).Str(), "");
    EXPECT_EQ(services.UnitPath(-1).Str(), "");
    // Only Main names a form in the uses clause. Forms count from 0, unlike units, so 1 is already
    // past the end.
    EXPECT_EQ(services.FormTotal(), 1);
    EXPECT_EQ(services.FormPath(0).Str(), directory + "/MAIN.DFM");
    EXPECT_EQ(services.FormPath(1).Str(), "");
    // The project source opens in the editor; the units do not.
    EXPECT_TRUE(services.FileIsOpen(project));
    EXPECT_FALSE(services.FileIsOpen(directory + "/MAIN.PAS"));
}

// Experts that write a bare file name write it beside the project, as in the original IDE.
TEST_F(WorkspaceTest, EachOpenedProjectsDirectoryBecomesTheCurrentOne) {
    ASSERT_TRUE(services.LoadProjectFrom(project));
    // Compares the directories themselves and not their spelling, as the temporary path may lead
    // through a link.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), directory));
    EXPECT_EQ(GetCurrentDir(), DosPathOf(fs::canonical(directory).string()));
    fs::create_directory(scratch.File("other"));
    WriteFile(scratch.File("other/ONE.PAS"), "unit One;\r\nend.\r\n");
    // Nothing was edited in the first project, so the second replaces it without a question.
    ASSERT_TRUE(services.LoadProjectFrom(scratch.File("other/ONE.PAS")));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), scratch.File("other")));
    EXPECT_FALSE(services.LoadProjectFrom(directory + "/NOPE.DPR"));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), scratch.File("other")))
        << "a project that does not open changes nothing";
}

TEST_F(WorkspaceTest, AnyOtherFileIsAProjectWithoutUnits) {
    // Index 0 still names the opened file, so callers can ask for the project's path in the same
    // way for both kinds.
    ASSERT_TRUE(services.LoadProjectFrom(directory + "/GREETING.PAS"));
    EXPECT_EQ(services.UnitTotal(), 0);
    EXPECT_EQ(services.UnitPath(0).Str(), directory + "/GREETING.PAS");
    EXPECT_EQ(services.FormTotal(), 0);
}

TEST_F(WorkspaceTest, AMissingProjectIsReportedAndNothingOpens) {
    EXPECT_FALSE(services.LoadProjectFrom(directory + "/NOPE.DPR"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].type, TMsgDlgType::Error);
    EXPECT_EQ(services.ProjectPath().Str(), "");
}

TEST_F(WorkspaceTest, AMissingProjectLeavesTheOpenOneAndItsEditsAlone) {
    ASSERT_TRUE(services.LoadProjectFrom(project));
    ASSERT_TRUE(services.LoadFileInEditor(directory + "/MAIN.PAS"));
    // The pointer is used again after the failed opening below. That works because the document
    // stays open.
    Document* main = workspace.OpenDocuments().Find(directory + "/MAIN.PAS");
    workspace.SetText(*main, "unit Main;\r\n{ edited }\r\n");
    // No save question: answered No, it would lose the edits for a project that is not there.
    EXPECT_FALSE(services.LoadProjectFrom(directory + "/NOPE.DPR"));
    // One message, the error itself. A save question would have made it two.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Cannot open the project " + directory + "/NOPE.DPR: no such file.");
    EXPECT_EQ(services.ProjectPath().Str(), project);
    EXPECT_TRUE(main->modified);
    EXPECT_EQ(main->text, "unit Main;\r\n{ edited }\r\n");
}

TEST_F(WorkspaceTest, AProjectWhoseUsesClauseCannotBeReadOpensWithAWarning) {
    const std::string broken = directory + "/BROKEN.DPR";
    // The second entry lacks the quotes around its file name. Reading stops there and keeps what
    // came before, so Main is in the project and Greeting is not.
    const std::string text = "program Broken;\r\nuses\r\n  Main in 'MAIN.PAS' {MainForm},\r\n"
                             "  Greeting in GREETING.PAS;\r\nbegin\r\nend.\r\n";
    WriteFile(broken, text);
    ASSERT_TRUE(services.LoadProjectFrom(broken));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The uses clause of BROKEN.DPR cannot be read; the project "
                                   "holds only the units named before the fault.");
    EXPECT_EQ(ui.messages[0].type, TMsgDlgType::Warning);
    EXPECT_EQ(services.UnitTotal(), 1);
    EXPECT_EQ(services.UnitPath(1).Str(), directory + "/MAIN.PAS");

    // Nothing is added to it, and the file stays as it was.
    Stream unit(SplashUnit), form(SplashForm());
    // The new unit would have to be written into a clause that could not be read, so the call
    // throws before it changes the file.
    EXPECT_THROW(services.AddNewModule(directory + "/SPLASHFM.PAS", unit.stream, form.stream,
                                       cmfUnitAndForm),
                 Exception);
    EXPECT_EQ(ReadFile(broken), text);

    // Mended and read again, it holds both units without a word.
    WriteFile(broken, "program Broken;\r\nuses\r\n  Main in 'MAIN.PAS' {MainForm},\r\n"
                      "  Greeting in 'GREETING.PAS';\r\nbegin\r\nend.\r\n");
    EXPECT_TRUE(services.RereadFile(broken));
    // Still the one warning from opening: a successful reread adds none, and it also lifts the
    // unit count from 1 to 2.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(services.UnitTotal(), 2);
}

TEST_F(WorkspaceTest, AddNewModuleWritesTheUnitAndFormAndNamesThemInTheProject) {
    ASSERT_TRUE(services.LoadProjectFrom(project));
    {
        // The streams are disposed at the end of this block, so everything checked below has to be
        // in the files or the model by then.
        Stream unit(SplashUnit), form(SplashForm());
        services.AddNewModule(directory + "/SPLASHFM.PAS", unit.stream, form.stream,
                              cmfUnitAndForm);
    }
    EXPECT_EQ(ReadFile(directory + "/SPLASHFM.PAS"), SplashUnit);
    EXPECT_EQ(ReadFile(directory + "/SPLASHFM.DFM"), SplashForm());
    // The new unit goes last in the uses clause, and the semicolon after Greeting becomes a comma.
    // The CreateForm line follows the existing one and stays ahead of Application.Run. TSplash and
    // Splash are read from the form stream.
    EXPECT_EQ(ReadFile(project), "program Demo;\r\n\r\nuses\r\n  Forms,\r\n"
                                 "  Main in 'MAIN.PAS' {MainForm},\r\n"
                                 "  Greeting in 'GREETING.PAS',\r\n"
                                 "  Splashfm in 'SPLASHFM.PAS' {Splash};\r\n\r\nbegin\r\n"
                                 "  Application.CreateForm(TMainForm, MainForm);\r\n"
                                 "  Application.CreateForm(TSplash, Splash);\r\n"
                                 "  Application.Run;\r\nend.\r\n");
    EXPECT_EQ(services.UnitTotal(), 3);
    EXPECT_EQ(services.UnitPath(3).Str(), directory + "/SPLASHFM.PAS");
    EXPECT_EQ(services.FormTotal(), 2);
    EXPECT_EQ(services.FormPath(1).Str(), directory + "/SPLASHFM.DFM");
    EXPECT_TRUE(services.FileIsOpen(directory + "/SPLASHFM.PAS"));

    // A second time the unit is in the project already: refused, nothing changes.
    const std::string before = ReadFile(project);
    // The text differs from the first unit, so an overwritten file would show.
    Stream unit("unit Splashfm;\r\n{ other }\r\n"), form(SplashForm());
    // The path is in lower case this time: a unit counts as present whatever the case of its file
    // name.
    EXPECT_THROW(services.AddNewModule(directory + "/splashfm.pas", unit.stream, form.stream,
                                       cmfUnitAndForm),
                 Exception);
    EXPECT_EQ(ReadFile(project), before);
    EXPECT_EQ(ReadFile(directory + "/SPLASHFM.PAS"), SplashUnit);
}

TEST_F(WorkspaceTest, AUnitOnDiskIsKeptAndAddedWithoutAForm) {
    ASSERT_TRUE(services.LoadProjectFrom(project));
    const std::string onDisk = "unit MyLib;\r\n{ as the converter wrote it }\r\nend.\r\n";
    WriteFile(directory + "/MYLIB.PAS", onDisk);
    // Stream and disk disagree on purpose. The file that exists wins and the stream's text is not
    // written.
    Stream unit("unit MyLib;\r\n{ what the stream says }\r\n");
    // With cmfUnitOnly the form stream may be null, and the number of forms stays as it was.
    services.AddNewModule(directory + "/MYLIB.PAS", unit.stream, nullptr, cmfUnitOnly);
    EXPECT_EQ(ReadFile(directory + "/MYLIB.PAS"), onDisk);
    EXPECT_NE(ReadFile(project).find("  Greeting in 'GREETING.PAS',\r\n  MyLib in 'MYLIB.PAS';"),
              std::string::npos);
    EXPECT_EQ(services.UnitTotal(), 3);
    EXPECT_EQ(services.FormTotal(), 1);
    EXPECT_TRUE(services.FileIsOpen(directory + "/MYLIB.PAS"));
}

TEST_F(WorkspaceTest, AddNewModuleRefusesWhatItCannotAddAndWritesNothing) {
    // The three calls below fail for different reasons, so their order matters: first with no
    // project, then with one that has no uses clause, last with a proper project and a bad form.
    Stream unit(SplashUnit), form(SplashForm()), notAForm("unit X;");
    // No project.
    EXPECT_THROW(services.AddNewModule(directory + "/SPLASHFM.PAS", unit.stream, form.stream,
                                       cmfUnitAndForm),
                 Exception);
    // A project that is not a Pascal project has no uses clause.
    ASSERT_TRUE(services.LoadProjectFrom(directory + "/GREETING.PAS"));
    EXPECT_THROW(
        services.AddNewModule(directory + "/SPLASHFM.PAS", unit.stream, nullptr, cmfUnitOnly),
        Exception);
    // A form stream that holds no form.
    ASSERT_TRUE(services.LoadProjectFrom(project));
    // The unit itself is fine here. The form has to be checked before either file is written, or
    // SPLASHFM.PAS would be left behind without its form.
    EXPECT_THROW(services.AddNewModule(directory + "/SPLASHFM.PAS", unit.stream, notAForm.stream,
                                       cmfUnitAndForm),
                 Exception);
    EXPECT_FALSE(fs::exists(directory + "/SPLASHFM.PAS"));
    EXPECT_FALSE(fs::exists(directory + "/SPLASHFM.DFM"));
    EXPECT_EQ(services.UnitTotal(), 2);
}

TEST_F(WorkspaceTest, ASavedFileThatIsALinkStaysOneAndKeepsItsPermissions) {
    const std::string shared = scratch.File("shared");
    fs::create_directory(shared);
    fs::rename(directory + "/GREETING.PAS", shared + "/GREETING.PAS");
    // 0640 differs from the 0644 that a new file commonly gets, so a file created afresh instead
    // of kept would be noticed.
    fs::permissions(shared + "/GREETING.PAS", fs::perms(0640));
    fs::create_symlink(shared + "/GREETING.PAS", directory + "/GREETING.PAS");
    ASSERT_TRUE(services.LoadProjectFrom(project));
    ASSERT_TRUE(services.LoadFileInEditor(directory + "/GREETING.PAS"));
    Document* greeting = workspace.OpenDocuments().Find(directory + "/GREETING.PAS");
    ASSERT_NE(greeting, nullptr);
    workspace.SetText(*greeting, "unit Greeting;\r\nend.\r\n");
    EXPECT_TRUE(services.StoreProject());
    // Writing a new file over the link's own path would turn the link into a regular file and
    // leave the shared one with its old text.
    EXPECT_TRUE(fs::is_symlink(directory + "/GREETING.PAS"));
    EXPECT_EQ(ReadFile(shared + "/GREETING.PAS"), "unit Greeting;\r\nend.\r\n");
    EXPECT_EQ(fs::status(shared + "/GREETING.PAS").permissions(), fs::perms(0640));
}

TEST_F(WorkspaceTest, ShutProjectRefusesWhenTheUserCancelsTheSaveQuestion) {
    ASSERT_TRUE(services.LoadProjectFrom(project));
    ASSERT_TRUE(services.LoadFileInEditor(directory + "/MAIN.PAS"));
    Document* main = workspace.OpenDocuments().Find(directory + "/MAIN.PAS");
    ASSERT_NE(main, nullptr);
    // A copy, because SetText changes main->text and the last check needs the text as it was on
    // disk.
    const std::string original = main->text;
    workspace.SetText(*main, original + "{ edited }\r\n");

    // Cancel stops the whole closing: project, document and edits all stay, so main can still be
    // used below.
    ui.messageAnswers = {mrCancel};
    EXPECT_FALSE(services.ShutProject());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Save changes to MAIN.PAS?");
    EXPECT_EQ(ui.messages[0].buttons, TMsgDlgButtons::YesNoCancel);
    EXPECT_EQ(services.ProjectPath().Str(), project);
    EXPECT_TRUE(services.FileIsOpen(directory + "/MAIN.PAS"));
    EXPECT_TRUE(main->modified);

    // Opening another project asks the same and keeps this one on Cancel too.
    ui.messageAnswers = {mrCancel};
    EXPECT_FALSE(services.LoadProjectFrom(directory + "/GREETING.PAS"));
    EXPECT_EQ(services.ProjectPath().Str(), project);

    // No closes the project and drops the edits, so the file keeps its original bytes. The
    // document is gone after this, and the checks go by path instead of through main.
    ui.messageAnswers = {mrNo};
    EXPECT_TRUE(services.ShutProject());
    EXPECT_EQ(services.ProjectPath().Str(), "");
    EXPECT_FALSE(services.FileIsOpen(directory + "/MAIN.PAS"));
    EXPECT_EQ(ReadFile(directory + "/MAIN.PAS"), original);
}

TEST_F(WorkspaceTest, SavingOnTheQuestionAndStoreProjectWriteTheChangedFiles) {
    ASSERT_TRUE(services.LoadProjectFrom(project));
    ASSERT_TRUE(services.LoadFileInEditor(directory + "/GREETING.PAS"));
    Document* greeting = workspace.OpenDocuments().Find(directory + "/GREETING.PAS");
    workspace.SetText(*greeting, "unit Greeting;\r\nend.\r\n");
    // StoreProject saves every changed document without asking, which is why no message is
    // recorded, and clears the modified mark.
    EXPECT_TRUE(services.StoreProject());
    EXPECT_EQ(ReadFile(directory + "/GREETING.PAS"), "unit Greeting;\r\nend.\r\n");
    EXPECT_FALSE(greeting->modified);
    EXPECT_TRUE(ui.messages.empty());

    workspace.SetText(*greeting, "unit Greeting;\r\n{ again }\r\nend.\r\n");
    ui.messageAnswers = {mrYes};
    // On Yes the file is written before its document closes. The pointer greeting must not be used
    // after this line.
    EXPECT_TRUE(services.ShutFile(directory + "/GREETING.PAS"));
    EXPECT_EQ(ReadFile(directory + "/GREETING.PAS"), "unit Greeting;\r\n{ again }\r\nend.\r\n");
    EXPECT_FALSE(services.FileIsOpen(directory + "/GREETING.PAS"));

    ASSERT_TRUE(services.ShutProject());
    // With no project open there is nothing to store, and the call reports that with false.
    EXPECT_FALSE(services.StoreProject());
}

TEST_F(WorkspaceTest, RereadFileFollowsTheDiskAndTheProjectsUnits) {
    ASSERT_TRUE(services.LoadProjectFrom(project));
    WriteFile(project,
              "program Demo;\r\nuses\r\n  Main in 'MAIN.PAS' {MainForm};\r\nbegin\r\nend.\r\n");
    EXPECT_TRUE(services.RereadFile(project));
    // Rereading the project source also reads its uses clause again: Greeting is no longer named,
    // so the count drops from 2 to 1.
    EXPECT_EQ(services.UnitTotal(), 1);
    EXPECT_EQ(workspace.OpenDocuments().Find(project)->text, ReadFile(project));
}

TEST_F(WorkspaceTest, ProposedModuleNamesAreFreshInTheProjectsDirectory) {
    ASSERT_TRUE(services.LoadProjectFrom(project));
    // Unit1 is taken by a file in lower case that the project does not even name. The search must
    // look at the directory and ignore case, so it moves on to Unit2.
    WriteFile(directory + "/unit1.pas", "unit Unit1;\r\nend.\r\n");
    ShortString unitName, fileName;
    services.ProposeModuleNames(unitName, fileName);
    EXPECT_EQ(unitName.Str(), "Unit2");
    EXPECT_EQ(fileName.Str(), directory + "/Unit2.PAS");
}

TEST_F(WorkspaceTest, TheWatcherHearsEveryCall) {
    std::vector<std::string> calls;
    // The hook keeps a reference to calls, so no service may be called once this test's body has
    // ended.
    services.CurrentHooks().watch = [&](const std::string& call) { calls.push_back(call); };
    services.LoadProjectFrom(project);
    services.UnitPath(1);
    services.FileIsOpen("X.PAS");
    // Each call is heard as its name, a space and its argument, in the order made. The question
    // about X.PAS is listed too, although no such file is open.
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadProjectFrom " + project, "UnitPath 1",
                                               "FileIsOpen X.PAS"}));
}

} // namespace
} // namespace oriel::ide
