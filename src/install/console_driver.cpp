#include "install/console_driver.h"

namespace oriel {

void ConsoleDriver::Line(const ShortString& caption, const ShortString& text) {
    if (!caption.Empty())
        out_ << caption.View() << ": ";
    out_ << text.View() << std::endl;
}

int ConsoleDriver::ShowModal(TForm&) {
    return mrCancel;
}

int ConsoleDriver::MessageDlg(const ShortString& text, TMsgDlgType, TMsgDlgButtons buttons,
                              const ShortString& caption) {
    Line(caption, text);
    return buttons == TMsgDlgButtons::YesNo ? mrYes : mrOk;
}

bool ConsoleDriver::ChooseFile(const FileDialogRequest& request, ShortString&) {
    Line(ShortString(), request.title);
    return false;
}

bool ConsoleDriver::ChooseFolder(const ShortString& prompt, std::string&) {
    Line(ShortString(), prompt);
    return false;
}

void ConsoleDriver::Help(const ShortString&, int) {}

void ConsoleDriver::Beep(int) {}

void ConsoleDriver::Notify(const ShortString& text) {
    Line(ShortString(), text);
}

} // namespace oriel
