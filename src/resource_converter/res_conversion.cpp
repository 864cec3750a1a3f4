#include "resource_converter/res_conversion.h"

#include "resource_converter/res_files.h"
#include "resource_converter/res_headers.h"

namespace oriel {

void ConvertResEntries(const ShortString& source, const ShortString& target, bool overwrite,
                       ResTargetOnError onError, const MakeResEntryConversion& makeConversion) {
    const auto sourceFile = OpenResSource(source);
    const std::int64_t sourceSize = ResSourceSize(*sourceFile, source);
    CheckResTarget(source, target, overwrite);
    ResTargetFile targetFile(target);
    ResSource reader(source, *sourceFile, sourceSize);
    const std::unique_ptr<ResEntryConversion> conversion = makeConversion(reader, targetFile);
    try {
        targetFile.Write(EmptyEntry32().data(), EmptyEntry32().size());
        do
            conversion->ConvertEntry();
        while (!reader.AtEnd());
    } catch (const EResConv&) {
        if (onError == ResTargetOnError::KeepConverted && !targetFile.Failed())
            targetFile.Commit();
        throw;
    }
    targetFile.Commit();
}

} // namespace oriel
