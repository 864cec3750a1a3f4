// A scratch drive for whole conversions: C: is a fresh directory with a "src" folder, the
// clock stands at 14 Feb 1996 09:05:00, the format settings are the run-time library's
// defaults, and a recording driver answers every question.
#pragma once

#include "header_converter/type_map.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/locale_settings.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace oriel::test {

inline std::string Fixture(const std::string& name) {
    return std::string(ORIEL_FIXTURES) + "/header_converter/" + name;
}

inline DateTime FixedNow() {
    DateTime now;
    now.Year = 1996;
    now.Month = 2;
    now.Day = 14;
    now.Hour = 9;
    now.Minute = 5;
    return now;
}

class ConversionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.Path().empty());
        std::filesystem::create_directory(root_.Path() / "src");
        DriveTable::Set('C', root_.Path().string());
        SetClock(FixedNow);
        SetFormatSettings(TFormatSettings());
        TypeMap().Reset();
        ui = std::make_unique<RecordingDriver>();
    }

    void TearDown() override {
        ui.reset();
        TypeMap().Reset();
        SetClock({});
        DriveTable::Reset();
    }

    // The native path of a file in C:\src.
    std::filesystem::path Src(const std::string& name) const { return root_.Path() / "src" / name; }

    void CopyFixture(const std::string& fixture, const std::string& name) const {
        std::filesystem::copy_file(Fixture(fixture), Src(name));
    }

    static std::string Read(const std::filesystem::path& path) {
        return ReadWholeFile(path.string());
    }

    void Write(const std::string& name, const std::string& content) const {
        BinaryFile file(Src(name).string(), BinaryFile::Mode::Create);
        file.Write(content.data(), content.size());
        file.Close();
    }

    // The files in C:\src, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_.Path() / "src"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // No intermediate, name list or unfinished unit file is left in C:\src.
    void ExpectNoTemporaryFiles() const {
        for (const std::string& name : Files()) {
            const std::string extension = std::filesystem::path(name).extension().string();
            EXPECT_TRUE(extension != ".$$$" && extension != ".~$$" &&
                        (name.size() < 2 || name[0] != '.' || name == ".PAS"))
                << "left behind: " << name;
        }
    }

    TempDirectory root_{"tessel"};
    std::unique_ptr<RecordingDriver> ui;
};

} // namespace oriel::test
