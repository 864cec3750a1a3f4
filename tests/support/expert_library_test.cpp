/*
 * Supplies the fixture's steps, which run in order: the Windows directory, then loading, then the
 * entry point.
 */
#include "support/expert_library_test.h"

#include "platform/dos_file.h"

namespace oriel::test {

void ExpertLibraryTest::UseWindowsDirectory() {
    // The path is empty when the temporary directory could not be made; stopping here keeps WINDIR
    // from being set to it.
    ASSERT_FALSE(windows_.Path().empty());
    environment_.Set("WINDIR", windows_.Path());
    ReplaceFileAtomically(windows_.File("DELPHI.INI"), "[Oriel]\r\nSplash=no\r\n");
}

void ExpertLibraryTest::LoadExpertLibrary() {
    ASSERT_TRUE(library_.Load(ORIEL_BIN "/ORIEL.DLL")) << library_.Error();
}

void ExpertLibraryTest::Enter(bool withServices) {
    ASSERT_TRUE(withServices ? library_.Enter() : library_.EnterWithoutServices());
    host_.calls.clear();
}

} // namespace oriel::test
