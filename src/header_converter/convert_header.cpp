#include "header_converter/convert_header.h"

#include "header_converter/background_file_writer.h"
#include "header_converter/background_passes.h"
#include "header_converter/conversion_files.h"
#include "header_converter/conversion_names.h"
#include "header_converter/conversion_state.h"
#include "header_converter/implementation_texts.h"
#include "header_converter/interface_pass.h"
#include "header_converter/prototype_translator.h"
#include "header_converter/text_pipe.h"
#include "header_converter/text_streams.h"
#include "header_converter/type_map.h"
#include "header_converter/unit_frame.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/locale_settings.h"
#include "platform/pending_file.h"
#include "platform/ui_driver.h"

#include <memory>
#include <optional>
#include <utility>

namespace oriel {

namespace {

std::unique_ptr<TextReader> OpenForReading(const ShortString& path) {
    try {
        return std::make_unique<TextReader>(path.View());
    } catch (const EInOutError&) {
        return nullptr;
    }
}

// Appends a temporary file this run wrote and closed, as it is.
void AppendFile(TextSink& unit, const ShortString& path) {
    BinaryFile file(path.View(), BinaryFile::Mode::Read);
    std::string piece(1 << 16, '\0');
    while (const std::size_t n = file.Read(piece.data(), piece.size()))
        unit.Write(std::string_view(piece.data(), n));
}

// Reopens a temporary file this run wrote and closed; its loss leaves the unit incomplete.
std::unique_ptr<TextReader> Reopen(const ShortString& path) {
    return std::make_unique<TextReader>(path.View());
}

class Conversion {
public:
    Conversion(const ConversionNames& names, bool explicitUnit)
        : names_(names), explicitUnit_(explicitUnit) {}

    ConversionOutcome Run();

private:
    ConvertResult Fail(ConvertResult code, const FileFailure& failure) {
        outcome_.code = code;
        outcome_.file = failure.file;
        outcome_.reason = failure.reason;
        return code;
    }
    ConvertResult Fail(ConvertResult code, const ShortString& file) {
        return Fail(code, FileFailure{file, {}});
    }

    // The unit, written by a thread of its own as the conversion makes it, takes its place
    // only when the conversion is complete.
    ConvertResult WriteUnit();
    // The unit's text from its head to its end; an unopened header or an uncreated temporary
    // file is returned, every other failure raised.
    ConvertResult Convert(FileTextSink& unit);
    // The header pass and then the implementation pass in a thread of their own, the interface
    // pass in this one; returns once the implementation section is written and closed, and
    // raises a failure of either thread.
    void RunPasses(FileTextSink& unit, std::unique_ptr<TextReader> header, ConversionFiles& files);
    // The definition file of an implicit unit, opened for the implementation pass; the unit
    // tells when it cannot be.
    std::unique_ptr<TextReader> OpenDefinitionFile(TextSink& unit);
    // The interface part, from the header pass's lines as they come, up to "implementation".
    void WriteInterface(FileTextSink& unit, TextPipe& intermediateText, ConversionFiles& files);
    // The implementation section, an explicit unit's loader and the unit's end.
    void WriteImplementation(FileTextSink& unit, ConversionFiles& files);

    const ConversionNames& names_;
    const bool explicitUnit_;
    ConversionState state_;
    ConversionOutcome outcome_;
};

ConversionOutcome Conversion::Run() {
    // An existing unit is replaced only when the user agrees.
    const ShortString unitPath = names_.UnitFile();
    if (FileExists(unitPath.View()) &&
        Confirm("Import unit " + unitPath + " exists, overwrite?") != mrYes)
        Fail(crOverwriteDeclined, unitPath);
    else
        WriteUnit();
    return std::move(outcome_);
}

ConvertResult Conversion::WriteUnit() {
    const ShortString unitPath = names_.UnitFile();
    try {
        PendingFile pending(unitPath.View());
        BackgroundFileWriter writer(pending);
        FileTextSink unit(writer.Pipe());
        ConvertResult result = crDone;
        bool writeFailed = false;
        try {
            result = Convert(unit);
            if (result == crDone)
                unit.Flush();
        } catch (const PipeStopped&) {
            writeFailed = true; // Finish raises why
        }
        writer.Finish();
        if (writeFailed)
            return Fail(crUnitNotWritten, unitPath);
        if (result != crDone)
            return result;
        pending.Commit();
        return crDone;
    } catch (const EInOutError&) {
        return Fail(crUnitNotWritten, unitPath);
    }
}

ConvertResult Conversion::Convert(FileTextSink& unit) {
    // The unit line and the banner.
    WriteUnitHead(unit, names_.UnitName, Now());

    std::unique_ptr<TextReader> header;
    try {
        header = std::make_unique<TextReader>(names_.HeaderFile().View());
    } catch (const EInOutError& error) {
        return Fail(crHeaderNotOpened, FailureOf(names_.HeaderFile(), error));
    }
    // Removed when the conversion ends, after the passes' thread.
    ConversionFiles files;
    if (const std::optional<FileFailure> failure = files.Create(names_, explicitUnit_))
        return Fail(crTempFileNotCreated, *failure);

    // The type table is read by the passes side by side: its index is made before they start.
    TypeMap().MakeIndex();
    RunPasses(unit, std::move(header), files);
    WriteImplementation(unit, files);
    return crDone;
}

void Conversion::RunPasses(FileTextSink& unit, std::unique_ptr<TextReader> header,
                           ConversionFiles& files) {
    // The header pass writes the intermediate file and sends each piece it writes on to the
    // interface pass.
    TextPipe intermediateText;
    BackgroundPasses background(BackgroundPasses::Files{std::move(header), files.Intermediate(),
                                                        names_.IntermediateFile(), files.Section()},
                                intermediateText, &outcome_.cutLines);

    // The implementation pass follows in that thread, taking the routines as the interface
    // pass keeps them.
    BackgroundPasses::Implementation implementation;
    implementation.explicitUnit = explicitUnit_;
    implementation.dllBase = names_.DllBase;
    implementation.definition = OpenDefinitionFile(unit);
    implementation.definitionPath = names_.DefinitionFile();
    implementation.kept = files.Kept();
    background.StartImplementation(std::move(implementation));

    WriteInterface(unit, intermediateText, files);

    background.FinishImplementation();
    outcome_.boundByName = background.BoundByName();
}

std::unique_ptr<TextReader> Conversion::OpenDefinitionFile(TextSink& unit) {
    if (explicitUnit_) {
        state_.DefAvailable = false;
        return nullptr;
    }
    std::unique_ptr<TextReader> definition = OpenForReading(names_.DefinitionFile());
    if (!definition) {
        state_.DefAvailable = false;
        WriteDefinitionFileError(unit, names_);
    }
    return definition;
}

void Conversion::WriteInterface(FileTextSink& unit, TextPipe& intermediateText,
                                ConversionFiles& files) {
    // The interface heading: uses clause and the standard pointer types.
    WriteInterfaceHead(unit, names_);

    // Interface pass, reading the header pass's lines as they come.
    PrototypeTranslator prototypes(PrototypeTarget{unit, explicitUnit_, names_.DllBase, nullptr,
                                                   files.NameList(), nullptr, files.Kept()},
                                   state_);
    PipeTextReader reader(intermediateText);
    FileLineSource intermediate(reader);
    InterfacePass(intermediate, unit, state_, prototypes).Run();
    if (files.Kept())
        files.Kept()->FinishWriting();

    // The end of the interface part; an explicit unit's load flag.
    unit.EndLine();
    if (explicitUnit_) {
        unit.WriteLine("Const");
        unit.WriteLine("  DLLLoaded: Boolean = False;");
    }
    unit.EndLine();
    unit.WriteLine("implementation");
}

void Conversion::WriteImplementation(FileTextSink& unit, ConversionFiles& files) {
    AppendFile(unit, names_.ImplementationSectionFile());

    // An explicit unit's loader, from the name list.
    unit.EndLine();
    if (explicitUnit_) {
        files.NameList()->Flush();
        files.NameListWriter().Close();
        const auto reader = Reopen(names_.NameListFile());
        FileLineSource names(*reader);
        WriteLoader(unit, names_.DllBase, names);
    }

    // The unit's end.
    unit.WriteLine("end.");
}

} // namespace

ConversionOutcome ConvertHeader(const ShortString& header, const ShortString& unitFile,
                                const ShortString& dllBase, bool explicitUnit) {
    const ConversionNames names = DeriveConversionNames(header, unitFile, dllBase);
    return Conversion(names, explicitUnit).Run();
}

ShortString ConvertResultMessage(int result, const ShortString& unitFile) {
    switch (result) {
    case crDone:
    case crOverwriteDeclined:
        return ShortString();
    case crHeaderNotOpened:
        return "Could not open header file...";
    case crUnitNotWritten:
        return "Could not write import unit " + unitFile + "...";
    default:
        return "Could not write temp-files...";
    }
}

} // namespace oriel
