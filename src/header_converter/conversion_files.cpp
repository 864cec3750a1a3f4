/*
 * Creates the temporary files of a conversion and hands each to a guard that removes it later. A
 * creation failure travels as NotCreated from the helper to Create, which returns it as a value
 * instead of raising.
 */
#include "header_converter/conversion_files.h"

#include "platform/dos_path.h"

#include <cstring>

namespace oriel {

namespace {

// A temporary file that could not be created.
struct NotCreated {
    FileFailure failure;
};

// The file at path, made anew; from then on the guard removes it. Raises NotCreated.
template <typename File>
std::unique_ptr<File> CreateAnew(const ShortString& path, TemporaryFile& guard) {
    // Clears away a leftover of the same name first.
    DeleteFile(path.View());
    try {
        auto file = std::make_unique<File>(path.View());
        // Owned only once the file is open, so after a failed creation the guard is not given the
        // path.
        guard.Own(path);
        return file;
    } catch (const EInOutError& error) {
        throw NotCreated{FailureOf(path, error)};
    }
}

} // namespace

FileFailure FailureOf(const ShortString& file, const EInOutError& error) {
    // The drive check comes first and has its own wording; next comes the system's text for its
    // error number. With neither, the reason stays empty and only the file is named.
    if (error.Code() == EInOutError::InvalidDrive)
        return {file, "no such drive"};
    if (error.SystemError() != 0)
        return {file, std::strerror(error.SystemError())};
    return {file, {}};
}

// Returns nothing on success. After a failure the files already made stay with their guards. An
// explicit unit gets a name list, and any other unit the kept implementation texts.
std::optional<FileFailure> ConversionFiles::Create(const ConversionNames& names,
                                                   bool explicitUnit) {
    try {
        if (explicitUnit) {
            nameList_ = CreateAnew<TextWriter>(names.NameListFile(), nameListGuard_);
            nameListText_ = std::make_unique<FileTextSink>(*nameList_);
        }
        intermediate_ = CreateAnew<TextWriter>(names.IntermediateFile(), intermediateGuard_);
        if (!explicitUnit)
            kept_ = CreateAnew<ImplementationTexts>(names.ImplementationTextsFile(), keptGuard_);
        section_ = CreateAnew<TextWriter>(names.ImplementationSectionFile(), sectionGuard_);
    } catch (const NotCreated& notCreated) {
        return notCreated.failure;
    }
    return std::nullopt;
}

} // namespace oriel
