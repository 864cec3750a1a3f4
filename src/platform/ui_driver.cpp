/*
 * Sends message boxes and beeps to the driver in force, and holds rules for file names and
 * answers. The driver comes from the shared slot behind the hooks, else from this copy's own
 * pointer, else from the fallback hook. Installing a driver sets the local pointer and publishes
 * it through the hooks in place at that moment; the driver is not owned.
 */
#include "platform/ui_driver.h"

#include "platform/dos_path.h"
#include "platform/exceptions.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace oriel {

namespace {
UiDriver* localDriver = nullptr;
DriverHooks hooks;

// When lookUp returns true its result stands, even a null one: the local driver is then passed
// over and Driver goes on to the fallback.
UiDriver* Installed() {
    UiDriver* shared = nullptr;
    if (hooks.lookUp && hooks.lookUp(shared))
        return shared;
    return localDriver;
}

// Why the name cannot be opened as a file when something other than a regular file is there
// ("This is a pipe, not a regular file."); nothing when a regular file or nothing is there.
std::optional<std::string_view> NotARegularFile(const ShortString& fileName) {
    const std::string native = NativePath(fileName.View());
    std::error_code ec;
    // Symbolic links are followed, so a link to a directory reads as a directory. With ec given, a
    // failed query does not throw, and a path whose type could not be read counts as nothing
    // there.
    const std::filesystem::file_status status = std::filesystem::status(native, ec);
    if (native.empty() || !std::filesystem::exists(status) ||
        std::filesystem::is_regular_file(status))
        return std::nullopt;
    switch (status.type()) {
    case std::filesystem::file_type::directory:
        return "This is a directory, not a regular file.";
    case std::filesystem::file_type::fifo:
        return "This is a pipe, not a regular file.";
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block:
        return "This is a device, not a regular file.";
    case std::filesystem::file_type::socket:
        return "This is a socket, not a regular file.";
    default:
        return "This is not a regular file.";
    }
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
    // Measured before the name goes into a ShortString, which holds no more than MaxLength bytes.
    if (name.size() > static_cast<std::size_t>(ShortString::MaxLength))
        return "The file name is too long: " + IntToStr(static_cast<long long>(name.size())) +
               " bytes, at most " + IntToStr(ShortString::MaxLength) + ".";
    const ShortString fileName(name);
    const ShortString directory = ExtractFilePath(fileName);
    // The directory is checked before the file, so a wrong path is reported as such. A bare name
    // such as a.txt has no directory part and skips this check.
    if (request.pathMustExist && !directory.Empty() && !DirectoryExists(directory.View()))
        return directory + "\nPath does not exist.\nPlease verify the correct path was given.";
    if (!request.fileMustExist || FileExists(fileName.View()))
        return {};
    if (const std::optional<std::string_view> why = NotARegularFile(fileName))
        return fileName + "\n" + *why + "\nPlease verify the correct file name was given.";
    return fileName + "\nFile not found.\nPlease verify the correct file name was given.";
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
    // Erasing first moves a known name instead of doubling it: c added to a, b, c gives c, a, b.
    // The name must not refer to an element of history, as erasing shifts them.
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
    // Read before the slots change, so that a caller can later hand the result back to restore it.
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
    // Whatever is not mrYes becomes mrNo, mrCancel included, so callers have two answers to
    // handle.
    return answer == mrYes ? mrYes : mrNo;
}

void ShowMessage(const ShortString& text) {
    Driver().MessageDlg(text, TMsgDlgType::Custom, TMsgDlgButtons::Ok, ShortString());
}

void MessageBeep(int kind) {
    Driver().Beep(kind);
}

} // namespace oriel
