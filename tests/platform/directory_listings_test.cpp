#include "platform/directory_listings.h"
#include "platform/dos_path.h"
#include "platform/pending_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace oriel {
namespace {

// A directory mapped as drive D: holding Units/ with "Main.pas", "MAIN.DFM", "main.dfm" and
// "Main.Dfm" (three spellings of one DOS name).
class DirectoryListingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        units_ = root_ + "/Units";
        fs::create_directories(units_);
        for (const char* name : {"Main.pas", "MAIN.DFM", "main.dfm", "Main.Dfm"})
            std::ofstream(units_ + "/" + name) << name;
        DriveTable::Set('D', root_);
    }
    void TearDown() override { DriveTable::Reset(); }

    // The directory's last change long ago (always the same moment), as in a project nobody
    // is editing: its listing is then kept from the first question on.
    void Settle(const std::string& directory) {
        const timespec times[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, directory.c_str(), times, 0), 0);
    }

    QTemporaryDir dir_;
    std::string root_, units_;
};

// Each case asks for a name, changes the directory, and asks again; the answers are those
// of a fresh listing every time, in a directory just changed and in a settled one.
TEST_F(DirectoryListingsTest, AnswersAreThoseOfAFreshListing) {
    struct Case {
        const char* name;
        const char* dos;
        const char* before; // below the drive's directory
        std::function<void(const std::string& units)> change;
        const char* after;
    };
    const auto nothing = [](const std::string&) {};
    const Case cases[] = {
        {"exact name", "D:\\Units\\Main.pas", "/Units/Main.pas", nothing, "/Units/Main.pas"},
        {"other case", "D:\\UNITS\\MAIN.PAS", "/Units/Main.pas", nothing, "/Units/Main.pas"},
        {"an exact match before the first in byte order", "D:\\Units\\main.dfm", "/Units/main.dfm",
         nothing, "/Units/main.dfm"},
        {"several matches: the first in byte order", "D:\\Units\\Main.dFm", "/Units/MAIN.DFM",
         nothing, "/Units/MAIN.DFM"},
        {"created after the listing", "D:\\Units\\NEW.PAS", "/Units/NEW.PAS",
         [](const std::string& units) { std::ofstream(units + "/New.pas") << "x"; },
         "/Units/New.pas"},
        {"created after the listing, earlier in byte order", "D:\\Units\\Main.PAS",
         "/Units/Main.pas",
         [](const std::string& units) { std::ofstream(units + "/MAIN.PAS") << "x"; },
         "/Units/MAIN.PAS"},
        {"removed after the listing", "D:\\Units\\main.DFM", "/Units/MAIN.DFM",
         [](const std::string& units) { fs::remove(units + "/MAIN.DFM"); }, "/Units/Main.Dfm"},
        {"directory replaced by another", "D:\\Units\\MAIN.PAS", "/Units/Main.pas",
         [](const std::string& units) {
             fs::rename(units, units + ".old");
             fs::create_directory(units);
             std::ofstream(units + "/MAIN.pas") << "x";
         },
         "/Units/MAIN.pas"},
    };
    for (const bool settled : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (settled ? ", settled" : ", just changed"));
            TearDown();
            fs::remove_all(root_);
            SetUp();
            if (settled)
                Settle(units_);
            EXPECT_EQ(NativePath(c.dos), root_ + c.before);
            c.change(units_);
            EXPECT_EQ(NativePath(c.dos), root_ + c.after);
        }
    }
}

// Each write puts the directory's time back to what it was, so only the write itself can
// tell the listing that it is out of date.
TEST_F(DirectoryListingsTest, WhatThisProcessWritesIsFoundAtOnce) {
    Settle(units_);
    EXPECT_EQ(NativePath("D:\\Units\\NEW.PAS"), units_ + "/NEW.PAS");
    EXPECT_EQ(NativePath("D:\\Units\\Extra.dfm"), units_ + "/Extra.dfm");
    const auto settleAgain = [this] { Settle(units_); };

    PendingFile pending(units_ + "/New.pas");
    pending.Write("unit New;");
    pending.Commit();
    settleAgain();
    EXPECT_EQ(NativePath("D:\\Units\\NEW.PAS"), units_ + "/New.pas");

    ASSERT_TRUE(RenameFile("D:\\Units\\New.pas", "D:\\Units\\EXTRA.DFM"));
    settleAgain();
    EXPECT_EQ(NativePath("D:\\Units\\Extra.dfm"), units_ + "/EXTRA.DFM");
    EXPECT_EQ(NativePath("D:\\Units\\NEW.PAS"), units_ + "/NEW.PAS");

    ASSERT_TRUE(DeleteFile("D:\\Units\\EXTRA.DFM"));
    settleAgain();
    EXPECT_EQ(NativePath("D:\\Units\\Extra.dfm"), units_ + "/Extra.dfm");

    ASSERT_EQ(CreateDir("D:\\Units\\Forms"), 0);
    settleAgain();
    EXPECT_EQ(NativePath("D:\\UNITS\\FORMS\\A.DFM"), units_ + "/Forms/A.DFM");
}

// Many names at once are spelt as NativePath spells each one, in a settled directory and in
// one just changed; a directory that cannot be read gives no answer at all.
TEST_F(DirectoryListingsTest, SpellingsOfManyNamesAreThoseOfNativePath) {
    const std::vector<std::string> names = {"Main.pas", "MAIN.PAS", "main.dfm", "MAIN.dfm",
                                            "Main.Dfm", "main.DFM", "None.pas", "NONE.DFM"};
    const auto expectNativePaths = [&](const char* when) {
        const std::vector<std::string> spellings = DirectoryListings::Spellings(units_, names);
        ASSERT_EQ(spellings.size(), names.size()) << when;
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(units_ + "/" + spellings[i], NativePath(units_ + "/" + names[i]))
                << when << ": " << names[i];
    };
    expectNativePaths("just written");
    Settle(units_);
    expectNativePaths("settled");
    std::ofstream(units_ + "/NONE.PAS") << "x";
    fs::remove(units_ + "/MAIN.DFM");
    expectNativePaths("just changed");

    EXPECT_TRUE(DirectoryListings::Spellings(root_ + "/None", names).empty());
    EXPECT_TRUE(DirectoryListings::Spellings(units_ + "/Main.pas", names).empty());
}

TEST_F(DirectoryListingsTest, KeepsAtMostItsLimitOfDirectories) {
    for (std::size_t i = 0; i < DirectoryListings::Limit + 10; ++i) {
        const std::string directory = root_ + "/D" + std::to_string(i);
        fs::create_directory(directory);
        std::ofstream(directory + "/Name.pas") << "x";
        EXPECT_EQ(NativePath(directory + "/NAME.PAS"), directory + "/Name.pas");
        EXPECT_LE(DirectoryListings::Count(), DirectoryListings::Limit);
    }
}

TEST_F(DirectoryListingsTest, AnUnreadableOrMissingDirectoryGivesNoMatch) {
    EXPECT_EQ(DirectoryListings::FirstCaseBlindMatch(root_ + "/None", "x"), "");
    EXPECT_EQ(DirectoryListings::FirstCaseBlindMatch(units_ + "/Main.pas", "x"), "");
    EXPECT_EQ(NativePath("D:\\Units\\Main.pas\\X"), units_ + "/Main.pas/X");
}

} // namespace
} // namespace oriel
