#include "tools/file_open_run.h"

#include "host/library_state.h"
#include "platform/application.h"
#include "platform/ui_driver.h"

namespace oriel {

namespace {
FileDialogRequest FileOpenDialog() {
    FileDialogRequest dialog;
    dialog.kind = FileDialogRequest::Kind::Open;
    dialog.title = "FileOpen Expert";
    dialog.filter = "All Files (*.*)|*.*";
    dialog.pathMustExist = true;
    dialog.fileMustExist = true;
    dialog.showHelp = true;
    dialog.helpFile = Application().HelpFile;
    dialog.helpContext = 11;
    return dialog;
}
} // namespace

void RunFileOpenExpert() {
    if (!ToolServices) {
        ShowError("ToolServices not available!");
        return;
    }
    ShortString fileName;
    if (!Driver().ChooseFile(FileOpenDialog(), fileName))
        return;
    ToolServices->StoreProject();
    ToolServices->ShutProject();
    ToolServices->LoadProjectFrom(fileName);
}

} // namespace oriel
