/*
 * Answers at once in the user's place: modal forms are cancelled unshown, and messages are printed
 * before CarefulAnswer chooses among the offered buttons.
 */
#include "ide/console_driver.h"

namespace oriel::ide {

int ConsoleDriver::ShowModal(TForm&) {
    return mrCancel;
}

int ConsoleDriver::MessageDlg(const ShortString& text, TMsgDlgType, TMsgDlgButtons buttons,
                              const ShortString&) {
    std::fprintf(err_, "ide: %s\n", text.Str().c_str());
    return CarefulAnswer(buttons);
}

void ConsoleDriver::Notify(const ShortString& text) {
    std::fprintf(err_, "ide: %s\n", text.Str().c_str());
}

} // namespace oriel::ide
