// The signal cleanup list: a child process with a pending file half written is killed by each
// signal; it ends with 128 + the signal's number, its temporary file gone, the old file whole.
#include "platform/dos_file.h"
#include "platform/pending_file.h"
#include "platform/signal_cleanup.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace oriel::test {
namespace {

std::vector<std::string> Names(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    return names;
}

// Forks a child that starts replacing target, says so through a pipe and waits; returns its
// wait status after the signal. ignored: the child was started with the signal ignored; it
// waits for word that the signal was sent, which it reads only after a handled signal would
// have run, then ends with 99 (leaving its temporary file).
int KilledMidWrite(const std::string& target, int signal, bool ignored = false) {
    int ready[2], sent[2];
    if (::pipe(ready) != 0)
        return -1;
    if (::pipe(sent) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::close(sent[1]);
        std::signal(signal, ignored ? SIG_IGN : SIG_DFL);
        RemoveTemporaryFilesOnSignals();
        PendingFile pending(target);
        pending.Write("the first half of the new content");
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(100);
        if (ignored)
            ::_exit(::read(sent[0], &byte, 1) == 1 ? 99 : 101);
        while (true)
            ::pause();
    }
    ::close(ready[1]);
    ::close(sent[0]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (started)
        ::kill(child, signal);
    if (started && ignored) {
        // Without this word the child ends with 101.
        [[maybe_unused]] const auto told = ::write(sent[1], &byte, 1);
    }
    ::close(sent[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(SignalCleanup, EachSignalRemovesTheTemporaryFileAndExitsWith128PlusItsNumber) {
    TempDirectory directory("signal-cleanup");
    const std::string target = directory.File("UNIT.PAS");
    ReplaceFileAtomically(target, "the old content");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGBUS}) {
        const int status = KilledMidWrite(target, signal);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " killed the child itself";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(Names(directory.Path()), std::vector<std::string>{"UNIT.PAS"}) << signal;
        EXPECT_EQ(ReadWholeFile(target), "the old content");
    }
}

TEST(SignalCleanup, AnIgnoredSignalStaysIgnored) {
    TempDirectory directory("signal-cleanup");
    const int status = KilledMidWrite(directory.File("UNIT.PAS"), SIGHUP, true);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 99);
    // The child's temporary file is still there: no handler removed it.
    EXPECT_EQ(Names(directory.Path()).size(), 1u);
}

// A child under a file-size limit of 4 KiB writes 8 KiB: either SIGXFSZ ends it, its temporary
// file removed, or the write fails and the child reports the error it was given.
TEST(SignalCleanup, AWriteBeyondTheFileSizeLimitEndsTheProgramOrFailsAsTheFrontEndChose) {
    TempDirectory directory("signal-cleanup");
    const std::string target = directory.File("FORM.DFM");
    const auto writeBeyondTheLimit = [&target](FileSizeLimit limit) {
        RemoveTemporaryFilesOnSignals(limit);
        const rlimit small{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
            std::_Exit(2);
        try {
            PendingFile pending(target);
            pending.Write(std::string(8192, 'x'));
            pending.Commit();
        } catch (const EInOutError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            std::_Exit(1);
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(writeBeyondTheLimit(FileSizeLimit::EndsTheProgram),
                ::testing::ExitedWithCode(128 + SIGXFSZ), "");
    EXPECT_TRUE(Names(directory.Path()).empty());
    EXPECT_EXIT(writeBeyondTheLimit(FileSizeLimit::FailsTheWrite), ::testing::ExitedWithCode(1),
                "^Cannot write " + target + ": File too large\n$");
    EXPECT_TRUE(Names(directory.Path()).empty());
}

// SIGBUS says what happened when a line was set; the latest line is the one said.
TEST(SignalCleanup, ABusErrorSaysTheLineSetForIt) {
    EXPECT_EXIT(
        {
            RemoveTemporaryFilesOnSignals();
            SetBusErrorLine("formconv: OLD.DFM changed while it was read");
            SetBusErrorLine("formconv: MAIN.DFM changed while it was read");
            std::raise(SIGBUS);
        },
        ::testing::ExitedWithCode(128 + SIGBUS),
        "^formconv: MAIN.DFM changed while it was read\n$");
    EXPECT_EXIT(
        {
            RemoveTemporaryFilesOnSignals();
            SetBusErrorLine("formconv: MAIN.DFM changed while it was read");
            SetBusErrorLine("");
            std::raise(SIGBUS);
        },
        ::testing::ExitedWithCode(128 + SIGBUS), "^$");
}

} // namespace
} // namespace oriel::test
