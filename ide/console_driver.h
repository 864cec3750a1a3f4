// The driver while no one watches (the list mode, and loading before a script runs): a
// message goes to stderr and answers with its most careful button; dialogs, file and colour
// choices are cancelled.
#pragma once

#include "platform/ui_driver.h"

#include <cstdio>

namespace oriel::ide {

class ConsoleDriver : public UiDriver {
public:
    explicit ConsoleDriver(std::FILE* err) : err_(err) {}

    int ShowModal(TForm& form) override;
    int MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   const ShortString& caption) override;
    bool ChooseFile(const FileDialogRequest&, ShortString&) override { return false; }
    bool ChooseFolder(const ShortString&, std::string&) override { return false; }
    void Help(const ShortString&, int) override {}
    void Beep(int) override {}
    void Notify(const ShortString& text) override;

private:
    std::FILE* err_;
};

} // namespace oriel::ide
