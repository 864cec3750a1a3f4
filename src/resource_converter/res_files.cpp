/*
 * Opens and measures the source and checks the target before anything is written. File errors
 * become EResConv messages with the name as the caller gave it.
 */
#include "resource_converter/res_files.h"

#include "platform/dos_path.h"
#include "resource_converter/res_conv_error.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace oriel {

namespace {

constexpr std::size_t SourceBufferSize = 64 * 1024;

bool TargetExists(const ShortString& target) {
    const std::string native = NativePath(target.View());
    std::error_code ec;
    // The status is that of the name itself, not of what a link points to, so a dangling link
    // counts as an existing target.
    return !native.empty() && std::filesystem::exists(std::filesystem::symlink_status(native, ec));
}

} // namespace

std::unique_ptr<BinaryFile> OpenResSource(const ShortString& source) {
    try {
        auto file = std::make_unique<BinaryFile>(source.View(), BinaryFile::Mode::Read);
        file->SetBufferSize(SourceBufferSize);
        return file;
    } catch (const EInOutError&) {
        throw EResConv("Error reading file " + source.Str());
    }
}

std::int64_t ResSourceSize(const BinaryFile& file, const ShortString& source) {
    std::error_code ec;
    // Asks the file system by name, which leaves the open file's read position alone.
    const auto size = std::filesystem::file_size(file.NativeName(), ec);
    if (ec)
        throw EResConv("Error reading file " + source.Str());
    return static_cast<std::int64_t>(size);
}

void CheckResTarget(const ShortString& source, const ShortString& target, bool overwrite) {
    if (!overwrite && TargetExists(target))
        throw EResConv("File " + target.Str() + " already exists!");
    // Tested even when overwriting is allowed, since that permission does not extend to the file
    // being read.
    if (SameFile(source.View(), target.View()))
        throw EResConv("Error: target file " + target.Str() + " is the source file");
}

} // namespace oriel
