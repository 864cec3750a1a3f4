// The built library meets a host written from the slot tables alone: every identity, name,
// caption, kind and state it reads by slot number is the documented one.
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace oriel::test {
namespace {

TEST(ForeignHost, ReadsTheTwentyIdentitiesBySlot) {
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
    EXPECT_EQ(run.out,
              "host: HostWindow\n"
              "Oriel.TStart | - | - | kind 0 | state 1 | revision 0\n"
              "Oriel.TTesselExpert | Tessel Expert | Oriel's C DLL &Header Converter (1.03)... "
              "| kind 0 | state 1 | revision 0\n"
              "Oriel.TTesselProjectExpert | Tessel Expert | Oriel's C DLL &Header Converter "
              "(1.03)... | kind 2 | state 1 | revision 0\n"
              "Oriel.TTesselFormExpert | Tessel Expert | Oriel's C DLL &Header Converter "
              "(1.03)... | kind 1 | state 1 | revision 0\n"
              "Oriel.TResConvExpert | Resource Converter | &16- to 32-bit Resource Converter... "
              "| kind 0 | state 1 | revision 0\n"
              "Oriel.ExpertLoader | ExpertLoader | &Dynamic Expert Loader... | kind 0 | state 1 "
              "| revision 0\n"
              "Oriel.TLumenOrielExpert | Table Form Expert | &Table Form Expert... | kind 0 | "
              "state 1 | revision 0\n"
              "Oriel.TLumenOrielFormExpert | Table Form Expert | &Table Form Expert... | kind 1 "
              "| state 1 | revision 0\n"
              "Oriel.TSplashExpert | Splash Form Expert | &Splash Form Expert... | kind 0 | "
              "state 1 | revision 0\n"
              "Oriel.TSplashFormExpert | Splash Form Expert | &Splash Form Expert... | kind 1 | "
              "state 1 | revision 0\n"
              "Oriel.TComponentExpert | Component Expert | &Component Expert... | kind 0 | "
              "state 1 | revision 0\n"
              "Oriel.TComponentProjectExpert | Component Expert | &Component Expert... | kind 2 "
              "| state 1 | revision 0\n"
              "Oriel.TDLLSourceExpert | DLL Source Expert | &DLL Source Expert... | kind 0 | "
              "state 1 | revision 0\n"
              "Oriel.TDLLSourceProjectExpert | DLL Source Expert | &DLL Source Expert... | "
              "kind 2 | state 1 | revision 0\n"
              "host: ProjectPath\n"
              "host: ProjectPath\n"
              "Oriel.TProjectInfoExpert | Project Info | No Project Information Available | "
              "kind 0 | state 0 | revision 0\n"
              "Oriel.TResInfoExpert | ResInfo | &Resource Info Expert... | kind 0 | state 1 | "
              "revision 0\n"
              "Oriel.TSysInfoExpert | SysInfo | &SysUtils Info Expert... | kind 0 | state 1 | "
              "revision 0\n"
              "Oriel.TFileOpenExpert | FileOpen Expert | &FileOpen Expert... | kind 0 | state 1 "
              "| revision 0\n"
              "Oriel.TOrielExpert | Oriel | &Oriel's Collection of Experts: | kind 0 | state 1 | "
              "revision 0\n"
              "Oriel.TStop | - | - | kind 0 | state 1 | revision 0\n");
}

} // namespace
} // namespace oriel::test
