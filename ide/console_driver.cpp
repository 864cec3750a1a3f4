#include "ide/console_driver.h"

namespace oriel::ide {

int ConsoleDriver::ShowModal(TForm&) {
    return mrCancel;
}

int ConsoleDriver::MessageDlg(const ShortString& text, TMsgDlgType, TMsgDlgButtons buttons,
                              const ShortString&) {
    std::fprintf(err_, "ide: %s\n", text.Str().c_str());
    switch (buttons) {
    case TMsgDlgButtons::Ok:
        return mrOk;
    case TMsgDlgButtons::YesNo:
        return mrNo;
    case TMsgDlgButtons::OkCancel:
    case TMsgDlgButtons::YesNoCancel:
        return mrCancel;
    }
    return mrCancel;
}

void ConsoleDriver::Notify(const ShortString& text) {
    std::fprintf(err_, "ide: %s\n", text.Str().c_str());
}

} // namespace oriel::ide
