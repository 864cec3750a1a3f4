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
    // 1.
    if (!ToolServices) {
        ShowError("ToolServices not available!");
        return;
    }
    const ResultFormEmptied emptied;
    // 2.
    ShortString unitName;
    ShortString fileName;
    ToolServices->ProposeModuleNames(unitName, fileName);
    // 3.
    const ModulePaths paths = ProposedModulePaths(unitName, fileName);
    // 4.
    TLumenOrielForm wizard;
    ChangeToDirectory(paths.directory, PathSeparatorOf(fileName));
    // 5.
    wizard.BasePath = paths.basePath;
    const ShortString unitFile = paths.basePath + ".PAS";
    // 6.
    if (wizard.ShowModal() != mrOk || !ResultForm)
        return;
    // 7., 8. The result form is written whole or not at all, then closed.
    WriteWholeFile(paths.formFile, FormFileImage(ResultForm->Description()));
    ResultForm.reset();
    // 9.
    const OwnedStream form(ReadIntoMemoryStream(paths.formFile));
    const OwnedStream source(ReadIntoMemoryStream(unitFile));
    // 10. The host reads the streams during the call; they are released afterwards.
    ToolServices->AddNewModule(unitFile, source.get(), form.get(), cmfUnitAndForm);
    // 11. The wizard goes with the scope.
}

} // namespace oriel
