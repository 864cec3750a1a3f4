// The script mode: the commands of a script play the user, through the platform's driver,
// on the Help menu, the gallery, the libraries' dialogs and windows, message boxes, file and
// colour dialogs. What the user would see is printed on stdout: every message box
// ("message: [ICON] TEXT"), every reported error ("error: TEXT"), every services call of a
// library ("host: OPERATION ARGUMENTS"), help requests ("help: FILE CONTEXT"), notes
// ("note: TEXT") and what `show` looks at ("show: ..."). The libraries' modeless windows stay
// open from one command to the next; the script closes none of them itself.
#pragma once

#include "ide/ide_host.h"
#include "ide/script.h"
#include "platform/ui_driver.h"

#include <QPointer>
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
    bool ChooseColour(TColor& colour) override;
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
    void ChooseWindow(const ScriptCommand& command);
    // The window that commands without a control act on: the modal dialog, else the chosen
    // window while it is open, else the only open window; null when there is none.
    QWidget* WindowInReach(QWidget* dialog) const;
    // The same, or null after Fail.
    QWidget* CurrentWindow(const ScriptCommand& command, QWidget* dialog);
    // The named control of the modal dialog, else of the chosen window, else of the one open
    // window that has it; null after Fail.
    QWidget* FindTarget(const ScriptCommand& command, QWidget* dialog, const std::string& name);
    void ActOnControl(const ScriptCommand& command, QWidget* dialog);
    void Show(const ScriptCommand& command, QWidget* dialog);
    void TypeKeys(const ScriptCommand& command, QWidget* dialog);
    void Snap(const ScriptCommand& command, QWidget* dialog);
    void Wait(const ScriptCommand& command);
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
    QPointer<QWidget> chosenWindow_; // by the `window` command
};

// The commands of a script with their arguments; empty when the command is right.
std::string CheckCommand(const ScriptCommand& command);

} // namespace oriel::ide
