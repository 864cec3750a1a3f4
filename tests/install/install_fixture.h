// A machine of its own for every installer test: a temporary root with a Windows directory
// (WINDIR), drives C: and D: and nothing else in the drive table, a distribution disk folder
// and a recording driver.
#pragma once

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/sha256.h"
#include "support/environment_override.h"
#include "support/recording_driver.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <link.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace oriel::test {

// What makes the stand-in of a library an expert library, or not quite one.
struct ElfShape {
    std::uint16_t type = ET_DYN;
    int machine = -1; // -1: this machine's
    std::string entryPoint = "INITEXPERT0012";
};

// The ELF header of the test program: this machine's class, byte order and architecture.
inline ElfW(Ehdr) OwnElfHeader() {
    ElfW(Ehdr) header{};
    std::ifstream self("/proc/self/exe", std::ios::binary);
    self.read(reinterpret_cast<char*>(&header), sizeof header);
    return header;
}

// The smallest shared object the installer takes for an expert library: an ELF header, three
// section headers (none, .dynsym, .dynstr) and one exported function.
inline std::string ElfImage(const ElfShape& shape = {}) {
    using Header = ElfW(Ehdr);
    using Section = ElfW(Shdr);
    using Symbol = ElfW(Sym);
    const std::size_t sections = sizeof(Header);
    const std::size_t symbols = sections + 3 * sizeof(Section);
    const std::size_t strings = symbols + 2 * sizeof(Symbol);
    const std::string names = '\0' + shape.entryPoint + '\0';

    Header header = OwnElfHeader();
    header.e_type = shape.type;
    if (shape.machine >= 0)
        header.e_machine = static_cast<std::uint16_t>(shape.machine);
    header.e_phoff = 0;
    header.e_phnum = 0;
    header.e_shoff = sections;
    header.e_shentsize = sizeof(Section);
    header.e_shnum = 3;
    header.e_shstrndx = 0;
    Section table[3]{};
    table[1].sh_type = SHT_DYNSYM;
    table[1].sh_offset = symbols;
    table[1].sh_size = 2 * sizeof(Symbol);
    table[1].sh_link = 2;
    table[1].sh_entsize = sizeof(Symbol);
    table[2].sh_type = SHT_STRTAB;
    table[2].sh_offset = strings;
    table[2].sh_size = names.size();
    Symbol entry[2]{};
    entry[1].st_name = 1;
    entry[1].st_info = ELF64_ST_INFO(STB_GLOBAL, STT_FUNC);
    entry[1].st_shndx = 1;

    std::string image(reinterpret_cast<const char*>(&header), sizeof header);
    image.append(reinterpret_cast<const char*>(table), sizeof table);
    image.append(reinterpret_cast<const char*>(entry), sizeof entry);
    return image + names;
}

// Bytes that stand in for a library: an expert library's headers, then a body partly
// compressible, partly noise.
inline std::string LibraryBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes = ElfImage();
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

    // Puts bytes on the disk as ORIEL.DL_, unchanged, and their checksum into ORIEL.SUM.
    void PutPlainSource(const std::string& bytes) const {
        Write("disk/ORIEL.DL_", bytes);
        PutManifestOf(bytes);
    }

    // Puts bytes on the disk as an uncompressed ORIEL.HL_, and their checksum into ORIEL.SUM.
    void PutPlainHelp(const std::string& bytes) const {
        Write("disk/ORIEL.HL_", bytes);
        Vouch("ORIEL.HLP", bytes);
    }

    // Puts bytes on the disk as ORIEL.DL_, compressed by mscompress, and their checksum into
    // ORIEL.SUM; false when the compression failed.
    bool PutCompressedSource(const std::string& bytes) const {
        const std::string original = Write("pack/ORIEL.DLL", bytes);
        std::filesystem::remove(original + "_");
        if (std::system(("mscompress " + ShellQuoted(original) + " >/dev/null").c_str()) != 0)
            return false;
        std::filesystem::rename(original + "_", Native("disk/ORIEL.DL_"));
        PutManifestOf(bytes);
        return true;
    }

    // Puts bytes on the disk as ORIEL.HL_, compressed by mscompress, and their checksum into
    // ORIEL.SUM; false when it failed.
    bool PutCompressedHelp(const std::string& bytes) const {
        const std::string original = Write("pack/ORIEL.HLP", bytes);
        std::filesystem::remove(original + "_");
        if (std::system(("mscompress " + ShellQuoted(original) + " >/dev/null").c_str()) != 0)
            return false;
        std::filesystem::rename(original + "_", Native("disk/ORIEL.HL_"));
        Vouch("ORIEL.HLP", bytes);
        return true;
    }

    // The manifest of a disk whose library expands to bytes (and its help file to what was
    // put before).
    void PutManifestOf(const std::string& bytes) const { Vouch("ORIEL.DLL", bytes); }

    // Writes the manifest anew, its line for name now giving the checksum of bytes.
    void Vouch(const std::string& name, const std::string& bytes) const {
        vouched_[name] = Sha256Hex(bytes) + "  " + name + "\n";
        std::string manifest;
        for (const auto& [file, line] : vouched_)
            manifest += line;
        Write("disk/ORIEL.SUM", manifest);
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

    mutable std::map<std::string, std::string> vouched_; // file name -> its line in ORIEL.SUM
    QTemporaryDir root_;
    EnvironmentOverride environment_;
    RecordingDriver ui;
};

} // namespace oriel::test
