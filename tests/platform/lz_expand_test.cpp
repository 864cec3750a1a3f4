/*
 * Runs the LZ file calls against real files in a temporary directory and compares the returned
 * counts or error codes, the bytes written and LZSystemError. A typical test writes a plain file,
 * has the external mscompress program make a compressed twin beside it, opens handles with
 * LZOpenFile and passes them to LZCopy or LZCopyTo. Using both twins as sources covers expansion
 * and unchanged copying with the same expected bytes. The drive table is shared by the whole
 * process, so the fixture resets it after each test.
 */
#include "platform/lz_expand.h"

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "support/peer.h"
#include "support/recording_driver.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace oriel {
namespace {

using test::ShellQuoted;

// Bytes that compress in part: runs of words and numbers mixed with noise.
std::string SampleBytes(std::size_t size, unsigned seed) {
    // Each word is 6 to 10 bytes long, enough for a repeated one to be worth a back reference.
    static const char* const words[] = {"procedure ", "begin ",  "end;\r\n",
                                        "ORIEL ",     "TForm1 ", "0x3E8 "};
    // The standard fixes the sequence of mt19937 for a given seed, so size and seed alone
    // reproduce a sample.
    std::mt19937 random(seed);
    std::string bytes;
    while (bytes.size() < size) {
        // About one round in four adds a single noise byte and the others a whole word, so noise
        // is a small share of the bytes.
        if (random() % 4 == 0)
            bytes += static_cast<char>(random() & 0xFF);
        else
            bytes += words[random() % 6];
    }
    // The last word is appended whole and can overshoot by up to 9 bytes: at 97 of 100 bytes,
    // "procedure " makes 107, cut back here to 100.
    bytes.resize(size);
    return bytes;
}

class LzExpandTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running with paths under a directory that does
    // not exist.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void TearDown() override { DriveTable::Reset(); }

    // Only joins the strings: a name may hold a subfolder, as in "disk/oriel.dl_", but that folder
    // has to be made first.
    std::string Path(const std::string& name) const {
        return dir_.path().toStdString() + "/" + name;
    }

    // Gives the full path back so that a call can stand as an argument of Copy or LZOpenFile. A
    // second call with the same name replaces the file.
    std::string Write(const std::string& name, const std::string& bytes) const {
        ReplaceFileAtomically(Path(name), bytes);
        return Path(name);
    }

    // name compressed by the Microsoft compression utility's format, as name + "_".
    std::string Compress(const std::string& name, const std::string& bytes) const {
        // The plain file stays beside the compressed one; several tests open it afterwards through
        // Path(name) as the uncompressed source.
        const std::string original = Write(name, bytes);
        // The command goes through a shell, so names such as "one window.bin" need the quoting.
        // The check is a non-fatal EXPECT because ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_EQ(std::system(("mscompress " + ShellQuoted(original) + " >/dev/null").c_str()), 0);
        return original + "_";
    }

    // Runs LZCopy from source into target and gives its result.
    static std::int64_t Copy(const std::string& source, const std::string& target) {
        OFSTRUCT sourceInfo, targetInfo;
        // The opens are not checked here: a failed one gives an error code instead of a handle,
        // and LZCopy answers that with a bad-handle error the caller sees. The tests pass sources
        // that exist, so OF_PROMPT has nothing to ask for.
        const HFILE in = LZOpenFile(source, sourceInfo, OF_READ | OF_SHARE_DENY_NONE | OF_PROMPT);
        const HFILE out = LZOpenFile(target, targetInfo, OF_CREATE);
        const std::int64_t result = LZCopy(in, out);
        // Callers read LZSystemError after this function returns, so the tests also rely on
        // closing the handles to leave the reason set by LZCopy in place.
        LZClose(in);
        LZClose(out);
        return result;
    }

    QTemporaryDir dir_;
};

TEST_F(LzExpandTest, ExpandsWhatMscompressWroteByteForByteAsMsexpandDoes) {
    ORIEL_REQUIRE_PEER("mscompress", "mscompress");
    ORIEL_REQUIRE_PEER("msexpand", "mscompress");
    // The samples cover plain text, one long run, mostly repetitive data and sizes around the
    // format's 4096-byte window: one fills it exactly, the next goes one byte past it.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        // none shorter than 16 bytes: mscompress itself mangles those
        {"short.pas", "unit Short;\r\ninterface\r\nimplementation\r\nend.\r\n"},
        {"repeats.bin", std::string(70000, 'A')},
        {"mixed.dll", SampleBytes(300000, 1)},
        {"noise.bin", SampleBytes(9000, 2)},
        {"one window.bin", SampleBytes(4096, 5)},
        {"window and a byte.bin", SampleBytes(4097, 6)},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.name);
        const std::string compressed = Compress(sample.name, sample.bytes);
        const std::string expanded = Path(std::string(sample.name) + ".out");
        // The result counts the expanded bytes written, not the compressed bytes read.
        EXPECT_EQ(Copy(compressed, expanded), static_cast<std::int64_t>(sample.bytes.size()));
        EXPECT_EQ(ReadWholeFile(expanded), sample.bytes);
        const std::string peer = Path(std::string(sample.name) + ".peer");
        // Fatal, since after a failed msexpand the redirected file would hold nothing worth
        // comparing. Redirection also keeps msexpand from choosing an output name itself.
        ASSERT_EQ(
            std::system(
                ("msexpand < " + ShellQuoted(compressed) + " > " + ShellQuoted(peer)).c_str()),
            0);
        EXPECT_EQ(ReadWholeFile(peer), ReadWholeFile(expanded));
    }
}

TEST_F(LzExpandTest, CopiesAnyOtherFileUnchanged) {
    // A file counts as compressed only with the full 8-byte signature. "almost" is those 8 bytes
    // with the last one changed, plus the 4 of "rest", hence the length 12. For "empty" the result
    // 0 is a success.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"tiny", "SZDD"},                                        // shorter than the signature
        {"almost", std::string("SZDD\x88\xF0\x27\x34rest", 12)}, // one byte off the signature
        {"large", SampleBytes(200000, 3)},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.name);
        const std::string source = Write(sample.name, sample.bytes);
        const std::string target = Path(std::string(sample.name) + ".out");
        EXPECT_EQ(Copy(source, target), static_cast<std::int64_t>(sample.bytes.size()));
        EXPECT_EQ(ReadWholeFile(target), sample.bytes);
    }
}

TEST_F(LzExpandTest, RefusesTruncatedOrDamagedCompressedFiles) {
    ORIEL_REQUIRE_PEER("mscompress", "mscompress");
    const std::string good = ReadWholeFile(Compress("lib.dll", SampleBytes(50000, 4)));
    std::string longer = good, shorter = good, unknownMode = good;
    // The expanded length is stored low byte first from offset 10. For 50000, which is 0xC350, the
    // low byte 0x50 becomes 0x51 (50001) or 0x4F (49999), so no carry reaches the next byte.
    longer[10] = static_cast<char>(longer[10] + 1);   // the header's length one byte more
    shorter[10] = static_cast<char>(shorter[10] - 1); // and one byte less than the data holds
    // Byte 8, right after the signature, names the compression algorithm.
    unknownMode[8] = 'B';
    // Eight bytes of signature are enough to be taken as compressed, so "signature only" is a read
    // error and not a plain copy. "header cut" ends at 12, inside the length field at offsets 10
    // to 13.
    const struct {
        const char* name;
        std::string bytes;
        std::int64_t error;
    } cases[] = {
        {"cut in the data", good.substr(0, good.size() / 2), LZERROR_READ},
        {"last byte missing", good.substr(0, good.size() - 1), LZERROR_READ},
        {"signature only", good.substr(0, 8), LZERROR_READ},
        {"header cut", good.substr(0, 12), LZERROR_READ},
        {"length too long", longer, LZERROR_READ},
        {"length too short", shorter, LZERROR_READ},
        {"unknown algorithm", unknownMode, LZERROR_UNKNOWNALG},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.name);
        // Each round overwrites the same source, and OF_CREATE empties whatever the previous round
        // left in bad.dll.
        const std::string source = Write("bad.dl_", sample.bytes);
        EXPECT_EQ(Copy(source, Path("bad.dll")), sample.error);
        EXPECT_EQ(LZSystemError(), 0) << "the data is at fault, not the system";
    }
}

// The write's own reason is kept, whether the file was expanded or copied unchanged.
TEST_F(LzExpandTest, AFullDiskIsAWriteErrorWhereverTheExpansionStops) {
    ORIEL_REQUIRE_PEER("mscompress", "mscompress");
    // In 64 KB blocks, 100 bytes are one partial block, 70000 spill into a second and 300000 need
    // five, so the failing write can come at the very end or with much data still to expand.
    for (const std::size_t size : {std::size_t{100}, std::size_t{70000}, std::size_t{300000}}) {
        SCOPED_TRACE(size);
        const std::string name = "full" + std::to_string(size) + ".dll";
        const std::string compressed = Compress(name, SampleBytes(size, 3));
        // /dev/full opens normally and fails on writing with ENOSPC, which is why a write error is
        // expected and not a bad output handle.
        EXPECT_EQ(Copy(compressed, "/dev/full"), LZERROR_WRITE);
        EXPECT_EQ(LZSystemError(), ENOSPC);
        // The plain file that Compress left behind takes the unchanged-copy route to the same
        // failure.
        EXPECT_EQ(Copy(Path(name), "/dev/full"), LZERROR_WRITE);
        EXPECT_EQ(LZSystemError(), ENOSPC);
    }
    // A copy that succeeds has to clear the ENOSPC left by the failures above. The source is the
    // plain file of the first round.
    EXPECT_EQ(Copy(Path("full100.dll"), Path("copy.dll")), 100);
    EXPECT_EQ(LZSystemError(), 0);
}

// LZCopyTo hands over what LZCopy would write, in blocks of at most 64 KB, in order.
TEST_F(LzExpandTest, CopyToGivesTheSinkEveryByteInBlocks) {
    ORIEL_REQUIRE_PEER("mscompress", "mscompress");
    for (const std::size_t size : {std::size_t{100}, std::size_t{65536}, std::size_t{300001}}) {
        const std::string bytes = SampleBytes(size, 8);
        const std::string name = "blocks" + std::to_string(size) + ".dll";
        // Elements of a braced list are evaluated left to right, so Compress has written the plain
        // file before the second round opens it.
        for (const std::string& source : {Compress(name, bytes), Path(name)}) {
            SCOPED_TRACE(source);
            OFSTRUCT info;
            const HFILE in = LZOpenFile(source, info, OF_READ);
            std::string given;
            std::vector<std::size_t> blocks;
            EXPECT_EQ(LZCopyTo(in,
                               [&](std::string_view block) {
                                   given += block;
                                   blocks.push_back(block.size());
                               }),
                      static_cast<std::int64_t>(size));
            LZClose(in);
            EXPECT_EQ(given, bytes);
            // Rounding up means every block but the last is full: 100 and 65536 bytes give one
            // block, 300001 give five. An empty block after an exact multiple would break the
            // count.
            EXPECT_EQ(blocks.size(), (size + 65535) / 65536);
            for (const std::size_t block : blocks)
                EXPECT_TRUE(block > 0 && block <= 65536) << block;
        }
    }
    OFSTRUCT info;
    // A handle opened with OF_CREATE is valid but cannot serve as a source, and it gets the same
    // error as a number that is no handle.
    const HFILE target = LZOpenFile(Path("out"), info, OF_CREATE);
    EXPECT_EQ(LZCopyTo(target, [](std::string_view) {}), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZCopyTo(9999, [](std::string_view) {}), LZERROR_BADINHANDLE);
    LZClose(target);
}

// What the sink raises stops the expansion at once and reaches the caller; the source can be
// copied again.
TEST_F(LzExpandTest, AnExceptionOfTheSinkStopsTheCopyAndReachesTheCaller) {
    ORIEL_REQUIRE_PEER("mscompress", "mscompress");
    const std::string bytes = SampleBytes(300000, 9);
    for (const std::string& source : {Compress("stop.dll", bytes), Path("stop.dll")}) {
        SCOPED_TRACE(source);
        OFSTRUCT info;
        const HFILE in = LZOpenFile(source, info, OF_READ);
        int blocks = 0;
        // 300000 bytes make five blocks, so throwing on the second leaves work undone. The count
        // of exactly 2 afterwards proves that the sink is not called again.
        const auto failOnTheSecond = [&](std::string_view) {
            if (++blocks == 2)
                throw EInOutError("Cannot write it: No space left on device", 29, ENOSPC);
        };
        try {
            LZCopyTo(in, failOnTheSecond);
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.SystemError(), ENOSPC);
        }
        EXPECT_EQ(blocks, 2);
        EXPECT_EQ(LZSystemError(), 0) << "the sink's reason is its own";
        std::string given;
        // Uses the same handle without reopening it, so the copy has to begin again at the start
        // of the source and not where the exception stopped it.
        EXPECT_EQ(LZCopyTo(in, [&](std::string_view block) { given += block; }),
                  static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(given, bytes);
        LZClose(in);
    }
}

TEST_F(LzExpandTest, OpensThroughTheDosPathLayer) {
    Write("oriel.dl_", "library bytes");
    DriveTable::Set('A', dir_.path().toStdString());
    OFSTRUCT info;
    const HFILE source = LZOpenFile("A:\\ORIEL.DL_", info, OF_READ);
    ASSERT_GT(source, 0);
    // An existing file is found whatever the case of the name, and pathName gives the spelling on
    // disk. The new file below keeps the spelling asked for.
    EXPECT_EQ(info.pathName, Path("oriel.dl_"));
    const HFILE target = LZOpenFile("a:\\New.Dll", info, OF_CREATE);
    ASSERT_GT(target, 0);
    EXPECT_EQ(info.pathName, Path("New.Dll"));
    EXPECT_EQ(LZCopy(source, target), 13);
    LZClose(source);
    LZClose(target);
    EXPECT_EQ(ReadWholeFile(Path("New.Dll")), "library bytes");
}

TEST_F(LzExpandTest, ReportsFilesThatCannotBeOpened) {
    Write("present", "x");
    fs::create_directory(Path("folder"));
    // Makes the letter unknown whatever the table holds by default.
    DriveTable::Remove('Q');
    // errorCode holds a DOS code: 2 file not found, 3 path not found, 5 access denied, 15 invalid
    // drive. ENOENT alone cannot tell 2 from 3; whether the folder exists decides. systemError is
    // 0 where the refusal does not come from a failed system call, and a bad style leaves both at
    // 0.
    const struct {
        const char* what;
        std::string fileName;
        int style;
        HFILE result;
        int errorCode;
        int systemError;
    } cases[] = {
        {"missing file", Path("absent"), OF_READ, LZERROR_BADINHANDLE, 2, ENOENT},
        {"missing directory", Path("nowhere/absent"), OF_READ, LZERROR_BADINHANDLE, 3, ENOENT},
        {"unknown drive", "Q:\\ORIEL.DL_", OF_READ, LZERROR_BADINHANDLE, 15, 0},
        {"directory as source", Path("folder"), OF_READ, LZERROR_BADINHANDLE, 5, EISDIR},
        {"pipe as source", Path("pipe"), OF_READ, LZERROR_BADINHANDLE, 5, 0},
        {"target in missing directory", Path("nowhere/new"), OF_CREATE, LZERROR_BADOUTHANDLE, 3,
         ENOENT},
        {"directory as target", Path("folder"), OF_CREATE, LZERROR_BADOUTHANDLE, 5, EISDIR},
        {"writing without create", Path("present"), OF_WRITE, LZERROR_BADVALUE, 0, 0},
        {"unknown style bit", Path("present"), OF_READ | 0x0100, LZERROR_BADVALUE, 0, 0},
    };
    // Opening a pipe for reading normally waits for a writer, so the open has to refuse it without
    // blocking or this test would hang.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.what);
        OFSTRUCT info;
        EXPECT_EQ(LZOpenFile(sample.fileName, info, sample.style), sample.result);
        EXPECT_EQ(info.errorCode, sample.errorCode);
        EXPECT_EQ(LZSystemError(), sample.systemError);
    }
}

TEST_F(LzExpandTest, LZCopyChecksItsHandles) {
    OFSTRUCT info;
    const HFILE source = LZOpenFile(Write("in", "abc"), info, OF_READ);
    const HFILE target = LZOpenFile(Path("out"), info, OF_CREATE);
    ASSERT_GT(source, 0);
    ASSERT_GT(target, 0);
    // Each handle is good for one direction only, so using one handle twice fails on the side it
    // does not fit.
    EXPECT_EQ(LZCopy(target, target), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZCopy(source, source), LZERROR_BADOUTHANDLE);
    EXPECT_EQ(LZCopy(LZERROR_BADINHANDLE, target), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZCopy(source, 9999), LZERROR_BADOUTHANDLE);
    LZClose(source);
    // Closing ends the handle's validity, so the same number is refused from here on.
    EXPECT_EQ(LZCopy(source, target), LZERROR_BADINHANDLE);
    LZClose(target);
    LZClose(target); // a second close is harmless
}

TEST_F(LzExpandTest, CreateEmptiesAnExistingFile) {
    // Without emptying, 4997 of the old bytes would remain after the three new ones.
    const std::string target = Write("old.dll", std::string(5000, 'o'));
    EXPECT_EQ(Copy(Write("new", "new"), target), 3);
    EXPECT_EQ(ReadWholeFile(target), "new");
}

TEST_F(LzExpandTest, PromptAsksForTheFolderUntilTheFileIsThere) {
    fs::create_directory(Path("disk"));
    fs::create_directory(Path("empty"));
    Write("disk/oriel.dl_", "from the disk");
    test::RecordingDriver ui;
    // The first folder lacks the file, so the question is put again and the second answer ends it.
    ui.folderAnswers = {Path("empty"), Path("disk")};
    OFSTRUCT info;
    const HFILE source =
        LZOpenFile(Path("missing/ORIEL.DL_"), info, OF_READ | OF_SHARE_DENY_NONE | OF_PROMPT);
    ASSERT_GT(source, 0);
    // Only the file name is carried into the chosen folder, and there it is matched without regard
    // to case.
    EXPECT_EQ(info.pathName, Path("disk/oriel.dl_"));
    ASSERT_EQ(ui.folderRequests.size(), 2u);
    EXPECT_NE(ui.folderRequests[0].prompt.find("ORIEL.DL_"), std::string::npos);
    const HFILE target = LZOpenFile(Path("out"), info, OF_CREATE);
    EXPECT_EQ(LZCopy(source, target), 13);
    LZClose(source);
    LZClose(target);
}

TEST_F(LzExpandTest, CancelledPromptFailsTheOpenAndNoPromptAsksNothing) {
    test::RecordingDriver ui;
    // An empty optional stands for a cancelled question, which ends the open instead of asking
    // again.
    ui.folderAnswers = {std::nullopt};
    OFSTRUCT info;
    EXPECT_EQ(LZOpenFile(Path("ORIEL.DL_"), info, OF_READ | OF_PROMPT), LZERROR_BADINHANDLE);
    EXPECT_EQ(ui.folderRequests.size(), 1u);
    EXPECT_EQ(LZOpenFile(Path("ORIEL.DL_"), info, OF_READ), LZERROR_BADINHANDLE);
    EXPECT_EQ(info.errorCode, 2);
    // Still one request, the one from the open with OF_PROMPT.
    EXPECT_EQ(ui.folderRequests.size(), 1u);
}

} // namespace
} // namespace oriel
