#include "header_converter/tessel_run.h"

#include "header_converter/conversion_names.h"
#include "header_converter/convert_header.h"
#include "header_converter/tessel_form.h"
#include "header_converter/type_map.h"
#include "host/library_state.h"
#include "host/library_streams.h"

#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

namespace oriel {

namespace {

struct StreamDisposer {
    void operator()(TIStream* stream) const { stream->Dispose(); }
};

// The grid's rows become the type table: C names upper case, both names cut to 31.
void CopyGridToTypeMap(const TTesselForm& form) {
    for (int row = 1; row <= TypeMapRowCount; ++row)
        TypeMap().SetRow(row, UpperCase(form.Cell(0, row)), form.Cell(1, row));
}

void HandUnitToHost(TIToolServices& host, TExpertKind kind, const ShortString& unit) {
    switch (kind) {
    case TExpertKind::MenuItem:
        if (host.FileIsOpen(unit))
            host.RereadFile(unit);
        else
            host.LoadFileInEditor(unit);
        break;
    case TExpertKind::FormEntry: {
        // DOS mode $42 asks for reading and writing, shared; the host only reads the stream.
        // It is disposed of after the call, whatever happens.
        const std::unique_ptr<TIFileStream, StreamDisposer> source(
            new TIFileStream(unit, TIFileStream::Mode::Read));
        try {
            host.AddNewModule(unit, source.get(), nullptr, cmfUnitOnly);
        } catch (...) {
            host.RereadFile(unit);
        }
        break;
    }
    case TExpertKind::ProjectEntry:
        host.StoreProject();
        host.ShutProject();
        host.LoadProjectFrom(unit);
        break;
    }
}

ShortString CutLinesMessage(const ShortString& header, std::size_t count) {
    return count == 1 ? "1 line of " + header.Str() + " longer than 255 characters was cut."
                      : std::to_string(count) + " lines of " + header.Str() +
                            " longer than 255 characters were cut.";
}

} // namespace

void RunTessel(TExpertKind kind) {
    // The dialog, with the type table in its grid.
    TTesselForm form;
    // Anything but Generate leaves the type table as it was.
    if (form.ShowModal() != mrOk)
        return;
    // The grid, edited or not, becomes the type table (C names in capitals).
    CopyGridToTypeMap(form);
    // The DLL base name.
    const ShortString dllBase = FileBaseName(TextOf(form.DLL));
    // The header converted into the unit beside it.
    const ShortString header = TextOf(form.Header);
    const ShortString unitFile = TextOf(form.Import);
    const ConversionOutcome outcome =
        ConvertHeader(header, unitFile, dllBase, form.ExplicitUnit->isChecked());
    // The file the conversion writes: the unit name with ".PAS", whatever extension was typed.
    const ShortString written = DeriveConversionNames(header, unitFile, dllBase).UnitFile();
    // Failures are shown; a declined overwrite shows nothing.
    if (outcome.code != crDone) {
        const ShortString message = ConvertResultMessage(outcome.code, written);
        if (!message.Empty())
            ShowError(message);
        return;
    }
    // Lines the line model cut are told, since what followed them may have been lost.
    if (!outcome.cutLines.empty())
        ShowMessage(CutLinesMessage(header, outcome.cutLines.size()));
    // The unit goes to the IDE by the expert's kind.
    if (ToolServices)
        HandUnitToHost(*ToolServices, kind, written);
}

} // namespace oriel
