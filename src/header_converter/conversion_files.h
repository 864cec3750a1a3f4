// The temporary files of one conversion, beside the header: the name list of an explicit unit
// (HEADER.~$$), the intermediate file (HEADER.$$$), the kept texts of an implicit unit
// (HEADER.$I$) and the implementation section (HEADER.$S$). Each is created anew, replacing a
// file an earlier run left, and is removed when the object goes, on every path.
#pragma once

#include "header_converter/conversion_names.h"
#include "header_converter/implementation_texts.h"
#include "header_converter/temporary_file.h"
#include "header_converter/text_streams.h"
#include "platform/dos_file.h"
#include "platform/exceptions.h"
#include "platform/short_string.h"

#include <memory>
#include <optional>
#include <string>

namespace oriel {

// A file that could not be opened or created, and why, as the system tells it (empty when it
// does not say).
struct FileFailure {
    ShortString file;
    std::string reason;
};

FileFailure FailureOf(const ShortString& file, const EInOutError& error);

class ConversionFiles {
public:
    // Creates the files in the order above; the first that cannot be created is returned, and
    // those created before it are removed with the object.
    std::optional<FileFailure> Create(const ConversionNames& names, bool explicitUnit);

    // The name list's text (explicit units only): Flush it before the file is closed.
    FileTextSink* NameList() { return nameListText_.get(); }
    TextWriter& NameListWriter() { return *nameList_; }
    TextWriter& Intermediate() { return *intermediate_; }
    // The kept texts (implicit units only).
    ImplementationTexts* Kept() { return kept_.get(); }
    TextWriter& Section() { return *section_; }

private:
    // Each guard comes before its file, so that the file is closed before it is removed.
    TemporaryFile nameListGuard_;
    std::unique_ptr<TextWriter> nameList_;
    std::unique_ptr<FileTextSink> nameListText_;
    TemporaryFile intermediateGuard_;
    std::unique_ptr<TextWriter> intermediate_;
    TemporaryFile keptGuard_;
    std::unique_ptr<ImplementationTexts> kept_;
    TemporaryFile sectionGuard_;
    std::unique_ptr<TextWriter> section_;
};

} // namespace oriel
