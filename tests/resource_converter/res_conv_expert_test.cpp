// The expert as the IDE reaches it: the built expert library loaded, its entry point run with a
// test host, and the resource converter's menu item run from it.
#include "conversion_fixture.h"
#include "res16_builder.h"

#include "host/host_interface.h"
#include "platform/forms.h"
#include "support/environment_override.h"
#include "support/expert_library.h"
#include "support/test_host.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace oriel::test {
namespace {

const char* const Library = ORIEL_BIN "/ORIEL.DLL";

class ResConvExpertTest : public ConversionTest {
protected:
    // The library reads DELPHI.INI from the Windows directory when it loads: one of the
    // test's own, without the splash window.
    void SetUp() override {
        ConversionTest::SetUp();
        environment_.Set("WINDIR", dir_.Path().string());
        Write("DELPHI.INI", "[Oriel]\r\nSplash=no\r\n");
        ASSERT_TRUE(library_.Load(Library)) << library_.Error();
    }
    void TearDown() override {
        library_.Unload();
        environment_.Restore();
        ConversionTest::TearDown();
    }

    TIExpert* Expert(const std::string& identity) const { return library_.Expert(identity); }

    TestHost host_;
    ExpertLibrary library_{host_};
    EnvironmentOverride environment_;
};

TEST_F(ResConvExpertTest, MenuItemShowsTheDialogModallyAndConverts) {
    ASSERT_TRUE(library_.Enter());
    TIExpert* expert = Expert("Oriel.TResConvExpert");
    ASSERT_NE(expert, nullptr);

    const std::string source = Write("btn.res", Bitmap16(1, 0x30, "abcd"));
    ui_.OnModal = [&](TForm& form) {
        form.Control<QLineEdit>("Edit1")->setText(QString::fromStdString(source));
        form.Control<QPushButton>("BitBtn1")->click();
        form.Control<QPushButton>("OKBtn")->click();
    };
    expert->Run();

    ASSERT_EQ(ui_.modalForms.size(), 1u);
    EXPECT_EQ(ui_.modalForms[0].name, "ResConvForm");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Bitmap ID: 1 (4-48)"});
    EXPECT_EQ(Read(Path("btn.r32")).substr(0, 32), EmptyEntry32());
    EXPECT_TRUE(host_.errors.empty());
}

} // namespace
} // namespace oriel::test
