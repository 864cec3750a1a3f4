#include "header_converter/convert_header.h"

#include "header_converter/background_file_writer.h"
#include "header_converter/background_passes.h"
#include "header_converter/conversion_names.h"
#include "header_converter/conversion_state.h"
#include "header_converter/implementation_texts.h"
#include "header_converter/interface_pass.h"
#include "header_converter/prototype_translator.h"
#include "header_converter/temporary_file.h"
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

namespace oriel {

namespace {

std::unique_ptr<TextReader> OpenForReading(const ShortString& path) {
    try {
        return std::make_unique<TextReader>(path.View());
    } catch (const EInOutError&) {
        return nullptr;
    }
}

std::unique_ptr<TextWriter> CreateAnew(const ShortString& path) {
    DeleteFile(path.View());
    try {
        return std::make_unique<TextWriter>(path.View());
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
    Conversion(const ConversionNames& names, bool explicitUnit, ShortString* fileConcerned,
               std::vector<int>* cutLines, std::vector<ShortString>* boundByName)
        : names_(names), explicitUnit_(explicitUnit), fileConcerned_(fileConcerned),
          cutLines_(cutLines), boundByName_(boundByName) {}

    int Run();

private:
    int Fail(int result, const ShortString& file) {
        if (fileConcerned_)
            *fileConcerned_ = file;
        return result;
    }
    int Convert(FileTextSink& unit);

    const ConversionNames& names_;
    const bool explicitUnit_;
    ShortString* fileConcerned_;
    std::vector<int>* cutLines_;
    std::vector<ShortString>* boundByName_;
    ConversionState state_;
};

int Conversion::Run() {
    // An existing unit is replaced only when the user agrees.
    const ShortString unitPath = names_.UnitFile();
    if (FileExists(unitPath.View()) &&
        Confirm("Import unit " + unitPath + " exists, overwrite?") != mrYes)
        return Fail(crOverwriteDeclined, unitPath);

    // The unit takes its place only when the conversion is complete: a failed one leaves an
    // existing unit as it was and no new one.
    // The unit's text is written by a thread of its own as the conversion makes it.
    try {
        PendingFile pending(unitPath.View());
        BackgroundFileWriter writer(pending);
        FileTextSink unit(writer.Pipe());
        int result = crDone;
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

int Conversion::Convert(FileTextSink& unit) {
    // The unit line and the banner.
    WriteUnitHead(unit, names_.UnitName, Now());

    // The header, opened for the header pass.
    std::unique_ptr<TextReader> header = OpenForReading(names_.HeaderFile());
    if (!header)
        return Fail(crHeaderNotOpened, names_.HeaderFile());

    // The name list of an explicit unit.
    TemporaryFile nameListFile;
    std::unique_ptr<TextWriter> nameListWriter;
    if (explicitUnit_) {
        state_.DefAvailable = false;
        nameListWriter = CreateAnew(names_.NameListFile());
        if (!nameListWriter)
            return Fail(crTempFileNotCreated, names_.NameListFile());
        nameListFile.Own(names_.NameListFile());
    }

    // The intermediate file between the passes.
    TemporaryFile intermediateFile;
    std::unique_ptr<TextWriter> intermediateWriter = CreateAnew(names_.IntermediateFile());
    if (!intermediateWriter)
        return Fail(crTempFileNotCreated, names_.IntermediateFile());
    intermediateFile.Own(names_.IntermediateFile());

    // An implicit unit's routines are translated once: their implementation texts wait in a
    // temporary file for the implementation pass.
    TemporaryFile keptFile;
    std::unique_ptr<ImplementationTexts> kept;
    if (!explicitUnit_) {
        DeleteFile(names_.ImplementationTextsFile().View());
        try {
            kept = std::make_unique<ImplementationTexts>(names_.ImplementationTextsFile());
        } catch (const EInOutError&) {
            return Fail(crTempFileNotCreated, names_.ImplementationTextsFile());
        }
        keptFile.Own(names_.ImplementationTextsFile());
    }

    // The implementation section, written beside the interface pass.
    TemporaryFile sectionFile;
    std::unique_ptr<TextWriter> sectionWriter = CreateAnew(names_.ImplementationSectionFile());
    if (!sectionWriter)
        return Fail(crTempFileNotCreated, names_.ImplementationSectionFile());
    sectionFile.Own(names_.ImplementationSectionFile());

    // The type table is read by the passes side by side: its index is made before they start.
    TypeMap().MakeIndex();

    std::unique_ptr<FileTextSink> nameList;
    if (nameListWriter)
        nameList = std::make_unique<FileTextSink>(*nameListWriter);
    {
        // The header pass, in a thread of its own from here on: it writes the intermediate
        // file and sends each piece it writes on to the interface pass.
        TextPipe intermediateText;
        BackgroundPasses background(BackgroundPasses::Files{std::move(header), *intermediateWriter,
                                                            names_.IntermediateFile(),
                                                            *sectionWriter},
                                    intermediateText, cutLines_);

        // The implementation pass follows in that thread, with the definition file's ordinals
        // of an implicit unit, taking the routines as the interface pass keeps them.
        BackgroundPasses::Implementation implementation;
        implementation.explicitUnit = explicitUnit_;
        implementation.dllBase = names_.DllBase;
        if (!explicitUnit_) {
            implementation.definition = OpenForReading(names_.DefinitionFile());
            implementation.definitionPath = names_.DefinitionFile();
            if (!implementation.definition) {
                state_.DefAvailable = false;
                WriteDefinitionFileError(unit, names_);
            }
        }
        implementation.kept = kept.get();
        implementation.boundByNameWanted = boundByName_ != nullptr;
        background.StartImplementation(std::move(implementation));

        // The interface heading: uses clause and the standard pointer types.
        WriteInterfaceHead(unit, names_);

        // Interface pass, reading the header pass's lines as they come.
        PrototypeTranslator prototypes(PrototypeTarget{unit, explicitUnit_, names_.DllBase, nullptr,
                                                       nameList.get(), nullptr, kept.get()},
                                       state_);
        PipeTextReader reader(intermediateText);
        FileLineSource intermediate(reader);
        InterfacePass(intermediate, unit, state_, prototypes).Run();
        if (kept)
            kept->FinishWriting();

        // The end of the interface part; an explicit unit's load flag.
        unit.EndLine();
        if (explicitUnit_) {
            unit.WriteLine("Const");
            unit.WriteLine("  DLLLoaded: Boolean = False;");
        }
        unit.EndLine();
        unit.WriteLine("implementation");

        // The implementation section, once the pass has written it.
        background.FinishImplementation();
        if (boundByName_)
            *boundByName_ = background.BoundByName();
    }
    AppendFile(unit, names_.ImplementationSectionFile());

    // An explicit unit's loader, from the name list.
    unit.EndLine();
    if (explicitUnit_) {
        nameList->Flush();
        nameListWriter->Close();
        const auto reader = Reopen(names_.NameListFile());
        FileLineSource names(*reader);
        WriteLoader(unit, names_.DllBase, names);
    }

    // The unit's end.
    unit.WriteLine("end.");

    // The temporary files go with their guards; the caller closes and places the unit.
    return crDone;
}

} // namespace

int ConvertHeader(const ShortString& header, const ShortString& unitFile,
                  const ShortString& dllBase, bool explicitUnit, ShortString* fileConcerned,
                  std::vector<int>* cutLines, std::vector<ShortString>* boundByName) {
    // Fresh state and the names.
    const ConversionNames names = DeriveConversionNames(header, unitFile, dllBase);
    if (cutLines)
        cutLines->clear();
    if (boundByName)
        boundByName->clear();
    return Conversion(names, explicitUnit, fileConcerned, cutLines, boundByName).Run();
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
