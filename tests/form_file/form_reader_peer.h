// Free Pascal's own form reader (ObjectBinaryToText of unit Classes, the fixture dfmtext.pas)
// as the judge of a test suite's form files: compiled once for the suite, run on each file.
// Without fpc a test is skipped, or fails under ORIEL_REQUIRE_PEERS=1; a reader that did not
// compile fails every test.
//
//   class FormPeer : public FormReaderPeerTest { ... };
//   const ProgramRun read = ReadWithPeer(path); // read.out: the form as text
#pragma once

#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace oriel::form_test {

class FormReaderPeerTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // A derived SetUp calls this first and returns when the test is skipped or has failed.
    void SetUp() override;

    // The reader's run on a form file: exit status 0 and the form as text, or what went wrong.
    static test::ProgramRun ReadWithPeer(const std::string& formFile);
    // A file of the suite's own directory.
    static std::string PeerFile(const std::string& name) { return directory_->File(name); }

private:
    static inline test::TempDirectory* directory_ = nullptr;
    static inline std::string program_;
    static inline std::string compileOutput_;
};

} // namespace oriel::form_test
