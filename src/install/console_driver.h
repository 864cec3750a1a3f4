// The driver of the unattended installer: every message goes to a stream as one line, and
// nothing waits for an answer. An error or warning reads "install: caption: text" (no caption
// part without a caption), information its text alone.
#pragma once

#include "platform/ui_driver.h"

#include <ostream>

namespace oriel {

class ConsoleDriver : public UiDriver {
public:
    explicit ConsoleDriver(std::ostream& out) : out_(out) {}

    // No form is shown: mrCancel.
    int ShowModal(TForm& form) override;
    // Printed; answered with OK (or Yes).
    int MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   const ShortString& caption) override;
    // Printed and cancelled: there is no one to choose.
    bool ChooseFile(const FileDialogRequest& request, ShortString& fileName) override;
    bool ChooseFolder(const ShortString& prompt, std::string& folder) override;
    void Help(const ShortString& helpFile, int context) override;
    void Beep(int kind) override;
    void Notify(const ShortString& text) override;

private:
    void Line(const ShortString& caption, const ShortString& text);

    std::ostream& out_;
};

} // namespace oriel
