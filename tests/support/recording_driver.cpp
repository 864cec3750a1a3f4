#include "support/recording_driver.h"

#include "platform/forms.h"

#include <gtest/gtest.h>

namespace oriel::test {

std::vector<std::string> RecordingDriver::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Message& message : messages)
        texts.push_back(message.text);
    return texts;
}

int RecordingDriver::ShowModal(TForm& form) {
    // The entry is added before OnModal runs, so a form opened from inside it is listed after its
    // opener: outer at 0, inner at 1. An index is kept, not a reference, because the inner
    // push_back may reallocate the vector.
    const std::size_t index = modalForms.size();
    modalForms.push_back({form.objectName().toStdString(), mrNone});
    form.SetInModalLoop(true);
    form.show();
    if (OnModal)
        OnModal(form);
    form.SetInModalLoop(false);
    form.hide();
    const int result = form.ModalResult() == mrNone ? mrCancel : form.ModalResult();
    modalForms[index].result = result;
    return result;
}

int RecordingDriver::MessageDlg(const ShortString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                const ShortString& caption) {
    int answer = buttons == TMsgDlgButtons::Ok            ? mrOk
                 : buttons == TMsgDlgButtons::YesNo       ? yesNoDefault
                 : buttons == TMsgDlgButtons::YesNoCancel ? mrCancel
                                                          : okCancelDefault;
    // A queued answer replaces the default. One that is no button of the box is still used up,
    // recorded and returned, since ADD_FAILURE does not end the call.
    if (!messageAnswers.empty()) {
        answer = messageAnswers.front();
        messageAnswers.pop_front();
        if (!IsButtonOf(answer, buttons))
            ADD_FAILURE() << "queued answer " << answer << " is no button of the message box \""
                          << text.Str() << "\"";
    }
    messages.push_back({text.Str(), type, buttons, caption.Str(), answer});
    return answer;
}

bool RecordingDriver::ChooseFile(const FileDialogRequest& request, ShortString& fileName) {
    fileRequests.push_back(request);
    for (;;) {
        if (fileAnswers.empty())
            return false;
        const std::optional<std::string> answer = fileAnswers.front();
        fileAnswers.pop_front();
        if (!answer)
            return false;
        const ShortString refusal = FileDialogRefusal(request, *answer);
        if (refusal.Empty()) {
            fileName = ShortString(*answer);
            return true;
        }
        fileRefusals.push_back(refusal.Str());
    }
}

bool RecordingDriver::ChooseFolder(const ShortString& prompt, std::string& folder) {
    // Recorded before an answer overwrites folder, so the entry holds the caller's initial value.
    folderRequests.push_back({prompt.Str(), folder});
    if (folderAnswers.empty())
        return false;
    const std::optional<std::string> answer = folderAnswers.front();
    folderAnswers.pop_front();
    // An empty queue and a queued std::nullopt both cancel, but only the latter uses up an entry.
    if (!answer)
        return false;
    folder = *answer;
    return true;
}

bool RecordingDriver::ChooseColour(TColor& colour) {
    colourRequests.push_back(colour);
    if (colourAnswers.empty())
        return false;
    const std::optional<TColor> answer = colourAnswers.front();
    colourAnswers.pop_front();
    if (!answer)
        return false;
    colour = *answer;
    return true;
}

void RecordingDriver::Help(const ShortString& helpFile, int context) {
    helpRequests.push_back({helpFile.Str(), context});
}

void RecordingDriver::Beep(int kind) {
    beeps.push_back(kind);
}

void RecordingDriver::Notify(const ShortString& text) {
    notes.push_back(text.Str());
    if (OnNotify)
        OnNotify(notes.back());
}

} // namespace oriel::test
