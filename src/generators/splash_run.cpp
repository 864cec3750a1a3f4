#include "generators/splash_run.h"

#include "form_file/form_file_writer.h"
#include "generators/splash_files.h"
#include "generators/splash_form.h"
#include "generators/splash_project_edit.h"
#include "generators/splash_template.h"
#include "generators/splash_unit.h"
#include "host/library_state.h"
#include "host/library_streams.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/dos_path_current.h"
#include "platform/ui_driver.h"

#include <memory>

namespace oriel {

namespace {

// Lets unique_ptr release a stream through Dispose instead of delete, on an exception as well as
// on a normal return.
struct StreamDisposer {
    void operator()(TIStream* stream) const { stream->Dispose(); }
};
using OwnedStream = std::unique_ptr<TIMemoryStream, StreamDisposer>;

// The file read back in blocks of 4096 bytes into a memory stream at position 0.
OwnedStream StreamOf(const char* fileName) {
    OwnedStream stream(new TIMemoryStream);
    BinaryFile file(fileName, BinaryFile::Mode::Read);
    char block[4096];
    while (const std::size_t n = file.Read(block, sizeof block))
        stream->Write(block, static_cast<std::int32_t>(n));
    file.Close();
    // Writing left the position at the end, where a reader would find nothing.
    stream->Seek(0, soFromBeginning);
    return stream;
}

} // namespace

// "C:\WORK\APP.DPR" gives "C:\WORK". A path without a directory is taken as ".", which expands to
// the current directory.
std::string ProjectDirectoryOf(const ShortString& projectPath) {
    const ShortString directory = ExtractFilePath(projectPath);
    std::string full = ExpandFileName(directory.Empty() ? "." : directory.View());
    if (!full.empty() && full.back() == '\\')
        full.pop_back();
    return full;
}

// The order matters. The project is stored again after AddNewModule so that the file on disk holds
// the new create-form line before RemoveSplashCreation looks for it, and the host rereads the file
// last to take up the edited text.
void RunSplashExpert() {
    // 1.
    if (!ToolServices) {
        ShowError("ToolServices not available!");
        return;
    }
    TIToolServices& host = *ToolServices;
    // 2.
    if (host.ProjectPath().Empty()) {
        ShowError("A SplashForm can only be added\r\nto an open project!");
        return;
    }
    // The project is saved first; a refusal ends the run.
    if (!host.StoreProject())
        return;
    // The dialog is freed when Run ends, whichever way.
    TSplashForm form;
    // Cancelling leaves the project stored but adds no file and no module.
    if (form.ShowModal() != mrOk)
        return;
    // The project's directory becomes the current one (a drive's root keeps its "\").
    const std::string directory = ProjectDirectoryOf(host.ProjectPath());
    // Two characters can only be a bare drive such as "C:", which would mean that drive's current
    // directory; the added "\" makes it the root.
    ChDir(directory.size() == 2 ? directory + "\\" : directory);
    // A module name cut to the host's 255 characters would name another file.
    const std::string moduleName = directory + "\\SPLASHFM.PAS";
    // Checked before the first file is written, so a directory that is too long leaves no splash
    // files behind.
    if (moduleName.size() > static_cast<std::size_t>(ShortString::MaxLength))
        throw EInOutError("The project's directory is too long for the module name " + moduleName);
    // Each file is written, then read back into the stream handed to the host.
    WriteSplashFile("SPLASHFM.PAS", SplashUnitText());
    OwnedStream unit = StreamOf("SPLASHFM.PAS");
    // 8.
    const std::string picture = form.SelectedFilePath();
    // 9.
    WriteSplashFile("SPLASHFM.DFM", FormFileImage(BuildSplashForm(picture)));
    OwnedStream splashForm = StreamOf("SPLASHFM.DFM");
    // The host reads the streams during the call; they are released when Run ends.
    host.AddNewModule(ShortString(moduleName), unit.get(), splashForm.get(), cmfUnitAndForm);
    // The project file loses its creation of the splash form only once the host has saved it,
    // and is reread whether or not it was edited.
    if (host.StoreProject())
        RemoveSplashCreation(host.ProjectPath().View());
    // 12.
    host.RereadFile(host.ProjectPath());
}

} // namespace oriel
