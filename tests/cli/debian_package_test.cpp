// cpack -G DEB on this build: a package named oriel whose dependencies dpkg-shlibdeps found,
// holding the installed tree under /usr without debug information, the desktop file naming
// /usr/bin/ide, and an IDE that, unpacked, lists the collection from the library beside it.
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include "platform/dos_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

// Packs the build with cpack, inspects the resulting Debian package and tries out what it holds.
// The steps depend on each other: the one package found gives the control fields, then it is
// unpacked below a temporary root, and the binaries, desktop file and IDE are examined there.
// Unpacking with dpkg-deb -x only extracts files, so nothing is installed on the machine.
TEST(DebianPackage, HoldsTheStrippedTreeUnderUsr) {
    ORIEL_REQUIRE_PEER("dpkg-deb", "dpkg");
    ORIEL_REQUIRE_PEER("dpkg-shlibdeps", "dpkg-dev");
    TempDirectory work("oriel-package");
    // The -B directory keeps cpack's output, its working files included, in the temporary
    // directory and out of the build tree.
    const ProgramRun pack = RunProgram(ORIEL_CPACK, {"-G", "DEB", "-B", work.File("out"),
                                                     "--config", ORIEL_BUILD "/CPackConfig.cmake"});
    ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
    std::vector<fs::path> packages;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.File("out")))
        if (entry.path().extension() == ".deb")
            packages.push_back(entry.path());
    // Fatal, since the next line takes the first element; a second package would also leave it
    // unclear which one is being tested.
    ASSERT_EQ(packages.size(), 1u);
    const std::string package = packages[0].string();

    const ProgramRun fields = RunProgram("dpkg-deb", {"-f", package, "Package", "Depends"});
    EXPECT_EQ(fields.status, 0) << fields.err;
    EXPECT_NE(fields.out.find("Package: oriel\n"), std::string::npos) << fields.out;
    // No dependency on Qt would be listed by package name unless the libraries that the binaries
    // link to had been looked up.
    EXPECT_NE(fields.out.find("libqt6widgets6"), std::string::npos) << fields.out;

    const fs::path root = work.File("root");
    const ProgramRun unpack = RunProgram("dpkg-deb", {"-x", package, root.string()});
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    const std::string library = std::string("usr/") + ORIEL_INSTALL_LIBRARY_DIR + "/ORIEL.DLL";
    for (const std::string& binary :
         {std::string("usr/bin/tessel"), std::string("usr/bin/resconv"),
          std::string("usr/bin/formconv"), std::string("usr/bin/ide"), library,
          std::string("usr/") + ORIEL_INSTALL_INSTALLER_DIR + "/install"}) {
        SCOPED_TRACE(binary);
        const ProgramRun sections = RunProgram("readelf", {"-S", "-W", (root / binary).string()});
        // This has to be fatal: for a missing binary readelf prints no sections, and the check
        // that no .debug_ section exists would pass on empty output.
        ASSERT_EQ(sections.status, 0) << sections.err;
        EXPECT_EQ(sections.out.find(".debug_"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/icons/hicolor/scalable/apps/oriel-ide.svg"));
    const std::string desktop =
        ReadWholeFile((root / "usr/share/applications/oriel-ide.desktop").string());
    EXPECT_NE(desktop.find("\nExec=/usr/bin/ide %f\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=oriel-ide\n"), std::string::npos) << desktop;

    TempDirectory windows;
    // An empty WINDIR and working directory leave the IDE no other collection to pick up there.
    // The path on standard error must lie below the unpacked root, which shows that the library
    // was found relative to the program and not in the build tree or an installed copy.
    const ProgramRun list =
        RunProgram((root / "usr/bin/ide").string(), {"--list"}, windows.Path().string(),
                   {{"WINDIR", windows.Path().string()}, {"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.err.find((root / library).string()), std::string::npos) << list.err;
    EXPECT_NE(list.out.find("Oriel's C DLL &Header Converter (1.03)...\n"), std::string::npos)
        << list.out;
}

} // namespace
} // namespace oriel::test
