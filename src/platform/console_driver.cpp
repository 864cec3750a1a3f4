/*
 * Answers each request of the interface without asking anybody, so a caller sees the same results
 * as from a user who cancels or picks the careful button.
 */
#include "platform/console_driver.h"

namespace oriel {

int ConsoleDriver::ShowModal(TForm&) {
    return mrCancel;
}

int ConsoleDriver::MessageDlg(const ShortString& text, TMsgDlgType, TMsgDlgButtons buttons,
                              const ShortString&) {
    Say(text);
    return CarefulAnswer(buttons);
}

bool ConsoleDriver::ChooseFile(const FileDialogRequest&, ShortString&) {
    // The caller's file name stays as it was.
    return false;
}

bool ConsoleDriver::ChooseFolder(const ShortString&, std::string&) {
    return false;
}

void ConsoleDriver::Help(const ShortString&, int) {}

void ConsoleDriver::Beep(int) {}

void ConsoleDriver::Notify(const ShortString& text) {
    Say(text);
}

} // namespace oriel
