// The project information window over a scripted host: what it lists, what its buttons ask
// of the host, its size rules and its place on the screen.
#include "tools/information_form.h"

#include "host/library_state.h"
#include "platform/system_metrics.h"
#include "support/recording_driver.h"
#include "support/test_host.h"
#include "tools/project_info_run.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace oriel {
namespace {

using test::HostCall;
using test::TestHost;

// Exercises TInformationForm in two ways: forms built directly on the stack for contents, buttons
// and geometry, and the shared window that RunProjectInfoExpert brings up and ProjectInfoWindow
// returns. Both read the project from the scripted host through ToolServices and their screen
// measures from the installed metrics source. SetUp therefore installs both before a form exists,
// and the tests change the host's lists or answers and look at the cells or the recorded calls.
class InformationFormTest : public testing::Test {
protected:
    void SetUp() override {
        SetSystemMetricsSource(&display_);
        host_.projectPath = "C:\\WORK\\DEMO.DPR";
        host_.units = {"C:\\WORK\\DEMO.DPR", "C:\\WORK\\MAIN.PAS", "C:\\WORK\\GREETING.PAS",
                       "C:\\WORK\\TOOLS.PAS"};
        host_.forms = {"C:\\WORK\\MAIN.DFM"};
        ToolServices = &host_;
    }
    void TearDown() override {
        // The shared window can outlive a test's body, so it is closed while the host and the
        // display it uses are still in place.
        CloseProjectInformation();
        ToolServices = nullptr;
        SetSystemMetricsSource(nullptr);
    }

    // The calls that act on the project, each with its argument.
    std::vector<std::string> Actions() const {
        std::vector<std::string> actions;
        // Queries such as ProjectPath are left out, so the expectations do not depend on how the
        // form reads the project. A call without arguments gives its bare name, one with them
        // "ShutFile C:\WORK\MAIN.PAS".
        for (const HostCall& call : host_.calls)
            if (call.name == "StoreProject" || call.name == "LoadFileInEditor" ||
                call.name == "ShutFile")
                actions.push_back(call.name +
                                  (call.arguments.empty() ? "" : " " + call.arguments[0]));
        return actions;
    }

    StandardDisplay display_;
    test::RecordingDriver ui_;
    TestHost host_;
};

TEST_F(InformationFormTest, UpdateProjFillsTheListAndClearsWhatWasThereBefore) {
    TInformationForm form;
    form.UpdateProj();
    // Cell takes the column first, then the row. Row 0 holds the counts and the host's unit i
    // stands in row i + 1, so the project file is in row 1 and TOOLS.PAS, unit 3, in row 4.
    EXPECT_EQ(form.Cell(0, 0), "units: 4");
    EXPECT_EQ(form.Cell(1, 0), "forms: 1");
    EXPECT_EQ(form.Cell(0, 2), "MAIN.PAS");
    EXPECT_EQ(form.Cell(1, 2), "MAIN.DFM");
    EXPECT_EQ(form.Cell(0, 4), "TOOLS.PAS");
    EXPECT_EQ(form.Label1->text(), "DEMO.DPR");
    EXPECT_EQ(form.Label2->text(), "C:\\WORK\\DEMO.DPR");
    EXPECT_TRUE(form.ExpandBtn->isEnabled());
    EXPECT_TRUE(form.ReduceBtn->isEnabled());

    // Only the project file remains, which the header counts as 0 units. The host still lists
    // MAIN.DFM, but its row is blank now that MAIN.PAS is gone.
    host_.units.resize(1);
    form.UpdateProj();
    EXPECT_EQ(form.Cell(0, 0), "units: 0");
    EXPECT_EQ(form.Cell(0, 1), "DEMO.DPR");
    EXPECT_EQ(form.Cell(1, 1), "-");
    EXPECT_EQ(form.Cell(0, 2), "");
    EXPECT_EQ(form.Cell(1, 2), "");
    EXPECT_FALSE(form.ExpandBtn->isEnabled());
    EXPECT_FALSE(form.ReduceBtn->isEnabled());

    // Without services the old entries must go too, not only the labels change.
    ToolServices = nullptr;
    form.UpdateProj();
    EXPECT_EQ(form.Label1->text(), "no ToolServices available");
    EXPECT_EQ(form.Cell(0, 1), "");
}

TEST_F(InformationFormTest, TheGridHasAFixedHeaderAbove255EntriesAndCannotBeEdited) {
    TInformationForm form;
    // The table's own rows exclude the header: 255 entries and the header make 256.
    EXPECT_EQ(form.StringGrid1->rowCount() + 1, 256);
    EXPECT_EQ(form.StringGrid1->columnCount(), 2);
    EXPECT_EQ(form.StringGrid1->columnWidth(0), 150);
    EXPECT_EQ(form.StringGrid1->columnWidth(1), 130);
    EXPECT_EQ(form.StringGrid1->rowHeight(0), 18);
    EXPECT_EQ(form.StringGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(form.StringGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(form.StringGrid1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The first entry is selected at the start.
    EXPECT_EQ(form.SelectedRow(), 1);
    form.StringGrid1->setCurrentCell(2, 1);
    // SelectedRow counts the header as row 0, so table row 2 is reported as 3.
    EXPECT_EQ(form.SelectedRow(), 3);
}

TEST_F(InformationFormTest, ExpandOpensEntriesFromTwoAndReduceClosesEntriesFromOne) {
    TInformationForm form;
    host_.calls.clear();
    form.ExpandBtn->click();
    // Entries count from 0 with the project file first. Expand starts at entry 2, GREETING.PAS,
    // and so leaves MAIN.PAS out, while Reduce below starts at entry 1 and closes it.
    EXPECT_EQ(Actions(),
              (std::vector<std::string>{"StoreProject", "LoadFileInEditor C:\\WORK\\GREETING.PAS",
                                        "LoadFileInEditor C:\\WORK\\TOOLS.PAS"}));
    host_.calls.clear();
    form.ReduceBtn->click();
    EXPECT_EQ(Actions(), (std::vector<std::string>{"StoreProject", "ShutFile C:\\WORK\\MAIN.PAS",
                                                   "ShutFile C:\\WORK\\GREETING.PAS",
                                                   "ShutFile C:\\WORK\\TOOLS.PAS"}));
    // A project the host did not save is opened and closed all the same; neither button
    // refreshes the list.
    host_.storeProjectResult = false;
    host_.calls.clear();
    form.ExpandBtn->click();
    // StoreProject and the two files opened: the answer false does not stop the button's work.
    EXPECT_EQ(Actions().size(), 3u);
    EXPECT_FALSE(host_.Called("ProjectPath"));

    ToolServices = nullptr;
    // Nothing is checked after these clicks; the test passes if both handlers get by without
    // services.
    form.ExpandBtn->click();
    form.ReduceBtn->click();
}

TEST_F(InformationFormTest, AFailingHostIsReportedAndTheWindowStays) {
    TInformationForm form;
    // A failing StoreProject ends the work before the first ShutFile, unlike a mere answer of
    // false, after which the files are still handled.
    host_.failures["StoreProject"] = "cannot save";
    form.ReduceBtn->click();
    EXPECT_EQ(host_.errors, std::vector<std::string>{"cannot save"});
    EXPECT_FALSE(host_.Called("ShutFile"));
}

TEST_F(InformationFormTest, OnlyTheHeightCanChangeDownToTheMinimum) {
    TInformationForm form;
    const int width = form.FixedWidth();
    // The width follows from the right edge of the OK button and the minimum height from the lower
    // edge of Reduce, each with fixed margins added.
    EXPECT_EQ(width, form.OK->x() + form.OK->width() + 4 + 22);
    EXPECT_EQ(form.MinimumHeight(), form.ReduceBtn->y() + form.ReduceBtn->height() + 4 + 12);
    EXPECT_EQ(form.size(), QSize(width, form.MinimumHeight()));

    form.resize(width + 200, 500);
    EXPECT_EQ(form.size(), QSize(width, 500));
    form.show();
    // Qt holds back the resize event of a hidden widget until it is shown, so the grid's geometry
    // is read only after showing and processing events.
    QApplication::processEvents();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The grid ends 20 pixels
    // above the window's lower edge, here at 480.
    EXPECT_EQ(form.StringGrid1->geometry().bottom() + 1, 500 - 20);

    form.resize(width - 100, 10);
    EXPECT_EQ(form.size(), QSize(width, form.MinimumHeight()));
    QApplication::processEvents();
    EXPECT_EQ(form.StringGrid1->y() + form.StringGrid1->height(), form.MinimumHeight() - 20);
    // The buttons stay inside the window.
    EXPECT_LE(form.ReduceBtn->y() + form.ReduceBtn->height(), form.height());
}

TEST_F(InformationFormTest, SitsAtTheBottomRightOfTheScreen) {
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{640, 480}, Screen{1024, 768}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        // Must be installed before the form is built, as the position is checked straight after
        // construction.
        StandardDisplay display(screen.width, screen.height);
        SetSystemMetricsSource(&display);
        TInformationForm form;
        // The full-screen client height is the screen's less one 20-pixel caption.
        EXPECT_EQ(form.pos(), QPoint(screen.width - form.FixedWidth() - 1,
                                     screen.height - 20 - form.MinimumHeight() + 17));
        EXPECT_LT(form.x() + form.width(), screen.width);
        EXPECT_LE(form.y() + form.height(), screen.height);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.x(), screen.width - form.FixedWidth() - 1);
        // The display of this pass is about to be destroyed, so the source goes back to the
        // fixture's.
        SetSystemMetricsSource(&display_);
    }
}

TEST_F(InformationFormTest, OkHidesTheWindowAndF1OpensItsHelp) {
    RunProjectInfoExpert();
    QWidget* window = ProjectInfoWindow();
    ASSERT_NE(window, nullptr);
    auto* form = static_cast<TInformationForm*>(window);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Project Information Expert");

    QTest::keyClick(form, Qt::Key_F1);
    ASSERT_EQ(ui_.helpRequests.size(), 1u);
    EXPECT_EQ(ui_.helpRequests[0].context, 8);

    form->OK->click();
    EXPECT_FALSE(form->isVisible());
    // The same pointer after OK shows that the window was hidden, not destroyed.
    EXPECT_EQ(ProjectInfoWindow(), window);

    // The next run brings the same window up again, refreshed.
    host_.units.push_back("C:\\WORK\\LATER.PAS");
    RunProjectInfoExpert();
    EXPECT_EQ(ProjectInfoWindow(), window);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Cell(0, 5), "LATER.PAS");

    CloseProjectInformation();
    EXPECT_EQ(ProjectInfoWindow(), nullptr);
    // Closing again with no window left must do no harm; TearDown relies on this too.
    CloseProjectInformation();
}

TEST_F(InformationFormTest, ActivatingTheWindowShowsUnitsAddedMeanwhile) {
    RunProjectInfoExpert();
    auto* form = static_cast<TInformationForm*>(ProjectInfoWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The refresh comes with activation, so another window has to take the focus first; activating
    // a window that is already active would change nothing.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    host_.units.push_back("C:\\WORK\\ADDED.PAS");
    host_.forms.push_back("C:\\WORK\\ADDED.DFM");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->Cell(0, 0), "units: 5");
    EXPECT_EQ(form->Cell(0, 5), "ADDED.PAS");
    // ADDED.DFM is the host's second form, yet it stands in row 5: a form is shown beside the unit
    // of the same name, not in the order of the forms list.
    EXPECT_EQ(form->Cell(1, 5), "ADDED.DFM");
}

TEST_F(InformationFormTest, TheCairnButtonStaysDisabledWithoutTheLibrary) {
    TInformationForm form;
    EXPECT_FALSE(form.CairnBtn->isEnabled());
    EXPECT_EQ(form.CairnBtn->text(), "&Cairn");
    // Called directly because click() does nothing on a disabled button. Even so, the button must
    // stay disabled and no beep sound.
    form.Cairn();
    EXPECT_FALSE(form.CairnBtn->isEnabled());
    EXPECT_TRUE(ui_.beeps.empty());
}

} // namespace
} // namespace oriel
