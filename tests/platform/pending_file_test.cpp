/*
 * Checks that a file is replaced as a whole or not at all. PendingFile collects the writes in a
 * temporary file beside the target, Commit renames it into place, and destruction without Commit
 * removes it; ReplaceFileAtomically is held to the same promise. The tests therefore close the
 * object's scope first, then read the target and list the directory to catch leftovers. Cases that
 * lower a process limit or give up root run in a child process, since the test program could not
 * undo them.
 */
#include "platform/pending_file.h"

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace oriel {
namespace {

class PendingFileTest : public ::testing::Test {
protected:
    // The drive table belongs to the process, so letters set or removed here would otherwise reach
    // later tests.
    void TearDown() override { DriveTable::Reset(); }

    std::string File(const std::string& name) const { return work_.File(name); }

    // Writes in place through BinaryFile, so the starting state does not depend on the class under
    // test. Closing makes the content complete before the test goes on.
    void Put(const std::string& name, const std::string& content) const {
        BinaryFile file(File(name), BinaryFile::Mode::Create);
        file.Write(content.data(), content.size());
        file.Close();
    }

    std::string Read(const std::string& name) const { return ReadWholeFile(File(name)); }

    // The names in a directory of the scratch tree, sorted, hidden ones included.
    std::vector<std::string> Entries(const std::string& directory = "") const {
        // Directory order is unspecified, hence the sort. It compares bytes, so capitals come
        // first and "real" follows "SECOND.PAS". An empty argument lists the scratch directory
        // itself.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work_.Path() / directory))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Follows links, so for a link this gives the permissions of the file it leads to.
    static fs::perms Permissions(const std::string& path) { return fs::status(path).permissions(); }

    test::TempDirectory work_{"pending-file"};
};

TEST_F(PendingFileTest, CommitReplacesTheFileOrMakesANewOneAndLeavesNothingElse) {
    Put("UNIT.PAS", "the old unit, longer than the new one");
    {
        PendingFile file(File("UNIT.PAS"));
        file.Write("new ");
        file.Write("unit");
        // Before Commit, readers of the name still see the old content in full.
        EXPECT_EQ(Read("UNIT.PAS"), "the old unit, longer than the new one");
        EXPECT_EQ(fs::path(file.TemporaryPath()).parent_path(), work_.Path());
        file.Commit();
    }
    EXPECT_EQ(Read("UNIT.PAS"), "new unit");

    // A writer that opens the temporary file by name.
    {
        PendingFile file(File("NEW.PAS"));
        TextWriter writer(file.TemporaryPath());
        writer.WriteLine(std::string_view("unit NEW;"));
        // The writer has to be closed before Commit, so that all its text is in the temporary file
        // when that is renamed.
        writer.Close();
        file.Commit();
    }
    EXPECT_EQ(Read("NEW.PAS"), "unit NEW;\r\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"NEW.PAS", "UNIT.PAS"}));
}

TEST_F(PendingFileTest, ADosNameReplacesTheFileWhateverTheCaseOfEitherName) {
    fs::create_directory(work_.Path() / "Res");
    Put("Res/pics.r32", "old bitmaps");
    DriveTable::Set('D', work_.Path().string());
    // The path itself serves as the content, so each round writes something different. The second
    // round replaces the file the first one made, and the spelling on disk stays "pics.r32" both
    // times.
    for (const char* path : {"D:\\RES\\PICS.R32", "d:/res/Pics.R32"}) {
        PendingFile file(path);
        EXPECT_EQ(file.Target(), File("Res/pics.r32")) << path;
        file.Write(path);
        file.Commit();
        EXPECT_EQ(Read("Res/pics.r32"), path);
        EXPECT_EQ(Entries("Res"), std::vector<std::string>{"pics.r32"}) << path;
    }
}

TEST_F(PendingFileTest, ALinkStaysALinkAndTheFileAtTheEndOfItsChainIsReplaced) {
    // FIRST.PAS -> SECOND.PAS (relative) -> <work>/real/UNIT.PAS (absolute)
    fs::create_directory(work_.Path() / "real");
    Put("real/UNIT.PAS", "old");
    fs::permissions(File("real/UNIT.PAS"), fs::perms(0640));
    // The absolute link and the relative one below cover both kinds; a relative target counts from
    // the folder that holds the link.
    fs::create_symlink(File("real/UNIT.PAS"), File("SECOND.PAS"));
    fs::create_symlink("SECOND.PAS", File("FIRST.PAS"));
    {
        PendingFile file(File("FIRST.PAS"));
        EXPECT_EQ(file.Target(), File("real/UNIT.PAS"));
        // Beside the file replaced, so that the rename stays in one directory.
        EXPECT_EQ(fs::path(file.TemporaryPath()).parent_path(), work_.Path() / "real");
        file.Write("new");
        file.Commit();
    }
    EXPECT_TRUE(fs::is_symlink(File("FIRST.PAS")));
    EXPECT_EQ(fs::read_symlink(File("FIRST.PAS")), "SECOND.PAS");
    EXPECT_TRUE(fs::is_symlink(File("SECOND.PAS")));
    EXPECT_EQ(Read("real/UNIT.PAS"), "new");
    EXPECT_EQ(Permissions(File("real/UNIT.PAS")), fs::perms(0640));
    EXPECT_EQ(Entries("real"), std::vector<std::string>{"UNIT.PAS"});
    EXPECT_EQ(Entries(), (std::vector<std::string>{"FIRST.PAS", "SECOND.PAS", "real"}));

    // A link to a file not there yet makes that file.
    fs::create_symlink("real/LATER.PAS", File("LATER.PAS"));
    // The link is followed even though nothing exists at its end. Renaming over the link itself
    // would have turned LATER.PAS into a plain file.
    ReplaceFileAtomically(File("LATER.PAS"), "later");
    EXPECT_TRUE(fs::is_symlink(File("LATER.PAS")));
    EXPECT_EQ(Read("real/LATER.PAS"), "later");

    // Links in a loop name no file.
    fs::create_symlink("LOOP2", File("LOOP1"));
    fs::create_symlink("LOOP1", File("LOOP2"));
    // The constructor already throws, so no temporary file is made for a name that leads nowhere.
    EXPECT_THROW(PendingFile(File("LOOP1")), EInOutError);
    EXPECT_TRUE(fs::is_symlink(File("LOOP1")));
}

TEST_F(PendingFileTest, AReplacedFileKeepsItsPermissions) {
    // 04711 includes the set-user-ID bit, so carrying over just the nine read, write and execute
    // bits would not pass.
    for (const unsigned mode : {0600u, 0640u, 0755u, 0200u, 04711u}) {
        SCOPED_TRACE(mode);
        Put("TOOL", "old");
        fs::permissions(File("TOOL"), fs::perms(mode));
        ReplaceFileAtomically(File("TOOL"), "new");
        EXPECT_EQ(Permissions(File("TOOL")), fs::perms(mode));
        EXPECT_EQ(Read("TOOL"), "new");
        // Each round needs a new file, or the mode of the previous one would still apply when Put
        // writes.
        fs::remove(File("TOOL"));
    }
}

TEST_F(PendingFileTest, ANewFileGetsThePermissionsOfTheUmask) {
    // The umask belongs to the whole process and can only be read by setting it; the value
    // returned here is put back at the end.
    const mode_t earlier = ::umask(0);
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        SCOPED_TRACE(mask);
        ::umask(mask);
        ReplaceFileAtomically(File("NEW"), "new");
        // For example, 0666 under the mask 027 gives 0640, the mode of a file created in the
        // ordinary way.
        EXPECT_EQ(Permissions(File("NEW")), fs::perms(0666 & ~mask));
        fs::remove(File("NEW"));
    }
    ::umask(earlier);
}

TEST_F(PendingFileTest, WithoutCommitTheFileStaysAsItWasAndTheTemporaryFileGoes) {
    Put("UNIT.PAS", "mine");
    {
        PendingFile file(File("UNIT.PAS"));
        file.Write("half a un");
        // The target and the temporary file are both present while the object lives.
        EXPECT_EQ(Entries().size(), 2u);
    }
    {
        PendingFile file(File("NEW.PAS"));
        file.Write("never");
    }
    EXPECT_EQ(Read("UNIT.PAS"), "mine");
    EXPECT_EQ(Entries(), std::vector<std::string>{"UNIT.PAS"});
}

// Writes content over the file at path in a child process whose files may not grow beyond
// limit bytes; the child's exit status: 0 written, 1 EInOutError.
int ReplaceWithFileSizeLimit(const std::string& path, const std::string& content, rlim_t limit) {
    // A hard limit cannot be raised again by an ordinary process, so it is set in a child and ends
    // with it.
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal kills a process that writes past the limit. Ignored, it lets the
        // write fail with an error that becomes the exception.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        try {
            ReplaceFileAtomically(path, content);
            _exit(0);
        } catch (const EInOutError&) {
            // The exception has unwound ReplaceFileAtomically by now, so its cleanup is done.
            // _exit then skips the exit handlers and buffered output inherited from the parent.
            _exit(1);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // -1 marks a child ended by a signal, which matches neither expected status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PendingFileTest, AFailedWriteLeavesTheFileByteIdenticalAndNoTemporaryFile) {
    // The explicit length 7 keeps the zero byte and what follows it, so a comparison that stopped
    // at a zero would not be enough.
    const std::string mine = std::string("mine\0\r\n", 7) + std::string(100, 'm');
    Put("UNIT.PAS", mine);
    // All three limits are below 5000 bytes: the write fails at once, after a few bytes or near
    // the end. The limit of exactly 5000 further down lets everything through.
    for (const rlim_t limit : {rlim_t(0), rlim_t(10), rlim_t(4095)}) {
        EXPECT_EQ(ReplaceWithFileSizeLimit(File("UNIT.PAS"), std::string(5000, 'x'), limit), 1)
            << "limit " << limit;
        EXPECT_EQ(Read("UNIT.PAS"), mine);
        EXPECT_EQ(Entries(), std::vector<std::string>{"UNIT.PAS"});
    }
    EXPECT_EQ(ReplaceWithFileSizeLimit(File("UNIT.PAS"), std::string(5000, 'x'), 5000), 0);
    EXPECT_EQ(Read("UNIT.PAS"), std::string(5000, 'x'));
}

TEST_F(PendingFileTest, ARenameThatFailsLeavesNoTemporaryFile) {
    {
        PendingFile file(File("UNIT.PAS"));
        file.Write("unit");
        // Something took the place in the meantime.
        fs::create_directory(File("UNIT.PAS"));
        // A file cannot be renamed over a directory, so Commit throws, and the temporary file has
        // to be gone once the scope ends.
        EXPECT_THROW(file.Commit(), EInOutError);
    }
    EXPECT_TRUE(fs::is_directory(File("UNIT.PAS")));
    EXPECT_EQ(Entries(), std::vector<std::string>{"UNIT.PAS"});
}

TEST_F(PendingFileTest, APlaceThatCannotTakeAFileIsAnErrorAndChangesNothing) {
    fs::create_directory(File("DIR"));
    Put("PLAIN", "a file, not a directory");
    ASSERT_EQ(::mkfifo(File("PIPE").c_str(), 0644), 0);
    // The codes are those of DOS: 3 path not found, 5 access denied, 15 invalid drive. A system
    // error of 0 means the refusal was made without a failed system call, as for the pipe and the
    // unknown drive.
    const struct {
        std::string path;
        int code;
        int systemError; // what the system said, when it said anything
    } cases[] = {
        {File("DIR"), 5, EISDIR},      {File("PIPE"), 5, 0},         {File("NOWHERE/X"), 3, ENOENT},
        {File("PLAIN/X"), 3, ENOTDIR}, {"Q:\\NO\\DRIVE.PAS", 15, 0},
    };
    DriveTable::Remove('Q');
    for (const auto& c : cases) {
        try {
            // Construction alone has to fail, before any content is written.
            PendingFile file(c.path);
            ADD_FAILURE() << c.path << " was taken";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Code(), c.code) << c.path << ": " << e.what();
            EXPECT_EQ(e.SystemError(), c.systemError) << c.path << ": " << e.what();
        }
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"DIR", "PIPE", "PLAIN"}));
    EXPECT_TRUE(Entries("DIR").empty());
    EXPECT_EQ(Read("PLAIN"), "a file, not a directory");
}

// Whether PendingFile refuses a read-only file, the old file kept and no temporary file left:
// 0 when it does; run as an ordinary user (root may write any file).
int RefusalOfAReadOnlyFile(const std::string& path, const fs::path& directory) {
    // The result is a number because it may have to travel as a child's exit status: 1 the file
    // was accepted, 2 a different error, 3 changed content, 4 something left beside it.
    try {
        PendingFile file(path);
        return 1;
    } catch (const EInOutError& e) {
        if (e.Code() != 5 || e.SystemError() != EACCES ||
            std::string(e.what()) != "Cannot write " + path + ": Permission denied")
            return 2;
    }
    if (ReadWholeFile(path) != "old")
        return 3;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path() != fs::path(path))
            return 4;
    return 0;
}

// The rename needs no right on the file itself; a file the user may not write is refused all
// the same, as a write in place would be.
TEST_F(PendingFileTest, AFileTheUserMayNotWriteIsRefusedAndKept) {
    Put("READONLY.INI", "old");
    fs::permissions(File("READONLY.INI"), fs::perms(0444));
    const std::string path = File("READONLY.INI");
    const fs::path directory = work_.Path();
    if (::geteuid() != 0) {
        EXPECT_EQ(RefusalOfAReadOnlyFile(path, directory), 0);
        return;
    }
    // As root, in a child that has become the unprivileged user nobody.
    fs::permissions(directory, fs::perms(0777));
    // The group is changed first, because after setuid the process no longer has the right to do
    // it. Status 10 for a failed change stays apart from the results 0 to 4. The directory was
    // opened to everyone so that the refusal can only come from the file's own mode.
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                std::_Exit(10);
            std::_Exit(RefusalOfAReadOnlyFile(path, directory));
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Read("READONLY.INI"), "old");
}

} // namespace
} // namespace oriel
