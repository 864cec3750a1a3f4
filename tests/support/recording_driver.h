// A driver for tests: it records every request that would wait for the user and answers from
// what the test set up, so nothing ever blocks. It installs itself while it lives:
//
//   oriel::test::RecordingDriver ui;
//   ui.OnModal = [](oriel::TForm& form) {
//       form.Control<QLineEdit>("DLLName")->setText("MYLIB");
//       form.Control<QPushButton>("OkBitBtn")->click();
//   };
//   ui.messageAnswers.push_back(oriel::mrYes);    // the next message box answers Yes
//   ui.fileAnswers.push_back("/tmp/in/mylib.h");   // the next file dialog picks this file
//   ui.colourAnswers.push_back(0x0000FF);          // the next colour dialog picks red
//   RunTheExpert();
//   EXPECT_EQ(ui.messages.at(0).text, "...");
//
// Answers when nothing is queued: a modal form without OnModal, or one that OnModal leaves
// open, counts as closed by the user (mrCancel); a message box answers OK for OK boxes,
// yesNoDefault (mrNo) for Yes/No, okCancelDefault (mrCancel) for OK/Cancel and mrCancel for
// Yes/No/Cancel; file, folder and colour dialogs are cancelled. A file answer that the
// dialog's options refuse is recorded in fileRefusals and the next answer is taken. A queued
// message answer that is not one of the box's buttons fails the test.
#pragma once

#include "platform/ui_driver.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oriel::test {

// Installs a driver for its lifetime and puts the previous one back.
class DriverGuard {
public:
    explicit DriverGuard(UiDriver& driver) : previous_(SetDriver(&driver)) {}
    ~DriverGuard() { SetDriver(previous_); }
    DriverGuard(const DriverGuard&) = delete;
    DriverGuard& operator=(const DriverGuard&) = delete;

private:
    UiDriver* previous_;
};

class RecordingDriver : public UiDriver {
public:
    struct Message {
        std::string text;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        std::string caption;
        int answer;
    };
    struct ModalForm {
        std::string name; // the form's objectName
        int result;       // what ShowModal returned
    };
    struct HelpRequest {
        std::string file;
        int context;
    };
    struct FolderRequest {
        std::string prompt;
        std::string initial;
    };

    // What happened, in order per kind.
    std::vector<ModalForm> modalForms;
    std::vector<Message> messages;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<std::string> fileRefusals; // what a file dialog said refusing an answer
    std::vector<FolderRequest> folderRequests;
    std::vector<TColor> colourRequests; // the colour each colour dialog opened with
    std::vector<HelpRequest> helpRequests;
    std::vector<int> beeps;
    std::vector<std::string> notes;

    // Plays the user on every modal form: the form is shown (not modally) while it runs, and
    // ShowModal returns the form's modal result afterwards.
    std::function<void(TForm&)> OnModal;
    // Called with every note after it is recorded, so a test can act at that moment.
    std::function<void(const std::string&)> OnNotify;
    // Answers for the next message boxes, first in first out.
    std::deque<int> messageAnswers;
    int yesNoDefault = mrNo;
    int okCancelDefault = mrCancel;
    // Answers for the next file and folder dialogs; std::nullopt cancels one.
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    // Answers for the next colour dialogs; std::nullopt cancels one.
    std::deque<std::optional<TColor>> colourAnswers;

    RecordingDriver() : guard_(*this) {}

    // The texts of the message boxes so far.
    std::vector<std::string> MessageTexts() const;

    int ShowModal(TForm& form) override;
    int MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   const ShortString& caption) override;
    bool ChooseFile(const FileDialogRequest& request, ShortString& fileName) override;
    bool ChooseFolder(const ShortString& prompt, std::string& folder) override;
    bool ChooseColour(TColor& colour) override;
    void Help(const ShortString& helpFile, int context) override;
    void Beep(int kind) override;
    void Notify(const ShortString& text) override;

private:
    DriverGuard guard_;
};

} // namespace oriel::test
