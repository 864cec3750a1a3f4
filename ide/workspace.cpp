/*
 * Opens, saves and closes documents, holds at most one project, and adds new modules to it. The
 * work on files is done by Documents and the file helpers, which report failure by exceptions;
 * most methods here turn these into a message box and a false or null result, whereas AddNewModule
 * lets them reach its caller. Changes are announced by signals. The project model is a reading of
 * the project's source text, so it has to be reread after that text changes, and the text of an
 * open page takes precedence over the file on disk.
 */
#include "ide/workspace.h"

#include "ide/form_file.h"
#include "ide/module_flags.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/dos_path_current.h"
#include "platform/exceptions.h"
#include "platform/ui_driver.h"

#include <filesystem>

namespace oriel::ide {

namespace {

ShortString FileNameOf(std::string_view path) {
    return ExtractFileName(ShortString(path));
}

// The whole stream from its start.
std::string ReadStream(TIStream& stream) {
    std::string bytes;
    char block[4096];
    // The stream may arrive at any position, for instance at its end just after being written.
    stream.Seek(0, soFromBeginning);
    // A short read does not end the loop; only a count of zero or less does. Appending with a
    // length keeps zero bytes, which binary form data contains.
    for (std::int32_t n; (n = stream.Read(block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(n));
    return bytes;
}

} // namespace

// A save that fails counts as Cancelled, so the caller stops closing and the text is not lost. Any
// answer other than Yes or No is a cancel too. Discarded leaves the document marked as modified;
// it is for the caller to close it.
Workspace::SaveAnswer Workspace::AskToSave(Document& document) {
    const int answer =
        Driver().MessageDlg("Save changes to " + FileNameOf(document.path).Str() + "?",
                            TMsgDlgType::Confirmation, TMsgDlgButtons::YesNoCancel, "Confirm");
    if (answer == mrNo)
        return SaveAnswer::Discarded;
    if (answer != mrYes)
        return SaveAnswer::Cancelled;
    return SaveDocument(document) ? SaveAnswer::Saved : SaveAnswer::Cancelled;
}

bool Workspace::SaveDocument(Document& document) {
    try {
        Documents::Save(document);
    } catch (const Exception& e) {
        ShowError(e.what());
        return false;
    }
    // Sent only after a successful save; after a failure the user has seen the error and nothing
    // is announced.
    emit DocumentChanged(&document);
    return true;
}

void Workspace::SetText(Document& document, std::string text) {
    if (document.text == text)
        return;
    document.text = std::move(text);
    // Compared with the saved text rather than just set: with "a" saved, typing "ab" sets the flag
    // and going back to "a" clears it. No signal is sent from here.
    document.modified = document.text != document.savedText;
}

bool Workspace::SaveDocumentAs(Document& document, std::string_view fileName) {
    const std::string path = FullNativePath(fileName);
    if (path.empty()) {
        ShowError("Cannot save as " + std::string(fileName) + ": no such drive.");
        return false;
    }
    // Two pages must not share a path, since Find looks documents up by it. Finding the document
    // itself is allowed, so saving under its present name works.
    if (const Document* open = documents_.Find(path); open && open != &document) {
        ShowError("Cannot save as " + std::string(fileName) +
                  ": the file is open on another page.");
        return false;
    }
    // Has to be decided before SaveAs, while the document still has its old path to compare with
    // the project's.
    const bool projectFile = project_ && SameFileName(project_->Path(), document.path);
    try {
        Documents::SaveAs(document, path);
    } catch (const Exception& e) {
        ShowError(e.what());
        return false;
    }
    emit DocumentChanged(&document);
    if (projectFile) {
        // The project moves along with its file: it is built anew from the new path and the page's
        // text, and the current directory follows. The order counts, because the two calls after
        // this read the new project.
        project_.emplace(path, document.text);
        MakeProjectDirectoryCurrent();
        WarnOfUnreadableUsesClause();
        emit ProjectChanged();
    }
    return true;
}

// Asks nothing about unsaved changes; callers do that first. The signal goes out before the close,
// while receivers can still use the document.
void Workspace::CloseDocument(Document& document) {
    emit DocumentClosing(&document);
    documents_.Close(document);
}

// Returns null after showing the error. It announces only that the document was opened; bringing
// it to the front is a separate signal, sent by LoadFileInEditor.
Document* Workspace::OpenDocument(const std::string& path) {
    try {
        Document& document = documents_.Open(path);
        emit DocumentOpened(&document);
        return &document;
    } catch (const Exception& e) {
        ShowError(e.what());
        return nullptr;
    }
}

// All questions come before the first close, so a cancel at the third document leaves every page
// and the project open. Documents already answered with Yes stay saved.
bool Workspace::ShutProject() {
    for (Document* document : documents_.Modified())
        if (AskToSave(*document) == SaveAnswer::Cancelled)
            return false;
    while (!documents_.All().empty())
        CloseDocument(*documents_.All().back());
    // ProjectChanged is sent only if a project was open, and after the reset, so receivers find
    // none.
    if (project_) {
        project_.reset();
        emit ProjectChanged();
    }
    return true;
}

bool Workspace::LoadProjectFrom(std::string_view fileName) {
    // A name that leads nowhere leaves the current project open.
    const std::string path = FullNativePath(fileName);
    if (path.empty() || !FileExists(path)) {
        ShowError("Cannot open the project " + std::string(fileName) + ": no such file.");
        return false;
    }
    // The old project is closed only once the new file is known to exist. After this point it is
    // gone, so a read that fails below leaves no project open.
    if (!ShutProject())
        return false;
    std::string source;
    try {
        source = ReadWholeFile(path);
    } catch (const Exception& e) {
        ShowError(e.what());
        return false;
    }
    project_.emplace(path, source);
    MakeProjectDirectoryCurrent();
    WarnOfUnreadableUsesClause();
    emit ProjectChanged();
    // The result is not needed: the project stays open even if its source cannot be shown on a
    // page.
    OpenDocument(path);
    return true;
}

// As the original IDE did: files an expert names without a directory land beside the project.
void Workspace::MakeProjectDirectoryCurrent() {
    // Needs an open project. When DosPathOf gives no DOS path, ChDir gets the native one. A
    // failure is only reported and the project stays open.
    const std::string directory = std::filesystem::path(project_->Path()).parent_path().string();
    const std::string dos = DosPathOf(directory);
    try {
        ChDir(dos.empty() ? directory : dos);
    } catch (const Exception& e) {
        ShowError(e.what());
    }
}

// Saves every modified document, not just the project's own, and stops at the first failure; those
// saved before it stay saved. Without a project it returns false and shows no message.
bool Workspace::StoreProject() {
    if (!project_)
        return false;
    for (Document* document : documents_.Modified())
        if (!SaveDocument(*document))
            return false;
    RereadProjectModel();
    return true;
}

// False means either that the file is not open or that the user cancelled; only the second case
// has shown a question.
bool Workspace::ShutFile(std::string_view fileName) {
    Document* document = documents_.Find(fileName);
    if (!document)
        return false;
    if (document->modified && AskToSave(*document) == SaveAnswer::Cancelled)
        return false;
    CloseDocument(*document);
    return true;
}

bool Workspace::LoadFileInEditor(std::string_view fileName) {
    // Open documents are looked up before the disk, so a page whose file has since been deleted
    // can still be brought forward.
    if (Document* document = documents_.Find(fileName)) {
        emit DocumentShown(document);
        return true;
    }
    const std::string path = FullNativePath(fileName);
    if (path.empty() || !FileExists(path)) {
        ShowError("Cannot open " + std::string(fileName) + ": no such file.");
        return false;
    }
    Document* document = OpenDocument(path);
    if (document)
        emit DocumentShown(document);
    return document;
}

bool Workspace::RereadFile(std::string_view fileName) {
    // A file that is not open is no error. The page is reread before the project model, because
    // ProjectSourceText prefers the page's text and would otherwise hand over the old one.
    if (Document* document = documents_.Find(fileName)) {
        try {
            Documents::Reread(*document);
        } catch (const Exception& e) {
            ShowError(e.what());
            return false;
        }
        emit DocumentChanged(document);
    }
    if (project_ && SameFileName(project_->Path(), fileName))
        RereadProjectModel();
    return true;
}

// Unsaved edits on the project's page count as its source. Needs an open project and may throw
// when it has to read the disk: RereadProjectModel catches that, AddNewModule passes it on.
std::string Workspace::ProjectSourceText() const {
    const Document* document = documents_.Find(project_->Path());
    return document ? document->text : ReadWholeFile(project_->Path());
}

void Workspace::RereadProjectModel() {
    try {
        project_->Reread(ProjectSourceText());
        WarnOfUnreadableUsesClause();
    } catch (const Exception& e) {
        ShowError(e.what());
    }
    // Sent even when the reading failed, so views are refreshed in either case.
    emit ProjectChanged();
}

void Workspace::WarnOfUnreadableUsesClause() const {
    if (!project_->UsesClauseReadable())
        Driver().MessageDlg("The uses clause of " + FileNameOf(project_->Path()).Str() +
                                " cannot be read; the project holds only the units named "
                                "before the fault.",
                            TMsgDlgType::Warning, TMsgDlgButtons::Ok, "Warning");
}

void Workspace::AddNewModule(std::string_view fileName, TIStream* source, TIStream* form,
                             std::uint16_t flags) {
    // Everything is checked before anything is written.
    const std::string unitPath = FullNativePath(fileName);
    if (unitPath.empty())
        throw Exception("Cannot add the module " + std::string(fileName) + ": no such drive.");
    if (!source)
        throw Exception("Cannot add the module " + std::string(fileName) + ": no source.");
    // The two checks after this make it certain that a project is open wherever addToProject is
    // tested further down.
    const bool addToProject = flags & mfAddToProject;
    if (addToProject && !project_)
        throw Exception("Cannot add the module " + std::string(fileName) + ": no project is open.");
    if (addToProject && !project_->IsPascalProject())
        throw Exception("Cannot add the module " + std::string(fileName) + ": " +
                        FileNameOf(project_->Path()).Str() + " is not a Pascal project.");

    const std::string unitText = ReadStream(*source);
    // The optional tells "no form" from a form stream that is empty; the empty one still goes
    // through the check below.
    const std::optional<std::string> formBytes =
        form ? std::optional<std::string>(ReadStream(*form)) : std::nullopt;
    FormIdentity formIdentity;
    if (formBytes && !ReadFormIdentity(*formBytes, formIdentity))
        throw Exception("Cannot add the module " + std::string(fileName) +
                        ": the form stream holds no form.");
    // The name declared in the source wins; without one the file name serves, so UNIT2.PAS gives
    // UNIT2.
    std::string unitName = UnitNameOf(unitText);
    if (unitName.empty())
        unitName = ChangeFileExt(FileNameOf(unitPath), "").Str();
    if (addToProject) {
        // Reads the current source, unsaved edits included, because that is the text
        // AddToProjectSource will change. The unit is refused if either its name or its path is
        // already in the project.
        const UsesClause clause = ReadUsesClause(ProjectSourceText());
        if (clause.state == UsesClause::State::Unreadable)
            throw Exception("Cannot add the module " + std::string(fileName) +
                            ": the uses clause of " + FileNameOf(project_->Path()).Str() +
                            " cannot be read.");
        for (const ProjectUnit& unit : project_->Units())
            if (SameText(unit.name, unitName) || SameFileName(unit.path, unitPath))
                throw Exception("The project already contains the unit " + unit.name + ".");
    }

    // With mfUnitOnDisk an existing file is left as it is, but a missing one is still written from
    // the stream. The form below is written whatever the flag says.
    if (!(flags & mfUnitOnDisk) || !FileExists(unitPath))
        ReplaceFileAtomically(unitPath, unitText);
    if (formBytes)
        ReplaceFileAtomically(ChangeFileExt(ShortString(unitPath), ".DFM").View(), *formBytes);
    // An open page without changes is brought up to date with the file; a modified page keeps its
    // edits.
    if (Document* open = documents_.Find(unitPath); open && !open->modified) {
        Documents::Reread(*open);
        emit DocumentChanged(open);
    }

    if (addToProject) {
        // The unit is named as the caller named it, without the directory when it lies in
        // the project's own.
        const bool besideProject =
            std::filesystem::path(unitPath).parent_path() == project_->Directory();
        // For C:\PROJ\UNIT2.PAS in the project's directory, with unit Unit2 and form Form2, the
        // entry becomes: Unit2 in 'UNIT2.PAS' {Form2}. From another directory the name stays in
        // full, as the caller gave it.
        std::string usesEntry =
            unitName + " in '" +
            (besideProject ? FileNameOf(fileName).Str() : std::string(fileName)) + "'";
        std::string createForm;
        if (formBytes) {
            usesEntry += " {" + formIdentity.name + "}";
            // The flag has an effect only for a module with a form that joins the project; the
            // line is then, for example, Application.CreateForm(TForm2, Form2);
            if (flags & mfCreateFormAtStart)
                createForm = "Application.CreateForm(" + formIdentity.className + ", " +
                             formIdentity.name + ");";
        }
        AddToProjectSource(usesEntry, createForm);
    }
    if (flags & mfShowInEditor)
        LoadFileInEditor(unitPath);
}

void Workspace::AddToProjectSource(const std::string& usesEntry, const std::string& createForm) {
    auto edit = [&](std::string text) {
        text = AddToUsesClause(text, usesEntry);
        return createForm.empty() ? text : AddToMainBlock(text, createForm);
    };
    // A project file changed in the editor is edited there; otherwise on disk.
    Document* document = documents_.Find(project_->Path());
    // With unsaved edits on the page, writing to disk would leave page and file with different
    // changes, so the entry goes into the page and reaches the disk with the next save. Otherwise
    // the file is replaced and an open page reread from it.
    if (document && document->modified) {
        document->text = edit(document->text);
        document->modified = document->text != document->savedText;
        emit DocumentChanged(document);
    } else {
        ReplaceFileAtomically(project_->Path(), edit(ReadWholeFile(project_->Path())));
        if (document) {
            Documents::Reread(*document);
            emit DocumentChanged(document);
        }
    }
    // Comes last, since both branches have by then put the new entry where ProjectSourceText looks
    // for it.
    RereadProjectModel();
}

// Counts up from Unit1 to the first number that is free on disk, among the open documents and in
// the project. With UNIT1.PAS on disk and a Unit2 in the project from another directory, it
// proposes Unit3. Nothing is reserved, so a second call gives the same names until the module
// exists.
void Workspace::ProposeModuleNames(ShortString& unitName, ShortString& fileName) const {
    std::error_code ec;
    // Without a project the current directory is used; the error code version of the call reports
    // a failure without throwing.
    const std::string directory =
        project_ ? project_->Directory() : std::filesystem::current_path(ec).string();
    for (int n = 1;; ++n) {
        const std::string name = "Unit" + std::to_string(n);
        const std::string path = directory + "/" + name + ".PAS";
        bool taken = FileExists(path) || documents_.Find(path);
        if (project_)
            for (const ProjectUnit& unit : project_->Units())
                taken = taken || SameText(unit.name, name) || SameFileName(unit.path, path);
        if (!taken) {
            unitName = name;
            fileName = path;
            return;
        }
    }
}

} // namespace oriel::ide
