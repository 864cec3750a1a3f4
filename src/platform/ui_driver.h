// Everything that waits for the user goes through the driver: modal forms, message boxes,
// file, folder and colour choices, help requests and beeps. The interactive driver shows real
// windows; tests and scripts install their own that answers instead of blocking.
#pragma once

#include "platform/short_string.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace oriel {

class TForm;

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

// The icon of a message box; Custom is a plain box without one.
enum class TMsgDlgType { Warning, Error, Information, Confirmation, Custom };
enum class TMsgDlgButtons { Ok, YesNo, OkCancel, YesNoCancel };

// True when the modal result is that of one of the box's buttons.
bool IsButtonOf(int answer, TMsgDlgButtons buttons);
// The box's most careful button, for a box that nobody can answer: OK when it is the only one,
// No of Yes and No, else Cancel.
int CarefulAnswer(TMsgDlgButtons buttons);

// A colour as the component library stores it: 0x00BBGGRR.
using TColor = std::int32_t;

struct FileDialogRequest {
    enum class Kind { Open, Save } kind = Kind::Open;
    ShortString title;
    ShortString filter;     // "Text|*.txt|All|*.*"
    int filterIndex = 1;    // 1-based
    ShortString defaultExt; // without the dot
    ShortString initialDir;
    ShortString fileName;
    // Options: the dialog refuses a name whose directory or file does not exist, and shows
    // a Help button that opens helpFile at helpContext. The asker names its own help file:
    // the driver may belong to another module, whose application object has another one.
    bool pathMustExist = false;
    bool fileMustExist = false;
    bool showHelp = false;
    ShortString helpFile;
    int helpContext = 0;
    // The names chosen earlier, the latest first: the file name box's drop-down list.
    std::vector<ShortString> history;
};

// What the file dialog says when it refuses the name (the dialog then stays open): a name
// longer than a text holds, or one the request's options refuse; empty when it takes it.
ShortString FileDialogRefusal(const FileDialogRequest& request, std::string_view fileName);

// Puts the name at the front of a file dialog's history, where it is found only once.
void AddToHistory(std::vector<ShortString>& history, const ShortString& name);

class UiDriver {
public:
    virtual ~UiDriver() = default;
    // Shows the form modally; returns its modal result (mrCancel when it was closed otherwise).
    virtual int ShowModal(TForm& form) = 0;
    // A message box; returns the modal result of the button pressed. An empty caption shows
    // the application's title.
    virtual int MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                           const ShortString& caption) = 0;
    // The chosen file; false when cancelled.
    virtual bool ChooseFile(const FileDialogRequest& request, ShortString& fileName) = 0;
    // The chosen folder; false when cancelled.
    virtual bool ChooseFolder(const ShortString& prompt, std::string& folder) = 0;
    // The colour dialog, opened with the colour given; the chosen colour, false when
    // cancelled. A driver without a user cancels it.
    virtual bool ChooseColour(TColor& colour);
    // Opens the help file at a context.
    virtual void Help(const ShortString& helpFile, int context) = 0;
    // MessageBeep.
    virtual void Beep(int kind) = 0;
    // A non-modal note for the user (progress lines and the like); the interactive driver
    // shows the latest note in one note window that does not block.
    virtual void Notify(const ShortString& text) = 0;
};

// The driver in force: the installed one, else the default (the interactive driver once a
// program called UseInteractiveDriver); raises Exception when there is neither.
UiDriver& Driver();
// Installs a driver (null: back to the interactive one); returns the previous one.
UiDriver* SetDriver(UiDriver* driver);

// Where the installed driver is kept beyond this copy of the code, and the default driver.
// Without hooks the driver is this copy's alone and there is no default, so programs without
// a user interface (the command-line front ends) need no windowing library.
struct DriverHooks {
    bool (*lookUp)(UiDriver*& driver) = nullptr; // true when the shared slot is set
    void (*publish)(UiDriver* driver) = nullptr;
    UiDriver& (*fallback)() = nullptr;
};
void SetDriverHooks(const DriverHooks& hooks);

// Shortcuts through the driver.
int ShowModal(TForm& form);
// Error box with one OK button, caption "Error".
void ShowError(const ShortString& text);
// Confirmation with Yes and No, caption "Confirm"; returns mrYes or mrNo.
int Confirm(const ShortString& text);
// A plain box without icon, one OK button, under the application's title.
void ShowMessage(const ShortString& text);
void MessageBeep(int kind);
void HelpContext(int context); // opens Application().HelpFile at the context

} // namespace oriel
