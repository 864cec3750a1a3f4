// The entry point registers the twenty experts in order, each with its exact identity.
#include "frame_fixture.h"

#include "frame/done_experts.h"
#include "frame/entry_point.h"
#include "platform/application.h"
#include "platform/bitmaps.h"
#include "platform/exceptions.h"
#include "support/test_host.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace oriel::test {
namespace {

// The documented identities, the one place the tests state them; every other test derives
// what it expects from the expert table.
struct Identity {
    // Compared with the className of the expert table's row, and used by ProjectInfoRow to find
    // its row. The fields below are compared with what the registered expert's operations answer.
    const char* className;
    const char* identity;
    const char* displayName;
    const char* caption;
    TExpertKind kind;
    TExpertState state;
    const char* description; // empty for menu items
    const char* bitmap;      // the gallery bitmap's resource name; empty for menu items
};

constexpr auto M = TExpertKind::MenuItem;
constexpr auto F = TExpertKind::FormEntry;
constexpr auto P = TExpertKind::ProjectEntry;
constexpr auto On = TExpertState::Enabled;
constexpr auto Off = TExpertState::Disabled;

const char* const TesselCaption = "Oriel's C DLL &Header Converter (1.03)...";
const char* const TesselDescription = "Convert C Header Files into Import Units";

// In registration order, with no project open.
const Identity Expected[] = {
    {"TStart", "Oriel.TStart", "-", "-", M, On, "", ""},
    {"TTesselExpert", "Oriel.TTesselExpert", "Tessel Expert", TesselCaption, M, On, "", ""},
    {"TTesselProjectExpert", "Oriel.TTesselProjectExpert", "Tessel Expert", TesselCaption, P, On,
     TesselDescription, "TESSEL"},
    {"TTesselFormExpert", "Oriel.TTesselFormExpert", "Tessel Expert", TesselCaption, F, On,
     TesselDescription, "TESSEL"},
    {"TResConvExpert", "Oriel.TResConvExpert", "Resource Converter",
     "&16- to 32-bit Resource Converter...", M, On, "", ""},
    {"TExpertLoader", "Oriel.ExpertLoader", "ExpertLoader", "&Dynamic Expert Loader...", M, On, "",
     ""},
    {"TLumenOrielExpert", "Oriel.TLumenOrielExpert", "Table Form Expert", "&Table Form Expert...",
     M, On, "", ""},
    {"TLumenOrielFormExpert", "Oriel.TLumenOrielFormExpert", "Table Form Expert",
     "&Table Form Expert...", F, On, "The Table Form Expert of Lumen and Oriel, its two authors",
     "TABLE"},
    {"TSplashExpert", "Oriel.TSplashExpert", "Splash Form Expert", "&Splash Form Expert...", M, On,
     "", ""},
    {"TSplashFormExpert", "Oriel.TSplashFormExpert", "Splash Form Expert", "&Splash Form Expert...",
     F, On,
     "This Splash Form Experts creates a new Delphi Form, and also\r\nopens the generated form "
     "and unit in the IDE.",
     "SPLASH"},
    {"TComponentExpert", "Oriel.TComponentExpert", "Component Expert", "&Component Expert...", M,
     On, "", ""},
    {"TComponentProjectExpert", "Oriel.TComponentProjectExpert", "Component Expert",
     "&Component Expert...", P, On,
     "This Project Experts creates a new Delphi Component, and also\r\nopens the generated "
     "component unit as new project in the IDE.",
     "COMPONENT"},
    {"TDLLSourceExpert", "Oriel.TDLLSourceExpert", "DLL Source Expert", "&DLL Source Expert...", M,
     On, "", ""},
    {"TDLLSourceProjectExpert", "Oriel.TDLLSourceProjectExpert", "DLL Source Expert",
     "&DLL Source Expert...", P, On,
     "This Project Experts generates and opens a new DLL Source File\rWritten for Oriel's "
     "Collection of Delphi 1.0 Experts",
     "DLL"},
    {"TProjectInfoExpert", "Oriel.TProjectInfoExpert", "Project Info",
     "No Project Information Available", M, Off, "", ""},
    {"TResInfoExpert", "Oriel.TResInfoExpert", "ResInfo", "&Resource Info Expert...", M, On, "",
     ""},
    {"TSysInfoExpert", "Oriel.TSysInfoExpert", "SysInfo", "&SysUtils Info Expert...", M, On, "",
     ""},
    {"TFileOpenExpert", "Oriel.TFileOpenExpert", "FileOpen Expert", "&FileOpen Expert...", M, On,
     "", ""},
    {"TOrielExpert", "Oriel.TOrielExpert", "Oriel", "&Oriel's Collection of Experts:", M, On, "",
     ""},
    {"TStop", "Oriel.TStop", "-", "-", M, On, "", ""},
};
// Taken from the table itself, so a row added above raises the expected number of offers and
// experts with it.
constexpr int DocumentedCount = static_cast<int>(std::size(Expected));

// The documented row of the project information expert, counted from 1.
int ProjectInfoRow() {
    // The string_view makes this compare characters. Comparing the two const char pointers
    // directly would compare addresses.
    const auto row =
        std::find_if(std::begin(Expected), std::end(Expected), [](const Identity& row) {
            return std::string_view(row.className) == "TProjectInfoExpert";
        });
    // The expert stands at index 14 of the table, so this gives 15. Callers subtract 1 again when
    // they index Expected, ExpertTable or the host's experts.
    return static_cast<int>(row - std::begin(Expected)) + 1;
}

// The identities of rows 1 to last.
std::vector<std::string> ExpectedIdentities(int last) {
    std::vector<std::string> identities;
    // With last at 0 the loop does not run and the list is empty, which is what a refusal of the
    // very first row needs.
    for (int row = 1; row <= last; ++row)
        identities.push_back(Expected[row - 1].identity);
    return identities;
}

// An expert standing in for the kept project information expert, to see UPDATEPROJ reach it.
class RunRecorder final : public TIExpert {
public:
    // The recorder is a local variable of the test, so there is nothing to free here.
    void Dispose() override {}
    ShortString DisplayName() override { return {}; }
    ShortString Description() override { return {}; }
    HBITMAP GalleryBitmap() override { return nullptr; }
    TExpertKind Kind() override { return TExpertKind::MenuItem; }
    TExpertState MenuState() override { return TExpertState::Enabled; }
    ShortString IdentityString() override { return "Test.RunRecorder"; }
    ShortString MenuCaption() override { return {}; }
    void Run() override {
        // Counted before the throw, so a run that fails is counted as well.
        ++runs;
        if (!failure.empty())
            throw Exception(failure);
    }
    int runs = 0;
    std::string failure;
};

// Runs UPDATEPROJ with the recorder in place of the kept expert; gives back the kept one.
void UpdateProjectWith(RunRecorder& recorder) {
    // The recorder is local to the calling test, so the global must not keep pointing at it. The
    // line that puts the kept expert back is reached only if UPDATEPROJ returns, so an exception
    // from Run has to be stopped inside it.
    TIExpert* kept = ProjectInfoExpert;
    ProjectInfoExpert = &recorder;
    UPDATEPROJ();
    ProjectInfoExpert = kept;
}

class RegistrationTest : public FrameTest {
protected:
    void SetUp() override {
        // The base step must come first, because it creates the Windows directory setting that the
        // settings file is written under. WriteDelphiIni then closes and reopens the library, so
        // Splash=no is in force before a test enters it.
        FrameTest::SetUp();
        WriteDelphiIni("[Oriel]\r\nSplash=no\r\n");
    }
};

TEST_F(RegistrationTest, RegistersAllTwentyInOrderWithTheirIdentities) {
    TestHost host;
    // A recognisable value that has to travel from the host's HostWindow answer to the
    // application's main window handle.
    host.hostWindow = 4711;
    EXPECT_TRUE(host.Enter(INITEXPERT0012));

    EXPECT_EQ(ToolServices, &host);
    EXPECT_EQ(Application().MainWindowHandle(), 4711);
    EXPECT_TRUE(Application().ShowHint);
    EXPECT_EQ(host.terminate, &DoneExperts);
    // Offers count every expert put to the host. With none refused they equal the number
    // registered.
    EXPECT_EQ(host.offers, DocumentedCount);
    ASSERT_EQ(host.experts.size(), static_cast<std::size_t>(DocumentedCount));
    ASSERT_EQ(ExpertTable.size(), static_cast<std::size_t>(DocumentedCount));
    // Rows count from 1, as in ProjectInfoRow and in the trace message, hence the row - 1 in each
    // index.
    for (int row = 1; row <= DocumentedCount; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        TIExpert& expert = *host.experts[row - 1];
        const Identity& expected = Expected[row - 1];
        EXPECT_EQ(ExpertTable[row - 1].className, expected.className);
        EXPECT_EQ(expert.Revision(), 0);
        EXPECT_EQ(expert.IdentityString().Str(), expected.identity);
        EXPECT_EQ(expert.DisplayName().Str(), expected.displayName);
        EXPECT_EQ(expert.MenuCaption().Str(), expected.caption);
        EXPECT_EQ(expert.Kind(), expected.kind);
        EXPECT_EQ(expert.MenuState(), expected.state);
        EXPECT_EQ(expert.Description().Str(), expected.description);
        HBITMAP bitmap = expert.GalleryBitmap();
        // An empty resource name marks a menu item, which must answer with a null handle. The six
        // gallery rows must match their named resource pixel for pixel.
        if (*expected.bitmap) {
            HBITMAP resource = LoadBitmap(expected.bitmap);
            ASSERT_NE(bitmap, nullptr);
            ASSERT_NE(resource, nullptr);
            EXPECT_EQ(bitmap->image, resource->image);
            DeleteObject(resource);
        } else {
            EXPECT_EQ(bitmap, nullptr);
        }
        // The bitmap belongs to the caller. The fourteen menu rows pass a null handle here.
        DeleteObject(bitmap);
    }
    // The kept pointer must be the very object the host received, not a second expert of the same
    // identity. The next line asks the same of the table row, by address.
    EXPECT_EQ(ProjectInfoExpert, host.experts[ProjectInfoRow() - 1]);
    EXPECT_EQ(&ProjectInfoExpertRow(), &ExpertTable[ProjectInfoRow() - 1]);
    EXPECT_TRUE(host.errors.empty());
}

// Refusing row r: rows before it are registered, none after it is offered, and the project
// information expert exists all the same, whether its row came before, at or after r.
TEST_F(RegistrationTest, RefusalStopsTheRunButTheProjectInfoExpertIsKept) {
    const int projectInfo = ProjectInfoRow();
    // With the project information expert at row 15 these are rows 1, 3, 14, 15, 16 and 20: both
    // ends, both neighbours and the row itself.
    for (int refused : {1, 3, projectInfo - 1, projectInfo, projectInfo + 1, DocumentedCount}) {
        SCOPED_TRACE("refused row " + std::to_string(refused));
        TestHost host;
        host.refuseRegistration = refused;
        EXPECT_FALSE(host.Enter(INITEXPERT0012));

        // The refused expert counts as an offer but is not registered. Refusing row 3 gives three
        // offers and the identities of rows 1 and 2.
        EXPECT_EQ(host.offers, refused);
        EXPECT_EQ(host.Identities(), ExpectedIdentities(refused - 1));
        EXPECT_EQ(host.terminate, &DoneExperts);
        ASSERT_NE(ProjectInfoExpert, nullptr);
        EXPECT_EQ(ProjectInfoExpert->IdentityString(), "Oriel.TProjectInfoExpert");
        // Only a refusal after row 15 leaves that expert in the host's list, and then it must be
        // the kept one. For the other cases the list holds at most 14 experts, so index 14 would
        // lie past its end.
        if (refused > projectInfo) {
            EXPECT_EQ(ProjectInfoExpert, host.experts[projectInfo - 1]);
        }

        // Shows that UPDATEPROJ still reaches the kept expert after a refused registration.
        RunRecorder recorder;
        UpdateProjectWith(recorder);
        EXPECT_EQ(recorder.runs, 1);
    }
}

TEST_F(RegistrationTest, WithoutServicesRegistrationRunsInFull) {
    // Cleared first so that the check below can tell whether the entry point touched the handle.
    // Had it asked this host, 4711 would appear there.
    Application().SetMainWindowHandle(0);
    TestHost host;
    host.hostWindow = 4711;
    EXPECT_TRUE(host.EnterWithoutServices(INITEXPERT0012));

    EXPECT_EQ(ToolServices, nullptr);
    EXPECT_EQ(Application().MainWindowHandle(), 0);
    EXPECT_EQ(host.Identities(), ExpectedIdentities(DocumentedCount));
    // Every recorded call is a registration, so no service operation was used.
    EXPECT_EQ(host.CountOf("RegisterExpert"), static_cast<int>(host.calls.size()));
}

TEST_F(RegistrationTest, MissingRegistrationProcedureRefusesEveryExpert) {
    TestHost host;
    // Called directly, so that a null can be passed for the registration procedure while the
    // services are present.
    EXPECT_FALSE(INITEXPERT0012(&host, nullptr, &host.terminate));
    EXPECT_EQ(host.offers, 0);
    // The expert is created and kept even though nothing could be offered.
    EXPECT_NE(ProjectInfoExpert, nullptr);
}

TEST_F(RegistrationTest, ExceptionInsideTheEntryPointReachesTheHostAsAnError) {
    TestHost host;
    // The main window is asked for before the first registration, so this failure ends the entry
    // with no expert offered and a false result.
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
    recorder.failure = "No project window";
    UpdateProjectWith(recorder);
    EXPECT_EQ(recorder.runs, 1);
    // The recorder's message arrives as the host's only error, so the exception ended inside
    // UPDATEPROJ.
    EXPECT_EQ(host.errors, std::vector<std::string>{"No project window"});

    ToolServices = nullptr; // no host to report to: the exception is dropped
    UpdateProjectWith(recorder);
    // The second run did take place, yet the error count stays at 1 because there was no host to
    // tell.
    EXPECT_EQ(recorder.runs, 2);
    EXPECT_EQ(host.errors.size(), 1u);
}

TEST_F(RegistrationTest, UpdateProjDoesNothingWithoutAProjectInfoExpert) {
    // Leaves no kept expert for UPDATEPROJ to find. Services are set all the same, so that any
    // call it made on them would be recorded.
    ReleaseProjectInfoExpert();
    TestHost host;
    ToolServices = &host;
    UPDATEPROJ();
    EXPECT_TRUE(host.calls.empty());
}

} // namespace
} // namespace oriel::test
