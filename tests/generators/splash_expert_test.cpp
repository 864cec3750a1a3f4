// The splash form expert's Run with a test host: the refusals, the dialog played as a user
// would, the files it writes into the project's directory, the module it adds and the edited
// project file; a picture that is no bitmap, a project in a drive's root and the preview.
// The last test reaches both experts through the built expert library.
#include "splash_test_support.h"

#include "form_file/form_file_writer.h"
#include "generators/directory_outline.h"
#include "generators/splash_form.h"
#include "generators/splash_run.h"
#include "generators/splash_template.h"
#include "generators/splash_unit.h"
#include "host/library_state.h"
#include "host/standard_handler.h"
#include "platform/dos_path.h"
#include "platform/file_list_box.h"
#include "platform/system_metrics.h"
#include "support/current_directory.h"
#include "support/environment_override.h"
#include "support/expert_library.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "support/test_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace oriel::splash_test {
namespace {

using test::CurrentDirectory;
using test::RecordingDriver;
using test::TempDirectory;
using test::TestHost;

namespace fs = std::filesystem;

// The project already names the splash unit and creates its form, so the edit has a line to drop
// without the host adding one first. EditedProject below is the same text less the CreateForm
// line; the uses entry stays.
const char* const Project =
    "program Demo;\r\n\r\nuses\r\n  Forms,\r\n  SplashFm in 'SPLASHFM.PAS' "
    "{Splash};\r\n\r\nbegin\r\n  Application.CreateForm(TSplash, Splash);\r\n"
    "  Application.Run;\r\nend.\r\n";
const char* const EditedProject = "program Demo;\r\n\r\nuses\r\n  Forms,\r\n  SplashFm in "
                                  "'SPLASHFM.PAS' {Splash};\r\n\r\nbegin\r\n  Application.Run;\r\n"
                                  "end.\r\n";

// Sends the double click event alone, at the widget's centre. sendEvent delivers it before it
// returns, so a dialog that the click opens runs and closes inside this call.
void DoubleClick(QWidget* widget) {
    const QPointF at(widget->rect().center());
    QMouseEvent event(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The items of the outline read so far, depth first: the first one of that name.
QTreeWidgetItem* FindItem(QTreeWidgetItem* item, const std::string& name) {
    if (TBDirectoryOutline::ItemName(item) == name)
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* found = FindItem(item->child(i), name))
            return found;
    return nullptr;
}

// The temporary directory stands for drive D:, with the project in proj and the pictures in pics.
// Choose installs the handler that plays the dialog, Run then starts the expert, and the handler
// leaves what it saw in the members at the end for the test to check.
class SplashExpertTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(drive_.Path().empty());
        MakeDirectories(drive_.Path(), {"proj", "pics"});
        ReplaceFileAtomically(drive_.File("proj/DEMO.DPR"), Project);
        ReplaceFileAtomically(drive_.File("pics/LOGO.BMP"), BitmapFile(100, 50));
        // The mixed case of the name shows that the file list matches the extension whatever its
        // case.
        ReplaceFileAtomically(drive_.File("pics/other.Bmp"), BitmapFile(3, 2));
        // It passes the list's filter by its name but fails when it is loaded as a picture.
        ReplaceFileAtomically(drive_.File("pics/TEXT.BMP"), "no picture\r\n");
        ReplaceFileAtomically(drive_.File("pics/README.TXT"), "x");
        DriveTable::Set('D', drive_.Path().string());
        // The dialog's tree opens at the current directory, here d:\proj. The member is optional
        // because its path is known only once drive_ exists.
        current_.emplace(drive_.Path() / "proj");
        previousMetrics_ = SetSystemMetricsSource(&display_);
        ToolServices = &host_;
        // The path is in capitals while the directory on disk is proj, so the files arrive there
        // only if the drive mapping finds names regardless of case.
        host_.projectPath = "D:\\PROJ\\DEMO.DPR";
    }
    void TearDown() override {
        // The globals point at members of the fixture or depend on its directory, so they are
        // reset here, before the members are destroyed.
        ToolServices = nullptr;
        SetSystemMetricsSource(previousMetrics_);
        DriveTable::Reset();
    }

    // Run as both experts run it, inside the standard handler.
    void Run() {
        // An exception from RunSplashExpert ends in the handler instead of the test; the tests
        // find it in host_.errors.
        Guarded([] { RunSplashExpert(); });
    }

    // Plays the dialog: the outline's item, then the file of the list (none: no selection),
    // then the button.
    void Choose(const std::string& item, const std::string& file, const char* button) {
        // The handler runs later, when Run shows the dialog, so it holds copies of the strings.
        // The button is copied as a pointer only and must outlive Run, as a literal does.
        ui_.OnModal = [=, this](TForm& shown) {
            auto& form = dynamic_cast<TSplashForm&>(shown);
            dialogPath_ = form.Path->text().toStdString();
            okAtStart_ = form.OkBitBtn->isEnabled();
            QTreeWidgetItem* found = FindItem(form.DirectoryOutline->topLevelItem(0), item);
            // A failed assertion returns from this handler only, not from the test that called
            // Choose.
            ASSERT_NE(found, nullptr) << item;
            // Making the item current changes the path label and refills the file list, so both
            // are read after this line.
            form.DirectoryOutline->setCurrentItem(found);
            dialogPath_ += " > " + form.Path->text().toStdString();
            // An empty file name equals no row, which leaves the list without a selection. The
            // names are appended, so a test that runs the dialog twice clears shownFiles_ in
            // between.
            for (int row = 0; row < form.FileListBox->count(); ++row) {
                shownFiles_.push_back(form.FileListBox->item(row)->text().toStdString());
                if (shownFiles_.back() == file)
                    form.FileListBox->setCurrentRow(row);
            }
            // The state is taken after the selection and before the click below, which closes the
            // dialog.
            okChosen_ = form.OkBitBtn->isEnabled();
            previewed_ = !form.ImageOriel->pixmap().isNull();
            if (std::string(button) == "dblclick")
                DoubleClick(form.FileListBox->viewport());
            else
                form.Control<QPushButton>(button)->click();
        };
    }

    std::string Written(const std::string& name) const { return ReadWholeFile(drive_.File(name)); }

    // Members are destroyed in reverse order, so current_ goes before the directory it refers to.
    TempDirectory drive_;
    std::optional<CurrentDirectory> current_;
    StandardDisplay display_;
    SystemMetricsSource* previousMetrics_ = nullptr;
    RecordingDriver ui_;
    TestHost host_;
    std::string dialogPath_;
    std::vector<std::string> shownFiles_;
    // Each flag starts as the opposite of what the first test expects, so a dialog that was never
    // played cannot pass for a right one.
    bool okAtStart_ = true, okChosen_ = false, previewed_ = false;
};

TEST_F(SplashExpertTest, WritesTheUnitAndFormAddsThemAndDropsTheAutoCreateLine) {
    Choose("pics", "LOGO.BMP", "OkBitBtn");
    Run();

    ASSERT_EQ(ui_.modalForms.size(), 1u);
    EXPECT_EQ(ui_.modalForms[0].name, "SplashForm");
    EXPECT_EQ(ui_.modalForms[0].result, mrOk);
    EXPECT_FALSE(okAtStart_);
    EXPECT_EQ(dialogPath_, "d:\\proj > d:\\pics");
    // README.TXT is filtered out, and capitals sort before small letters, which puts other.Bmp
    // last.
    EXPECT_EQ(shownFiles_, (std::vector<std::string>{"LOGO.BMP", "TEXT.BMP", "other.Bmp"}));
    EXPECT_TRUE(okChosen_);
    EXPECT_TRUE(previewed_);

    // The first two calls come before the dialog. The project is stored again once the module is
    // added, and the reread comes last, since a host that reread before the edit would keep the
    // old text.
    EXPECT_EQ(host_.CallNames(), (std::vector<std::string>{
                                     "ProjectPath", "StoreProject", "ProjectPath", "AddNewModule",
                                     "StoreProject", "ProjectPath", "ProjectPath", "RereadFile"}));
    EXPECT_EQ(host_.calls.back().arguments, std::vector<std::string>{"D:\\PROJ\\DEMO.DPR"});
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    ASSERT_EQ(host_.addedModules.size(), 1u);
    const test::AddedModule& added = host_.addedModules[0];
    EXPECT_EQ(added.fileName, "D:\\PROJ\\SPLASHFM.PAS");
    EXPECT_EQ(added.flags, 7);
    EXPECT_EQ(added.source, SplashUnitText());
    EXPECT_EQ(Written("proj/SPLASHFM.PAS"), SplashUnitText());
    // The expected form is built apart from Run, with a default SplashDisplay; it matches because
    // StandardDisplay reports the same values.
    const std::string form = FormFileImage(
        SplashFormFor(LoadBitmapPicture(drive_.File("pics/LOGO.BMP")), SplashDisplay{}));
    EXPECT_EQ(added.form, form);
    EXPECT_EQ(Written("proj/SPLASHFM.DFM"), form);
    EXPECT_EQ(Written("proj/DEMO.DPR"), EditedProject);
    // Browsing to pics in the dialog must not leave the process there. equivalent compares the
    // directories themselves, not the spelling of their paths.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), drive_.Path() / "proj"));
    EXPECT_TRUE(ui_.messages.empty());
}

// In a root the directory part keeps its backslash: D:\ROOT.DPR must give D:\SPLASHFM.PAS, with
// neither a doubled nor a missing separator.
TEST_F(SplashExpertTest, AProjectInADrivesRootGetsItsFilesThere) {
    ReplaceFileAtomically(drive_.File("ROOT.DPR"), Project);
    host_.projectPath = "D:\\ROOT.DPR";
    Choose("pics", "other.Bmp", "OkBitBtn");
    Run();
    ASSERT_EQ(host_.addedModules.size(), 1u);
    EXPECT_EQ(host_.addedModules[0].fileName, "D:\\SPLASHFM.PAS");
    EXPECT_EQ(Written("SPLASHFM.PAS"), SplashUnitText());
    EXPECT_EQ(Written("SPLASHFM.DFM"), *host_.addedModules[0].form);
    EXPECT_EQ(Written("ROOT.DPR"), EditedProject);
    // Run starts with proj as the current directory, so a file written relative to it too early
    // would appear here.
    EXPECT_FALSE(fs::exists(drive_.File("proj/SPLASHFM.PAS")));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), drive_.Path()));
}

// The unit is written before the picture is read; then the error ends Run.
TEST_F(SplashExpertTest, APictureThatCannotBeLoadedEndsRunAfterTheUnit) {
    struct Case {
        const char* what;
        const char* file;
        const char* button;
        // OK depends on a file being chosen, not on its content: TEXT.BMP enables it although no
        // preview appears.
        bool okChosen;
    };
    for (const Case& c : {Case{"not a bitmap", "TEXT.BMP", "OkBitBtn", true},
                          Case{"no file chosen, a double click", "", "dblclick", false}}) {
        SCOPED_TRACE(c.what);
        // Without this the unit of the first pass would satisfy the check in the second. Removing
        // a file that does not exist is no error, so the first pass gets through as well.
        fs::remove(drive_.File("proj/SPLASHFM.PAS"));
        host_.calls.clear();
        host_.errors.clear();
        shownFiles_.clear();
        Choose("pics", c.file, c.button);
        Run();
        // The double click closes the dialog with mrOk even though OK is disabled, so Run goes on
        // without a picture name. modalForms is not cleared between passes, hence back().
        EXPECT_EQ(ui_.modalForms.back().result, mrOk);
        EXPECT_EQ(okChosen_, c.okChosen);
        EXPECT_FALSE(previewed_);
        EXPECT_EQ(Written("proj/SPLASHFM.PAS"), SplashUnitText());
        EXPECT_FALSE(fs::exists(drive_.File("proj/SPLASHFM.DFM")));
        EXPECT_FALSE(host_.Called("AddNewModule"));
        EXPECT_FALSE(host_.Called("RereadFile"));
        EXPECT_EQ(Written("proj/DEMO.DPR"), Project);
        EXPECT_EQ(host_.errors.size(), 1u);
    }
}

TEST_F(SplashExpertTest, RefusalsAndACancelledDialogChangeNothing) {
    struct Case {
        const char* what;
        bool services;
        const char* projectPath;
        bool storeProject;
        std::vector<std::string> messages;
        std::vector<std::string> calls;
        std::size_t dialogs;
    };
    // The cases follow the order of Run's checks, each getting one step further: the services, the
    // project path, the storing, the dialog. A project that is not stored ends Run without a
    // message.
    const std::vector<Case> cases = {
        {"no services", false, "D:\\PROJ\\DEMO.DPR", true, {"ToolServices not available!"}, {}, 0},
        {"no project",
         true,
         "",
         true,
         {"A SplashForm can only be added\r\nto an open project!"},
         {"ProjectPath"},
         0},
        {"the project not stored",
         true,
         "D:\\PROJ\\DEMO.DPR",
         false,
         {},
         {"ProjectPath", "StoreProject"},
         0},
        {"cancelled", true, "D:\\PROJ\\DEMO.DPR", true, {}, {"ProjectPath", "StoreProject"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.messages.clear();
        ui_.modalForms.clear();
        host_.calls.clear();
        // Set anew in each pass, because the first case leaves it null.
        ToolServices = c.services ? &host_ : nullptr;
        host_.projectPath = c.projectPath;
        host_.storeProjectResult = c.storeProject;
        ui_.OnModal = [](TForm& form) { form.Control<QPushButton>("CancelBitBtn")->click(); };
        Run();
        EXPECT_EQ(ui_.MessageTexts(), c.messages);
        for (const RecordingDriver::Message& message : ui_.messages) {
            EXPECT_EQ(message.type, TMsgDlgType::Error);
            EXPECT_EQ(message.buttons, TMsgDlgButtons::Ok);
        }
        EXPECT_EQ(host_.CallNames(), c.calls);
        EXPECT_EQ(ui_.modalForms.size(), c.dialogs);
        EXPECT_FALSE(fs::exists(drive_.File("proj/SPLASHFM.PAS")));
        EXPECT_EQ(Written("proj/DEMO.DPR"), Project);
    }
}

// A double click on the preview picture shows the splash form as it will look; Esc closes it.
TEST_F(SplashExpertTest, ThePreviewShowsTheSplashFormForTheChosenFile) {
    QRect previewGeometry;
    Qt::WindowFlags previewFlags;
    QSize pictureSize;
    // The double click on the picture opens the preview while this handler is still running, so
    // the handler is entered a second time for the form Splash. The first branch closes that form
    // and returns; the cast below would throw for it.
    ui_.OnModal = [&](TForm& shown) {
        if (shown.objectName() == "Splash") {
            previewGeometry = shown.geometry();
            previewFlags = shown.windowFlags();
            pictureSize = shown.findChild<QLabel*>("Image1")->pixmap().size();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&shown, &escape);
            return;
        }
        auto& form = dynamic_cast<TSplashForm&>(shown);
        EXPECT_EQ(form.HelpContext(), 5);
        EXPECT_EQ(form.windowTitle(), "Oriel's Splash Form Expert");
        DoubleClick(form.ImageOriel); // no file chosen: nothing
        form.DirectoryOutline->setCurrentItem(
            FindItem(form.DirectoryOutline->topLevelItem(0), "pics"));
        // Row 0 is LOGO.BMP, the 100 by 50 picture.
        form.FileListBox->setCurrentRow(0);
        DoubleClick(form.ImageOriel);
        form.Control<QPushButton>("CancelBitBtn")->click();
    };
    Run();
    // One dialog and one preview: the double click made before a file was chosen opened nothing.
    ASSERT_EQ(ui_.modalForms.size(), 2u);
    EXPECT_EQ(ui_.modalForms[0].name, "SplashForm");
    EXPECT_EQ(ui_.modalForms[1].name, "Splash");
    EXPECT_EQ(ui_.modalForms[1].result, mrCancel);
    // The form is 7 pixels larger than the picture each way, 107 by 57, and centred on 640 by 480:
    // (640 - 107) / 2 is 266 and (480 - 57) / 2 is 211, both rounded down.
    EXPECT_EQ(previewGeometry, QRect(266, 211, 107, 57));
    EXPECT_TRUE(previewFlags & Qt::FramelessWindowHint);
    EXPECT_TRUE(previewFlags & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(pictureSize, QSize(100, 50));
    EXPECT_FALSE(host_.Called("AddNewModule"));
}

// Both registered experts run the same Run from the built library.
TEST(SplashExpertLibraryTest, BothExpertsRefuseWithoutAnOpenProject) {
    TempDirectory windows;
    test::EnvironmentOverride environment;
    // Set before the library loads, so that a lookup through WINDIR finds the file written below
    // and not one of the machine's own.
    environment.Set("WINDIR", windows.Path());
    ReplaceFileAtomically(windows.File("DELPHI.INI"), "[Oriel]\r\nSplash=no\r\n");
    RecordingDriver ui;
    // The host's project path is left as it starts, which Run takes for no open project.
    TestHost host;
    test::ExpertLibrary library(host);
    ASSERT_TRUE(library.Load(ORIEL_BIN "/ORIEL.DLL")) << library.Error();
    ASSERT_TRUE(library.Enter());
    for (const char* identity : {"Oriel.TSplashExpert", "Oriel.TSplashFormExpert"}) {
        SCOPED_TRACE(identity);
        ui.messages.clear();
        host.calls.clear();
        ASSERT_NE(library.Expert(identity), nullptr);
        library.Expert(identity)->Run();
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{
                                         "A SplashForm can only be added\r\nto an open project!"});
        EXPECT_EQ(host.CallNames(), std::vector<std::string>{"ProjectPath"});
    }
    // Unloaded while the host and the driver, declared before it, still exist.
    library.Unload();
}

} // namespace
} // namespace oriel::splash_test
