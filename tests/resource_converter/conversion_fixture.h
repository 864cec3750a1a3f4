// A scratch directory for conversions, with the recording driver answering every message box.
#pragma once

#include "platform/dos_file.h"
#include "support/recording_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace oriel::test {

class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "resconv-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        ReplaceFileAtomically(Path(name), bytes);
        return Path(name);
    }
    static std::string Read(const std::string& path) { return ReadWholeFile(path); }
    std::vector<std::string> Messages() const { return ui_.MessageTexts(); }

    std::filesystem::path dir_;
    RecordingDriver ui_;
};

} // namespace oriel::test
