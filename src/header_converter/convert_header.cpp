#include "header_converter/convert_header.h"

#include "header_converter/conversion_names.h"
#include "header_converter/conversion_state.h"
#include "header_converter/export_table.h"
#include "header_converter/header_pass.h"
#include "header_converter/implementation_pass.h"
#include "header_converter/implementation_texts.h"
#include "header_converter/interface_pass.h"
#include "header_converter/prototype_translator.h"
#include "header_converter/temporary_file.h"
#include "header_converter/text_pipe.h"
#include "header_converter/text_streams.h"
#include "header_converter/unit_frame.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/locale_settings.h"
#include "platform/pending_file.h"
#include "platform/ui_driver.h"

#include <memory>
#include <optional>
#include <thread>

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

// Reopens a temporary file this run wrote and closed; its loss leaves the unit incomplete.
std::unique_ptr<TextReader> Reopen(const ShortString& path) {
    return std::make_unique<TextReader>(path.View());
}

// The header pass, run in a thread of its own until the header is read and the intermediate
// file written and closed. Its failure reaches the reader of the pipe. The thread is joined
// when this goes; a reader that stops early stops the pass.
class HeaderPassThread {
public:
    HeaderPassThread(std::unique_ptr<TextReader> header, TextWriter& intermediateWriter,
                     TextPipe& pipe, ConversionState& state, std::vector<int>* cutLines)
        : pipe_(pipe), thread_([header = std::move(header), &intermediateWriter, &pipe, &state,
                                cutLines]() mutable {
              try {
                  FileTextSink intermediate(intermediateWriter, &pipe);
                  FileLineSource headerLines(*header, cutLines);
                  HeaderPass(intermediate, state).Run(headerLines);
                  header.reset();
                  intermediate.Flush();
                  intermediateWriter.Close();
                  pipe.Finish();
              } catch (const PipeStopped&) {
                  // The interface pass has given up; so does this one.
              } catch (...) {
                  pipe.Finish(std::current_exception());
              }
          }) {}
    ~HeaderPassThread() {
        pipe_.StopReading();
        thread_.join();
    }
    HeaderPassThread(const HeaderPassThread&) = delete;
    HeaderPassThread& operator=(const HeaderPassThread&) = delete;

private:
    TextPipe& pipe_;
    std::thread thread_;
};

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
    // The header pass's own, as it runs beside the others.
    ConversionState headerState_;
};

int Conversion::Run() {
    // An existing unit is replaced only when the user agrees.
    const ShortString unitPath = names_.UnitFile();
    if (FileExists(unitPath.View()) &&
        Confirm("Import unit " + unitPath + " exists, overwrite?") != mrYes)
        return Fail(crOverwriteDeclined, unitPath);

    // The unit takes its place only when the conversion is complete: a failed one leaves an
    // existing unit as it was and no new one.
    try {
        PendingFile pending(unitPath.View());
        FileTextSink unit(pending);
        const int result = Convert(unit);
        if (result != crDone)
            return result;
        unit.Flush();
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

    std::unique_ptr<ExportTable> exports;
    std::optional<PrototypeTranslator> prototypes;
    std::unique_ptr<FileTextSink> nameList;
    if (nameListWriter)
        nameList = std::make_unique<FileTextSink>(*nameListWriter);
    {
        // The header pass, in a thread of its own from here on: it writes the intermediate
        // file and sends each piece it writes on to the interface pass.
        TextPipe intermediateText;
        const HeaderPassThread headerPass(std::move(header), *intermediateWriter, intermediateText,
                                          headerState_, cutLines_);

        // Meanwhile the definition file's ordinals of an implicit unit.
        if (!explicitUnit_) {
            if (const auto definition = OpenForReading(names_.DefinitionFile())) {
                FileLineSource lines(*definition);
                exports = std::make_unique<ExportTable>(lines, names_.DefinitionFile());
            } else {
                state_.DefAvailable = false;
                WriteDefinitionFileError(unit, names_);
            }
        }

        // The interface heading: uses clause and the standard pointer types.
        WriteInterfaceHead(unit, names_);

        // Interface pass, reading the header pass's lines as they come.
        prototypes.emplace(PrototypeTarget{unit, explicitUnit_, names_.DllBase, exports.get(),
                                           nameList.get(), boundByName_, kept.get()},
                           state_);
        PipeTextReader reader(intermediateText);
        FileLineSource intermediate(reader);
        InterfacePass(intermediate, unit, state_, *prototypes).Run();
    }

    // The end of the interface part; an explicit unit's load flag.
    unit.EndLine();
    if (explicitUnit_) {
        unit.WriteLine("Const");
        unit.WriteLine("  DLLLoaded: Boolean = False;");
    }
    unit.EndLine();
    unit.WriteLine("implementation");

    // Implementation pass.
    if (kept)
        kept->StartReading();
    {
        const auto reader = Reopen(names_.IntermediateFile());
        FileLineSource intermediate(*reader);
        ImplementationPass(intermediate, unit, explicitUnit_, *prototypes).Run();
    }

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
