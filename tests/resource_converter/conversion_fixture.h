// A scratch directory for conversions, with the recording driver answering every message box.
#pragma once

#include "platform/dos_file.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oriel::test {

// Gives each conversion test its own directory and short helpers to place input files in it and
// read results back as raw bytes.
class ConversionTest : public ::testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test body without a directory.
    void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

    std::string Path(const std::string& name) const { return dir_.File(name); }
    // Returns the full path, so a call can stand directly as a converter's source argument.
    std::string Write(const std::string& name, const std::string& bytes) const {
        ReplaceFileAtomically(Path(name), bytes);
        return Path(name);
    }
    static std::string Read(const std::string& path) { return ReadWholeFile(path); }
    std::vector<std::string> Messages() const { return ui_.MessageTexts(); }

    TempDirectory dir_{"resconv"};
    RecordingDriver ui_;
};

} // namespace oriel::test
