// Writes the bash completion of each program, from its option table, into the directory given:
//   write_completions DIR   writes DIR/tessel, DIR/resconv, DIR/formconv, DIR/install, DIR/ide
#include "formconv_options.h"
#include "ide/ide_options.h"
#include "install/install_options.h"
#include "platform/bash_completion.h"
#include "resconv_options.h"
#include "tessel_options.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: write_completions DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::error_code error;
    // The error is not looked at here: if the directory is missing afterwards, opening the first
    // file in it fails and is reported below.
    std::filesystem::create_directories(directory, error);
    const oriel::CompletionVariant modern[] = {{"--modern", oriel::tessel::ModernOptions}};
    // Each entry refers to its table and variants without copying them, so modern has to outlive
    // the loop. Tessel's second table is a variant of the first, which keeps both in one file; {}
    // means no variants.
    const struct {
        const oriel::OptionTable& table;
        std::span<const oriel::CompletionVariant> variants;
    } programs[] = {
        {oriel::tessel::Options, modern}, {oriel::resconv::Options, {}},
        {oriel::formconv::Options, {}},   {oriel::install::Options, {}},
        {oriel::ide::Options, {}},
    };
    for (const auto& program : programs) {
        const std::filesystem::path file = directory / program.table.program;
        std::ofstream out(file, std::ios::binary);
        out << oriel::BashCompletion(program.table, program.variants);
        // Flushing here brings out write errors that the destructor would swallow. A file that did
        // not open fails this test too. Files written earlier stay in place.
        if (!out.flush()) {
            std::fprintf(stderr, "write_completions: %s: cannot be written\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
