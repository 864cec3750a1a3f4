// Free Pascal's own form reader and writer (ObjectBinaryToText and ObjectTextToBinary of unit
// Classes, the fixture dfmtext.pas) as the judge of a test suite's forms: compiled once for the
// suite, run on a file or on a batch of files at once. Without fpc a test is skipped, or fails
// under ORIEL_REQUIRE_PEERS=1; a reader that did not compile fails every test.
//
//   class FormPeer : public FormReaderPeerTest { ... };
//   const ProgramRun read = ReadWithPeer(path); // read.out: the form as text
//   const auto streams = ConvertWithPeer(textFiles, PeerDirection::ToBinary);
#pragma once

#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oriel::form_test {

// Each binary form to text, each form text to an object stream, or each binary form's object
// stream as the reader finds it in its container.
enum class PeerDirection { ToText, ToBinary, ToStream };

// What the peer made of one file of a batch.
struct PeerConversion {
    std::string output;   // the form text, or the object stream
    std::string error;    // why it could not convert the file; empty when it did
    std::string resource; // for a 32-bit resource file: "TYPE NAME MEMORYFLAGS LANGUAGE"
};

class FormReaderPeerTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // A derived SetUp calls this first and returns when the test is skipped or has failed.
    void SetUp() override;

    // The reader's run on a form file: exit status 0 and the form as text, or what went wrong.
    static test::ProgramRun ReadWithPeer(const std::string& formFile);
    // One run of the peer over every file, converting each in the direction given.
    static std::vector<PeerConversion> ConvertWithPeer(const std::vector<std::string>& files,
                                                       PeerDirection direction);
    // A file of the suite's own directory.
    static std::string PeerFile(const std::string& name) { return directory_->File(name); }

private:
    static inline test::TempDirectory* directory_ = nullptr;
    static inline std::string program_;
    static inline std::string compileOutput_;
};

} // namespace oriel::form_test
