// The script mode: the commands of a script play the user, through the platform's driver,
// on the Help menu, the gallery, the libraries' dialogs, message boxes and file dialogs.
// What the user would see is printed on stdout: every message box ("message: TEXT"), every
// reported error ("error: TEXT"), every services call of a library ("host: OPERATION
// ARGUMENTS"), help requests ("help: FILE CONTEXT") and notes ("note: TEXT").
#pragma once

#include "ide/ide_host.h"
#include "ide/script.h"
#include "platform/ui_driver.h"

#include <cstdio>
#include <string>
#include <vector>

class QWidget;

namespace oriel::ide {

class ScriptRun : public UiDriver {
public:
    ScriptRun(IdeHost& host, std::vector<ScriptCommand> commands, std::FILE* out);
    ~ScriptRun() override;

    // Checks every command, then runs them in order. 0 when all applied; otherwise 2 after
    // "script: LINE: REASON" went to err.
    int Run(std::FILE* err);

    // One line of output; line breaks in it are written as "\n".
    void Print(const std::string& line);

    int ShowModal(TForm& form) override;
    int MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   const ShortString& caption) override;
    bool ChooseFile(const FileDialogRequest& request, ShortString& fileName) override;
    bool ChooseFolder(const ShortString& prompt, std::string& folder) override;
    void Help(const ShortString& helpFile, int context) override;
    void Beep(int kind) override;
    void Notify(const ShortString& text) override;

private:
    const ScriptCommand* Peek() const;
    const ScriptCommand* Take();
    // Stops the script: every later request is answered "cancel" and nothing more printed.
    void Fail(int line, const std::string& reason);

    void Execute(const ScriptCommand& command, QWidget* dialog);
    void PickMenuItem(const ScriptCommand& command);
    void PickGalleryEntry(const ScriptCommand& command);
    void ActOnControl(const ScriptCommand& command, QWidget* dialog);
    void Close(const ScriptCommand& command, QWidget* dialog);
    // A file or folder name from the `file` command that must follow; false when cancelled.
    bool TakeFileAnswer(const std::string& what, std::string& name);

    IdeHost& host_;
    IdeServices::Hooks savedHooks_;
    UiDriver* previousDriver_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    int currentLine_ = 0;
    std::FILE* out_;
    bool stopped_ = false;
    std::string failure_;
};

// The commands of a script with their arguments; empty when the command is right.
std::string CheckCommand(const ScriptCommand& command);

} // namespace oriel::ide
