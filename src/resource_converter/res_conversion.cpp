#include "resource_converter/res_conversion.h"

#include "platform/pending_file.h"
#include "resource_converter/res_files.h"
#include "resource_converter/res_headers.h"

#include <optional>
#include <string>

namespace oriel {

namespace {

EResConv WriteFailure(const ShortString& target) {
    return EResConv("Error writing file " + target.Str());
}

} // namespace

void ConvertResEntries(const ShortString& source, const ShortString& target, bool overwrite,
                       ResTargetWriting writing, const MakeResEntryConversion& makeConversion) {
    const auto sourceFile = OpenResSource(source);
    const std::int64_t sourceSize = ResSourceSize(*sourceFile, source);
    CheckResTarget(source, target, overwrite);
    std::optional<PendingFile> pending;
    if (writing == ResTargetWriting::WhenComplete) {
        try {
            pending.emplace(target.View());
        } catch (const EInOutError&) {
            throw WriteFailure(target);
        }
    }
    ResTargetFile targetFile = pending ? ResTargetFile(target, *pending) : ResTargetFile(target);
    ResSource reader(source, *sourceFile, sourceSize);
    const std::unique_ptr<ResEntryConversion> conversion = makeConversion(reader, targetFile);
    targetFile.Write(EmptyEntry32().data(), EmptyEntry32().size());
    do
        conversion->ConvertEntry();
    while (!reader.AtEnd());
    targetFile.Close();
    if (pending) {
        try {
            pending->Commit();
        } catch (const EInOutError&) {
            throw WriteFailure(target);
        }
    }
}

} // namespace oriel
