#include "platform/ui_driver.h"

#include "platform/dos_path.h"
#include "platform/exceptions.h"

namespace oriel {

namespace {
UiDriver* localDriver = nullptr;
DriverHooks hooks;

UiDriver* Installed() {
    UiDriver* shared = nullptr;
    if (hooks.lookUp && hooks.lookUp(shared))
        return shared;
    return localDriver;
}
} // namespace

bool IsButtonOf(int answer, TMsgDlgButtons buttons) {
    switch (buttons) {
    case TMsgDlgButtons::Ok:
        return answer == mrOk;
    case TMsgDlgButtons::YesNo:
        return answer == mrYes || answer == mrNo;
    case TMsgDlgButtons::OkCancel:
        return answer == mrOk || answer == mrCancel;
    case TMsgDlgButtons::YesNoCancel:
        return answer == mrYes || answer == mrNo || answer == mrCancel;
    }
    return false;
}

ShortString FileDialogRefusal(const FileDialogRequest& request, std::string_view name) {
    if (name.size() > static_cast<std::size_t>(ShortString::MaxLength))
        return "The file name is too long: " + IntToStr(static_cast<long long>(name.size())) +
               " bytes, at most " + IntToStr(ShortString::MaxLength) + ".";
    const ShortString fileName(name);
    const ShortString directory = ExtractFilePath(fileName);
    if (request.pathMustExist && !directory.Empty() && !DirectoryExists(directory.View()))
        return directory + "\nPath does not exist.\nPlease verify the correct path was given.";
    if (request.fileMustExist && !FileExists(fileName.View()))
        return fileName + "\nFile not found.\nPlease verify the correct file name was given.";
    return {};
}

int CarefulAnswer(TMsgDlgButtons buttons) {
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

void AddToHistory(std::vector<ShortString>& history, const ShortString& name) {
    std::erase(history, name);
    history.insert(history.begin(), name);
}

bool UiDriver::ChooseColour(TColor&) {
    return false;
}

void SetDriverHooks(const DriverHooks& newHooks) {
    hooks = newHooks;
}

UiDriver& Driver() {
    if (UiDriver* installed = Installed())
        return *installed;
    if (hooks.fallback)
        return hooks.fallback();
    throw Exception("No user interface is available");
}

UiDriver* SetDriver(UiDriver* driver) {
    UiDriver* previous = Installed();
    localDriver = driver;
    if (hooks.publish)
        hooks.publish(driver);
    return previous;
}

void ShowError(const ShortString& text) {
    Driver().MessageDlg(text, TMsgDlgType::Error, TMsgDlgButtons::Ok, "Error");
}

int Confirm(const ShortString& text) {
    const int answer =
        Driver().MessageDlg(text, TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo, "Confirm");
    return answer == mrYes ? mrYes : mrNo;
}

void ShowMessage(const ShortString& text) {
    Driver().MessageDlg(text, TMsgDlgType::Custom, TMsgDlgButtons::Ok, ShortString());
}

void MessageBeep(int kind) {
    Driver().Beep(kind);
}

} // namespace oriel
