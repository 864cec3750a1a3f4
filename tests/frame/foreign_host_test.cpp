// The built library meets a host written from the slot tables alone: every identity, name,
// caption, kind and state it reads by slot number is what the operation answers when called by
// name (which the registration test holds to the documented values).
#include "frame_fixture.h"

#include "frame/expert.h"
#include "support/run_program.h"
#include "support/temp_directory.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace oriel::test {
namespace {

class ForeignHost : public FrameTest {};

// What the foreign host prints, asked here through the operations by name: after the entry
// point's question for the main window, for each row in order the services its operations
// called, then its line. The host answers as one with no project open.
std::string ListingByName() {
    TestHost host;
    ToolServices = &host;
    std::string listing = "host: HostWindow\n";
    for (const ExpertRow& row : ExpertTable) {
        TExpert expert(row);
        host.calls.clear();
        const std::string identity = expert.IdentityString().Str();
        const std::string name = expert.DisplayName().Str();
        const std::string caption = expert.MenuCaption().Str();
        const int kind = static_cast<int>(expert.Kind());
        const int state = static_cast<int>(expert.MenuState());
        const int revision = expert.Revision();
        for (const HostCall& call : host.calls)
            listing += "host: " + call.name + "\n";
        listing += identity + " | " + name + " | " + caption + " | kind " + std::to_string(kind) +
                   " | state " + std::to_string(state) + " | revision " + std::to_string(revision) +
                   "\n";
    }
    ToolServices = nullptr;
    return listing;
}

TEST_F(ForeignHost, ReadsEveryIdentityBySlotAsTheOperationsAnswerByName) {
    TempDirectory windows;
    std::ofstream(windows.File("DELPHI.INI")) << "[Oriel]\r\nSplash=no\r\n";
    // The host links no Qt, so the library brings Qt in, and with it libgomp (through Qt's
    // hashing library), which leaks a block when it is loaded; the host then unloads them all,
    // so a leak report could not even name the library. The IDE's runs check for leaks.
    const ProgramRun run = RunProgram(ORIEL_BIN "/foreign_host", {ORIEL_BIN "/ORIEL.DLL"}, "",
                                      {{"WINDIR", windows.Path()},
                                       {"QT_QPA_PLATFORM", "offscreen"},
                                       {"ASAN_OPTIONS", "detect_leaks=0"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ListingByName());
}

} // namespace
} // namespace oriel::test
