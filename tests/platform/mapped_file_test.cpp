/*
 * Checks that MappedFile shows a file's exact bytes, refuses what is not a regular file, and ends
 * cleanly when the file shrinks under the mapping. The last case runs in a forked child, whose
 * exit status and leftover files the parent inspects.
 */
#include "platform/mapped_file.h"

#include "platform/dos_file.h"
#include "platform/exceptions.h"
#include "platform/pending_file.h"
#include "platform/signal_cleanup.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace oriel::test {
namespace {

TEST(MappedFile, HoldsEveryByteOfTheFile) {
    TempDirectory directory("mapped-file");
    std::string large(3 * 4096 + 5, 'x'); // pages and a part of one
    // A zero byte first and 0xFF last would expose code that stops at a terminator. The empty
    // content matters as well, since mmap refuses a length of zero.
    large[0] = '\0';
    large.back() = '\xFF';
    for (const std::string& content : {std::string(), std::string("a\r\nb\0c", 6), large}) {
        ReplaceFileAtomically(directory.File("FORM.TXT"), content);
        const MappedFile file(directory.File("FORM.TXT"));
        EXPECT_EQ(file.Bytes(), content) << content.size();
    }
}

TEST(MappedFile, WhatIsNoRegularFileIsRefused) {
    TempDirectory directory("mapped-file");
    std::filesystem::create_directory(directory.Path() / "DIR");
    // Opening a pipe to read normally waits for a writer; here none comes, so a blocking open
    // would hang the test.
    ASSERT_EQ(::mkfifo(directory.File("PIPE").c_str(), 0600), 0);
    for (const char* name : {"MISSING.TXT", "DIR", "PIPE"})
        EXPECT_THROW(MappedFile(directory.File(name)), EInOutError) << name;
}

// A file cut short under its mapping raises SIGBUS at the first byte read past its new end;
// the program ends as on the other signals, its temporary file removed.
TEST(MappedFile, ACutShortFileEndsTheProgramWithoutTemporaryFiles) {
    TempDirectory directory("mapped-file");
    const std::string source = directory.File("FORM.TXT");
    ReplaceFileAtomically(source, std::string(4 * 4096, 'x'));
    const pid_t child = ::fork();
    if (child == 0) {
        // The fault skips the destructors, so the handlers must be in place to remove the pending
        // file.
        RemoveTemporaryFilesOnSignals();
        PendingFile target(directory.File("FORM.DFM"));
        const MappedFile file(source);
        if (::truncate(source.c_str(), 0) != 0)
            ::_exit(100);
        // Volatile keeps the otherwise unused read from being optimised away. Status 101 would
        // mean it raised no signal, 100 that the truncation failed.
        volatile char last = file.Bytes().back();
        static_cast<void>(last);
        ::_exit(101);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGBUS);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"FORM.TXT"});
}

} // namespace
} // namespace oriel::test
