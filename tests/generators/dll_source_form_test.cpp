// The DLL source dialog driven through its controls, with the recording driver answering for
// the user and the test host for the IDE.
#include "dll_source_test_support.h"

#include "generators/dll_source_form.h"
#include "generators/dll_source_run.h"
#include "host/library_state.h"
#include "support/current_directory.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "support/test_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace oriel::dll_source_test {
namespace {

using test::HostCall;
using test::RecordingDriver;
using test::TempDirectory;
using test::TestHost;

// QString::toStdString encodes as UTF-8, so captions can be compared with plain string literals
// and a failed comparison prints readable text.
std::string Bytes(const QString& text) {
    return text.toStdString();
}

// Directory iteration has no specified order, so the names are sorted before tests compare them
// with fixed lists. Subdirectories are listed by name but not entered.
std::vector<std::string> DirectoryListing(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The host's calls as "LoadProjectFrom MyDLL.PAS" lines.
std::vector<std::string> CallLines(const TestHost& host) {
    std::vector<std::string> lines;
    for (const HostCall& call : host.calls) {
        std::string line = call.name;
        // A space goes before each argument, so a call without arguments stays the bare name, as
        // "ShutProject" does.
        for (const std::string& argument : call.arguments)
            line += " " + argument;
        lines.push_back(line);
    }
    return lines;
}

// GoogleTest builds a new fixture object for each test, so files, recorded calls and queued
// answers do not carry over between tests. Within one test they do, and tests that run the dialog
// repeatedly must reset them.
class DLLSourceFormTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its directory.
        ASSERT_FALSE(dir_.Path().empty());
        ToolServices = &host_;
    }
    // ToolServices is a global that outlives the fixture, while host_ is destroyed with it.
    // Clearing the pointer here keeps it from dangling.
    void TearDown() override { ToolServices = nullptr; }

    // Runs the dialog as the experts do, with play acting as the user; returns what the
    // dialog closed with and whether it was still open after play.
    struct Outcome {
        int result = mrNone;
        bool openAfterPlay = false;
    };
    // The play callback runs inside the driver's modal hook, while RunDLLSourceExpert is still on
    // the stack; that is why the hook can capture locals by reference. The closing result is read
    // after the expert returns. A test that calls Run again must first clear ui_.modalForms,
    // because exactly one modal form is expected.
    Outcome Run(const std::function<void(TDLLSourceForm&)>& play) {
        Outcome outcome;
        ui_.OnModal = [&](TForm& shown) {
            // The cast to a reference throws std::bad_cast if some other form is shown, so play
            // cannot run against the wrong dialog.
            auto& form = dynamic_cast<TDLLSourceForm&>(shown);
            play(form);
            // Visibility has to be sampled inside the hook, where the form surely exists. It is
            // false when a click in play has closed the dialog.
            outcome.openAfterPlay = form.isVisible();
        };
        RunDLLSourceExpert();
        // ASSERT macros need a function returning void, so this is an EXPECT, and the check below
        // guards the call to back() when no form was shown.
        EXPECT_EQ(ui_.modalForms.size(), 1u);
        if (!ui_.modalForms.empty())
            outcome.result = ui_.modalForms.back().result;
        return outcome;
    }

    std::string Written(const std::string& name) const { return ReadWholeFile(dir_.File(name)); }

    TempDirectory dir_;
    // Must be declared after dir_: members are initialised in declaration order and this one reads
    // dir_.Path(). Destruction runs in reverse, so it also goes before the directory does.
    test::CurrentDirectory current_{dir_.Path()};
    RecordingDriver ui_;
    TestHost host_;
};

TEST_F(DLLSourceFormTest, OpensWithItsControlsCaptionsAndInitialState) {
    TDLLSourceForm form;
    EXPECT_EQ(Bytes(form.objectName()), "DLLSourceForm");
    EXPECT_EQ(Bytes(form.windowTitle()), "DLL Source Expert");
    EXPECT_EQ(form.HelpContext(), 7);
    // SetFixedSize holds the dialog at the size its layout asks for, so the user cannot resize it.
    EXPECT_EQ(form.layout()->sizeConstraint(), QLayout::SetFixedSize);
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));

    const auto* main = form.Control<QGroupBox>("Main");
    const auto* exitCode = form.Control<QGroupBox>("ExitCodeGroupBox");
    const auto* exampleCode = form.Control<QGroupBox>("ExampleCodeGroupBox");
    // Stops before the pointers are used: the titles are read through them, and the table of check
    // boxes below compares parents with them.
    ASSERT_TRUE(main && exitCode && exampleCode);
    EXPECT_EQ(Bytes(exitCode->title()), "Exit Code");
    EXPECT_EQ(Bytes(exampleCode->title()), "Example Code");

    const auto* label = form.Control<QLabel>("DLLLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Bytes(label->text()), "DLL name:");
    EXPECT_EQ(label->parentWidget(), main);

    const auto* name = form.Control<QLineEdit>("DLLName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(Bytes(name->text()), "MyDLL");
    EXPECT_EQ(name->maxLength(), 8);
    EXPECT_TRUE(name->font().bold());
    // The size is compared with the form's own font, not a fixed number, so the test holds
    // whatever default font the platform supplies.
    EXPECT_GT(name->font().pointSizeF(), form.font().pointSizeF());
    EXPECT_EQ(name->parentWidget(), main);

    // These starting ticks (resource off, exit procedure and compatibility on, both examples off)
    // are the choices of the "initial" case, so later tests that just click OK expect that
    // fixture. The resource caption starts without a semicolon; the one set on a name change ends
    // with it.
    const struct {
        const char* name;
        const char* caption;
        bool checked;
        const QGroupBox* box;
    } boxes[] = {
        {"ResourceCheckBox", "Include {$R MyDLL.RES}", false, main},
        {"ExitProcCheckBox", "procedure MyDLLExitProc;", true, exitCode},
        {"BPWCompatibleCheckBox", "BPW downwards compatible", true, exitCode},
        {"FunctionCheckBox", "function Max(var X,Y: Integer): Integer;", false, exampleCode},
        {"ProcedureCheckBox", "procedure Swap(var X,Y: Integer);", false, exampleCode},
    };
    for (const auto& expected : boxes) {
        SCOPED_TRACE(expected.name);
        const auto* box = form.Control<QCheckBox>(expected.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Bytes(box->text()), expected.caption);
        EXPECT_EQ(box->isChecked(), expected.checked);
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(box->parentWidget(), expected.box);
    }

    const auto* ok = form.Control<QPushButton>("Ok");
    const auto* cancel = form.Control<QPushButton>("Cancel");
    const auto* help = form.Control<QPushButton>("Help");
    ASSERT_TRUE(ok && cancel && help);
    EXPECT_EQ(Bytes(ok->text()), "&OK");
    // The default button is the one Enter presses in a dialog.
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(Bytes(cancel->text()), "Cancel");
    EXPECT_EQ(Bytes(help->text()), "&Help");

    // Keyboard focus is settled only once the window is shown and its pending events are handled,
    // so both steps must come before focusWidget is read.
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), name);
}

TEST_F(DLLSourceFormTest, NameTakesAtMostEightCharacters) {
    TDLLSourceForm form;
    // The field starts with "MyDLL", which already takes five of the eight places. Without
    // clearing it, only three of the typed letters would fit.
    form.DLLName->clear();
    QTest::keyClicks(form.DLLName, "ABCDEFGHIJ");
    EXPECT_EQ(Bytes(form.DLLName->text()), "ABCDEFGH");
}

TEST_F(DLLSourceFormTest, EveryNameChangeSetsBothCaptionsFromTheTextAsTyped) {
    TDLLSourceForm form;
    // Going from "MyDLL" to empty is itself a change, so the captions are rebuilt around an empty
    // name.
    form.DLLName->clear();
    EXPECT_EQ(Bytes(form.ExitProcCheckBox->text()), "procedure ExitProc;");
    EXPECT_EQ(Bytes(form.ResourceCheckBox->text()), "Include {$R .RES};");
    QTest::keyClicks(form.DLLName, "Demo");
    EXPECT_EQ(Bytes(form.ExitProcCheckBox->text()), "procedure DemoExitProc;");
    EXPECT_EQ(Bytes(form.ResourceCheckBox->text()), "Include {$R Demo.RES};");
    // Setting the text from code must update the captions just as typing does. The prefix stays in
    // them, although the file made from "a:x" is named x.PAS.
    form.DLLName->setText("a:x");
    EXPECT_EQ(Bytes(form.ExitProcCheckBox->text()), "procedure a:xExitProc;");
    EXPECT_EQ(Bytes(form.ResourceCheckBox->text()), "Include {$R a:x.RES};");
}

TEST_F(DLLSourceFormTest, CompatibilityFollowsTheExitProcedure) {
    TDLLSourceForm form;
    QCheckBox* exitProc = form.ExitProcCheckBox;
    QCheckBox* compatible = form.BPWCompatibleCheckBox;

    exitProc->click();
    EXPECT_FALSE(exitProc->isChecked());
    EXPECT_FALSE(compatible->isChecked());
    EXPECT_FALSE(compatible->isEnabled());

    exitProc->click();
    EXPECT_TRUE(compatible->isChecked());
    EXPECT_TRUE(compatible->isEnabled());

    // Cleared by hand, it comes back ticked when the exit procedure is ticked again.
    compatible->click();
    EXPECT_FALSE(compatible->isChecked());
    // The first click unticks the exit procedure and the second ticks it again; the second is what
    // brings compatibility back.
    exitProc->click();
    exitProc->click();
    EXPECT_TRUE(compatible->isChecked());
    EXPECT_TRUE(compatible->isEnabled());
}

TEST_F(DLLSourceFormTest, HelpOpensTopicSevenAndLeavesTheDialogOpen) {
    const Outcome outcome = Run([](TDLLSourceForm& form) { form.Help->click(); });
    EXPECT_TRUE(outcome.openAfterPlay);
    ASSERT_EQ(ui_.helpRequests.size(), 1u);
    EXPECT_EQ(ui_.helpRequests[0].context, 7);
}

// Each combination set through the controls writes its expected file and opens it.
TEST_F(DLLSourceFormTest, OkWritesTheChosenSourceAndOpensItAsTheProject) {
    for (const SourceCase& c : SourceCases()) {
        SCOPED_TRACE(c.fixture);
        // The cases share one fixture, so the previous round is wiped first. Leftover files matter
        // most: six of the nine cases write MyDLL.PAS, and an existing one would raise the
        // overwrite question.
        ui_.modalForms.clear();
        host_.calls.clear();
        for (const std::string& name : DirectoryListing(dir_.Path()))
            std::filesystem::remove(dir_.File(name));
        const Outcome outcome = Run([&](TDLLSourceForm& form) {
            form.DLLName->setText(QString::fromLatin1(c.typed));
            form.ResourceCheckBox->setChecked(c.resource);
            // The exit procedure is set before compatibility because toggling it changes that box
            // too, and a value set earlier could be lost. For "no_exit_code", unticking it already
            // clears compatibility, so the next line changes nothing.
            form.ExitProcCheckBox->setChecked(c.exitProc);
            form.BPWCompatibleCheckBox->setChecked(c.bpwCompatible);
            form.FunctionCheckBox->setChecked(c.function);
            form.ProcedureCheckBox->setChecked(c.procedure);
            form.Ok->click();
        });
        EXPECT_FALSE(outcome.openAfterPlay);
        EXPECT_EQ(outcome.result, mrOk);
        // Comparing the whole listing also shows that no temporary file stays behind. For "a:x"
        // the only entry must be x.PAS.
        EXPECT_EQ(DirectoryListing(dir_.Path()), std::vector<std::string>{c.fileName});
        EXPECT_EQ(Written(c.fileName), ExpectedFile(c));
        // The order counts: the current project is shut before the new file is loaded.
        EXPECT_EQ(CallLines(host_),
                  (std::vector<std::string>{"ShutProject",
                                            "LoadProjectFrom " + std::string(c.fileName)}));
        EXPECT_TRUE(ui_.messages.empty());
    }
}

TEST_F(DLLSourceFormTest, WithoutANameOkKeepsTheDialogOpenAndDoesNothing) {
    // Three ways to have no name: nothing typed, a drive alone, and a directory alone.
    for (const char* typed : {"", "a:", "src\\"}) {
        SCOPED_TRACE(typed);
        ui_.modalForms.clear();
        const Outcome outcome = Run([&](TDLLSourceForm& form) {
            form.DLLName->setText(QString::fromLatin1(typed));
            form.Ok->click();
            EXPECT_TRUE(form.isVisible());
            // OK has left the dialog open, so Cancel is needed to end it. The mrCancel result then
            // confirms that OK was not what closed it.
            form.Cancel->click();
        });
        EXPECT_EQ(outcome.result, mrCancel);
        EXPECT_TRUE(DirectoryListing(dir_.Path()).empty());
        EXPECT_TRUE(host_.calls.empty());
        EXPECT_TRUE(ui_.messages.empty());
    }
}

TEST_F(DLLSourceFormTest, CancelWritesNothing) {
    const Outcome outcome = Run([](TDLLSourceForm& form) { form.Cancel->click(); });
    EXPECT_EQ(outcome.result, mrCancel);
    EXPECT_TRUE(DirectoryListing(dir_.Path()).empty());
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(DLLSourceFormTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    // The old text differs from the generated source, so a kept file can be told from a replaced
    // one.
    const std::string old = "program Old;\r\nend.\r\n";
    {
        TextWriter existing(dir_.File("MyDLL.PAS"));
        existing.Write(old);
        existing.Close();
    }
    // Answers are taken in order: No for the first OK click, Yes for the second.
    ui_.messageAnswers = {mrNo, mrYes};
    std::vector<bool> openAfterClicks;
    std::vector<std::string> onDisk;
    const Outcome outcome = Run([&](TDLLSourceForm& form) {
        form.Ok->click();
        openAfterClicks.push_back(form.isVisible());
        // Read between the two clicks, since by the time Run returns the second click has replaced
        // the file.
        onDisk.push_back(Written("MyDLL.PAS"));
        form.Ok->click();
        openAfterClicks.push_back(form.isVisible());
    });

    ASSERT_EQ(ui_.messages.size(), 2u);
    for (const RecordingDriver::Message& question : ui_.messages) {
        EXPECT_EQ(question.text, "File MyDLL.PAS exists. Overwrite?");
        EXPECT_EQ(question.type, TMsgDlgType::Confirmation);
        EXPECT_EQ(question.buttons, TMsgDlgButtons::YesNo);
    }
    EXPECT_EQ(openAfterClicks, (std::vector<bool>{true, false}));
    EXPECT_EQ(onDisk, std::vector<std::string>{old});
    EXPECT_EQ(outcome.result, mrOk);
    EXPECT_EQ(Written("MyDLL.PAS"), ExpectedFile(CaseNamed("initial")));
    EXPECT_EQ(DirectoryListing(dir_.Path()), std::vector<std::string>{"MyDLL.PAS"});
    EXPECT_EQ(CallLines(host_),
              (std::vector<std::string>{"ShutProject", "LoadProjectFrom MyDLL.PAS"}));
}

// The file is looked up as DOS does, so mydll.pas is the file asked about and replaced.
TEST_F(DLLSourceFormTest, TheFileIsFoundWithoutRegardToCase) {
    {
        TextWriter existing(dir_.File("mydll.pas"));
        existing.Close();
    }
    ui_.messageAnswers = {mrYes};
    Run([](TDLLSourceForm& form) { form.Ok->click(); });
    // The question shows the name built from the typed text, while the listing below shows that
    // the file on disk keeps its own lower-case spelling.
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"File MyDLL.PAS exists. Overwrite?"});
    EXPECT_EQ(DirectoryListing(dir_.Path()), std::vector<std::string>{"mydll.pas"});
    EXPECT_EQ(Written("mydll.pas"), ExpectedFile(CaseNamed("initial")));
}

// A replaced file that is a symbolic link stays one; the file it names gets the source and
// keeps its permissions.
TEST_F(DLLSourceFormTest, AnExistingFileThatIsALinkStaysOne) {
    std::filesystem::create_directory(dir_.File("src"));
    {
        TextWriter existing(dir_.File("src/Real.pas"));
        existing.Close();
    }
    // Mode 0664 includes group write, which the common umask 022 would strip from a newly created
    // file. Finding it afterwards shows that the old permissions were kept.
    std::filesystem::permissions(dir_.File("src/Real.pas"), std::filesystem::perms(0664));
    // A relative link target is resolved from the directory holding the link, so this one leads to
    // src/Real.pas under dir_.
    std::filesystem::create_symlink("src/Real.pas", dir_.File("MyDLL.PAS"));
    ui_.messageAnswers = {mrYes};
    Run([](TDLLSourceForm& form) { form.Ok->click(); });
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("MyDLL.PAS")));
    EXPECT_EQ(Written("src/Real.pas"), ExpectedFile(CaseNamed("initial")));
    EXPECT_EQ(std::filesystem::status(dir_.File("src/Real.pas")).permissions(),
              std::filesystem::perms(0664));
    EXPECT_EQ(DirectoryListing(dir_.File("src")), std::vector<std::string>{"Real.pas"});
}

TEST_F(DLLSourceFormTest, KeepingTheCurrentProjectLeavesTheNewFileUnopened) {
    // The host declines to shut its project. The source is already written by then, so the dialog
    // still closes with mrOk and just the load is skipped.
    host_.shutProjectResult = false;
    const Outcome outcome = Run([](TDLLSourceForm& form) { form.Ok->click(); });
    EXPECT_EQ(outcome.result, mrOk);
    EXPECT_FALSE(outcome.openAfterPlay);
    EXPECT_EQ(Written("MyDLL.PAS"), ExpectedFile(CaseNamed("initial")));
    EXPECT_EQ(host_.CallNames(), std::vector<std::string>{"ShutProject"});
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DLLSourceFormTest, WithoutServicesTheFileIsWrittenSilently) {
    // Undoes what SetUp attached. host_ still exists, so its empty call list shows that nothing
    // reached it by another route.
    ToolServices = nullptr;
    const Outcome outcome = Run([](TDLLSourceForm& form) { form.Ok->click(); });
    EXPECT_EQ(outcome.result, mrOk);
    EXPECT_EQ(Written("MyDLL.PAS"), ExpectedFile(CaseNamed("initial")));
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(ui_.messages.empty());
}

// A file that cannot be written goes to ReportError; nothing is opened and the dialog closes.
TEST_F(DLLSourceFormTest, AWriteFailureIsReportedAndNothingIsOpened) {
    const struct {
        const char* what;
        std::function<void()> arrange;
    } failures[] = {
        {"the name is taken by a directory",
         [&] { std::filesystem::create_directory(dir_.File("MyDLL.PAS")); }},
        {"the current directory is gone", [&] { std::filesystem::remove_all(dir_.Path()); }},
    };
    // The order of the table matters: the first failure creates a directory inside dir_, and the
    // second removes dir_ altogether. The other way round, create_directory would throw for lack
    // of a parent.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        ui_.modalForms.clear();
        host_.calls.clear();
        host_.errors.clear();
        failure.arrange();
        const Outcome outcome = Run([](TDLLSourceForm& form) { form.Ok->click(); });
        EXPECT_EQ(outcome.result, mrOk);
        EXPECT_FALSE(outcome.openAfterPlay);
        ASSERT_EQ(host_.errors.size(), 1u);
        // Only the file name is looked for, because the rest of an error text may differ with the
        // cause and the system.
        EXPECT_NE(host_.errors[0].find("MyDLL.PAS"), std::string::npos) << host_.errors[0];
        // ShutProject is absent, so a failed write leaves the user's current project open. The
        // result is mrOk all the same, as it reflects the button and not the outcome of the write.
        EXPECT_EQ(host_.CallNames(), std::vector<std::string>{"ReportError"});
        EXPECT_TRUE(ui_.messages.empty());
    }
}

TEST_F(DLLSourceFormTest, WithoutServicesAWriteFailureIsDropped) {
    ToolServices = nullptr;
    // With no services attached there is nowhere to report to. The test also requires that the
    // error does not escape Run as an exception, which would fail it.
    std::filesystem::create_directory(dir_.File("MyDLL.PAS"));
    const Outcome outcome = Run([](TDLLSourceForm& form) { form.Ok->click(); });
    EXPECT_EQ(outcome.result, mrOk);
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(ui_.messages.empty());
}

// A failure of the host while opening reaches the standard handler, not the caller.
TEST_F(DLLSourceFormTest, AHostFailureGoesToReportError) {
    // Makes the recorded host fail at the load, the last step, so the source is already on disk
    // and must stay there complete.
    host_.failures["LoadProjectFrom"] = "Cannot open project";
    const Outcome outcome = Run([](TDLLSourceForm& form) { form.Ok->click(); });
    EXPECT_EQ(outcome.result, mrOk);
    EXPECT_EQ(host_.errors, std::vector<std::string>{"Cannot open project"});
    EXPECT_EQ(Written("MyDLL.PAS"), ExpectedFile(CaseNamed("initial")));
}

} // namespace
} // namespace oriel::dll_source_test
