// The identity operations that are more than constants: the project information item that
// follows the open project, and the gallery bitmaps handed to the host.
#include "frame_fixture.h"

#include "frame/component_experts.h"
#include "frame/dll_source_experts.h"
#include "frame/project_info_expert.h"
#include "frame/splash_experts.h"
#include "frame/table_form_experts.h"
#include "frame/tessel_experts.h"
#include "platform/bitmaps.h"
#include "support/test_host.h"

#include <memory>

namespace oriel::test {
namespace {

class ExpertIdentityTest : public FrameTest {};

TEST_F(ExpertIdentityTest, ProjectInfoItemFollowsTheOpenProject) {
    TProjectInfoExpert expert;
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
    EXPECT_EQ(host.CountOf("ProjectPath"), 6);
}

TEST_F(ExpertIdentityTest, ExceptionInAnOperationGoesToTheHostsReportError) {
    TProjectInfoExpert expert;
    TestHost host;
    ToolServices = &host;
    host.failures["ProjectPath"] = "Project manager busy";
    EXPECT_EQ(expert.MenuCaption(), "");
    EXPECT_EQ(expert.MenuState(), TExpertState::Disabled);
    EXPECT_EQ(host.errors,
              (std::vector<std::string>{"Project manager busy", "Project manager busy"}));
}

TEST_F(ExpertIdentityTest, EveryGalleryBitmapCallHandsOverANewSixtyByFortyBitmap) {
    const std::pair<std::shared_ptr<TIExpert>, const char*> gallery[] = {
        {std::make_shared<TTesselProjectExpert>(), "TESSEL"},
        {std::make_shared<TTesselFormExpert>(), "TESSEL"},
        {std::make_shared<TLumenOrielFormExpert>(), "TABLE"},
        {std::make_shared<TSplashFormExpert>(), "SPLASH"},
        {std::make_shared<TComponentProjectExpert>(), "COMPONENT"},
        {std::make_shared<TDLLSourceProjectExpert>(), "DLL"},
    };
    for (const auto& [expert, name] : gallery) {
        SCOPED_TRACE(name);
        HBITMAP first = expert->GalleryBitmap();
        HBITMAP second = expert->GalleryBitmap();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        EXPECT_EQ(first->image.size(), QSize(60, 40));
        EXPECT_LE(first->image.colorCount(), 16);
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
