// The driver of the IDE's own window: everything as the platform's interactive driver does
// it, except that help requests go to the IDE's help viewer.
#pragma once

#include "platform/ui_driver.h"

#include <functional>

namespace oriel::ide {

class InteractiveDriver : public UiDriver {
public:
    // Installs itself over the platform's driver for its lifetime.
    explicit InteractiveDriver(std::function<void(const ShortString& helpFile, int context)> help);
    ~InteractiveDriver() override;
    InteractiveDriver(const InteractiveDriver&) = delete;
    InteractiveDriver& operator=(const InteractiveDriver&) = delete;

    int ShowModal(TForm& form) override { return platform_.ShowModal(form); }
    int MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   const ShortString& caption) override {
        return platform_.MessageDlg(text, type, buttons, caption);
    }
    bool ChooseFile(const FileDialogRequest& request, ShortString& fileName) override {
        return platform_.ChooseFile(request, fileName);
    }
    bool ChooseFolder(const ShortString& prompt, std::string& folder) override {
        return platform_.ChooseFolder(prompt, folder);
    }
    bool ChooseColour(TColor& colour) override { return platform_.ChooseColour(colour); }
    void Help(const ShortString& helpFile, int context) override { help_(helpFile, context); }
    void Beep(int kind) override { platform_.Beep(kind); }
    void Notify(const ShortString& text) override { platform_.Notify(text); }

private:
    UiDriver& platform_;
    UiDriver* previous_;
    std::function<void(const ShortString&, int)> help_;
};

} // namespace oriel::ide
