// The driver of a program while nobody watches its windows: no form is shown (mrCancel), the
// file, folder and colour choices are cancelled, help and beeps do nothing, and every message
// box and note becomes a line through Say. A message box is answered with its most careful
// button. Each console program derives its own, overriding only what it does otherwise.
#pragma once

#include "platform/ui_driver.h"

#include <string>

namespace oriel {

class ConsoleDriver : public UiDriver {
public:
    int ShowModal(TForm& form) override;
    int MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   const ShortString& caption) override;
    bool ChooseFile(const FileDialogRequest& request, ShortString& fileName) override;
    bool ChooseFolder(const ShortString& prompt, std::string& folder) override;
    void Help(const ShortString& helpFile, int context) override;
    void Beep(int kind) override;
    void Notify(const ShortString& text) override;

protected:
    // Writes the text of a message box or note where the program's messages go.
    virtual void Say(const ShortString& text) = 0;
};

} // namespace oriel
