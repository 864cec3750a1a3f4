// A machine of its own for every installer test: a temporary root with a Windows directory
// (WINDIR), drives C: and D: and nothing else in the drive table, a distribution disk folder
// and a recording driver.
#pragma once

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "support/environment_override.h"
#include "support/recording_driver.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace oriel::test {

// Bytes that stand in for a library: partly compressible, partly noise.
inline std::string LibraryBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes;
    while (bytes.size() < size) {
        if (random() % 3 == 0)
            bytes += static_cast<char>(random() & 0xFF);
        else
            bytes += "\x7F"
                     "ELF INITEXPERT0012 UPDATEPROJ WEP ";
    }
    bytes.resize(size);
    return bytes;
}

class InstallFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        std::filesystem::create_directories(Native("windows"));
        std::filesystem::create_directories(Native("c"));
        std::filesystem::create_directories(Native("d"));
        std::filesystem::create_directories(Native("disk"));
        environment_.Set("WINDIR", Native("windows"));
        for (char drive = 'A'; drive <= 'Z'; ++drive)
            DriveTable::Remove(drive);
        DriveTable::Set('C', Native("c"));
        DriveTable::Set('D', Native("d"));
    }

    void TearDown() override {
        DriveTable::Reset();
        environment_.Restore();
    }

    // A native path below the root.
    std::string Native(const std::string& relative) const {
        return root_.path().toStdString() + "/" + relative;
    }

    std::string Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(Native(relative)).parent_path());
        ReplaceFileAtomically(Native(relative), bytes);
        return Native(relative);
    }

    // The disk folder (with its trailing separator), the installer's source directory.
    std::string Disk() const { return Native("disk") + "/"; }

    // Puts bytes on the disk as ORIEL.DL_, unchanged.
    void PutPlainSource(const std::string& bytes) const { Write("disk/ORIEL.DL_", bytes); }

    // Puts bytes on the disk as ORIEL.DL_, compressed by mscompress; false when it failed.
    bool PutCompressedSource(const std::string& bytes) const {
        const std::string original = Write("pack/ORIEL.DLL", bytes);
        std::filesystem::remove(original + "_");
        if (std::system(("mscompress " + ShellQuoted(original) + " >/dev/null").c_str()) != 0)
            return false;
        std::filesystem::rename(original + "_", Native("disk/ORIEL.DL_"));
        return true;
    }

    // Puts bytes on the disk as ORIEL.HL_, compressed by mscompress; false when it failed.
    bool PutCompressedHelp(const std::string& bytes) const {
        const std::string original = Write("pack/ORIEL.HLP", bytes);
        std::filesystem::remove(original + "_");
        if (std::system(("mscompress " + ShellQuoted(original) + " >/dev/null").c_str()) != 0)
            return false;
        std::filesystem::rename(original + "_", Native("disk/ORIEL.HL_"));
        return true;
    }

    std::string Profile() const {
        const std::string path = Native("windows/DELPHI.INI");
        return std::filesystem::exists(path) ? ReadWholeFile(path) : std::string();
    }

    // The names in a native directory, sorted.
    std::vector<std::string> Entries(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Native(relative)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    QTemporaryDir root_;
    EnvironmentOverride environment_;
    RecordingDriver ui;
};

} // namespace oriel::test
