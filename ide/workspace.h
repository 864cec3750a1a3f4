// The IDE's state behind its services: the open project and the files open in the editor,
// with the operations the expert libraries and the user ask for. Questions and errors go to
// the user through the platform's driver.
#pragma once

#include "host/host_interface.h"
#include "ide/documents.h"
#include "ide/project.h"

#include <QObject>
#include <optional>

namespace oriel::ide {

class Workspace : public QObject {
    Q_OBJECT
public:
    const Project* CurrentProject() const { return project_ ? &*project_ : nullptr; }
    const Documents& OpenDocuments() const { return documents_; }

    // Closes the project and every open file, asking to save each modified one; false when
    // the user cancels (the project and the files not yet asked about then stay open).
    bool ShutProject();
    // Makes the file the open project (closing the current one first) and opens it in the
    // editor; false when the current one stays open or the file cannot be read. A file that
    // does not exist is reported before anything is closed.
    bool LoadProjectFrom(std::string_view fileName);
    // Saves every modified file; false when there is no project or a file cannot be saved.
    bool StoreProject();
    // Closes the file's editor page, asking to save it when modified; false when it is not
    // open or the user cancels.
    bool ShutFile(std::string_view fileName);
    // Opens the file in the editor, or brings its page to the front.
    bool LoadFileInEditor(std::string_view fileName);
    // Reads the file again from disk; for the project file the units are read again too.
    bool RereadFile(std::string_view fileName);
    // Writes the unit (and the form file beside it) and adds it to the project as the flags
    // say (see module_flags.h). Reads the streams only during the call. Raises Exception
    // when the module cannot be added; nothing is written then.
    void AddNewModule(std::string_view fileName, TIStream* source, TIStream* form,
                      std::uint16_t flags);
    bool FileIsOpen(std::string_view fileName) const { return documents_.Find(fileName); }
    // A unit name "UnitN" and its file "UnitN.PAS" in the project's directory (the current
    // one without a project) that no unit or file uses yet, in any letter case. The file is
    // spelt as the unit is, so a form file named after it is the one {$R *.DFM} finds.
    void ProposeModuleNames(ShortString& unitName, ShortString& fileName) const;

    // The user's own editing and saving.
    void SetText(Document& document, std::string text);
    bool SaveDocument(Document& document);
    // Writes the document to another file, which its page shows from then on; the project
    // file saved so becomes the project. False (nothing written) when the name leads nowhere,
    // names a file open on another page, or the file cannot be written.
    bool SaveDocumentAs(Document& document, std::string_view fileName);

signals:
    void ProjectChanged();
    void DocumentOpened(oriel::ide::Document* document);
    void DocumentClosing(oriel::ide::Document* document);
    void DocumentChanged(oriel::ide::Document* document); // reread, saved or renamed
    void DocumentShown(oriel::ide::Document* document);

private:
    enum class SaveAnswer { Saved, Discarded, Cancelled };
    SaveAnswer AskToSave(Document& document);
    void CloseDocument(Document& document);
    Document* OpenDocument(const std::string& path);
    // The project file's text: as in the editor when it is open there, else from disk.
    std::string ProjectSourceText() const;
    void RereadProjectModel();
    // The project's directory becomes the current directory (and its drive the current drive).
    void MakeProjectDirectoryCurrent();
    // Tells the user when the project's units could be read only in part.
    void WarnOfUnreadableUsesClause() const;
    void AddToProjectSource(const std::string& usesEntry, const std::string& createForm);

    std::optional<Project> project_;
    Documents documents_;
};

} // namespace oriel::ide
