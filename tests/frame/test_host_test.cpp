// The scripted test host that every expert's tests use: what it records and answers.
#include "support/test_host.h"

#include "host/library_streams.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace oriel::test {
namespace {

// Pins down what expert tests rely on in the scripted host: it records calls in order with their
// arguments, answers from lists the test fills in, and raises the failures set by call name.
// Streams stay the caller's property, so the caller disposes of them after the call.
TEST(TestHost, ReadsTheStreamsWholeDuringTheCallAndLeavesThemToTheCaller) {
    TestHost host;
    auto* source = new TIMemoryStream("unit Unit2;", 11);
    auto* form = new TIMemoryStream("TPF0", 4);
    source->Seek(0, soFromEnd); // read from the start wherever the caller left it
    EXPECT_TRUE(host.AddNewModule("C:\\WORK\\UNIT2.PAS", source, form, cmfUnitAndForm));
    // The same source stream goes in twice, which works only if the first call neither disposed of
    // it nor needs it rewound by the caller.
    EXPECT_TRUE(host.AddNewModule("C:\\WORK\\UNIT3.PAS", source, nullptr, cmfUnitOnly));
    source->Dispose();
    form->Dispose();

    // Checked after both streams are gone, so the recorded contents must be the host's own copies.
    ASSERT_EQ(host.addedModules.size(), 2u);
    EXPECT_EQ(host.addedModules[0].fileName, "C:\\WORK\\UNIT2.PAS");
    EXPECT_EQ(host.addedModules[0].source, "unit Unit2;");
    EXPECT_EQ(host.addedModules[0].form, "TPF0");
    EXPECT_EQ(host.addedModules[0].flags, cmfUnitAndForm);
    EXPECT_EQ(host.addedModules[1].form, std::nullopt);
    EXPECT_EQ(host.calls[1].arguments, (std::vector<std::string>{"C:\\WORK\\UNIT3.PAS", "131"}));
}

TEST(TestHost, AnswersAsSetUpAndRaisesTheFailuresSet) {
    TestHost host;
    host.units = {"C:\\WORK\\DEMO.DPR", "C:\\WORK\\UNIT1.PAS"};
    host.forms = {"C:\\WORK\\UNIT1.DFM"};
    host.openFiles = {"C:\\WORK\\UNIT1.PAS"};
    host.failures["StoreProject"] = "Disk full";

    EXPECT_EQ(host.UnitTotal(), 1); // units 0 to 1
    EXPECT_EQ(host.UnitPath(1), "C:\\WORK\\UNIT1.PAS");
    EXPECT_EQ(host.FormTotal(), 1);
    EXPECT_EQ(host.FormPath(0), "C:\\WORK\\UNIT1.DFM");
    // File names match without regard to case.
    EXPECT_TRUE(host.FileIsOpen("c:\\work\\unit1.pas"));
    EXPECT_FALSE(host.FileIsOpen("C:\\WORK\\UNIT2.PAS"));
    ShortString unitName, fileName;
    EXPECT_TRUE(host.ProposeModuleNames(unitName, fileName));
    EXPECT_EQ(unitName, "Unit2");
    EXPECT_EQ(fileName, "C:\\WORK\\UNIT2.PAS");
    EXPECT_THROW(host.StoreProject(), Exception);
    // StoreProject is listed although it raised, so a call is recorded before its failure is
    // thrown.
    EXPECT_EQ(host.CallNames(), (std::vector<std::string>{"UnitTotal", "UnitPath", "FormTotal",
                                                          "FormPath", "FileIsOpen", "FileIsOpen",
                                                          "ProposeModuleNames", "StoreProject"}));
}

} // namespace
} // namespace oriel::test
