// The three experts as the IDE reaches them: the built expert library loaded, its entry point
// run with a test host, and each expert's Run converting the header and handing the unit over.
#include "conversion_fixture.h"
#include "host/host_interface.h"
#include "platform/forms.h"
#include "support/environment_override.h"
#include "support/expert_library.h"
#include "support/test_host.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace oriel {
namespace {

const char* const Library = ORIEL_BIN "/ORIEL.DLL";

class TesselExpertTest : public test::ConversionTest {
protected:
    // The library keeps its own drive table, clock and settings: C: comes to it through
    // ORIEL_DRIVES, and DELPHI.INI from a Windows directory of the test's own, without the
    // splash window.
    void SetUp() override {
        ConversionTest::SetUp();
        environment_.Set("WINDIR", Src("").string());
        environment_.Set("ORIEL_DRIVES", "C=" + root_.Path().string());
        Write("DELPHI.INI", "[Oriel]\r\nSplash=no\r\n");
        CopyFixture("mylib.h", "mylib.h");
        CopyFixture("MYLIB.DEF", "MYLIB.DEF");
        ASSERT_TRUE(library_.Load(Library)) << library_.Error();
        ASSERT_TRUE(library_.Enter());
        ui->OnModal = [](TForm& form) {
            form.Control<QLineEdit>("Header")->setText("c:\\src\\mylib.h");
            form.Control<QPushButton>("ConvertBtn")->click();
        };
    }
    void TearDown() override {
        library_.Unload();
        environment_.Restore();
        ConversionTest::TearDown();
    }

    // Runs the expert of that identity; the names of the host calls that followed.
    std::vector<std::string> RunExpert(const std::string& identity) {
        TIExpert* expert = library_.Expert(identity);
        EXPECT_NE(expert, nullptr) << identity;
        if (!expert)
            return {};
        const std::size_t before = host_.calls.size();
        ui->messageAnswers.push_back(mrYes);
        expert->Run();
        std::vector<std::string> names;
        for (std::size_t i = before; i < host_.calls.size(); ++i)
            names.push_back(host_.calls[i].name);
        return names;
    }

    test::TestHost host_;
    test::ExpertLibrary library_{host_};
    test::EnvironmentOverride environment_;
};

using Names = std::vector<std::string>;

std::string AfterBanner(const std::string& unit) {
    std::size_t at = 0;
    for (int line = 0; line < 6 && at != std::string::npos; ++line)
        at = unit.find("\r\n", at) + 2;
    return unit.substr(at);
}

TEST_F(TesselExpertTest, EachKindHandsTheUnitOverItsOwnWay) {
    EXPECT_EQ(RunExpert("Oriel.TTesselExpert"), (Names{"FileIsOpen", "LoadFileInEditor"}));
    // The banner carries the library's own clock; the rest is the golden unit.
    EXPECT_EQ(AfterBanner(Read(Src("MYLIB.PAS"))),
              AfterBanner(Read(test::Fixture("golden/mylib_implicit.pas"))));
    EXPECT_EQ(RunExpert("Oriel.TTesselFormExpert"), (Names{"AddNewModule"}));
    ASSERT_EQ(host_.addedModules.size(), 1u);
    EXPECT_EQ(host_.addedModules[0].fileName, "c:\\src\\MYLIB.PAS");
    EXPECT_EQ(host_.addedModules[0].flags, 0x83);
    EXPECT_EQ(RunExpert("Oriel.TTesselProjectExpert"),
              (Names{"StoreProject", "ShutProject", "LoadProjectFrom"}));
    EXPECT_EQ(host_.calls.back().arguments, (std::vector<std::string>{"c:\\src\\MYLIB.PAS"}));
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(TesselExpertTest, EachKindHandsOverTheFileTheConversionWrote) {
    // Typed as api.int, the unit is written as API.PAS; no kind names API.INT.
    ui->OnModal = [](TForm& form) {
        form.Control<QLineEdit>("Header")->setText("c:\\src\\mylib.h");
        form.Control<QLineEdit>("Import")->setText("api.int");
        form.Control<QPushButton>("ConvertBtn")->click();
    };
    const std::string unit = "c:\\src\\API.PAS";
    for (const char* identity :
         {"Oriel.TTesselExpert", "Oriel.TTesselFormExpert", "Oriel.TTesselProjectExpert"}) {
        const std::size_t before = host_.calls.size();
        RunExpert(identity);
        // The last call hands the unit over; every call that names a file names the unit.
        ASSERT_GT(host_.calls.size(), before) << identity;
        EXPECT_FALSE(host_.calls.back().arguments.empty()) << identity;
        for (std::size_t i = before; i < host_.calls.size(); ++i) {
            if (!host_.calls[i].arguments.empty()) {
                EXPECT_EQ(host_.calls[i].arguments.front(), unit)
                    << identity << " " << host_.calls[i].name;
            }
        }
    }
    EXPECT_TRUE(std::filesystem::exists(Src("API.PAS")));
    EXPECT_FALSE(std::filesystem::exists(Src("API.INT")));
    ASSERT_EQ(host_.addedModules.size(), 1u);
    EXPECT_EQ(host_.addedModules[0].source.substr(0, 10), "unit API;\r");
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(TesselExpertTest, AnExceptionGoesToTheHost) {
    host_.failures["LoadFileInEditor"] = "editor is busy";
    RunExpert("Oriel.TTesselExpert");
    EXPECT_EQ(host_.errors, (std::vector<std::string>{"editor is busy"}));
}

} // namespace
} // namespace oriel
