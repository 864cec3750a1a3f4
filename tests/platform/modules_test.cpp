#include "platform/modules.h"

#include "platform/dos_file.h"
#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace oriel {
namespace {

// Built beside the test program as platform_fixtures/PROBE.DLL.
const std::string ProbeDirectory = std::string(ORIEL_BIN) + "/platform_fixtures";
const std::string ProbePath = ProbeDirectory + "/PROBE.DLL";

int AFunctionOfTheProgram() {
    return 1;
}

TEST(ModulesTest, TheModuleFileNameOfTheProgramItself) {
    const ShortString name =
        GetModuleFileNameOf(reinterpret_cast<const void*>(&AFunctionOfTheProgram));
    EXPECT_EQ(name.Str(), fs::canonical("/proc/self/exe").string());
}

TEST(ModulesTest, ALibraryIsLoadedFoundAndReleased) {
    ASSERT_TRUE(fs::exists(ProbePath));
    EXPECT_EQ(GetModuleHandle("PROBE.DLL"), nullptr);

    // Found like any DOS name: the case of the name does not matter.
    HMODULE module = LoadLibrary(ProbeDirectory + "/probe.dll");
    ASSERT_NE(module, nullptr);
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "ProbeAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(module, "NoSuchEntry"), nullptr);

    EXPECT_EQ(GetModuleHandle("probe.dll"), module);
    EXPECT_EQ(GetModuleHandle("PROBE"), module);
    EXPECT_EQ(GetModuleHandle(ProbeDirectory + "/PROBE.DLL"), module);
    EXPECT_EQ(GetModuleHandle(ProbeDirectory + "/../PLATFORM_FIXTURES/Probe.Dll"), module);
    // A full path is the file itself: a link to it finds it too, a copy does not.
    const fs::path scratch =
        fs::temp_directory_path() / ("oriel-modules-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    fs::create_symlink(ProbePath, scratch / "LINKED.DLL");
    fs::copy_file(ProbePath, scratch / "COPY.DLL");
    EXPECT_EQ(GetModuleHandle((scratch / "LINKED.DLL").string()), module);
    EXPECT_EQ(GetModuleHandle((scratch / "COPY.DLL").string()), nullptr);
    fs::remove_all(scratch);
    EXPECT_EQ(GetModuleFileNameOf(reinterpret_cast<const void*>(answer)).Str(), ProbePath);

    // Asking for the handle took no reference: one release unloads it.
    FreeLibrary(module);
    EXPECT_EQ(GetModuleHandle("PROBE.DLL"), nullptr);
}

TEST(ModulesTest, ALibraryNamedThroughADriveLetter) {
    DriveTable::Set('P', ProbeDirectory);
    HMODULE module = LoadLibrary("P:\\PROBE.DLL");
    EXPECT_NE(module, nullptr);
    FreeLibrary(module);
    DriveTable::Reset();
}

TEST(ModulesTest, WhatCannotBeLoadedGivesNoModule) {
    EXPECT_EQ(LoadLibrary(ProbeDirectory + "/MISSING.DLL"), nullptr);
    EXPECT_EQ(LoadLibrary(std::string(ORIEL_FIXTURES) + "/platform/probe_module.c"), nullptr);
    DriveTable::Remove('Q');
    EXPECT_EQ(LoadLibrary("Q:\\PROBE.DLL"), nullptr);
    EXPECT_EQ(GetModuleHandle("NOSUCH.DLL"), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "ProbeAnswer"), nullptr);
    FreeLibrary(nullptr);
    DriveTable::Reset();
}

// What the system loader would read past the file's end, or could not map at all, is refused
// before it is mapped (mapping a library cut short ends the process with SIGBUS).
TEST(ModulesTest, AFileCutShortIsRefusedWithItsReason) {
    const std::string whole = ReadWholeFile(ProbePath);
    ASSERT_GT(whole.size(), 4096u);
    const fs::path scratch =
        fs::temp_directory_path() / ("oriel-modules-cut-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    const struct {
        std::size_t length;
        const char* reason;
    } cases[] = {
        // Inside the code, which follows the first page.
        {4100, "it is cut short: a loadable segment ends at byte"},
        {200, "it is cut short: the table of program headers ends at byte"},
        {40, "it is cut short: the ELF header ends at byte"},
        {3, "it is not an ELF file"},
    };
    for (const auto& cut : cases) {
        const std::string path = (scratch / "CUT.DLL").string();
        ReplaceFileAtomically(path, whole.substr(0, cut.length));
        EXPECT_EQ(LoadLibrary(path), nullptr) << cut.length;
        EXPECT_EQ(LoadLibraryError().rfind(path + ": " + cut.reason, 0), 0u)
            << cut.length << ": " << LoadLibraryError();
    }
    // The whole file loads, and a failure of the loader itself keeps the loader's reason.
    HMODULE module = LoadLibrary(ProbePath);
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(LoadLibraryError(), "");
    FreeLibrary(module);
    EXPECT_EQ(LoadLibrary(ProbeDirectory + "/MISSING.DLL"), nullptr);
    EXPECT_NE(LoadLibraryError().find("MISSING.DLL"), std::string::npos) << LoadLibraryError();
    fs::remove_all(scratch);
}

TEST(ModulesTest, ALoadedSystemLibraryIsFoundByItsFileName) {
    // The C library is always loaded; its file name comes with its full path.
    const ShortString libc = GetModuleFileNameOf(reinterpret_cast<const void*>(&::abort));
    EXPECT_TRUE(fs::path(libc.Str()).is_absolute()) << libc;
    EXPECT_NE(GetModuleHandle(ExtractFileName(libc)), nullptr);
}

} // namespace
} // namespace oriel
