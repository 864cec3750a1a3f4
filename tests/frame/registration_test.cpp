// The entry point registers the twenty experts in order, each with its exact identity.
#include "frame_fixture.h"

#include "frame/done_experts.h"
#include "frame/entry_point.h"
#include "platform/application.h"
#include "platform/bitmaps.h"
#include "platform/exceptions.h"
#include "support/test_host.h"

namespace oriel::test {
namespace {

// Checks the library's entry point against a table of the twenty expected identities, and
// UPDATEPROJ against the project information expert that the library keeps. Most tests build a
// TestHost and enter INITEXPERT0012 through it; the host counts the offers and collects the
// accepted experts in order, and the tests compare them with the table by row. Rows count from one
// and arrays from zero, so row 15, the project information expert, is Expected[14]. The tests
// share the library's globals ToolServices and ProjectInfoExpert and the application object.
struct Identity {
    const char* identity;
    const char* displayName;
    const char* caption;
    // Kind decides the last two fields: the menu items have neither description nor bitmap, the
    // form and project entries have both.
    TExpertKind kind;
    // Holds for a host with no project open, which is why row 15 is the one disabled row.
    TExpertState state;
    const char* description; // empty for menu items
    bool bitmap;             // a gallery bitmap
};

// Short names that keep the rows of the table below readable as columns.
constexpr auto M = TExpertKind::MenuItem;
constexpr auto F = TExpertKind::FormEntry;
constexpr auto P = TExpertKind::ProjectEntry;
constexpr auto On = TExpertState::Enabled;
constexpr auto Off = TExpertState::Disabled;

// Shared by rows 2, 3 and 4, which offer the same expert as menu item, project entry and form
// entry.
const char* const TesselCaption = "Oriel's C DLL &Header Converter (1.03)...";
// For rows 3 and 4 only; row 2 is a menu item and expects an empty description.
const char* const TesselDescription = "Convert C Header Files into Import Units";

// With no project open.
const Identity Expected[ExpertCount] = {
    {"Oriel.TStart", "-", "-", M, On, "", false},
    {"Oriel.TTesselExpert", "Tessel Expert", TesselCaption, M, On, "", false},
    {"Oriel.TTesselProjectExpert", "Tessel Expert", TesselCaption, P, On, TesselDescription, true},
    {"Oriel.TTesselFormExpert", "Tessel Expert", TesselCaption, F, On, TesselDescription, true},
    {"Oriel.TResConvExpert", "Resource Converter", "&16- to 32-bit Resource Converter...", M, On,
     "", false},
    {"Oriel.ExpertLoader", "ExpertLoader", "&Dynamic Expert Loader...", M, On, "", false},
    {"Oriel.TLumenOrielExpert", "Table Form Expert", "&Table Form Expert...", M, On, "", false},
    {"Oriel.TLumenOrielFormExpert", "Table Form Expert", "&Table Form Expert...", F, On,
     "The Table Form Expert of Lumen and Oriel, its two authors", true},
    {"Oriel.TSplashExpert", "Splash Form Expert", "&Splash Form Expert...", M, On, "", false},
    {"Oriel.TSplashFormExpert", "Splash Form Expert", "&Splash Form Expert...", F, On,
     "This Splash Form Experts creates a new Delphi Form, and also\r\nopens the generated form "
     "and unit in the IDE.",
     true},
    {"Oriel.TComponentExpert", "Component Expert", "&Component Expert...", M, On, "", false},
    {"Oriel.TComponentProjectExpert", "Component Expert", "&Component Expert...", P, On,
     "This Project Experts creates a new Delphi Component, and also\r\nopens the generated "
     "component unit as new project in the IDE.",
     true},
    {"Oriel.TDLLSourceExpert", "DLL Source Expert", "&DLL Source Expert...", M, On, "", false},
    {"Oriel.TDLLSourceProjectExpert", "DLL Source Expert", "&DLL Source Expert...", P, On,
     "This Project Experts generates and opens a new DLL Source File\rWritten for Oriel's "
     "Collection of Delphi 1.0 Experts",
     true},
    {"Oriel.TProjectInfoExpert", "Project Info", "No Project Information Available", M, Off, "",
     false},
    {"Oriel.TResInfoExpert", "ResInfo", "&Resource Info Expert...", M, On, "", false},
    {"Oriel.TSysInfoExpert", "SysInfo", "&SysUtils Info Expert...", M, On, "", false},
    {"Oriel.TFileOpenExpert", "FileOpen Expert", "&FileOpen Expert...", M, On, "", false},
    {"Oriel.TOrielExpert", "Oriel", "&Oriel's Collection of Experts:", M, On, "", false},
    {"Oriel.TStop", "-", "-", M, On, "", false},
};

// Takes rows counted from one, so {1, 15} gives Oriel.TStart and Oriel.TProjectInfoExpert. A row
// must lie between 1 and ExpertCount; nothing checks it.
std::vector<std::string> ExpectedIdentities(std::initializer_list<int> rows) {
    std::vector<std::string> identities;
    for (int row : rows)
        identities.push_back(Expected[row - 1].identity);
    return identities;
}

// An expert standing in for the kept project information expert, to see UPDATEPROJ reach it.
class RunRecorder final : public TIExpert {
public:
    // Empty because the recorder is a local variable of the test and must not be deleted.
    void Dispose() override {}
    ShortString DisplayName() override { return {}; }
    ShortString Description() override { return {}; }
    HBITMAP GalleryBitmap() override { return nullptr; }
    TExpertKind Kind() override { return TExpertKind::MenuItem; }
    TExpertState MenuState() override { return TExpertState::Enabled; }
    ShortString IdentityString() override { return "Test.RunRecorder"; }
    ShortString MenuCaption() override { return {}; }
    void Run() override {
        // Counted before the throw, so a failing run counts as well.
        ++runs;
        if (!failure.empty())
            throw Exception(failure);
    }
    int runs = 0;
    // The message to throw; while it is empty, Run returns normally.
    std::string failure;
};

// Runs UPDATEPROJ with the recorder in place of the kept expert; gives back the kept one.
void UpdateProjectWith(RunRecorder& recorder) {
    TIExpert* kept = ProjectInfoExpert;
    ProjectInfoExpert = &recorder;
    UPDATEPROJ();
    // Put back before the recorder goes out of scope, or the global would point at a dead object.
    // A plain assignment is enough as long as UPDATEPROJ lets no exception out.
    ProjectInfoExpert = kept;
}

class RegistrationTest : public FrameTest {
protected:
    void SetUp() override {
        // The base comes first: it sets WINDIR to the temporary directory, into which the next
        // line writes. That write also reopens the settings, so Splash=no is in force before a
        // test enters the library.
        FrameTest::SetUp();
        WriteDelphiIni("[Oriel]\r\nSplash=no\r\n");
    }
};

TEST_F(RegistrationTest, RegistersAllTwentyInOrderWithTheirIdentities) {
    TestHost host;
    host.hostWindow = 4711;
    EXPECT_TRUE(host.Enter(INITEXPERT0012));

    EXPECT_EQ(ToolServices, &host);
    // The handle has travelled from the host's HostWindow answer through the entry point to the
    // application object.
    EXPECT_EQ(Application().MainWindowHandle(), 4711);
    EXPECT_TRUE(Application().ShowHint);
    EXPECT_EQ(host.terminate, &DoneExperts);
    EXPECT_EQ(host.offers, ExpertCount);
    // Must stop the test on failure, because the loop indexes the host's experts by row.
    ASSERT_EQ(host.experts.size(), static_cast<std::size_t>(ExpertCount));
    for (int row = 1; row <= ExpertCount; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        TIExpert& expert = *host.experts[row - 1];
        const Identity& expected = Expected[row - 1];
        EXPECT_EQ(expert.Revision(), 0);
        EXPECT_EQ(expert.IdentityString().Str(), expected.identity);
        EXPECT_EQ(expert.DisplayName().Str(), expected.displayName);
        EXPECT_EQ(expert.MenuCaption().Str(), expected.caption);
        EXPECT_EQ(expert.Kind(), expected.kind);
        EXPECT_EQ(expert.MenuState(), expected.state);
        EXPECT_EQ(expert.Description().Str(), expected.description);
        HBITMAP bitmap = expert.GalleryBitmap();
        EXPECT_EQ(bitmap != nullptr, expected.bitmap);
        // Each bitmap belongs to the caller. For the menu items the handle is null, and the call
        // is made all the same.
        DeleteObject(bitmap);
    }
    // The kept expert is the very object the host was given, not a second one of the same kind.
    EXPECT_EQ(ProjectInfoExpert, host.experts[ProjectInfoRow - 1]);
    EXPECT_TRUE(host.errors.empty());
}

// Refusing row r: rows before it are registered, none after it is offered, and the project
// information expert exists all the same.
TEST_F(RegistrationTest, RefusalStopsTheRunButTheProjectInfoExpertIsKept) {
    // The first and last rows, one early row, and the rows just before, at and just after the
    // project information expert in row 15.
    for (int refused : {1, 3, 14, 15, 16, 20}) {
        SCOPED_TRACE("refused row " + std::to_string(refused));
        TestHost host;
        host.refuseRegistration = refused;
        EXPECT_FALSE(host.Enter(INITEXPERT0012));

        // The refused offer counts too: refusing row 3 gives 3 offers but only 2 accepted experts.
        EXPECT_EQ(host.offers, refused);
        std::vector<std::string> accepted;
        for (int row = 1; row < refused; ++row)
            accepted.push_back(Expected[row - 1].identity);
        EXPECT_EQ(host.Identities(), accepted);
        EXPECT_EQ(host.terminate, &DoneExperts);
        ASSERT_NE(ProjectInfoExpert, nullptr);
        EXPECT_EQ(ProjectInfoExpert->IdentityString(), "Oriel.TProjectInfoExpert");
        // Only for 16 and 20 does the host hold row 15. When 15 itself is refused the host has 14
        // experts, and index 14 would lie past the end.
        if (refused > ProjectInfoRow) {
            EXPECT_EQ(ProjectInfoExpert, host.experts[ProjectInfoRow - 1]);
        }

        // A refused registration must leave UPDATEPROJ working, so it is tried after each refusal.
        RunRecorder recorder;
        UpdateProjectWith(recorder);
        EXPECT_EQ(recorder.runs, 1);
    }
}

TEST_F(RegistrationTest, WithoutServicesRegistrationRunsInFull) {
    // The application object outlives a single test, so a handle left by an earlier one is cleared
    // here. A 4711 at the end would then mean that the host had been asked.
    Application().SetMainWindowHandle(0);
    TestHost host;
    host.hostWindow = 4711;
    EXPECT_TRUE(host.EnterWithoutServices(INITEXPERT0012));

    EXPECT_EQ(ToolServices, nullptr);
    EXPECT_EQ(Application().MainWindowHandle(), 0);
    EXPECT_EQ(host.Identities(), ExpectedIdentities({1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // Every call the host recorded is a registration, so none of its services was used.
    EXPECT_EQ(host.CountOf("RegisterExpert"), static_cast<int>(host.calls.size()));
}

TEST_F(RegistrationTest, MissingRegistrationProcedureRefusesEveryExpert) {
    TestHost host;
    // Called directly, so that a null can be passed as the registration procedure. The result is
    // false with no offer made, yet the project information expert is still created.
    EXPECT_FALSE(INITEXPERT0012(&host, nullptr, &host.terminate));
    EXPECT_EQ(host.offers, 0);
    EXPECT_NE(ProjectInfoExpert, nullptr);
}

TEST_F(RegistrationTest, ExceptionInsideTheEntryPointReachesTheHostAsAnError) {
    TestHost host;
    // The window is asked for before the first registration, so a failure there leaves the offers
    // at 0.
    host.failures["HostWindow"] = "Host window gone";
    EXPECT_FALSE(host.Enter(INITEXPERT0012));
    EXPECT_EQ(host.errors, std::vector<std::string>{"Host window gone"});
    EXPECT_EQ(host.offers, 0);
    EXPECT_EQ(LoadTimeSplash, nullptr);
}

TEST_F(RegistrationTest, UpdateProjRunsTheKeptExpertInsideTheStandardHandler) {
    TestHost host;
    ASSERT_TRUE(host.Enter(INITEXPERT0012));

    RunRecorder recorder;
    // The recorder throws on both runs below; what differs is whether there is a host to report
    // to.
    recorder.failure = "No project window";
    UpdateProjectWith(recorder);
    EXPECT_EQ(recorder.runs, 1);
    EXPECT_EQ(host.errors, std::vector<std::string>{"No project window"});

    ToolServices = nullptr; // no host to report to: the exception is dropped
    UpdateProjectWith(recorder);
    EXPECT_EQ(recorder.runs, 2);
    // Still the one error from the first run, although the expert has now run twice.
    EXPECT_EQ(host.errors.size(), 1u);
}

TEST_F(RegistrationTest, UpdateProjDoesNothingWithoutAProjectInfoExpert) {
    // Makes sure no expert is kept, whatever ran before this test.
    ReleaseProjectInfoExpert();
    TestHost host;
    ToolServices = &host;
    UPDATEPROJ();
    // An empty call list rules out a reported error as well as a question about the project.
    EXPECT_TRUE(host.calls.empty());
}

} // namespace
} // namespace oriel::test
