// The identity operations that are more than constants: the project information item that
// follows the open project, and the gallery bitmaps handed to the host.
#include "frame_fixture.h"

#include "frame/expert.h"
#include "platform/bitmaps.h"
#include "support/test_host.h"

#include <memory>

namespace oriel::test {
namespace {

// Checks the expert answers that are worked out at the time of the call. The project information
// item asks the host for its project path and builds caption and state from it; the gallery
// operation hands over a bitmap that the caller must delete. Experts are built straight from
// ExpertTable, whose rows count from one, and the project tests reach the host through the global
// ToolServices, which the fixture clears afterwards.
class ExpertIdentityTest : public FrameTest {};

TEST_F(ExpertIdentityTest, ProjectInfoItemFollowsTheOpenProject) {
    TExpert expert(ExpertTable[ProjectInfoRow - 1]);
    EXPECT_EQ(expert.MenuCaption(), "No Project Information Available");
    EXPECT_EQ(expert.MenuState(), TExpertState::Disabled);

    TestHost host;
    ToolServices = &host;
    EXPECT_EQ(expert.MenuCaption(), "No Project Information Available");
    EXPECT_EQ(expert.MenuState(), TExpertState::Disabled);

    host.projectPath = "C:\\WORK\\DEMO.DPR";
    EXPECT_EQ(expert.MenuCaption(), "&Project Info about DEMO.DPR...");
    EXPECT_EQ(expert.MenuState(), TExpertState::Enabled);

    host.projectPath = "/home/user/projects/Inventory.dpr";
    EXPECT_EQ(expert.MenuCaption(), "&Project Info about Inventory.dpr...");

    host.projectPath = "";
    EXPECT_EQ(expert.MenuState(), TExpertState::Disabled);
    // Six queries since the host was set, six path requests: nothing is cached, so a changed path
    // shows at once.
    EXPECT_EQ(host.CountOf("ProjectPath"), 6);
}

TEST_F(ExpertIdentityTest, ExceptionInAnOperationGoesToTheHostsReportError) {
    TExpert expert(ExpertTable[ProjectInfoRow - 1]);
    TestHost host;
    ToolServices = &host;
    host.failures["ProjectPath"] = "Project manager busy";
    // The caller gets an empty caption and a disabled state instead of the exception, and each
    // call makes its own report.
    EXPECT_EQ(expert.MenuCaption(), "");
    EXPECT_EQ(expert.MenuState(), TExpertState::Disabled);
    EXPECT_EQ(host.errors,
              (std::vector<std::string>{"Project manager busy", "Project manager busy"}));
}

TEST_F(ExpertIdentityTest, EveryGalleryBitmapCallHandsOverANewSixtyByFortyBitmap) {
    const std::pair<int, const char*> gallery[] = {
        {3, "TESSEL"}, {4, "TESSEL"}, {8, "TABLE"}, {10, "SPLASH"}, {12, "COMPONENT"}, {14, "DLL"},
    };
    for (const auto& [row, name] : gallery) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TExpert> expert(new TExpert(ExpertTable[row - 1]));
        HBITMAP first = expert->GalleryBitmap();
        HBITMAP second = expert->GalleryBitmap();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Two calls must not share a handle, since each one is deleted separately below.
        EXPECT_NE(first, second);
        EXPECT_EQ(first->image.size(), QSize(60, 40));
        EXPECT_LE(first->image.colorCount(), 16);
        // An image without a colour table counts 0 colours and would pass the limit above, so this
        // demands a palette.
        EXPECT_GT(first->image.colorCount(), 0);
        HBITMAP resource = LoadBitmap(name);
        EXPECT_EQ(first->image, resource->image);
        DeleteObject(resource);
        DeleteObject(first);
        DeleteObject(second);
    }
}

} // namespace
} // namespace oriel::test
