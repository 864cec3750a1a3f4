/*
 * Checks how a project turns the unit names in its source into paths on disk, and how
 * FullNativePath settles a single name. Each of the first two tests creates real files in a
 * temporary directory, writes a project source that spells their names differently, and builds a
 * Project from that text. The answers are then compared with paths worked out alongside the
 * source. Letter case matters throughout: an existing file is reported as the disk spells it, a
 * missing one as the project does.
 */
#include "ide/project.h"

#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace oriel::ide {
namespace {

namespace fs = std::filesystem;

// A project of 1 000 units in one directory, as people have them: the project names each
// unit in one case and the files on the disk have another, some units have a form and a few
// name a file that is not there.
TEST(ProjectTest, AThousandUnitsGiveTheirFilesAndFormsInProjectOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    std::ostringstream source;
    // Forms is listed without a file, so it is not counted: the total expected below is 1000, not
    // 1001.
    source << "program Big;\r\n\r\nuses\r\n  Forms";
    std::vector<ProjectUnit> expected;
    std::vector<std::string> expectedForms;
    for (int i = 1; i <= 1000; ++i) {
        const std::string unit = "Unit" + std::to_string(i);
        // Every 97th unit has no file, 10 in all, and every third has no form, which leaves 667
        // forms. Unit 97 has a form but no file, while unit 291 has neither.
        const bool onDisk = i % 97 != 0, hasForm = i % 3 != 0;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the project is built.
        if (onDisk)
            std::ofstream(root + "/" + unit + ".pas") << "unit " << unit << ";";
        if (hasForm && onDisk)
            std::ofstream(root + "/" + unit + ".dfm") << "object Form: TForm\r\nend";
        source << ",\r\n  " << unit << " in 'UNIT" << i << ".PAS'";
        if (hasForm)
            source << " {Form" << i << "}";
        // For unit 96 the disk's spelling Unit96.pas is expected; for unit 97, which is missing,
        // the project's own UNIT97.PAS.
        const std::string pas =
            root + "/" + (onDisk ? unit + ".pas" : "UNIT" + std::to_string(i) + ".PAS");
        expected.push_back({unit, pas, hasForm ? "Form" + std::to_string(i) : ""});
        if (hasForm)
            expectedForms.push_back(onDisk ? root + "/" + unit + ".dfm"
                                           : root + "/UNIT" + std::to_string(i) + ".DFM");
    }
    source << ";\r\n\r\nbegin\r\nend.\r\n";

    const Project project(root + "/BIG.DPR", source.str());
    // These assert rather than expect, because the loops below index the expected lists by these
    // totals.
    ASSERT_EQ(project.UnitTotal(), 1000);
    ASSERT_EQ(project.FormTotal(), static_cast<int>(expectedForms.size()));
    // UnitPath counts from 1, while Units() and FormPath count from 0.
    for (int i = 1; i <= project.UnitTotal(); ++i) {
        const ProjectUnit& unit = project.Units()[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(unit.name, expected[i - 1].name);
        EXPECT_EQ(unit.formName, expected[i - 1].formName);
        EXPECT_EQ(project.UnitPath(i), expected[i - 1].path);
    }
    for (int i = 0; i < project.FormTotal(); ++i)
        EXPECT_EQ(project.FormPath(i), expectedForms[static_cast<std::size_t>(i)]);
}

// Units named beside the project, in a directory below or above it, by an absolute name
// or with DOS separators each get the path FullNativePath gives the name on its own.
TEST(ProjectTest, UnitsNamedAnyWayGetTheFullNativePathOfTheirName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    fs::create_directories(root + "/App/Forms");
    for (const char* file : {"/App/Main.pas", "/App/main.dfm", "/App/Forms/About.pas",
                             "/App/Forms/ABOUT.DFM", "/Shared.pas", "/SHARED.dfm"})
        std::ofstream(root + file) << "x";
    // In turn: another case, a subdirectory with a DOS and then a native separator, the parent
    // directory, an absolute name, a file that does not exist, and a leading "./".
    const std::string names[] = {"MAIN.PAS",       "Forms\\about.pas",   "forms/About.pas",
                                 "..\\shared.pas", root + "/shared.PAS", "Missing.pas",
                                 "./Main.pas"};
    std::string source = "program App;\r\nuses\r\n  Forms";
    for (std::size_t i = 0; i < std::size(names); ++i)
        source +=
            ",\r\n  U" + std::to_string(i) + " in '" + names[i] + "' {F" + std::to_string(i) + "}";
    source += ";\r\nbegin\r\nend.\r\n";

    const Project project(root + "/App/APP.DPR", source);
    ASSERT_EQ(project.UnitTotal(), static_cast<int>(std::size(names)));
    ASSERT_EQ(project.FormTotal(), static_cast<int>(std::size(names)));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // A name that is not absolute belongs to the project's directory, so "..\shared.pas" leads
        // from App up to Shared.pas in the root.
        const std::string given = names[i].starts_with('/') ? names[i] : root + "/App/" + names[i];
        const std::string unit = FullNativePath(given);
        EXPECT_EQ(project.UnitPath(static_cast<int>(i + 1)), unit) << names[i];
        // The form's path comes from the unit's resolved path with the extension changed, and is
        // then matched to the disk again: Main.pas gives Main.DFM, which is found as main.dfm.
        EXPECT_EQ(project.FormPath(static_cast<int>(i)),
                  FullNativePath(ChangeFileExt(ShortString(unit), ".DFM").View()))
            << names[i];
    }
    // Spelled out in full, because the loop compares with FullNativePath and would not notice a
    // mistake that both sides share.
    EXPECT_EQ(project.UnitPath(1), root + "/App/Main.pas");
    EXPECT_EQ(project.FormPath(0), root + "/App/main.dfm");
    EXPECT_EQ(project.FormPath(1), root + "/App/Forms/ABOUT.DFM");
}

// Full paths are absolute and lexically normal, whether or not the name needed work.
TEST(ProjectTest, FullNativePathsAreAbsoluteAndNormal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    fs::create_directories(root + "/Src/Units");
    // Covers a plain path, "." and ".." steps, doubled and trailing slashes, a file that does not
    // exist below directories written in another case, relative names, and the root itself.
    const std::string cases[] = {
        root + "/Src/Units",
        root + "/Src/./Units",
        root + "/Src/../Src/Units",
        root + "//Src///Units",
        root + "/Src/Units/",
        root + "/SRC/UNITS/NEW.PAS",
        "relative/Name.pas",
        "./x.pas",
        "/",
    };
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        const std::string full = FullNativePath(name);
        // The standard library gives the reference here: the native path, made absolute and
        // normalised, must equal the result exactly.
        EXPECT_EQ(full, fs::absolute(fs::path(NativePath(name))).lexically_normal().string());
        EXPECT_TRUE(fs::path(full).is_absolute());
    }
}

} // namespace
} // namespace oriel::ide
