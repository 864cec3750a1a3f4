// The driver of the unattended installer: every message goes to a stream as one line, and
// nothing waits for an answer. An error or warning reads "install: caption: text" (no caption
// part without a caption), information its text alone.
#pragma once

#include "platform/console_driver.h"

#include <ostream>

namespace oriel {

class UnattendedDriver : public ConsoleDriver {
public:
    explicit UnattendedDriver(std::ostream& out) : out_(out) {}

    // Printed; answered with OK (or Yes).
    int MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   const ShortString& caption) override;
    // Printed and cancelled: there is no one to choose.
    bool ChooseFile(const FileDialogRequest& request, ShortString& fileName) override;
    bool ChooseFolder(const ShortString& prompt, std::string& folder) override;

private:
    // A note: "install: text".
    void Say(const ShortString& text) override;
    void Line(const ShortString& caption, const ShortString& text);

    std::ostream& out_;
};

} // namespace oriel
