#include "generators/table_form_run.h"

#include "form_file/form_file_writer.h"
#include "generators/table_form_files.h"
#include "generators/table_form_generate.h"
#include "generators/table_form_paths.h"
#include "generators/table_form_wizard.h"
#include "host/library_state.h"
#include "platform/ui_driver.h"

#include <memory>

namespace oriel {

namespace {

struct StreamDisposer {
    void operator()(TIStream* stream) const { stream->Dispose(); }
};
using OwnedStream = std::unique_ptr<TIMemoryStream, StreamDisposer>;

// The result form variable is empty again however the run ends.
struct ResultFormEmptied {
    ~ResultFormEmptied() { ResultForm.reset(); }
};

} // namespace

void RunTableFormExpert() {
    if (!ToolServices) {
        ShowError("ToolServices not available!");
        return;
    }
    const ResultFormEmptied emptied;
    ShortString unitName;
    ShortString fileName;
    ToolServices->ProposeModuleNames(unitName, fileName);
    const ModulePaths paths = ProposedModulePaths(unitName, fileName);
    // The wizard runs in the directory of the proposed module.
    TLumenOrielForm wizard;
    ChangeToDirectory(paths.directory, PathSeparatorOf(fileName));
    wizard.BasePath = paths.basePath;
    const ShortString unitFile = paths.basePath + ".PAS";
    // Nothing more is done unless the wizard ends with OK and has built the result form.
    if (wizard.ShowModal() != mrOk || !ResultForm)
        return;
    // The result form is written whole or not at all, then closed.
    WriteWholeFile(paths.formFile, FormFileImage(ResultForm->Description()));
    ResultForm.reset();
    const OwnedStream form(ReadIntoMemoryStream(paths.formFile));
    const OwnedStream source(ReadIntoMemoryStream(unitFile));
    // The host reads the streams during the call; they are released afterwards.
    ToolServices->AddNewModule(unitFile, source.get(), form.get(), cmfUnitAndForm);
}

} // namespace oriel
