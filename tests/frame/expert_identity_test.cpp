// The identity operations that are more than constants: the project information item that
// follows the open project, and the gallery bitmaps handed to the host.
#include "frame_fixture.h"

#include "frame/expert.h"
#include "platform/bitmaps.h"
#include "support/test_host.h"

#include <memory>
#include <string>

namespace oriel::test {
namespace {

// Checks the expert operations whose answer depends on the host or on a bitmap resource. Two tests
// build a TExpert on the project information row, point ToolServices at a local TestHost and then
// change its path or make the path call fail between questions. The last walks the expert table
// and needs no host. The fixture's TearDown sets ToolServices back to null.
class ExpertIdentityTest : public FrameTest {};

TEST_F(ExpertIdentityTest, ProjectInfoItemFollowsTheOpenProject) {
    TExpert expert(ProjectInfoExpertRow());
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
    // Two questions after the host is set, two for DEMO.DPR, one for Inventory.dpr and one for the
    // empty path make six. Each question asks the host afresh, so an answer kept from an earlier
    // one would break the count.
    EXPECT_EQ(host.CountOf("ProjectPath"), 6);
}

TEST_F(ExpertIdentityTest, ExceptionInAnOperationGoesToTheHostsReportError) {
    TExpert expert(ProjectInfoExpertRow());
    TestHost host;
    ToolServices = &host;
    host.failures["ProjectPath"] = "Project manager busy";
    EXPECT_EQ(expert.MenuCaption(), "");
    EXPECT_EQ(expert.MenuState(), TExpertState::Disabled);
    EXPECT_EQ(host.errors,
              (std::vector<std::string>{"Project manager busy", "Project manager busy"}));
}

TEST_F(ExpertIdentityTest, EveryGalleryBitmapCallHandsOverANewSixtyByFortyBitmap) {
    int galleryEntries = 0;
    for (const ExpertRow& row : ExpertTable) {
        if (row.kind == TExpertKind::MenuItem)
            continue;
        ++galleryEntries;
        const std::string name(row.bitmap);
        SCOPED_TRACE(std::string(row.identity));
        const std::unique_ptr<TExpert> expert(new TExpert(row));
        HBITMAP first = expert->GalleryBitmap();
        HBITMAP second = expert->GalleryBitmap();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Both handles are still held here, so different pointers mean two separate bitmaps.
        EXPECT_NE(first, second);
        EXPECT_EQ(first->image.size(), QSize(60, 40));
        EXPECT_LE(first->image.colorCount(), 16);
        // Qt gives a colour count of 0 for an image without a colour table, so this demands a
        // palette image.
        EXPECT_GT(first->image.colorCount(), 0);
        HBITMAP resource = LoadBitmap(name.c_str());
        EXPECT_EQ(first->image, resource->image);
        DeleteObject(resource);
        DeleteObject(first);
        DeleteObject(second);
    }
    // Fails if the loop skipped every row and so checked nothing.
    EXPECT_GT(galleryEntries, 0);
}

} // namespace
} // namespace oriel::test
